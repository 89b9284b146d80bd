#pragma once

#include <QJSValue>
#include <QtGlobal>

#include <optional>
#include <span>

// The code of a four-character literal ("Embx"), most significant byte first.
constexpr quint32 scriptCode(const char (&code)[5])
{
    return quint32(quint8(code[0])) << 24 | quint32(quint8(code[1])) << 16 | quint32(quint8(code[2])) << 8
        | quint32(quint8(code[3]));
}

// One row of an enumeration as scripts see it: the model's value and its code.
struct ScriptCodeEntry {
    int value;
    quint32 code;
};

// The code of value; 0 when the table has no row for it.
quint32 scriptCodeForValue(std::span<const ScriptCodeEntry> table, int value);
// The value of code; nothing for a code outside the table.
std::optional<int> valueForScriptCode(std::span<const ScriptCodeEntry> table, quint32 code);
// What a script reads for a code: its four characters, or the number 0 for no code.
QJSValue scriptValueForCode(quint32 code);
