/*
 * Splits text in one pass over its characters: records() gathers a field, adds it to the record at
 * a comma, and closes the record at a line break or at the end of the text. A quote at a field's
 * start hands over to readQuotedField(), which moves the shared position past the closing quote.
 */
#include "FormDataCSV.h"

#include <QCoreApplication>

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

bool endsField(QStringView text, qsizetype at)
{
    return at >= text.size() || text[at] == u',' || isLineBreak(text[at]);
}

// Reads the quoted field whose opening quote is at *at into *field and
// leaves *at on what follows its closing quote; false when it never closes.
bool readQuotedField(QStringView text, qsizetype *at, QString *field)
{
    for (qsizetype i = *at + 1; i < text.size(); ++i) {
        // "a""b" gives a"b through the doubled quote. "a"b",c gives a"b as well: the quote before
        // b is neither doubled nor followed by a field's end, so it is kept.
        if (text[i] != u'"') {
            *field += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'"') {
            *field += u'"';
            ++i;
        } else if (endsField(text, i + 1)) {
            *at = i + 1;
            return true;
        } else {
            *field += u'"';
        }
    }
    return false;
}

} // namespace

namespace FormDataCSV {

std::optional<QList<QStringList>> records(const QString &text, QString *errorMessage)
{
    QList<QStringList> result;
    QStringList record;
    QString field;
    bool fieldStarts = true;
    int line = 1;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text[at];
        if (c == u'"' && fieldStarts) {
            const qsizetype start = at;
            if (!readQuotedField(text, &at, &field)) {
                if (errorMessage)
                    *errorMessage = QCoreApplication::translate("PDFOrvelDocument",
                                                                "The quoted value that starts on line %1 is not "
                                                                "closed.")
                                        .arg(line);
                return std::nullopt;
            }
            // A quoted field may span lines; its line feeds are counted so that a later error
            // names the right line.
            line += int(QStringView(text).mid(start, at - start).count(u'\n'));
            fieldStarts = false;
            continue;
        }
        fieldStarts = c == u',' || isLineBreak(c);
        if (c == u',') {
            record += field;
            field.clear();
        } else if (isLineBreak(c)) {
            // CR LF is one break, so the line count goes up once.
            if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
            // The line "a," still gives two fields, the second empty, since the record already
            // holds one.
            if (!record.isEmpty() || !field.isEmpty())
                result += record << field;
            record.clear();
            field.clear();
            ++line;
        } else {
            field += c;
        }
        ++at;
    }
    // A last line without a line break still counts.
    if (!record.isEmpty() || !field.isEmpty())
        result += record << field;
    return result;
}

} // namespace FormDataCSV
