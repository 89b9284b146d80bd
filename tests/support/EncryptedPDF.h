#pragma once

#include <QByteArray>
#include <QStringList>

// pdf encrypted by qpdf with the arguments after --encrypt (user password,
// owner password, key length, restrictions); empty when qpdf fails.
QByteArray encryptedPDF(const QByteArray &pdf, const QStringList &encryption);
