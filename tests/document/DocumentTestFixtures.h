#pragma once

// A document made from user defaults of its own, with imposition templates
// and a prompt that the test answers.

#include "document/DocumentPrompt.h"
#include "document/OVImposer.h"
#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVImpositionTemplate.h"
#include "platform/core/UserDefaults.h"

#include <QTemporaryDir>

#include <memory>

namespace {

struct ImposedDocumentLog
{
    int imposeCount = 0;
    bool modifiedSecondaryBoxes = false;
};

// Real sheets that count how often they are laid out again and may claim
// display boxes set by the user.
class FakeImposedDocument : public OVImposingPDFDocument
{
public:
    FakeImposedDocument(std::shared_ptr<ImposedDocumentLog> log, OVPDFDocument &master,
                        const OVImpositionTemplate &imposition, OVImposingDocumentDelegate &delegate,
                        PDFDisplayBox box)
        : OVImposingPDFDocument(master, imposition, delegate, box), m_log(std::move(log))
    {
    }
    void imposeMaster() override
    {
        ++m_log->imposeCount;
        OVImposingPDFDocument::imposeMaster();
    }
    bool hasModifiedSecondaryDisplayBoxes() const override { return m_log->modifiedSecondaryBoxes; }

private:
    std::shared_ptr<ImposedDocumentLog> m_log;
};

class FakeImposer : public OVImposer
{
public:
    int templateCount() const override { return int(templates.size()); }
    std::shared_ptr<OVImpositionTemplate> templateAt(int index) const override { return templates.at(index); }
    // Appends, as the application's library does.
    int importTemplate(const std::shared_ptr<OVImpositionTemplate> &imposition) override
    {
        templates.append(imposition);
        return int(templates.size());
    }
    std::unique_ptr<OVImposingPDFDocument> impose(OVPDFDocument &master, int index,
                                                  OVImposingDocumentDelegate &delegate, PDFDisplayBox box) override
    {
        imposedIndexes.append(index);
        imposedBoxes.append(box);
        log = std::make_shared<ImposedDocumentLog>();
        return std::make_unique<FakeImposedDocument>(log, master, *templates.at(index), delegate, box);
    }

    QList<std::shared_ptr<OVImpositionTemplate>> templates;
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

inline std::shared_ptr<OVImpositionTemplate> grid(const QString &name, unsigned rows, unsigned columns,
                                                  unsigned sheets = 4)
{
    auto imposition = std::make_shared<OVImpositionTemplate>(QString(), name);
    imposition->setRows(rows);
    imposition->setColumns(columns);
    imposition->settings.suggestedSheetsPerSignature = sheets;
    return imposition;
}

} // namespace
