/*
 * Supplies the tables that pair a setting's integer value with its script code. Page sizing and
 * page labels have their own tables here, while the display box, fit and alignment ones are passed
 * on from the imposition codes. The spans only view arrays; those here have static storage, so
 * callers may keep them.
 */
#include "document/PDFOrvelDocumentScriptingCodes.h"

#include "imposition/OVImpositionScriptingCodes.h"

namespace PDFOrvelDocumentScriptingCodes {

namespace {

constexpr ScriptCodeEntry kPageSizingMode[] = {
    {0, scriptCode("Szdn")}, {1, scriptCode("Szfx")}, {2, scriptCode("Szpf")},
};
constexpr ScriptCodeEntry kPageLabelJustification[] = {
    {0, scriptCode("DAlb")}, {1, scriptCode("DAlt")}, {2, scriptCode("Cent")},
};
// Codes are four characters long, so "Top " needs its trailing space.
constexpr ScriptCodeEntry kPageLabelMode[] = {
    {0, scriptCode("none")}, {1, scriptCode("Top ")}, {2, scriptCode("Botm")},
};

} // namespace

std::span<const ScriptCodeEntry> displayBox() { return OVImpositionScriptingCodes::displayBox(); }
std::span<const ScriptCodeEntry> slotPageFit() { return OVImpositionScriptingCodes::contentFit(); }
std::span<const ScriptCodeEntry> alignment() { return OVImpositionScriptingCodes::alignment(); }
std::span<const ScriptCodeEntry> pageSizingMode() { return kPageSizingMode; }
std::span<const ScriptCodeEntry> pageLabelJustification() { return kPageLabelJustification; }
std::span<const ScriptCodeEntry> pageLabelMode() { return kPageLabelMode; }

} // namespace PDFOrvelDocumentScriptingCodes
