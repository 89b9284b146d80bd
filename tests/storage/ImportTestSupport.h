#pragma once

// A document to import into, and the files imported, for the import tests.

#include "PackageTestSupport.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"

#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "storage/import/OVImportOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A document of pageCount pages, each named "doc", answering its prompts
// itself, with every change as its own undo step.
struct ImportTestDocument
{
    explicit ImportTestDocument(int pageCount = 3)
    {
        allowArchivedClasses();
        EXPECT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(pageCount)));
        for (int index = 0; index < pageCount; ++index)
            held.pages().masterPDFDocument().orvelPageAtIndex(index)->setSourceName(QStringLiteral("doc"));
        held.setPrompt(&prompt);
        held.undo().undoManager().setGroupsByEvent(false);
    }

    // Each page as "source name:page text", in order.
    QStringList pageNames() const
    {
        return perPage<QString>([](const OVPDFPage &page) {
            return page.sourceName() + QLatin1Char(':') + page.string().trimmed();
        });
    }
    QList<int> annotationCounts() const
    {
        return perPage<int>([](const OVPDFPage &page) { return int(page.annotations().size()); });
    }
    QList<int> objectCounts() const
    {
        return perPage<int>([](const OVPDFPage &page) { return int(page.pageObjects().size()); });
    }

    // Writes a PDF of pageCount pages to name, its outline one top-level item
    // per entry of outline (label, page index); its path.
    QString writePDF(const QString &name, int pageCount, const QList<std::pair<QString, int>> &outline = {}) const
    {
        const auto pdf = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(pageCount));
        addOutline(*pdf, outline);
        const QString path = QDir(dir.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(pdf->writeToFile(path));
        return path;
    }

    static void addOutline(PDFDocument &pdf, const QList<std::pair<QString, int>> &outline)
    {
        if (outline.isEmpty())
            return;
        auto root = std::make_shared<PDFOutline>();
        for (const auto &[label, index] : outline) {
            auto item = std::make_shared<PDFOutline>();
            item->setLabel(label);
            item->setDestination(std::make_shared<PDFDestination>(pdf.pageAtIndex(index), QPointF(0, 0)));
            root->insertChildAtIndex(item, root->numberOfChildren());
        }
        pdf.setOutlineRoot(root);
    }

    template <class Value>
    QList<Value> perPage(const std::function<Value(const OVPDFPage &)> &value) const
    {
        QList<Value> values;
        const OVPDFDocument &master = held.pages().masterPDFDocument();
        for (int index = 0; index < master.pageCount(); ++index)
            values.append(value(*master.orvelPageAtIndex(index)));
        return values;
    }

    TestDefaults defaults;
    AnsweringPrompt prompt;
    HeldOrvelDocument held{defaults.defaults};
    // The whole, for the imports, which work on all of its parts.
    DocumentParts &document = held.parts();
    QTemporaryDir dir;
};

// Options of an import that tells nothing itself.
inline OVImportOptions quietly()
{
    OVImportOptions options;
    options.showsAlerts = false;
    return options;
}

} // namespace
