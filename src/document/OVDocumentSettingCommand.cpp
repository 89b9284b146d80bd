/*
 * Builds one constant table that lets generic code read and write the document's settings through
 * QVariant, without a getter and setter pair for each. Two helpers make the rows: field for values
 * held in PDFOrvelDocumentSettings and flag for those packed in the persistent flag word, so a
 * caller needn't know where a setting lives. Each row also names the follow-up that a change calls
 * for, but only as data: neither accessor redraws or lays out anything, nor records undo. Callers
 * reach a row through all() or of(), which rely on the rows standing in the order of
 * OVDocumentSetting.
 */
#include "document/OVDocumentSettingCommand.h"

#include "document/PDFOrvelDocument.h"

#include <type_traits>

namespace {

using Command = OVDocumentSettingCommand;
using FollowUp = Command::FollowUp;
using Setting = OVDocumentSetting;
using Settings = PDFOrvelDocumentSettings;

// A setting held in a field of the settings.
template <auto Member>
Command field(Setting setting, const char *name, FollowUp followUp)
{
    using Value = std::remove_cvref_t<decltype(std::declval<Settings>().*Member)>;
    // Member is a template argument, fixed at compile time, so the two lambdas need no capture and
    // each instantiation reads and writes its own field. The QVariant made here carries the
    // field's exact type, so a value taken by get can later be handed to set unchanged, as undoing
    // a change needs. A field whose type QVariant can't hold therefore won't compile in this
    // table. The name is kept as a bare pointer: pass a string literal, which lives as long as the
    // program, and not the data of a temporary string.
    return {setting, name,
            [](const PDFOrvelDocument &document) { return QVariant::fromValue(document.settings().*Member); },
            [](PDFOrvelDocument &document, const QVariant &value) {
                // Value is the field's own type with reference and const stripped, so the
                // assignment needs no cast, even for an enum or a struct. If the QVariant holds
                // another type, value() tries to convert it, and gives a default-constructed Value
                // when it can't. That default is then stored without an error: an empty QVariant
                // sets a numeric field to 0 instead of leaving it alone. Callers must pass a value
                // of the right type, and any range check has to happen before this point.
                document.settings().*Member = value.value<Value>();
            },
            followUp};
}

// A setting held in the persistent flag word.
Command flag(Setting setting, const char *name, OVPersistentFlag flag, FollowUp followUp)
{
    // Unlike in field, the flag is an ordinary argument, so both lambdas capture it, and by value:
    // they live on in the table long after this call has returned, when a reference would dangle.
    // Setting and flag are passed separately because their names needn't agree; MirrorsPages, for
    // one, is kept in MirrorPrint. A row that pairs a setting with the wrong flag still compiles
    // and would quietly read and write the other flag's bits.
    return {setting, name,
            [flag](const PDFOrvelDocument &document) { return QVariant::fromValue(document.flag(flag)); },
            [flag](PDFOrvelDocument &document, const QVariant &value) {
                // Everything is stored as unsigned, since a flag may be wider than one bit: a bool
                // true arrives as 1, while PageLabelMode takes 0, 1 or 2. Nothing here checks the
                // range. OVDocumentFlagWord::setValue keeps only the low bits that fit the field,
                // so for the two bits of PageLabelMode a 5 (binary 101) would come out as 1
                // (binary 01) and not be refused. A QVariant that can't convert gives 0, which
                // clears the flag.
                document.storeFlag(flag, value.value<unsigned>());
            },
            followUp};
}

// Row n must describe the enumerator with number n, because of() indexes by position and doesn't
// compare the setting stored in the row. Two swapped rows still compile, and each setting would
// then change the other. A row too many is a compile error, but a row too few leaves an empty one
// at the end, whose get and set throw std::bad_function_call when called. So add an enumerator and
// its row together, at the same place. As for follow-ups, slot settings and sheet margins change
// the imposed sheets and ask for ReimposeWhenImposed, and SheetsPerSignature alone also asks for a
// new view layout.
const std::array<Command, std::size_t(Setting::Count)> kCommands = {
    field<&Settings::pageSizingMode>(Setting::PageSizingMode, "PageSizingMode", FollowUp::None),
    field<&Settings::mediaBoxAlignment>(Setting::MediaBoxAlignment, "MediaBoxAlignment", FollowUp::None),
    field<&Settings::pageSizingScaleContents>(Setting::PageSizingScaleContents, "PageSizingScaleContents",
                                              FollowUp::None),
    field<&Settings::pageSizingContentScalingProportionate>(Setting::PageSizingContentScalingProportionate,
                                                            "PageSizingContentScalingProportionate",
                                                            FollowUp::None),
    flag(Setting::DrawsBleedMarks, "DrawsBleedMarks", OVPersistentFlag::DrawsBleedMarks, FollowUp::Redisplay),
    flag(Setting::DrawsTrimMarks, "DrawsTrimMarks", OVPersistentFlag::DrawsTrimMarks, FollowUp::Redisplay),
    flag(Setting::DrawsRegistrationMarks, "DrawsRegistrationMarks", OVPersistentFlag::DrawsRegistrationMarks,
         FollowUp::Redisplay),
    flag(Setting::DrawsSlotBorders, "DrawsSlotBorders", OVPersistentFlag::DrawsSlotBorders,
         FollowUp::ReimposeWhenImposed),
    flag(Setting::DrawsPageBorders, "DrawsPageBorders", OVPersistentFlag::DrawsPageBorders, FollowUp::Redisplay),
    flag(Setting::DrawsColorsBar, "DrawsColorsBar", OVPersistentFlag::DrawsColorsBar, FollowUp::Redisplay),
    flag(Setting::DrawsGraysBar, "DrawsGraysBar", OVPersistentFlag::DrawsGraysBar, FollowUp::Redisplay),
    flag(Setting::MirrorsPages, "MirrorsPages", OVPersistentFlag::MirrorPrint, FollowUp::Redisplay),
    flag(Setting::PageLabelMode, "PageLabelMode", OVPersistentFlag::PageLabelMode, FollowUp::Redisplay),
    field<&Settings::pageLabelFontName>(Setting::PageLabelFontName, "PageLabelFontName", FollowUp::Redisplay),
    field<&Settings::pageLabelFontSize>(Setting::PageLabelFontSize, "PageLabelFontSize", FollowUp::Redisplay),
    field<&Settings::pageLabelEvenPagesJustification>(Setting::PageLabelEvenPageJustification,
                                                      "PageLabelEvenPageJustification", FollowUp::Redisplay),
    field<&Settings::pageLabelOddPagesJustification>(Setting::PageLabelOddPageJustification,
                                                     "PageLabelOddPageJustification", FollowUp::Redisplay),
    field<&Settings::pageLabelHorizontalMargin>(Setting::PageLabelHorizontalMargin, "PageLabelHorizontalMargin",
                                                FollowUp::Redisplay),
    field<&Settings::pageLabelVerticalMargin>(Setting::PageLabelVerticalMargin, "PageLabelVerticalMargin",
                                              FollowUp::Redisplay),
    field<&Settings::pageLabelOpacity>(Setting::PageLabelOpacity, "PageLabelOpacity", FollowUp::Redisplay),
    field<&Settings::paperColor>(Setting::PaperColor, "PaperColor", FollowUp::Redisplay),
    field<&Settings::bleedMarkColor>(Setting::BleedMarkColor, "BleedMarkColor", FollowUp::Redisplay),
    field<&Settings::trimMarkColor>(Setting::TrimMarkColor, "TrimMarkColor", FollowUp::Redisplay),
    field<&Settings::registrationMarkColor>(Setting::RegistrationMarkColor, "RegistrationMarkColor",
                                            FollowUp::Redisplay),
    field<&Settings::tintBarSquareSize>(Setting::TintBarSquareSize, "TintBarSquareSize", FollowUp::Redisplay),
    field<&Settings::tintBarMarkGap>(Setting::TintBarMarkGap, "TintBarMarkGap", FollowUp::Redisplay),
    field<&Settings::tintBarPageGap>(Setting::TintBarPageGap, "TintBarPageGap", FollowUp::Redisplay),
    field<&Settings::drawnRegistrationMarks>(Setting::DrawnRegistrationMarks, "DrawnRegistrationMarks",
                                             FollowUp::Redisplay),
    flag(Setting::FillsRegistrationMarksInnerCircle, "FillsRegistrationMarksInnerCircle",
         OVPersistentFlag::FillsRegistrationMarksInnerCircle, FollowUp::Redisplay),
    field<&Settings::registrationMarkInnerCircleDiameter>(Setting::RegistrationMarkInnerCircleDiameter,
                                                          "RegistrationMarkInnerCircleDiameter", FollowUp::Redisplay),
    field<&Settings::registrationMarkOuterCircleDiameter>(Setting::RegistrationMarkOuterCircleDiameter,
                                                          "RegistrationMarkOuterCircleDiameter", FollowUp::Redisplay),
    field<&Settings::registrationMarkCrosshairLength>(Setting::RegistrationMarkCrosshairLength,
                                                      "RegistrationMarkCrosshairLength", FollowUp::Redisplay),
    field<&Settings::registrationMarkPageGap>(Setting::RegistrationMarkPageGap, "RegistrationMarkPageGap",
                                              FollowUp::Redisplay),
    field<&Settings::registrationMarkTrimMarkGap>(Setting::RegistrationMarkTrimMarkGap,
                                                  "RegistrationMarkTrimMarkGap", FollowUp::Redisplay),
    field<&Settings::trimMarkHorizontalLength>(Setting::TrimMarkHorizontalLength, "TrimMarkHorizontalLength",
                                               FollowUp::Redisplay),
    field<&Settings::trimMarkVerticalLength>(Setting::TrimMarkVerticalLength, "TrimMarkVerticalLength",
                                             FollowUp::Redisplay),
    field<&Settings::trimMarkHorizontalGap>(Setting::TrimMarkHorizontalGap, "TrimMarkHorizontalGap",
                                            FollowUp::Redisplay),
    field<&Settings::trimMarkVerticalGap>(Setting::TrimMarkVerticalGap, "TrimMarkVerticalGap", FollowUp::Redisplay),
    field<&Settings::trimMarkHorizontalInset>(Setting::TrimMarkHorizontalInset, "TrimMarkHorizontalInset",
                                              FollowUp::Redisplay),
    field<&Settings::trimMarkVerticalInset>(Setting::TrimMarkVerticalInset, "TrimMarkVerticalInset",
                                            FollowUp::Redisplay),
    flag(Setting::DrawsCenterTrimMarks, "DrawsCenterTrimMarks", OVPersistentFlag::DrawsCenterTrimMarks,
         FollowUp::Redisplay),
    flag(Setting::ForcesInnerTrimMarks, "ForcesInnerTrimMarks", OVPersistentFlag::ForcesInnerTrimMarks,
         FollowUp::Redisplay),
    flag(Setting::TrimMarksManual, "TrimMarksManual", OVPersistentFlag::TrimMarksManual, FollowUp::Redisplay),
    field<&Settings::bleedMarkHorizontalLength>(Setting::BleedMarkHorizontalLength, "BleedMarkHorizontalLength",
                                                FollowUp::Redisplay),
    field<&Settings::bleedMarkVerticalLength>(Setting::BleedMarkVerticalLength, "BleedMarkVerticalLength",
                                              FollowUp::Redisplay),
    field<&Settings::bleedMarkHorizontalGap>(Setting::BleedMarkHorizontalGap, "BleedMarkHorizontalGap",
                                             FollowUp::Redisplay),
    field<&Settings::bleedMarkVerticalGap>(Setting::BleedMarkVerticalGap, "BleedMarkVerticalGap",
                                           FollowUp::Redisplay),
    field<&Settings::bleedMarkHorizontalInset>(Setting::BleedMarkHorizontalInset, "BleedMarkHorizontalInset",
                                               FollowUp::Redisplay),
    field<&Settings::bleedMarkVerticalInset>(Setting::BleedMarkVerticalInset, "BleedMarkVerticalInset",
                                             FollowUp::Redisplay),
    flag(Setting::DrawsCenterBleedMarks, "DrawsCenterBleedMarks", OVPersistentFlag::DrawsCenterBleedMarks,
         FollowUp::Redisplay),
    flag(Setting::ForcesInnerBleedMarks, "ForcesInnerBleedMarks", OVPersistentFlag::ForcesInnerBleedMarks,
         FollowUp::Redisplay),
    flag(Setting::BleedMarksManual, "BleedMarksManual", OVPersistentFlag::BleedMarksManual, FollowUp::Redisplay),
    flag(Setting::SheetOrientation, "SheetOrientation", OVPersistentFlag::SheetOrientation, FollowUp::None),
    flag(Setting::SheetSizeFixed, "SheetSizeFixed", OVPersistentFlag::SheetSizeFixed, FollowUp::None),
    // The size as stored, whether or not it is fixed.
    field<&Settings::sheetSize>(Setting::SheetSize, "SheetSize", FollowUp::None),
    field<&Settings::sheetMarginsOdd>(Setting::SheetMarginsOdd, "SheetMarginsOdd", FollowUp::ReimposeWhenImposed),
    field<&Settings::sheetMarginsEven>(Setting::SheetMarginsEven, "SheetMarginsEven", FollowUp::ReimposeWhenImposed),
    field<&Settings::creepAmount>(Setting::CreepAmount, "CreepAmount", FollowUp::None),
    field<&Settings::pageBorderWidth>(Setting::PageBorderWidth, "PageBorderWidth", FollowUp::None),
    field<&Settings::slotBorderWidth>(Setting::SlotBorderWidth, "SlotBorderWidth", FollowUp::ReimposeWhenImposed),
    field<&Settings::pageBorderColor>(Setting::PageBorderColor, "PageBorderColor", FollowUp::None),
    field<&Settings::slotBorderColor>(Setting::SlotBorderColor, "SlotBorderColor", FollowUp::ReimposeWhenImposed),
    field<&Settings::slotPageAlignment>(Setting::SlotPageAlignment, "SlotPageAlignment", FollowUp::ReimposeWhenImposed),
    field<&Settings::slotPageFit>(Setting::SlotPageFit, "SlotPageFit", FollowUp::ReimposeWhenImposed),
    field<&Settings::manualSlotFitScale>(Setting::ManualSlotFitScale, "ManualSlotFitScale", FollowUp::ReimposeWhenImposed),
    field<&Settings::finishingMarksLineWidth>(Setting::FinishingMarksLineWidth, "FinishingMarksLineWidth",
                                              FollowUp::None),
    flag(Setting::BasesMarksOnSlotBounds, "BasesMarksOnSlotBounds", OVPersistentFlag::BasesMarksOnSlotBounds,
         FollowUp::None),
    field<&Settings::sheetsPerSignature>(Setting::SheetsPerSignature, "SheetsPerSignature",
                                         FollowUp::ReimposeAndRelayout),
    field<&Settings::masterPassword>(Setting::MasterPassword, "MasterPassword", FollowUp::None),
    field<&Settings::userPassword>(Setting::UserPassword, "UserPassword", FollowUp::None),
    field<&Settings::disallowsPrinting>(Setting::DisallowsPrinting, "DisallowsPrinting", FollowUp::None),
    field<&Settings::disallowsCopying>(Setting::DisallowsCopying, "DisallowsCopying", FollowUp::None),
};

} // namespace

// Returns the table by reference, so looking up a setting copies no std::function, and the rows
// stay valid until the program ends. The table is filled during static initialisation: a static
// object in another source file mustn't call this from its constructor, as the rows may not exist
// yet.
const std::array<OVDocumentSettingCommand, std::size_t(OVDocumentSetting::Count)> &OVDocumentSettingCommand::all()
{
    return kCommands;
}
