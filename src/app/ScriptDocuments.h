#pragma once

#include <QList>
#include <QString>

class PDFOrvelDocument;

// The documents a script reaches through `app`: those it opened itself
// when it runs without windows, the windows' when it runs inside the
// application.
class ScriptDocuments
{
public:
    virtual ~ScriptDocuments() = default;

    // The document of path, opened now or already open; null, with the
    // reason in *errorMessage, when it cannot be opened.
    virtual PDFOrvelDocument *open(const QString &path, QString *errorMessage) = 0;
    virtual QList<PDFOrvelDocument *> documents() const = 0;
    // The document the user sees in front; the last opened without windows.
    virtual PDFOrvelDocument *activeDocument() const = 0;
    // Where document lives; empty when it was never saved.
    virtual QString filePath(const PDFOrvelDocument &document) const = 0;
    // document now lives in the package at path.
    virtual void moveTo(PDFOrvelDocument &document, const QString &path) = 0;
};
