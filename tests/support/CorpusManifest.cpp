/*
 * Parses the corpus manifest, a tab-separated table with a header row, into entries and answers
 * questions about them. entries() reads the file again on every call, and annotated() and
 * withForms() filter its result by a tag in the features column. The verdicts on an entry are
 * drawn from its file name and from the stored qpdf text.
 */
#include "CorpusManifest.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cctype>

namespace CorpusManifest {

bool Entry::damaged() const
{
    return file.startsWith(QLatin1String("damaged-")) || file.startsWith(QLatin1String("fuzz-")) ||
           check.startsWith(QLatin1String("errors"));
}

bool Entry::checksAsWellAs(int writtenExitCode) const
{
    // Ranks exit codes, since their numbers are not in order of gravity: 0 is best, 3 comes next,
    // and 2 or anything else is worst.
    const auto severity = [](int exitCode) { return exitCode == 0 ? 0 : exitCode == 3 ? 1 : 2; };
    static const QRegularExpression exit(QStringLiteral("\\(exit (\\d+)\\)"));
    const QRegularExpressionMatch original = exit.match(check);
    // With "(exit 3)" in the check text, codes 0 and 3 pass and 2 fails. Without an exit code
    // there, only 0 passes.
    const int allowed = original.hasMatch() ? severity(original.captured(1).toInt()) : 0;
    return severity(writtenExitCode) <= allowed;
}

QList<Entry> entries()
{
    QFile manifest(TestEnvironment::corpusFile(QStringLiteral("MANIFEST.tsv")));
    if (!manifest.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList header = lines.value(0).split(QLatin1Char('\t'));
    QList<Entry> entries;
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Columns are found by header name, so their order is free. A missing column gives index
        // -1, for which value() returns an empty string.
        const auto field = [&](const char *name) { return fields.value(header.indexOf(QLatin1String(name))); };
        entries.append({field("file"), field("password"), field("pages"), field("features"), field("qpdf_check")});
    }
    return entries;
}

QList<Entry> annotated()
{
    QList<Entry> files;
    for (const Entry &entry : entries())
        if (entry.features.contains(QLatin1String("annots:")))
            files.append(entry);
    return files;
}

QList<Entry> withForms()
{
    QList<Entry> files;
    for (const Entry &entry : entries())
        if (entry.features.contains(QLatin1String("acroform:")))
            files.append(entry);
    return files;
}

std::string testName(const Entry &entry)
{
    std::string name = entry.file.toStdString();
    // The cast matters for non-ASCII bytes: a negative char passed to isalnum is undefined
    // behaviour.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace CorpusManifest
