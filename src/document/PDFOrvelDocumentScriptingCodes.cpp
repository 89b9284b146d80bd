#include "document/PDFOrvelDocumentScriptingCodes.h"

namespace PDFOrvelDocumentScriptingCodes {

namespace {

constexpr ScriptCodeEntry kDisplayBox[] = {
    {0, scriptCode("Embx")}, {1, scriptCode("Ecbx")}, {2, scriptCode("Ebbx")},
    {3, scriptCode("Etbx")}, {4, scriptCode("Eabx")},
};
constexpr ScriptCodeEntry kSlotPageFit[] = {
    {0, scriptCode("none")}, {1, scriptCode("Cfpr")}, {2, scriptCode("Cfsn")},
    {3, scriptCode("Widt")}, {4, scriptCode("Heig")}, {5, scriptCode("manu")},
};
constexpr ScriptCodeEntry kAlignment[] = {
    {0, scriptCode("none")}, {1, scriptCode("topL")}, {2, scriptCode("ctrL")}, {3, scriptCode("botL")},
    {4, scriptCode("Top ")}, {5, scriptCode("ACtr")}, {6, scriptCode("Botm")}, {7, scriptCode("topR")},
    {8, scriptCode("ctrR")}, {9, scriptCode("botR")},
};
constexpr ScriptCodeEntry kPageSizingMode[] = {
    {0, scriptCode("Szdn")}, {1, scriptCode("Szfx")}, {2, scriptCode("Szpf")},
};
constexpr ScriptCodeEntry kPageLabelJustification[] = {
    {0, scriptCode("DAlb")}, {1, scriptCode("DAlt")}, {2, scriptCode("Cent")},
};
constexpr ScriptCodeEntry kPageLabelMode[] = {
    {0, scriptCode("none")}, {1, scriptCode("Top ")}, {2, scriptCode("Botm")},
};

} // namespace

std::span<const ScriptCodeEntry> displayBox() { return kDisplayBox; }
std::span<const ScriptCodeEntry> slotPageFit() { return kSlotPageFit; }
std::span<const ScriptCodeEntry> alignment() { return kAlignment; }
std::span<const ScriptCodeEntry> pageSizingMode() { return kPageSizingMode; }
std::span<const ScriptCodeEntry> pageLabelJustification() { return kPageLabelJustification; }
std::span<const ScriptCodeEntry> pageLabelMode() { return kPageLabelMode; }

} // namespace PDFOrvelDocumentScriptingCodes
