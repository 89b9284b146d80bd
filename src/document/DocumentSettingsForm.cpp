/*
 * Copies a document's settings into a plain form and later writes the edited form back as one
 * undoable step. fromDocument fills the form. cascadeChanges opens an undo group and runs the
 * sections one after another: attributes, page sizing, imposition, paper and marks, labels,
 * security. Most values pass through SettingWriter, which reads the stored setting first and calls
 * the undoable setter only on a difference, so unchanged values add nothing to the step. The
 * sections rely on the group being open and leave the surrounding rebuild of the sheets to
 * cascadeChanges.
 */
#include "document/DocumentSettingsForm.h"

#include "document/DocumentWatermarkEdits.h"
#include "document/OVDocumentSetting.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFDocument_Extensions.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFDocument.h"

#include <cmath>

namespace {

using Setting = OVDocumentSetting;
using Form = DocumentSettingsForm;

// Bits 0 to 11 of drawnRegistrationMarks are compared with the form; higher bits stay as the
// document has them.
constexpr int registrationMarkCount = 12;
// Alignments 0, 1 and 2 can be shown while contents scale proportionately; shownAlignment turns
// higher ones into 1.
constexpr int proportionalAlignmentCount = 3;

// Floats differ when either is no number, so that a NaN is always written.
bool differ(float a, float b)
{
    // The comparison is exact, with no tolerance. A NaN is neither below nor above anything, so
    // without the isnan tests it would pass for equal and be skipped.
    return a < b || a > b || std::isnan(a) || std::isnan(b);
}

// Writes one setting of the document when the form's value differs from it.
// Answers whether it wrote.
class SettingWriter
{
public:
    // Keeps a reference and no state of its own, so each section can make its own writer on the
    // stack.
    explicit SettingWriter(PDFOrvelDocument &document) : m_document(document) {}

    // Compares as float, the precision of the form's fields, and hands the setter a QVariant that
    // holds a float.
    bool number(Setting setting, float value)
    {
        if (!differ(m_document.settingValue(setting).toFloat(), value))
            return false;
        m_document.undoableSetSetting(setting, QVariant::fromValue(value));
        return true;
    }

    // Pop-ups and boxes; the stored value keeps its own type.
    bool index(Setting setting, int value)
    {
        // The form keeps pop-ups and boxes as int whatever the setting's type is. The stored
        // variant serves both for the comparison and as the model for the type written back: where
        // it holds a bool, true compares as 1, and a written 0 is converted to false before the
        // setter sees it.
        const QVariant stored = m_document.settingValue(setting);
        if (stored.toInt() == value)
            return false;
        QVariant written = QVariant::fromValue(value);
        written.convert(stored.metaType());
        m_document.undoableSetSetting(setting, written);
        return true;
    }

    // For colours, sizes, points, rectangles, strings and bools, compared with the type's own ==.
    // Qt compares QSizeF, QPointF and QRectF approximately, so a rounding-sized difference in a
    // sheet size or margin counts as no change. Value must be the type the setting can be read as,
    // or the stored side comes out as a default value.
    template <class Value>
    bool value(Setting setting, const Value &value)
    {
        if (m_document.settingValue(setting).template value<Value>() == value)
            return false;
        m_document.undoableSetSetting(setting, QVariant::fromValue(value));
        return true;
    }

private:
    PDFOrvelDocument &m_document;
};

// Gathers the changed texts and keywords in one map and sets it once, so the attributes add a
// single change to the step however many fields differ.
void processDocumentAttributes(const Form &form, PDFOrvelDocument &document)
{
    OVPDFDocument &master = document.masterPDFDocument();
    // Works on a copy of the whole map, so entries the form has no field for are handed back as
    // they were.
    QVariantMap attributes = master.documentAttributes();
    bool replaced = false;
    const std::pair<const QString &, const QString &> texts[] = {
        {PDFDocumentTitleAttribute, form.title},
        {PDFDocumentAuthorAttribute, form.author},
        {PDFDocumentSubjectAttribute, form.subject},
    };
    for (const auto &[key, text] : texts) {
        // A missing entry counts as different: an empty field stores an empty
        // string.
        const QVariant stored = attributes.value(key);
        // An absent entry also reads as an empty string, so comparing the texts alone could not
        // tell it from a stored empty one. The type test can.
        if (stored.typeId() == QMetaType::QString && stored.toString() == text)
            continue;
        attributes.insert(key, text);
        replaced = true;
    }
    // Unlike the texts, absent keywords and an empty list count as equal here, so an empty field
    // adds no keywords entry.
    if (form.keywordsDiffer(document)) {
        attributes.insert(PDFDocumentKeywordsAttribute, form.keywords);
        replaced = true;
    }
    if (replaced)
        undoableSetDocumentAttributes(master, attributes);
}

// Writes the sizing values first and collects in wrote whether any of them changed, as the media
// boxes depend on all of them together.
void processPageAttributes(const Form &form, PDFOrvelDocument &document)
{
    SettingWriter write(document);
    bool wrote = write.index(Setting::PageSizingMode, form.pageSizingMode);
    // With |= the right side is always evaluated. A short-circuiting || would skip the remaining
    // writes after the first one that changed something.
    wrote |= write.value(Setting::PageSizingScaleContents, form.scaleContents);
    wrote |= write.value(Setting::PageSizingContentScalingProportionate, form.scaleProportionately);
    wrote |= write.index(Setting::MediaBoxAlignment, form.mediaBoxAlignment);
    // The size alone decides; the paper name goes along with it in the same command.
    if (document.settings().fixedPageSize != form.fixedPageSize) {
        document.undoableSetFixedPageSize(form.fixedPageSize, form.paperName);
        wrote = true;
    }
    // Runs once, after the last write, so the boxes are fitted to the complete new sizing and not
    // to a mix of old and new values. When no sizing value changed, the pages are left alone.
    if (wrote)
        document.adjustAllMediaBoxes();
}

// The writer's answers are dropped here, as no follow-up depends on them: cascadeChanges rebuilds
// the sheets after all the sections when an imposition is active.
void processImpositionAttributes(const Form &form, PDFOrvelDocument &document)
{
    SettingWriter write(document);
    write.index(Setting::SheetOrientation, form.sheetOrientation);
    write.index(Setting::SheetSizeFixed, form.sheetSizeFixed);
    write.value(Setting::SheetSize, form.sheetSize);
    write.value(Setting::SheetMarginsOdd, form.sheetMarginsOdd);
    write.value(Setting::SheetMarginsEven, form.sheetMarginsEven);
    // Always written, as the thickness shown is that of one sheet.
    document.undoableSetSetting(Setting::CreepAmount,
                                float(Form::creepPerSheet(form.creepSheets, form.creepThickness)));
    write.number(Setting::PageBorderWidth, form.pageBorderWidth);
    write.value(Setting::PageBorderColor, form.pageBorderColor);
    write.number(Setting::SlotBorderWidth, form.slotBorderWidth);
    write.value(Setting::SlotBorderColor, form.slotBorderColor);
    write.index(Setting::SlotPageAlignment, form.slotPageAlignment);
    write.index(Setting::SlotPageFit, form.slotPageFit);
    write.value(Setting::ManualSlotFitScale, form.manualSlotFitScale);
    write.number(Setting::FinishingMarksLineWidth, form.finishingMarksLineWidth);
}

// Brings the stored mask to the form's one bit at a time, with one undoable command for each mark
// that differs. From 5 (bits 0 and 2) to 6 (bits 1 and 2), bit 0 writes 4, bit 1 writes 6, and bit
// 2 already matches.
void processRegistrationMarks(const Form &form, PDFOrvelDocument &document)
{
    for (int bit = 0; bit < registrationMarkCount; ++bit) {
        const unsigned mask = 1u << bit;
        // Read again on each round, because an earlier round may have changed it. With the mask
        // from before the loop, the example's bit 1 would write 7 and bring bit 0 back.
        const unsigned current = document.settings().drawnRegistrationMarks;
        const bool wanted = form.drawnRegistrationMarks & mask;
        if (bool(current & mask) == wanted)
            continue;
        document.undoableSetSetting(Setting::DrawnRegistrationMarks,
                                    QVariant::fromValue(wanted ? current | mask : current & ~mask));
    }
}

// Bar colours are set one by one by index; the other values go through the writer.
void processPaperAttributes(const Form &form, PDFOrvelDocument &document)
{
    const PDFOrvelDocumentSettings &settings = document.settings();
    // Stops at the shorter list, so no index is out of range in either and the number of stored
    // colours stays the same. A form with 4 colours against 6 stored ones touches indexes 0 to 3.
    for (int index = 0; index < form.colorBarColors.size() && index < settings.colorBarColors.size(); ++index) {
        if (form.colorBarColors.at(index) != settings.colorBarColors.at(index))
            document.undoableSetColorBarColor(index, form.colorBarColors.at(index));
    }
    for (int index = 0; index < form.grayBarColors.size() && index < settings.grayBarColors.size(); ++index) {
        if (form.grayBarColors.at(index) != settings.grayBarColors.at(index))
            document.undoableSetGrayBarColor(index, form.grayBarColors.at(index));
    }
    SettingWriter write(document);
    write.value(Setting::PaperColor, form.paperColor);
    write.value(Setting::BleedMarkColor, form.bleedMarkColor);
    write.value(Setting::TrimMarkColor, form.trimMarkColor);
    write.value(Setting::RegistrationMarkColor, form.registrationMarkColor);
    write.number(Setting::TintBarSquareSize, form.tintBarSquareSize);
    write.number(Setting::TintBarMarkGap, form.tintBarMarkGap);
    write.number(Setting::TintBarPageGap, form.tintBarPageGap);
    processRegistrationMarks(form, document);
    write.value(Setting::FillsRegistrationMarksInnerCircle, form.fillsRegistrationMarksInnerCircle);
    // The tables pair each setting with its form value, so a new measurement needs one line here
    // besides its field and its line in fromDocument.
    const std::pair<Setting, float> numbers[] = {
        {Setting::RegistrationMarkInnerCircleDiameter, form.registrationMarkInnerCircleDiameter},
        {Setting::RegistrationMarkOuterCircleDiameter, form.registrationMarkOuterCircleDiameter},
        {Setting::RegistrationMarkCrosshairLength, form.registrationMarkCrosshairLength},
        {Setting::RegistrationMarkPageGap, form.registrationMarkPageGap},
        {Setting::RegistrationMarkTrimMarkGap, form.registrationMarkTrimMarkGap},
        {Setting::TrimMarkHorizontalLength, form.trimMarkHorizontalLength},
        {Setting::TrimMarkVerticalLength, form.trimMarkVerticalLength},
        {Setting::TrimMarkHorizontalGap, form.trimMarkHorizontalGap},
        {Setting::TrimMarkVerticalGap, form.trimMarkVerticalGap},
        {Setting::TrimMarkHorizontalInset, form.trimMarkHorizontalInset},
        {Setting::TrimMarkVerticalInset, form.trimMarkVerticalInset},
    };
    for (const auto &[setting, number] : numbers)
        write.number(setting, number);
    write.value(Setting::DrawsCenterTrimMarks, form.drawsCenterTrimMarks);
    write.value(Setting::ForcesInnerTrimMarks, form.forcesInnerTrimMarks);
    write.value(Setting::TrimMarksManual, form.trimMarksManual);
    const std::pair<Setting, float> bleeds[] = {
        {Setting::BleedMarkHorizontalLength, form.bleedMarkHorizontalLength},
        {Setting::BleedMarkVerticalLength, form.bleedMarkVerticalLength},
        {Setting::BleedMarkHorizontalGap, form.bleedMarkHorizontalGap},
        {Setting::BleedMarkVerticalGap, form.bleedMarkVerticalGap},
        {Setting::BleedMarkHorizontalInset, form.bleedMarkHorizontalInset},
        {Setting::BleedMarkVerticalInset, form.bleedMarkVerticalInset},
    };
    for (const auto &[setting, number] : bleeds)
        write.number(setting, number);
    write.value(Setting::DrawsCenterBleedMarks, form.drawsCenterBleedMarks);
    write.value(Setting::ForcesInnerBleedMarks, form.forcesInnerBleedMarks);
    write.value(Setting::BleedMarksManual, form.bleedMarksManual);
    // A box held as int in the form, so it goes through index, which restores the stored type.
    write.index(Setting::BasesMarksOnSlotBounds, form.basesMarksOnSlotBounds);
}

// Pop-ups go through index to keep the stored type, measurements through number, and the font name
// is compared as text.
void processLabelAttributes(const Form &form, PDFOrvelDocument &document)
{
    SettingWriter write(document);
    write.index(Setting::PageLabelMode, form.pageLabelMode);
    write.index(Setting::PageLabelEvenPageJustification, form.pageLabelEvenPageJustification);
    write.index(Setting::PageLabelOddPageJustification, form.pageLabelOddPageJustification);
    write.number(Setting::PageLabelHorizontalMargin, form.pageLabelHorizontalMargin);
    write.number(Setting::PageLabelVerticalMargin, form.pageLabelVerticalMargin);
    write.number(Setting::PageLabelOpacity, form.pageLabelOpacity);
    write.value(Setting::PageLabelFontName, form.pageLabelFontName);
    write.number(Setting::PageLabelFontSize, form.pageLabelFontSize);
}

// An empty field, or a password that is not required, removes the stored
// one; other text replaces it.
void processPassword(PDFOrvelDocument &document, Setting setting, bool required, const QString &text)
{
    const QString stored = document.settingValue(setting).toString();
    const QString wanted = required ? text : QString();
    // Qt treats a null and an empty QString as equal, so a password that is neither wanted nor
    // stored registers nothing.
    if (wanted != stored)
        document.undoableSetSetting(setting, wanted);
}

// The user password follows its own box, while the master password is kept only as long as
// printing or copying is disallowed. Clearing both boxes therefore removes the stored master
// password, whatever text its field still holds. That condition reads the form and not the
// document, so it does not depend on the flags being written afterwards.
void processSecurityAttributes(const Form &form, PDFOrvelDocument &document)
{
    processPassword(document, Setting::UserPassword, form.requiresUserPassword, form.userPassword);
    processPassword(document, Setting::MasterPassword, form.disallowsPrinting || form.disallowsCopying,
                    form.masterPassword);
    SettingWriter write(document);
    write.value(Setting::DisallowsPrinting, form.disallowsPrinting);
    write.value(Setting::DisallowsCopying, form.disallowsCopying);
}

} // namespace

// Leaves edited false, so a form passed straight back to cascadeChanges makes no step. The values
// are copies: changing the form does not touch the document until then.
DocumentSettingsForm DocumentSettingsForm::fromDocument(const PDFOrvelDocument &document)
{
    const PDFOrvelDocumentSettings &settings = document.settings();
    Form form;
    const QVariantMap attributes = document.masterPDFDocument().documentAttributes();
    // An absent attribute reads as empty text, or as an empty list for the keywords.
    form.title = attributes.value(PDFDocumentTitleAttribute).toString();
    form.author = attributes.value(PDFDocumentAuthorAttribute).toString();
    form.subject = attributes.value(PDFDocumentSubjectAttribute).toString();
    form.keywords = attributes.value(PDFDocumentKeywordsAttribute).toStringList();

    form.pageSizingMode = settings.pageSizingMode;
    form.scaleContents = settings.pageSizingScaleContents;
    form.scaleProportionately = settings.pageSizingContentScalingProportionate;
    form.mediaBoxAlignment = shownAlignment(settings.pageSizingMode, settings.pageSizingScaleContents,
                                            settings.pageSizingContentScalingProportionate,
                                            settings.mediaBoxAlignment);
    form.fixedPageSize = settings.fixedPageSize;
    form.paperName = settings.fixedPageSizePaperName;

    // Read through settingValue as an int, the same way SettingWriter::index compares it later, so
    // an untouched control matches the stored value.
    form.sheetOrientation = document.settingValue(Setting::SheetOrientation).toInt();
    form.sheetSizeFixed = document.settingValue(Setting::SheetSizeFixed).toInt();
    form.sheetSize = settings.sheetSize;
    form.sheetMarginsOdd = settings.sheetMarginsOdd;
    form.sheetMarginsEven = settings.sheetMarginsEven;
    // One sheet as thick as the stored creep gives that creep back through creepPerSheet: a stored
    // 0.3 becomes 0.3 / 1.
    form.creepSheets = 1;
    form.creepThickness = settings.creepAmount;
    form.pageBorderWidth = settings.pageBorderWidth;
    form.pageBorderColor = settings.pageBorderColor;
    form.slotBorderWidth = settings.slotBorderWidth;
    form.slotBorderColor = settings.slotBorderColor;
    form.slotPageAlignment = settings.slotPageAlignment;
    form.slotPageFit = settings.slotPageFit;
    form.manualSlotFitScale = settings.manualSlotFitScale;
    form.finishingMarksLineWidth = settings.finishingMarksLineWidth;

    form.colorBarColors = settings.colorBarColors;
    form.grayBarColors = settings.grayBarColors;
    form.paperColor = settings.paperColor;
    form.bleedMarkColor = settings.bleedMarkColor;
    form.trimMarkColor = settings.trimMarkColor;
    form.registrationMarkColor = settings.registrationMarkColor;
    form.tintBarSquareSize = settings.tintBarSquareSize;
    form.tintBarMarkGap = settings.tintBarMarkGap;
    form.tintBarPageGap = settings.tintBarPageGap;
    form.drawnRegistrationMarks = settings.drawnRegistrationMarks;
    form.fillsRegistrationMarksInnerCircle = document.settingValue(Setting::FillsRegistrationMarksInnerCircle).toBool();
    form.registrationMarkInnerCircleDiameter = settings.registrationMarkInnerCircleDiameter;
    form.registrationMarkOuterCircleDiameter = settings.registrationMarkOuterCircleDiameter;
    form.registrationMarkCrosshairLength = settings.registrationMarkCrosshairLength;
    form.registrationMarkPageGap = settings.registrationMarkPageGap;
    form.registrationMarkTrimMarkGap = settings.registrationMarkTrimMarkGap;
    form.trimMarkHorizontalLength = settings.trimMarkHorizontalLength;
    form.trimMarkVerticalLength = settings.trimMarkVerticalLength;
    form.trimMarkHorizontalGap = settings.trimMarkHorizontalGap;
    form.trimMarkVerticalGap = settings.trimMarkVerticalGap;
    form.trimMarkHorizontalInset = settings.trimMarkHorizontalInset;
    form.trimMarkVerticalInset = settings.trimMarkVerticalInset;
    form.drawsCenterTrimMarks = document.settingValue(Setting::DrawsCenterTrimMarks).toBool();
    form.forcesInnerTrimMarks = document.settingValue(Setting::ForcesInnerTrimMarks).toBool();
    form.trimMarksManual = document.settingValue(Setting::TrimMarksManual).toBool();
    form.bleedMarkHorizontalLength = settings.bleedMarkHorizontalLength;
    form.bleedMarkVerticalLength = settings.bleedMarkVerticalLength;
    form.bleedMarkHorizontalGap = settings.bleedMarkHorizontalGap;
    form.bleedMarkVerticalGap = settings.bleedMarkVerticalGap;
    form.bleedMarkHorizontalInset = settings.bleedMarkHorizontalInset;
    form.bleedMarkVerticalInset = settings.bleedMarkVerticalInset;
    form.drawsCenterBleedMarks = document.settingValue(Setting::DrawsCenterBleedMarks).toBool();
    form.forcesInnerBleedMarks = document.settingValue(Setting::ForcesInnerBleedMarks).toBool();
    form.bleedMarksManual = document.settingValue(Setting::BleedMarksManual).toBool();
    form.basesMarksOnSlotBounds = document.settingValue(Setting::BasesMarksOnSlotBounds).toInt();

    form.pageLabelMode = document.settingValue(Setting::PageLabelMode).toInt();
    form.pageLabelEvenPageJustification = int(settings.pageLabelEvenPagesJustification);
    form.pageLabelOddPageJustification = int(settings.pageLabelOddPagesJustification);
    form.pageLabelHorizontalMargin = settings.pageLabelHorizontalMargin;
    form.pageLabelVerticalMargin = settings.pageLabelVerticalMargin;
    form.pageLabelOpacity = settings.pageLabelOpacity;
    // The font name decides for the size too: with no name stored, a stored size of 9 is not shown
    // and the form gets 12.
    const bool hasFont = !settings.pageLabelFontName.isEmpty();
    form.pageLabelFontName = hasFont ? settings.pageLabelFontName : QStringLiteral("Helvetica");
    form.pageLabelFontSize = hasFont ? settings.pageLabelFontSize : 12;

    form.masterPassword = settings.masterPassword;
    form.userPassword = settings.userPassword;
    // The document stores no such flag; the box is on when a user password exists.
    form.requiresUserPassword = !settings.userPassword.isEmpty();
    form.disallowsPrinting = settings.disallowsPrinting;
    form.disallowsCopying = settings.disallowsCopying;
    return form;
}

// Selects nothing when sizing is off or contents scale without keeping their proportions. When
// they scale proportionately, alignment 2 stays 2 and 5 becomes 1; without scaling, 5 stays 5.
int DocumentSettingsForm::shownAlignment(int mode, bool scales, bool proportionately, int alignment)
{
    if (mode == 0)
        return -1;
    if (scales && !proportionately)
        return -1;
    // Scaling is proportionate here, as the other case has returned already.
    if (scales && alignment >= proportionalAlignmentCount)
        return 1;
    return alignment;
}

// Ten sheets 2.5 points thick give 0.25. No sheets, or a thickness that is zero, negative or NaN,
// gives 0, which also keeps the division away from a zero divisor.
double DocumentSettingsForm::creepPerSheet(unsigned sheets, double thickness)
{
    return sheets != 0 && thickness > 0 ? thickness / sheets : 0;
}

// Compares the lists item by item, so a changed order or letter case counts as a difference. It
// reads the document afresh on each call, so after the attributes are written it answers for the
// new keywords.
bool DocumentSettingsForm::keywordsDiffer(const PDFOrvelDocument &document) const
{
    return document.masterPDFDocument().documentAttributes().value(PDFDocumentKeywordsAttribute).toStringList()
           != keywords;
}

bool cascadeChanges(const DocumentSettingsForm &form, PDFOrvelDocument &document, DocumentWatermarkEdits *watermarks)
{
    // Returns before the undo group opens, so no empty step is left behind. The watermarks are not
    // applied on this path either: a caller that changed only those has to set edited.
    if (!form.edited && !form.keywordsDiffer(document))
        return false;
    UndoManager &undo = document.undoManager();
    // Read once before anything is written, so the rebuilds before and after the sections are
    // either both made or both left out.
    const bool imposed = document.impositionMode() != 0;
    // Everything up to endUndoGrouping becomes one step, so a new section belongs between the two
    // calls and must not return past the closing one.
    undo.beginUndoGrouping();
    // Registered first, the rebuild runs last when the step is undone.
    if (imposed)
        document.undoableReimpose();
    processDocumentAttributes(form, document);
    processPageAttributes(form, document);
    processImpositionAttributes(form, document);
    processPaperAttributes(form, document);
    processLabelAttributes(form, document);
    processSecurityAttributes(form, document);
    if (watermarks)
        watermarks->apply();
    // Builds the sheets from the new values. When the step is undone, this one is reversed first,
    // while the new values are still in place, which is why the rebuild before the sections is
    // needed as well.
    if (imposed)
        document.undoableReimpose();
    // The setting commands leave their step unnamed, so the name is given here while the group is
    // still open.
    undo.setActionName(QObject::tr("Changes to document settings"));
    undo.endUndoGrouping();
    // An edited form makes a step even when all its values match the document's, since the creep
    // is written regardless.
    return true;
}
