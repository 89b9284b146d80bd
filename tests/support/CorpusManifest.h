#pragma once

#include <QList>
#include <QString>

#include <ostream>
#include <string>

// The real-world PDFs of the corpus as MANIFEST.tsv lists them, for tests
// that run one case per file.
namespace CorpusManifest {

struct Entry {
    QString file;
    QString password;
    QString pages;    // the page count, or "-" when none could be read
    QString features; // e.g. "annots:Widgetx18; acroform:…"
    QString check;    // what qpdf --check said of the file: "ok …", "warnings …", "errors …"

    bool checksClean() const { return check.startsWith(QLatin1String("ok")); }
    // Damaged or fuzzed on purpose, or beyond qpdf's repair.
    bool damaged() const;
    // Whether qpdf --check's exit code for a file written from this one is
    // no worse than the original's (0 clean, 3 warnings, 2 errors): damage
    // inside content streams is copied as it is. An original qpdf cannot
    // check gives no excuse.
    bool checksAsWellAs(int writtenExitCode) const;
};

// Every file of the manifest; none when the corpus is missing.
QList<Entry> entries();
// The entries whose features name an annotation.
QList<Entry> annotated();
// The entries whose features name form fields.
QList<Entry> withForms();

// A test name for the file: its name with every character that is not a
// letter or a digit replaced by '_'.
std::string testName(const Entry &entry);

// GoogleTest prints a parameter as its file name.
inline void PrintTo(const Entry &entry, std::ostream *out)
{
    *out << entry.file.toStdString();
}
} // namespace CorpusManifest
