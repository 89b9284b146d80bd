#pragma once

// A document made from user defaults of its own, its master read from a
// PDF, and the files an export writes into a folder of the test's own.

#include "document/DocumentPagesContext.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UserDefaults.h"
#include "storage/export/ExportProgress.h"
#include "storage/export/PDFExportPlan.h"
#include "support/ExternalPDFTools.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ExportTestDocument
{
    explicit ExportTestDocument(const QByteArray &pdf) { EXPECT_TRUE(held.pages().masterPDFDocument().loadData(pdf)); }
    explicit ExportTestDocument(int pageCount) : ExportTestDocument(PDFFixtures::textPDF(pageCount)) {}

    OVPDFDocument &master() { return held.pages().masterPDFDocument(); }
    QString path(const QString &name) const { return out.filePath(name); }
    // In code point order, whatever the locale's collation.
    QStringList writtenNames() const
    {
        QStringList names = QDir(out.path()).entryList(QDir::Files);
        names.sort();
        return names;
    }

    QTemporaryDir settingsDir;
    UserDefaults defaults{settingsDir.filePath(QStringLiteral("test.defaults"))};
    HeldOrvelDocument held{defaults};
    DocumentParts &document = held.parts();
    QTemporaryDir out;
};

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a plan that must have been made.
inline ExportResult run(std::optional<PDFExportPlan> plan, const QString &planError = {})
{
    EXPECT_TRUE(plan) << planError.toStdString();
    if (!plan)
        return {};
    ExportProgress progress;
    return plan->run(progress);
}

inline int pageCountOf(const QByteArray &pdf)
{
    // The count is the one line that is a number among qpdf's warnings.
    const QString output =
        ExternalPDFTools::run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), QStringLiteral("%in")}, pdf)
            .output;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        bool isNumber = false;
        const int count = line.trimmed().toInt(&isNumber);
        if (isNumber)
            return count;
    }
    return 0;
}

} // namespace
