/*
 * Presents one imposition template to scripts as a QObject whose properties call the getters and
 * setters below. The object holds no template data: its own state is two callbacks, one that finds
 * the template and one that reports a change. The on/off properties are generated by a macro and
 * pass through flag and setFlag, while the other properties have accessors of their own. Lists,
 * sizes and codes travel as QJSValue, so a setter is handed the script's raw value and can refuse
 * it, whereas int, double, bool and string values have been converted by the engine before the
 * setter runs.
 */
#pragma once

#include "imposition/OVImpositionFlag.h"

#include <QJSValue>
#include <QObject>

#include <functional>
#include <memory>

// A forward declaration is enough here, as the class appears only inside a shared_ptr and as a
// reference in function types. Code that calls a member of the template needs the full header.
class OVImpositionTemplate;

// An imposition template of the application's library as scripts see it (an
// element of "impositionTemplates", known by its unique ID). Each use looks
// the template up again, so an object kept while the library is edited
// reaches the template of that ID, and none once it is gone: then it reads
// nothing and changes nothing.
//
// Enumerations travel as four-character codes; margins and box bounds as
// [left, bottom, right, top]; sizes [width, height]; points [x, y]. A value
// of the wrong kind or an unknown code changes nothing, except for the box
// types (any other code: none) and the display box (any other code: the
// document's). The page sequences take lists of numbers, the creep lists
// lists of [x, y] integer pairs; a list holding anything else is refused
// whole. Lengths and scales are held to what a page can hold.
class OVImpositionTemplateScriptObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString uniqueID READ uniqueID)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(int sortID READ sortID)
    Q_PROPERTY(int rows READ rows WRITE setRows)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int suggestedSheetsPerSignature READ suggestedSheetsPerSignature WRITE setSuggestedSheetsPerSignature)
    Q_PROPERTY(QJSValue pageSequenceFrontSide READ pageSequenceFrontSide WRITE setPageSequenceFrontSide)
    Q_PROPERTY(QJSValue pageSequenceBackSide READ pageSequenceBackSide WRITE setPageSequenceBackSide)
    Q_PROPERTY(QJSValue slotCreepIndexesFrontSide READ slotCreepIndexesFrontSide WRITE setSlotCreepIndexesFrontSide)
    Q_PROPERTY(QJSValue slotCreepIndexesBackSide READ slotCreepIndexesBackSide WRITE setSlotCreepIndexesBackSide)
    Q_PROPERTY(QJSValue contentScale READ contentScale WRITE setContentScale)
    Q_PROPERTY(QJSValue cropBoxBounds READ cropBoxBounds WRITE setCropBoxBounds)
    Q_PROPERTY(QJSValue bleedBoxBounds READ bleedBoxBounds WRITE setBleedBoxBounds)
    Q_PROPERTY(QJSValue trimBoxBounds READ trimBoxBounds WRITE setTrimBoxBounds)
    Q_PROPERTY(QJSValue artBoxBounds READ artBoxBounds WRITE setArtBoxBounds)
    Q_PROPERTY(QJSValue cropBoxType READ cropBoxType WRITE setCropBoxType)
    Q_PROPERTY(QJSValue bleedBoxType READ bleedBoxType WRITE setBleedBoxType)
    Q_PROPERTY(QJSValue trimBoxType READ trimBoxType WRITE setTrimBoxType)
    Q_PROPERTY(QJSValue artBoxType READ artBoxType WRITE setArtBoxType)
    Q_PROPERTY(QJSValue contentFit READ contentFit WRITE setContentFit)
    Q_PROPERTY(QJSValue defaultDisplayBox READ defaultDisplayBox WRITE setDefaultDisplayBox)
    Q_PROPERTY(QJSValue evenSheetMargins READ evenSheetMargins WRITE setEvenSheetMargins)
    Q_PROPERTY(QJSValue oddSheetMargins READ oddSheetMargins WRITE setOddSheetMargins)
    Q_PROPERTY(QJSValue fixedSlotSize READ fixedSlotSize WRITE setFixedSlotSize)
    Q_PROPERTY(QJSValue sheetSize READ sheetSize WRITE setSheetSize)
    Q_PROPERTY(QJSValue slotSizeMode READ slotSizeMode WRITE setSlotSizeMode)
    Q_PROPERTY(QJSValue slotPageAlignment READ slotPageAlignment WRITE setSlotPageAlignment)
    Q_PROPERTY(double sheetThickness READ sheetThickness WRITE setSheetThickness)
    Q_PROPERTY(int columnGroupingBy READ columnGroupingBy WRITE setColumnGroupingBy)
    Q_PROPERTY(int rowGroupingBy READ rowGroupingBy WRITE setRowGroupingBy)
    Q_PROPERTY(double horizontalInterGroupGutter READ horizontalInterGroupGutter WRITE setHorizontalInterGroupGutter)
    Q_PROPERTY(double verticalInterGroupGutter READ verticalInterGroupGutter WRITE setVerticalInterGroupGutter)
    Q_PROPERTY(double pageFrameThickness READ pageFrameThickness WRITE setPageFrameThickness)
    Q_PROPERTY(double slotFrameThickness READ slotFrameThickness WRITE setSlotFrameThickness)
    // Every on/off setting under its own name.
    Q_PROPERTY(bool flipsEvenRows READ flipsEvenRows WRITE setFlipsEvenRows)
    Q_PROPERTY(bool flipsOddRows READ flipsOddRows WRITE setFlipsOddRows)
    Q_PROPERTY(bool flipsEvenColumns READ flipsEvenColumns WRITE setFlipsEvenColumns)
    Q_PROPERTY(bool flipsOddColumns READ flipsOddColumns WRITE setFlipsOddColumns)
    Q_PROPERTY(bool derivesMarksFromSourcePages READ derivesMarksFromSourcePages WRITE setDerivesMarksFromSourcePages)
    Q_PROPERTY(bool forcesInnerBleedMarks READ forcesInnerBleedMarks WRITE setForcesInnerBleedMarks)
    Q_PROPERTY(bool forcesInnerTrimMarks READ forcesInnerTrimMarks WRITE setForcesInnerTrimMarks)
    Q_PROPERTY(bool drawsCenterBleedMarks READ drawsCenterBleedMarks WRITE setDrawsCenterBleedMarks)
    Q_PROPERTY(bool drawsCenterTrimMarks READ drawsCenterTrimMarks WRITE setDrawsCenterTrimMarks)
    Q_PROPERTY(bool stepAndRepeat READ stepAndRepeat WRITE setStepAndRepeat)
    Q_PROPERTY(bool centersContentsWithinSheetMargins READ centersContentsWithinSheetMargins WRITE
                   setCentersContentsWithinSheetMargins)
    Q_PROPERTY(bool sheetBreakForEachRule READ sheetBreakForEachRule WRITE setSheetBreakForEachRule)
    Q_PROPERTY(bool drawsTrimMarks READ drawsTrimMarks WRITE setDrawsTrimMarks)
    Q_PROPERTY(bool drawsBleedMarks READ drawsBleedMarks WRITE setDrawsBleedMarks)
    Q_PROPERTY(bool drawsRegistrationMarks READ drawsRegistrationMarks WRITE setDrawsRegistrationMarks)
    Q_PROPERTY(bool drawsMediaBox READ drawsMediaBox WRITE setDrawsMediaBox)
    Q_PROPERTY(bool drawsCropBox READ drawsCropBox WRITE setDrawsCropBox)
    Q_PROPERTY(bool drawsBleedBox READ drawsBleedBox WRITE setDrawsBleedBox)
    Q_PROPERTY(bool drawsTrimBox READ drawsTrimBox WRITE setDrawsTrimBox)
    Q_PROPERTY(bool drawsArtBox READ drawsArtBox WRITE setDrawsArtBox)
    Q_PROPERTY(bool framesPages READ framesPages WRITE setFramesPages)
    Q_PROPERTY(bool framesSlots READ framesSlots WRITE setFramesSlots)
    Q_PROPERTY(bool drawsColorBar READ drawsColorBar WRITE setDrawsColorBar)
    Q_PROPERTY(bool drawsGrayBar READ drawsGrayBar WRITE setDrawsGrayBar)
    Q_PROPERTY(bool basesMarksOnSlotBounds READ basesMarksOnSlotBounds WRITE setBasesMarksOnSlotBounds)
    Q_PROPERTY(bool drawsCMYKPlateIdentifier READ drawsCMYKPlateIdentifier WRITE setDrawsCMYKPlateIdentifier)
public:
    using Lookup = std::function<std::shared_ptr<OVImpositionTemplate>()>;
    // changed is called after each change the object makes.
    OVImpositionTemplateScriptObject(Lookup lookup, std::function<void()> changed);

    // The property has no WRITE part, so a script cannot assign it. The same holds for sortID.
    QString uniqueID() const;
    QString name() const;
    // The name is not the key by which the template is found, so a renamed template is still
    // reached through the same script object.
    void setName(const QString &name);
    int sortID() const;
    int rows() const;
    // Scripts hand over a signed int, while OVSheetGeometry works with unsigned counts: a plain
    // conversion of -1 would give 4294967295 rows. A count of 0 is legal there, and slotSize and
    // slotBounds lay it out as one row. The same goes for columns.
    void setRows(int rows);
    int columns() const;
    void setColumns(int columns);
    int suggestedSheetsPerSignature() const;
    void setSuggestedSheetsPerSignature(int count);

    // OVSheetGeometry::pageIndex looks up the template's sequence by slot number. Entries count
    // from 1; an entry of 0 or below, or a list too short to reach the slot, leaves that slot
    // without a page. With two slots and one sheet per signature, a front side of [4, 1] and a
    // back side of [2, 3] make a four-page booklet.
    QJSValue pageSequenceFrontSide() const;
    // The setter runs when the property itself is assigned. A script that changes one element of
    // the array it has read, as in t.pageSequenceFrontSide[0] = 3, calls only the getter, so a
    // changed list has to be assigned back. This applies to the other array properties as well.
    void setPageSequenceFrontSide(const QJSValue &sequence);
    QJSValue pageSequenceBackSide() const;
    void setPageSequenceBackSide(const QJSValue &sequence);
    // OVSheetGeometry::creep finds a slot's pair at columns * row + column, so in a grid of 4
    // columns the slot at row 1, column 2 uses pair 6. The pairs are whole-number factors, not
    // lengths: they are multiplied by the sheet thickness and half of pi. Grids of one or two
    // slots do not consult them.
    QJSValue slotCreepIndexesFrontSide() const;
    void setSlotCreepIndexesFrontSide(const QJSValue &creep);
    QJSValue slotCreepIndexesBackSide() const;
    void setSlotCreepIndexesBackSide(const QJSValue &creep);
    QJSValue contentScale() const;
    void setContentScale(const QJSValue &scale);

    QJSValue cropBoxBounds() const;
    void setCropBoxBounds(const QJSValue &insets);
    QJSValue bleedBoxBounds() const;
    void setBleedBoxBounds(const QJSValue &insets);
    QJSValue trimBoxBounds() const;
    void setTrimBoxBounds(const QJSValue &insets);
    QJSValue artBoxBounds() const;
    void setArtBoxBounds(const QJSValue &insets);
    QJSValue cropBoxType() const;
    void setCropBoxType(const QJSValue &code);
    QJSValue bleedBoxType() const;
    void setBleedBoxType(const QJSValue &code);
    QJSValue trimBoxType() const;
    void setTrimBoxType(const QJSValue &code);
    QJSValue artBoxType() const;
    void setArtBoxType(const QJSValue &code);

    // Reads "Cfno" for none and "Cfmn" for manual; takes "none" and "manu".
    QJSValue contentFit() const;
    void setContentFit(const QJSValue &code);
    // "Enbx" for the document's display box.
    QJSValue defaultDisplayBox() const;
    void setDefaultDisplayBox(const QJSValue &code);
    // OVSheetGeometry takes margins as a QRectF whose x, y, width and height stand for left,
    // bottom, right and top, not for a rectangle's origin and extent. Margins of [36, 36, 18, 18]
    // on a sheet of 595 by 842 therefore leave 541 by 788. A conversion that normalised or united
    // such a rectangle would damage it.
    QJSValue evenSheetMargins() const;
    void setEvenSheetMargins(const QJSValue &insets);
    QJSValue oddSheetMargins() const;
    void setOddSheetMargins(const QJSValue &insets);
    // OVSheetGeometry::slotSize looks at the fixed size only in slot size mode 1; in the other
    // modes it has no effect on the slots. A negative side counts as 0 there.
    QJSValue fixedSlotSize() const;
    void setFixedSlotSize(const QJSValue &size);
    QJSValue sheetSize() const;
    void setSheetSize(const QJSValue &size);
    // Scripts see a code, but OVSheetGeometry::slotSize switches on the numbers 1, 2 and 3 and
    // treats other values as an even division of the sheet. A new mode therefore needs both a code
    // here and a case there.
    QJSValue slotSizeMode() const;
    void setSlotSizeMode(const QJSValue &code);
    QJSValue slotPageAlignment() const;
    void setSlotPageAlignment(const QJSValue &code);

    // OVSheetGeometry::creep prefers this thickness when it is above 0 and otherwise falls back on
    // the document's creep amount, so 0 means the document decides and not that creep is off.
    double sheetThickness() const;
    void setSheetThickness(double thickness);
    // A grouping of 0 means no groups and so no gutters. Otherwise it is the number of
    // neighbouring columns kept together: 4 columns grouped by 2 have a single gutter, in the
    // middle. A grouping as large as the grid or larger gives one group and no gutter either.
    int columnGroupingBy() const;
    void setColumnGroupingBy(int columns);
    int rowGroupingBy() const;
    void setRowGroupingBy(int rows);
    // This gutter stands between groups of columns and shows only when columnGroupingBy splits the
    // grid into at least two groups. The vertical one does the same for rows and rowGroupingBy.
    // The layout bounds a gutter on both sides of 0, so a negative one is kept and draws the
    // groups together.
    double horizontalInterGroupGutter() const;
    void setHorizontalInterGroupGutter(double gutter);
    double verticalInterGroupGutter() const;
    void setVerticalInterGroupGutter(double gutter);
    double pageFrameThickness() const;
    void setPageFrameThickness(double thickness);
    double slotFrameThickness() const;
    void setSlotFrameThickness(double thickness);

// The getter's name doubles as the enumerator's name: flipsEvenRows expands to a getter returning
// flag(OVImpositionFlag::flipsEvenRows) and a setter passing that same enumerator to setFlag. A
// new on/off setting therefore needs an enumerator spelled like its getter, a Q_PROPERTY line and
// a line below; a mismatch in spelling stops the build.
#define OV_TEMPLATE_FLAG_ACCESSORS(getter, setter)                                                                     \
    bool getter() const { return flag(OVImpositionFlag::getter); }                                                     \
    void setter(bool on) { setFlag(OVImpositionFlag::getter, on); }
    OV_TEMPLATE_FLAG_ACCESSORS(flipsEvenRows, setFlipsEvenRows)
    OV_TEMPLATE_FLAG_ACCESSORS(flipsOddRows, setFlipsOddRows)
    OV_TEMPLATE_FLAG_ACCESSORS(flipsEvenColumns, setFlipsEvenColumns)
    OV_TEMPLATE_FLAG_ACCESSORS(flipsOddColumns, setFlipsOddColumns)
    OV_TEMPLATE_FLAG_ACCESSORS(derivesMarksFromSourcePages, setDerivesMarksFromSourcePages)
    OV_TEMPLATE_FLAG_ACCESSORS(forcesInnerBleedMarks, setForcesInnerBleedMarks)
    OV_TEMPLATE_FLAG_ACCESSORS(forcesInnerTrimMarks, setForcesInnerTrimMarks)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsCenterBleedMarks, setDrawsCenterBleedMarks)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsCenterTrimMarks, setDrawsCenterTrimMarks)
    OV_TEMPLATE_FLAG_ACCESSORS(stepAndRepeat, setStepAndRepeat)
    OV_TEMPLATE_FLAG_ACCESSORS(centersContentsWithinSheetMargins, setCentersContentsWithinSheetMargins)
    OV_TEMPLATE_FLAG_ACCESSORS(sheetBreakForEachRule, setSheetBreakForEachRule)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsTrimMarks, setDrawsTrimMarks)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsBleedMarks, setDrawsBleedMarks)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsRegistrationMarks, setDrawsRegistrationMarks)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsMediaBox, setDrawsMediaBox)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsCropBox, setDrawsCropBox)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsBleedBox, setDrawsBleedBox)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsTrimBox, setDrawsTrimBox)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsArtBox, setDrawsArtBox)
    OV_TEMPLATE_FLAG_ACCESSORS(framesPages, setFramesPages)
    OV_TEMPLATE_FLAG_ACCESSORS(framesSlots, setFramesSlots)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsColorBar, setDrawsColorBar)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsGrayBar, setDrawsGrayBar)
    OV_TEMPLATE_FLAG_ACCESSORS(basesMarksOnSlotBounds, setBasesMarksOnSlotBounds)
    OV_TEMPLATE_FLAG_ACCESSORS(drawsCMYKPlateIdentifier, setDrawsCMYKPlateIdentifier)
#undef OV_TEMPLATE_FLAG_ACCESSORS

private:
    // The generated getters all end here, so what a flag reads as when the template is gone is
    // settled in one place.
    bool flag(OVImpositionFlag flag) const;
    // The generated setters all end here, the counterpart of flag for writing.
    void setFlag(OVImpositionFlag flag, bool on);
    // Runs change on the template, when there is one, then tells.
    void change(const std::function<void(OVImpositionTemplate &)> &change);

    // Returns a shared_ptr, which keeps the template alive for the length of one use even if the
    // library drops it meanwhile. The result must not be kept in a field: the object would then go
    // on editing a template that has left the library.
    Lookup m_lookup;
    // Takes no arguments, so the receiver learns that something changed but not what. A script may
    // hold this object for long, so whatever both callbacks capture has to live as long as the
    // object does.
    std::function<void()> m_changed;
};
