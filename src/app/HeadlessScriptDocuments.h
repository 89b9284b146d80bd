#pragma once

#include "ScriptDocuments.h"
#include "document/SilentDocumentPrompt.h"

#include <memory>
#include <vector>

class DocumentController;

// The documents of a script run without windows: read through the
// application's document controller, held until the script ends. Opening
// asks no one: a locked PDF does not open, and every question is answered
// with its default.
class HeadlessScriptDocuments final : public ScriptDocuments
{
public:
    explicit HeadlessScriptDocuments(DocumentController &controller);
    ~HeadlessScriptDocuments() override;

    PDFOrvelDocument *open(const QString &path, QString *errorMessage) override;
    QList<PDFOrvelDocument *> documents() const override;
    PDFOrvelDocument *activeDocument() const override;
    QString filePath(const PDFOrvelDocument &document) const override;
    void moveTo(PDFOrvelDocument &document, const QString &path) override;

private:
    struct Open
    {
        std::unique_ptr<PDFOrvelDocument> document;
        QString filePath;
    };
    Open *find(const PDFOrvelDocument &document) const;

    DocumentController &m_controller;
    SilentDocumentPrompt m_prompt;
    QString m_lastError;
    std::vector<std::unique_ptr<Open>> m_open;
};
