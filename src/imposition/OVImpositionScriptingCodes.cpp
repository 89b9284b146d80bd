/*
 * Translates between the integers held in imposition settings and the four-character codes scripts
 * use. Each enumeration has a constant table handed out as a span, and codeOf and valueOf search
 * whichever table the caller passes, one for each direction.
 */
#include "imposition/OVImpositionScriptingCodes.h"

#include "platform/scripting/ScriptFourCharCode.h"

namespace OVImpositionScriptingCodes {

namespace {

constexpr ScriptCodeEntry kContentFit[] = {
    {0, scriptCode("none")}, {1, scriptCode("Cfpr")}, {2, scriptCode("Cfsn")},
    {3, scriptCode("Widt")}, {4, scriptCode("Heig")}, {5, scriptCode("manu")},
};
// Differs from kContentFit only in the codes of 0 and 5.
constexpr ScriptCodeEntry kTemplateContentFitRead[] = {
    {0, scriptCode("Cfno")}, {1, scriptCode("Cfpr")}, {2, scriptCode("Cfsn")},
    {3, scriptCode("Widt")}, {4, scriptCode("Heig")}, {5, scriptCode("Cfmn")},
};
constexpr ScriptCodeEntry kAlignment[] = {
    {0, scriptCode("none")}, {1, scriptCode("topL")}, {2, scriptCode("ctrL")}, {3, scriptCode("botL")},
    {4, scriptCode("Top ")}, {5, scriptCode("ACtr")}, {6, scriptCode("Botm")}, {7, scriptCode("topR")},
    {8, scriptCode("ctrR")}, {9, scriptCode("botR")},
};
// OVImpositionSettings::DocumentDisplayBox has no entry, so codeOf would answer the media box for
// it; callers must deal with documentDisplayBoxCode themselves.
constexpr ScriptCodeEntry kDisplayBox[] = {
    {0, scriptCode("Embx")}, {1, scriptCode("Ecbx")}, {2, scriptCode("Ebbx")},
    {3, scriptCode("Etbx")}, {4, scriptCode("Eabx")},
};
constexpr ScriptCodeEntry kBoxType[] = {
    {0, scriptCode("none")}, {1, scriptCode("deri")}, {2, scriptCode("manu")},
};
constexpr ScriptCodeEntry kSlotSizeMode[] = {
    {0, scriptCode("Szdn")}, {1, scriptCode("Szfx")}, {2, scriptCode("Szps")}, {3, scriptCode("Szpf")},
};

} // namespace

// The spans view arrays with static storage, so callers may keep them.
std::span<const ScriptCodeEntry> contentFit() { return kContentFit; }
std::span<const ScriptCodeEntry> templateContentFitRead() { return kTemplateContentFitRead; }
std::span<const ScriptCodeEntry> alignment() { return kAlignment; }
std::span<const ScriptCodeEntry> displayBox() { return kDisplayBox; }
std::span<const ScriptCodeEntry> boxType() { return kBoxType; }
std::span<const ScriptCodeEntry> slotSizeMode() { return kSlotSizeMode; }

QJSValue codeOf(std::span<const ScriptCodeEntry> table, int value)
{
    // A code of 0 means the table has no such value: 9 in contentFit() falls back to the entry for
    // 0, "none".
    const quint32 code = scriptCodeForValue(table, value);
    return scriptValueForCode(code ? code : scriptCodeForValue(table, 0));
}

std::optional<int> valueOf(std::span<const ScriptCodeEntry> table, const QJSValue &code)
{
    // Anything that is not a code becomes 0, which no table here contains, so the answer is empty.
    return valueForScriptCode(table, fourCharCodeFromScript(code).value_or(0));
}

} // namespace OVImpositionScriptingCodes
