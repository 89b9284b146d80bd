#pragma once

#include "ScriptDocuments.h"

class DocumentController;
class DocumentHandle;

// The documents of the application's windows, for a script sent to the
// running application: opening shows the document's window, and the active
// document is the front window's.
class WindowScriptDocuments final : public ScriptDocuments
{
public:
    explicit WindowScriptDocuments(DocumentController &controller) : m_controller(controller) {}

    PDFOrvelDocument *open(const QString &path, QString *errorMessage) override;
    QList<PDFOrvelDocument *> documents() const override;
    PDFOrvelDocument *activeDocument() const override;
    QString filePath(const PDFOrvelDocument &document) const override;
    void moveTo(PDFOrvelDocument &document, const QString &path) override;

private:
    DocumentHandle *handleOf(const PDFOrvelDocument &document) const;

    DocumentController &m_controller;
};
