#pragma once

#include "platform/scripting/ScriptCodeTable.h"

#include <span>

// The codes scripts use for the document's enumerated settings, against the
// values the settings hold.
namespace PDFOrvelDocumentScriptingCodes {

std::span<const ScriptCodeEntry> displayBox();
std::span<const ScriptCodeEntry> slotPageFit();
// The slot page alignment and the media box alignment.
std::span<const ScriptCodeEntry> alignment();
std::span<const ScriptCodeEntry> pageSizingMode();
// Both page label justifications.
std::span<const ScriptCodeEntry> pageLabelJustification();
std::span<const ScriptCodeEntry> pageLabelMode();

} // namespace PDFOrvelDocumentScriptingCodes
