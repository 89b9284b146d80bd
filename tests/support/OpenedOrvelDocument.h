#pragma once

#include <QByteArray>

#include <memory>

class PDFOrvelDocument;
class UserDefaults;

// A document with the settings of defaults whose master holds the PDF of
// bytes; fails the running test when the PDF cannot be read.
std::unique_ptr<PDFOrvelDocument> openedOrvelDocument(const QByteArray &bytes, const UserDefaults &defaults);
