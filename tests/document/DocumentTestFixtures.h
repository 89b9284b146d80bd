#pragma once

// A document made from user defaults of its own, with imposition templates
// and a prompt that the test answers.

#include "document/DocumentPrompt.h"
#include "document/OVImposedDocument.h"
#include "document/OVImposer.h"
#include "platform/core/UserDefaults.h"

#include <QTemporaryDir>

#include <memory>

class PDFPage;

namespace {

struct ImposedDocumentLog
{
    int imposeCount = 0;
    bool modifiedSecondaryBoxes = false;
    QList<std::shared_ptr<PDFPage>> sides;
};

class FakeImposedDocument : public OVImposedDocument
{
public:
    explicit FakeImposedDocument(std::shared_ptr<ImposedDocumentLog> log) : m_log(std::move(log)) {}
    void imposeMaster() override { ++m_log->imposeCount; }
    int pageCount() const override { return int(m_log->sides.size()); }
    std::shared_ptr<PDFPage> pageAtIndex(int index) const override { return m_log->sides.value(index); }
    void insertPageAtIndex(const std::shared_ptr<PDFPage> &page, int index) override
    {
        if (index >= 0 && index <= m_log->sides.size())
            m_log->sides.insert(index, page);
    }
    void removePageAtIndex(int index) override
    {
        if (index >= 0 && index < m_log->sides.size())
            m_log->sides.removeAt(index);
    }
    bool hasModifiedSecondaryDisplayBoxes() const override { return m_log->modifiedSecondaryBoxes; }

private:
    std::shared_ptr<ImposedDocumentLog> m_log;
};

class FakeImposer : public OVImposer
{
public:
    int templateCount() const override { return int(templates.size()); }
    OVImpositionTemplateSummary templateAt(int index) const override { return templates.at(index); }
    std::unique_ptr<OVImposedDocument> impose(OVPDFDocument &, int index, PDFOrvelDocumentServices &,
                                              PDFDisplayBox box) override
    {
        imposedIndexes.append(index);
        imposedBoxes.append(box);
        log = std::make_shared<ImposedDocumentLog>();
        return std::make_unique<FakeImposedDocument>(log);
    }

    QList<OVImpositionTemplateSummary> templates;
    QList<int> imposedIndexes;
    QList<PDFDisplayBox> imposedBoxes;
    // The log of the sheets built last.
    std::shared_ptr<ImposedDocumentLog> log;
};

class AnsweringPrompt : public DocumentPrompt
{
public:
    void showMessage(const QString &text) override { messages.append(text); }
    int ask(const QString &text, const QStringList &buttons) override
    {
        questions.append(text);
        offeredButtons = buttons;
        return answer;
    }

    int answer = 0;
    QStringList messages;
    QStringList questions;
    QStringList offeredButtons;
};

// User defaults in a file of the test's own.
class TestDefaults
{
public:
    TestDefaults() : defaults(dir.filePath(QStringLiteral("test.defaults"))) {}

    QTemporaryDir dir;
    UserDefaults defaults;
};

inline OVImpositionTemplateSummary grid(const QString &name, unsigned rows, unsigned columns, unsigned sheets = 4)
{
    OVImpositionTemplateSummary summary;
    summary.name = name;
    summary.rows = rows;
    summary.columns = columns;
    summary.suggestedSheetsPerSignature = sheets;
    return summary;
}

} // namespace
