/*
 * Handles view commands for marks, bars, mirroring, sheet orientation, display boxes and the grid.
 * Settings that can be undone are named first with nameStep and then changed through an undoable
 * method or setFlag. The on-screen box mask and the two grid switches are written directly,
 * without registering an undo here, and only ask for a redisplay.
 */
#include "document/OVDocumentSetting.h"
#include "document/OVEditingView.h"
#include "document/PDFOrvelDocument.h"
#include "foundation/OVPDFDisplayBoxToStringConverter.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include <QCoreApplication>

#include <array>

namespace {

// Looks the text up in the same context that QT_TRANSLATE_NOOP names below. The macro only marks a
// literal for translation, so the lookup happens here, at the time of use.
QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// Pairs a setting with the step names for its two directions; the name is chosen from the value
// before the change.
struct DisplayToggle {
    OVDocumentSetting setting;
    const char *turningOn;
    const char *turningOff;
};

constexpr std::array<DisplayToggle, 8> displayToggles = {{
    {OVDocumentSetting::DrawsTrimMarks, QT_TRANSLATE_NOOP("Localizable", "Show trim/fold marks"),
     QT_TRANSLATE_NOOP("Localizable", "Hide trim/fold marks")},
    {OVDocumentSetting::DrawsBleedMarks, QT_TRANSLATE_NOOP("Localizable", "Show bleed marks"),
     QT_TRANSLATE_NOOP("Localizable", "Hide bleed marks")},
    {OVDocumentSetting::DrawsRegistrationMarks, QT_TRANSLATE_NOOP("Localizable", "Show registration marks"),
     QT_TRANSLATE_NOOP("Localizable", "Hide registration marks")},
    {OVDocumentSetting::DrawsSlotBorders, QT_TRANSLATE_NOOP("Localizable", "Show slot borders"),
     QT_TRANSLATE_NOOP("Localizable", "Hide slot borders")},
    {OVDocumentSetting::DrawsPageBorders, QT_TRANSLATE_NOOP("Localizable", "Show page borders"),
     QT_TRANSLATE_NOOP("Localizable", "Hide page borders")},
    {OVDocumentSetting::MirrorsPages, QT_TRANSLATE_NOOP("Localizable", "Turn mirroring on"),
     QT_TRANSLATE_NOOP("Localizable", "Turn mirroring off")},
    {OVDocumentSetting::DrawsColorsBar, QT_TRANSLATE_NOOP("Localizable", "Show color bar"),
     QT_TRANSLATE_NOOP("Localizable", "Hide color bar")},
    {OVDocumentSetting::DrawsGraysBar, QT_TRANSLATE_NOOP("Localizable", "Show gray scale bar"),
     QT_TRANSLATE_NOOP("Localizable", "Hide gray scale bar")},
}};

} // namespace

// A setting missing from the table is ignored. If trim marks are on, the step is named "Hide
// trim/fold marks" and the setting becomes false.
void PDFOrvelDocument::toggleDisplaySetting(OVDocumentSetting setting)
{
    for (const DisplayToggle &toggle : displayToggles) {
        if (toggle.setting != setting)
            continue;
        const bool on = settingValue(setting).toBool();
        nameStep(localized(on ? toggle.turningOff : toggle.turningOn));
        undoableSetSetting(setting, !on);
        setEditingViewNeedsDisplay();
        return;
    }
}

void PDFOrvelDocument::setSheetOrientationAction(int orientation)
{
    // Choosing the orientation already in force adds no step.
    if (unsigned(orientation) == flag(OVPersistentFlag::SheetOrientation))
        return;
    static constexpr std::array<const char *, 3> names = {
        QT_TRANSLATE_NOOP("Localizable", "Set Sheet Orientation Portrait"),
        QT_TRANSLATE_NOOP("Localizable", "Set Sheet Orientation Landscape"),
        QT_TRANSLATE_NOOP("Localizable", "Set Sheet Orientation Automatic")};
    // The position in the table is the orientation value, so 0 is portrait, 1 landscape and 2
    // automatic. The range check comes before the lookup, and other values get an empty name.
    nameStep(orientation >= 0 && orientation < int(names.size()) ? localized(names[orientation]) : QString());
    setFlag(OVPersistentFlag::SheetOrientation, unsigned(orientation));
}

void PDFOrvelDocument::undoableSwitchDisplayBox(PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page)
{
    const PDFDisplayBox old = m_master->displayBox();
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, old, page] { undoableSwitchDisplayBox(old, page); });
    m_master->setDisplayBox(box);
    // The imposed box is recorded only while sheets exist; the master's box changes either way.
    if (m_imposed)
        m_imposedDisplayBox = box;
    setEditingViewNeedsDisplay();
    // The page is shown again on undo too, because the undo action carries it along.
    if (m_editingView && page)
        m_editingView->goToPage(page);
}

void PDFOrvelDocument::switchDisplayBoxAction(PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page)
{
    // The name is set here and not in undoableSwitchDisplayBox, which also runs during undo and
    // redo.
    nameStep(localized("Switch to %1").arg(OVPDFDisplayBoxToStringConverter::nameForDisplayBox(int(box))));
    undoableSwitchDisplayBox(box, page);
}

void PDFOrvelDocument::toggleOnScreenDisplayBox(unsigned bit)
{
    // Exclusive or flips just the given bit and keeps the others: mask 5 with bit 4 becomes 1, and
    // again with bit 4 becomes 5.
    m_session.onScreenDisplayBoxes ^= bit;
    setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::setOnScreenDisplayBoxes(unsigned mask)
{
    m_session.onScreenDisplayBoxes = mask;
    setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::toggleShowGrid()
{
    m_settings.showGrid = !m_settings.showGrid;
    setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::toggleSnapToGrid()
{
    m_settings.snapToGrid = !m_settings.snapToGrid;
    setEditingViewNeedsDisplay();
}
