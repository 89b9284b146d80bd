/*
 * Translates the kit's annotation enumerations to the four-character codes scripts use, and back.
 * One constant table per enumeration serves both directions: codeFor searches it by value,
 * valueFor by code. The public functions wrap these searches and differ in what they make of a
 * miss: some pass on the empty result, others put a fixed default in its place. No state changes
 * here, so calls may come in any order.
 */
#include "PDFAnnotationScriptingCodes.h"

#include "model/shapes/OVShapeScriptingCodes.h"

#include <span>

namespace {

// The value is a plain int so that one pair of searches can serve enumerations of different types.
// Scoped enumerations are cast to int in their tables, and the callers cast back.
struct CodeEntry {
    int value;
    quint32 code;
};

// Takes the first match, as valueFor does. A value or a code listed twice in one table would hide
// the later entry and break the way back, so keep both unique within a table.
std::optional<quint32> codeFor(std::span<const CodeEntry> table, int value)
{
    for (const CodeEntry &entry : table)
        if (entry.value == value)
            return entry.code;
    return std::nullopt;
}

std::optional<int> valueFor(std::span<const CodeEntry> table, quint32 code)
{
    for (const CodeEntry &entry : table)
        if (entry.code == code)
            return entry.value;
    return std::nullopt;
}

constexpr CodeEntry borderStyles[] = {
    {PDFBorder::Solid, OVFourCharCode("BdSl")},   {PDFBorder::Dashed, OVFourCharCode("BdDs")},
    {PDFBorder::Beveled, OVFourCharCode("BdBv")}, {PDFBorder::Inset, OVFourCharCode("BdIs")},
    {PDFBorder::Underline, OVFourCharCode("BdUl")},
};

constexpr CodeEntry alignments[] = {
    {int(PDFTextAlignment::Left), OVFourCharCode("HAll")},
    {int(PDFTextAlignment::Right), OVFourCharCode("HAlr")},
    {int(PDFTextAlignment::Center), OVFourCharCode("HAlc")},
};

// A code needs to be unique only within its own table: "none" stands here for a line without an
// end shape and again in actionNames for a named action.
constexpr CodeEntry lineStyles[] = {
    {PDFAnnotationLine::None, OVFourCharCode("none")},      {PDFAnnotationLine::Square, OVFourCharCode("Sqr ")},
    {PDFAnnotationLine::Circle, OVFourCharCode("Crcl")},    {PDFAnnotationLine::Diamond, OVFourCharCode("Dmnd")},
    {PDFAnnotationLine::OpenArrow, OVFourCharCode("OArr")}, {PDFAnnotationLine::ClosedArrow, OVFourCharCode("CArr")},
};

constexpr CodeEntry iconTypes[] = {
    {PDFAnnotationText::Comment, OVFourCharCode("CmIc")},      {PDFAnnotationText::Key, OVFourCharCode("KyIc")},
    {PDFAnnotationText::Note, OVFourCharCode("NtIc")},         {PDFAnnotationText::Help, OVFourCharCode("HlIc")},
    {PDFAnnotationText::NewParagraph, OVFourCharCode("NPIc")}, {PDFAnnotationText::Paragraph, OVFourCharCode("PgIc")},
    {PDFAnnotationText::Insert, OVFourCharCode("InIc")},
};

// Unknown has an entry of its own so that "Unkn" turns back into Unknown; without it the code
// would end in the push button default of controlTypeForNumber.
constexpr CodeEntry controlTypes[] = {
    {PDFAnnotationButtonWidget::CheckBox, OVFourCharCode("ChBx")},
    {PDFAnnotationButtonWidget::RadioButton, OVFourCharCode("RdBt")},
    {PDFAnnotationButtonWidget::PushButton, OVFourCharCode("PsBt")},
    {PDFAnnotationButtonWidget::Unknown, OVFourCharCode("Unkn")},
};

constexpr CodeEntry actionKinds[] = {
    {int(PDFAction::Kind::GoTo), OVFourCharCode("GoTo")},     {int(PDFAction::Kind::RemoteGoTo), OVFourCharCode("RGTo")},
    {int(PDFAction::Kind::URL), OVFourCharCode("URLT")},      {int(PDFAction::Kind::Named), OVFourCharCode("Namd")},
    {int(PDFAction::Kind::ResetForm), OVFourCharCode("RstF")},
};

constexpr CodeEntry actionNames[] = {
    {kPDFActionNamedNone, OVFourCharCode("none")},       {kPDFActionNamedNextPage, OVFourCharCode("nxtP")},
    {kPDFActionNamedPreviousPage, OVFourCharCode("prvP")}, {kPDFActionNamedFirstPage, OVFourCharCode("fstP")},
    {kPDFActionNamedLastPage, OVFourCharCode("lstP")},   {kPDFActionNamedGoBack, OVFourCharCode("goBk")},
    {kPDFActionNamedGoForward, OVFourCharCode("goFw")},  {kPDFActionNamedGoToPage, OVFourCharCode("goTP")},
    {kPDFActionNamedFind, OVFourCharCode("FndA")},       {kPDFActionNamedPrint, OVFourCharCode("PrtA")},
    {kPDFActionNamedZoomIn, OVFourCharCode("ZmIn")},     {kPDFActionNamedZoomOut, OVFourCharCode("ZmOt")},
};

} // namespace

std::optional<quint32> numberForBorderStyle(int style)
{
    return codeFor(borderStyles, style);
}

// The empty result of a miss becomes Solid: "BdDs" gives Dashed, but a code from another table,
// such as "HAlr", gives Solid without an error.
PDFBorder::Style borderStyleForNumber(quint32 code)
{
    return PDFBorder::Style(valueFor(borderStyles, code).value_or(PDFBorder::Solid));
}

std::optional<quint32> numberForHorizontalAlignment(int alignment)
{
    return codeFor(alignments, alignment);
}

PDFTextAlignment horizontalAlignmentForNumber(quint32 code)
{
    return PDFTextAlignment(valueFor(alignments, code).value_or(int(PDFTextAlignment::Left)));
}

std::optional<quint32> numberForLineStyle(int style)
{
    return codeFor(lineStyles, style);
}

// A code that is not in the table gives None, so a caller that must reject wrong codes has to test
// them before this call.
PDFAnnotationLine::LineStyle lineStyleForNumber(quint32 code)
{
    return PDFAnnotationLine::LineStyle(valueFor(lineStyles, code).value_or(PDFAnnotationLine::None));
}

std::optional<quint32> numberForIconType(int type)
{
    return codeFor(iconTypes, type);
}

PDFAnnotationText::IconType iconTypeForNumber(quint32 code)
{
    return PDFAnnotationText::IconType(valueFor(iconTypes, code).value_or(PDFAnnotationText::Comment));
}

// Has a code for any number, unlike its neighbours: one missing from the table gives "Unkn", the
// same as Unknown itself, so the two can't be told apart afterwards.
quint32 numberForControlType(int type)
{
    return codeFor(controlTypes, type).value_or(OVFourCharCode("Unkn"));
}

PDFAnnotationButtonWidget::ControlType controlTypeForNumber(quint32 code)
{
    return PDFAnnotationButtonWidget::ControlType(
        valueFor(controlTypes, code).value_or(PDFAnnotationButtonWidget::PushButton));
}

std::optional<quint32> numberForActionKind(PDFAction::Kind kind)
{
    return codeFor(actionKinds, int(kind));
}

// Has no default, so the caller can tell a wrong code from a real kind and refuse it.
std::optional<PDFAction::Kind> actionKindForNumber(quint32 code)
{
    const auto kind = valueFor(actionKinds, code);
    return kind ? std::optional(PDFAction::Kind(*kind)) : std::nullopt;
}

std::optional<quint32> numberForActionName(int name)
{
    return codeFor(actionNames, name);
}

std::optional<PDFActionNamedName> actionNameForNumber(quint32 code)
{
    const auto name = valueFor(actionNames, code);
    // Tests whether a value was found, not the value itself: "none" finds the named action 0, and
    // an optional holding 0 still counts as found.
    return name ? std::optional(PDFActionNamedName(*name)) : std::nullopt;
}
