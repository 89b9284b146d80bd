/*
 * Translates between a shape's style numbers and script codes through two constant tables, one for
 * strokes and one for blend modes. Both directions search the same table, so one new row serves
 * reading and writing. A miss answers with the table's first row, which must therefore stay the
 * neutral one when rows are added or sorted.
 */
#include "OVShapeScriptingCodes.h"

#include <algorithm>
#include <iterator>

namespace {

template<class Value>
struct CodedValue {
    quint32 code;
    Value value;
};

constexpr CodedValue<unsigned> strokeStyles[] = {
    {OVFourCharCode("StNo"), 0}, {OVFourCharCode("BdSl"), 1}, {OVFourCharCode("StCp"), 2},
    {OVFourCharCode("StSt"), 3}, {OVFourCharCode("StLs"), 4}, {OVFourCharCode("StTh"), 5},
    {OVFourCharCode("StTn"), 6}, {OVFourCharCode("StLD"), 7}, {OVFourCharCode("StCt"), 8},
};

constexpr CodedValue<int> blendModes[] = {
    {OVFourCharCode("nmBd"), 0}, {OVFourCharCode("mpBd"), 1}, {OVFourCharCode("dkBd"), 4},
    {OVFourCharCode("ltBd"), 5}, {OVFourCharCode("clBd"), 14},
};

// The first entry (none, normal) answers whatever the table lacks.
template<class Value, size_t N>
quint32 codeFor(const CodedValue<Value> (&table)[N], Value value)
{
    const auto found = std::find_if(std::begin(table), std::end(table), [&](auto &e) { return e.value == value; });
    return found == std::end(table) ? table[0].code : found->code;
}

template<class Value, size_t N>
Value valueFor(const CodedValue<Value> (&table)[N], quint32 code)
{
    const auto found = std::find_if(std::begin(table), std::end(table), [&](auto &e) { return e.code == code; });
    return found == std::end(table) ? table[0].value : found->value;
}

} // namespace

quint32 OVScriptingCodeForStrokeStyle(unsigned strokeStyle)
{
    return codeFor(strokeStyles, strokeStyle);
}

unsigned OVStrokeStyleForScriptingCode(quint32 code)
{
    return valueFor(strokeStyles, code);
}

// Several modes can share one code: 4 gives "dkBd" and comes back as 4, but 3 is not listed, gives
// "nmBd" and comes back as 0.
quint32 OVScriptingCodeForBlendMode(int blendMode)
{
    return codeFor(blendModes, blendMode);
}

int OVBlendModeForScriptingCode(quint32 code)
{
    return valueFor(blendModes, code);
}
