/*
 * Translates between model values and four-character codes by scanning a table from the front, so
 * the first matching row wins when a value or a code is listed twice.
 */
#include "platform/scripting/ScriptCodeTable.h"

#include "platform/scripting/ScriptFourCharCode.h"

quint32 scriptCodeForValue(std::span<const ScriptCodeEntry> table, int value)
{
    for (const ScriptCodeEntry &entry : table) {
        if (entry.value == value)
            return entry.code;
    }
    return 0;
}

std::optional<int> valueForScriptCode(std::span<const ScriptCodeEntry> table, quint32 code)
{
    for (const ScriptCodeEntry &entry : table) {
        if (entry.code == code)
            return entry.value;
    }
    return std::nullopt;
}

QJSValue scriptValueForCode(quint32 code)
{
    // Code 0 would otherwise read as four NUL characters.
    if (code == 0)
        return QJSValue(0);
    return QJSValue(scriptStringForFourCharCode(code));
}
