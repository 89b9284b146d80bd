#include "RTFWriter.h"

#include <QStringList>

#include <cmath>

namespace {

// A subset font's name without its "ABCDEF+" tag.
QString familyName(const QString &fontName)
{
    const qsizetype plus = fontName.indexOf(QLatin1Char('+'));
    return plus == 6 ? fontName.mid(7) : fontName;
}

void appendEscaped(QByteArray &out, const QString &text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == '\n')
            out += "\\par\n";
        else if (unit == '\t')
            out += "\\tab ";
        else if (unit == '\\' || unit == '{' || unit == '}')
            out += '\\' + QByteArray(1, char(unit));
        else if (unit >= 0x20 && unit < 0x7f)
            out += char(unit);
        else if (unit >= 0x80)
            out += "\\u" + QByteArray::number(int(qint16(unit))) + '?';
    }
}

} // namespace

namespace RTFWriter {

QByteArray data(const QList<PDFTextRun> &runs)
{
    QStringList fonts;
    for (const PDFTextRun &run : runs) {
        const QString family = familyName(run.font.name);
        if (!fonts.contains(family))
            fonts.append(family);
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl";
    for (qsizetype index = 0; index < fonts.size(); ++index) {
        out += "{\\f" + QByteArray::number(index) + "\\fnil ";
        appendEscaped(out, fonts[index].isEmpty() ? QStringLiteral("Helvetica") : fonts[index]);
        out += ";}";
    }
    out += "}\n";
    for (const PDFTextRun &run : runs) {
        const int halfPoints = run.font.size > 0 ? int(std::lround(run.font.size * 2)) : 24;
        out += "\\f" + QByteArray::number(fonts.indexOf(familyName(run.font.name))) + "\\fs"
               + QByteArray::number(halfPoints) + ' ';
        appendEscaped(out, run.text);
    }
    out += "}\n";
    return out;
}

} // namespace RTFWriter
