/*
 * Builds an RTF body run by run and gathers the font families met on the way. The font table must
 * come before the body but is complete only after the last run, so the body waits in memory and
 * writeTo makes the header last. A family's index in m_fonts is its font number in both.
 */
#include "RTFWriter.h"

#include <QIODevice>

#include <cmath>

namespace {

// A subset font's name without its "ABCDEF+" tag.
QString familyName(const QString &fontName)
{
    const qsizetype plus = fontName.indexOf(QLatin1Char('+'));
    return plus == 6 ? fontName.mid(7) : fontName;
}

void appendEscaped(QByteArray &out, QStringView text)
{
    // Units from 0x80 up are written as signed 16-bit numbers, as RTF wants them: U+FFFD, 65533,
    // becomes -3. Control characters other than newline and tab are dropped.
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

void RTFWriter::startRun(const PDFTextFont &font)
{
    const QString family = familyName(font.name);
    qsizetype index = m_fonts.indexOf(family);
    if (index < 0) {
        index = m_fonts.size();
        m_fonts.append(family);
    }
    // 10.5 points give 21 half points; a size of zero or less gives 24, which is 12 points.
    const int halfPoints = font.size > 0 ? int(std::lround(font.size * 2)) : 24;
    m_body += "\\f" + QByteArray::number(index) + "\\fs" + QByteArray::number(halfPoints) + ' ';
}

void RTFWriter::appendText(QStringView text)
{
    appendEscaped(m_body, text);
}

void RTFWriter::writeTo(QIODevice &device) const
{
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl";
    for (qsizetype index = 0; index < m_fonts.size(); ++index) {
        head += "{\\f" + QByteArray::number(index) + "\\fnil ";
        appendEscaped(head, m_fonts[index].isEmpty() ? QStringLiteral("Helvetica") : m_fonts[index]);
        head += ";}";
    }
    head += "}\n";
    device.write(head);
    device.write(m_body);
    device.write("}\n");
}
