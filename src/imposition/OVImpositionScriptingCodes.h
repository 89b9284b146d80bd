#pragma once

#include "platform/scripting/ScriptCodeTable.h"

#include <QJSValue>

#include <optional>
#include <span>

// The codes scripts use for the enumerations of imposition templates and
// slots, against the values the settings hold.
namespace OVImpositionScriptingCodes {

// How a page fits its slot, as slots and documents read and take it, and as
// templates take it.
std::span<const ScriptCodeEntry> contentFit();
// As templates read it: none and manual have codes of their own.
std::span<const ScriptCodeEntry> templateContentFitRead();
// Where a page sits in its slot (the media box alignment as well).
std::span<const ScriptCodeEntry> alignment();
// The media, crop, bleed, trim and art boxes.
std::span<const ScriptCodeEntry> displayBox();
// No box of its own: the document's display box.
constexpr quint32 documentDisplayBoxCode = scriptCode("Enbx");
// How a template's crop, bleed, trim and art boxes are found.
std::span<const ScriptCodeEntry> boxType();
std::span<const ScriptCodeEntry> slotSizeMode();

// What a script reads for value: its code, or the code of 0 for a value
// outside the table.
QJSValue codeOf(std::span<const ScriptCodeEntry> table, int value);
// The value of a code a script gives; nothing for anything else.
std::optional<int> valueOf(std::span<const ScriptCodeEntry> table, const QJSValue &code);

} // namespace OVImpositionScriptingCodes
