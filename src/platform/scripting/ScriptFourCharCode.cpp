/*
 * Packs four Latin-1 characters into a 32-bit number and unpacks them again: "Embx" is 0x456D6278.
 */
#include "platform/scripting/ScriptFourCharCode.h"

#include <QJSValue>

std::optional<quint32> fourCharCodeFromScript(const QJSValue &value)
{
    if (value.isNumber()) {
        const double number = value.toNumber();
        // The range is tested first, since casting a double outside it is undefined; 1.5 then
        // fails because the cast gives 1.
        if (number < 0 || number > 4294967295.0 || number != double(quint32(number)))
            return std::nullopt;
        return quint32(number);
    }
    if (!value.isString())
        return std::nullopt;
    const QByteArray text = value.toString().toLatin1();
    if (text.size() != 4 || value.toString().size() != 4)
        return std::nullopt;
    return quint32(quint8(text[0])) << 24 | quint32(quint8(text[1])) << 16 | quint32(quint8(text[2])) << 8
        | quint32(quint8(text[3]));
}

QString scriptStringForFourCharCode(quint32 code)
{
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return QString::fromLatin1(bytes, 4);
}
