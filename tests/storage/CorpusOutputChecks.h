#pragma once

// What a file written from a corpus file is held to: checked by qpdf no
// worse than its original, with the text its original's pages had.

#include "support/CorpusManifest.h"
#include "support/ExternalPDFTools.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The text of pages first to last (0: to the end), without what pdftotext
// says of a damaged original; its exit code tells whether it read the file.
inline ExternalPDFTools::Result pagesText(const QByteArray &pdf, int first = 1, int last = 0,
                                          const QString &password = {})
{
    QStringList arguments{"-q", "-f", QString::number(first), "-l", QString::number(last)};
    if (!password.isEmpty())
        arguments << "-upw" << password;
    return ExternalPDFTools::run("pdftotext", arguments << "%in" << "-", pdf);
}

// The original as qpdf itself rewrites it (`qpdf in out`). The writer
// stands on qpdf, so where qpdf reads a damaged file other than pdftotext
// does, a written file is held to what qpdf's own rewrite gives.
inline QByteArray qpdfRewrite(const QByteArray &original, const QString &password)
{
    QStringList arguments{"--warning-exit-0"};
    if (!password.isEmpty())
        arguments << "--password=" + password;
    QTemporaryDir dir;
    arguments << "%in" << dir.filePath("out.pdf");
    ExternalPDFTools::run("qpdf", arguments, original);
    QFile out(dir.filePath("out.pdf"));
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

enum class TextOrder { AsRead, AnyOrder };

// The text, or its words in code point order: a page whose form fields were
// drawn anew keeps its words, not the lines pdftotext groups them into.
inline QString comparedText(const ExternalPDFTools::Result &result, TextOrder order)
{
    if (order == TextOrder::AsRead)
        return result.output;
    QStringList words = result.output.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    words.sort();
    return words.join(QLatin1Char(' '));
}

// Expects pages of written to read as those of original, where pdftotext
// can read the original at all, or as those of qpdf's rewrite of it.
inline void expectSameText(const ExternalPDFTools::Result &written, const ExternalPDFTools::Result &original,
                           const std::function<ExternalPDFTools::Result()> &rewritten,
                           TextOrder order = TextOrder::AsRead)
{
    // pdftotext ends every page it read with a form feed: no output at all
    // means it could read none of these pages of the original.
    const QString text = comparedText(written, order);
    if (original.exitCode != 0 || original.output.isEmpty() || text == comparedText(original, order))
        return;
    EXPECT_EQ(text.toStdString(), comparedText(rewritten(), order).toStdString());
}

// A written file checks no worse than its original, or than qpdf's rewrite.
inline void expectSoundFile(const CorpusManifest::Entry &file, const QByteArray &written, const QByteArray &rewrite)
{
    const ExternalPDFTools::Result check = ExternalPDFTools::qpdfCheck(written);
    if (!file.checksAsWellAs(check.exitCode)) {
        EXPECT_LE(check.exitCode, ExternalPDFTools::qpdfCheck(rewrite).exitCode) << check.output.toStdString();
    }
}

} // namespace
