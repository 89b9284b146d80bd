/*
 * Presents a document to a script engine: getters read the live document and turn values into
 * script values, setters turn them back and apply them. Most changes open a ScriptCommand on the
 * document's undo manager, so one script call makes one undo step and errors reach the script.
 * Enumerated settings pass through code tables and a shared path that compares, stores and then
 * lays out or redraws. Pages, watermarks, outlines and sheet slots are handed out as script
 * objects of their own. A null document gives empty answers and makes setters do nothing.
 */
#include "document/PDFOrvelDocumentScriptObject.h"

#include "document/OVDocumentSetting.h"
#include "document/OVEditingViewScriptObject.h"
#include "document/OVPagesCollection.h"
#include "document/OVScriptablePDFOutline.h"
#include "document/OutlineCommands.h"
#include "document/PDFOrvelDocument.h"
#include "document/PDFOrvelDocumentPageScripting.h"
#include "document/PDFOrvelDocumentScriptFiles.h"
#include "document/PDFOrvelDocumentScriptingCodes.h"
#include "document/ViewState.h"
#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVPDFSheetSide.h"
#include "imposition/OVSheetSideSlotScriptObject.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFDocument_Extensions.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPDFPageScriptObject.h"
#include "model/pages/OVPaintedPages.h"
#include "model/pages/OVScriptMarkup.h"
#include "model/pages/OVScriptTextSelection.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkScriptObject.h"
#include "model/watermarks/OVWatermarkScriptingCodes.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/scripting/ScriptCommand.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJSEngine>
#include <QJSValueIterator>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace Codes = PDFOrvelDocumentScriptingCodes;

namespace {

// Lists the master's pages in document order as their base type, which is what the text search and
// character counting in selectText work on.
QList<std::shared_ptr<PDFPage>> masterPages(const PDFOrvelDocument &document)
{
    QList<std::shared_ptr<PDFPage>> pages;
    const OVPDFDocument &master = document.masterPDFDocument();
    for (int i = 0; i < master.pageCount(); ++i)
        pages.append(master.pageAtIndex(i));
    return pages;
}

// A property set to null counts as given; a missing one and one set to undefined do not.
bool has(const QJSValue &properties, const char *key) { return !properties.property(QLatin1String(key)).isUndefined(); }

} // namespace

PDFOrvelDocumentScriptObject::PDFOrvelDocumentScriptObject(PDFOrvelDocument *document) : m_document(document) {}

int PDFOrvelDocumentScriptObject::pageCount() const
{
    return m_document ? m_document->masterPDFDocument().pageCount() : 0;
}

QString PDFOrvelDocumentScriptObject::text() const
{
    const auto selection = m_document ? m_document->masterPDFDocument().selectionForEntireDocument() : nullptr;
    return selection ? selection->string() : QString();
}

QString PDFOrvelDocumentScriptObject::styledText() const
{
    // With no text the loop has nothing to insert, and the answer is still the HTML frame of an
    // empty QTextDocument, not an empty string.
    const auto selection = m_document ? m_document->masterPDFDocument().selectionForEntireDocument() : nullptr;
    QTextDocument styled;
    QTextCursor cursor(&styled);
    for (const PDFTextRun &run : selection ? selection->attributedString() : QList<PDFTextRun>()) {
        QTextCharFormat format;
        // A run without a font name or size leaves that part of the format unset, so the default
        // of the text document applies.
        if (!run.font.name.isEmpty())
            format.setFontFamilies({run.font.name});
        if (run.font.size > 0)
            format.setFontPointSize(run.font.size);
        cursor.insertText(run.text, format);
    }
    return styled.toHtml();
}

QString PDFOrvelDocumentScriptObject::filePath() const
{
    // Storage is installed by the application, so the path is empty until that has happened, even
    // for a document that has a file.
    const PDFOrvelDocumentScriptFiles *files = PDFOrvelDocumentScriptFiles::installed();
    return m_document && files ? files->filePath(*m_document) : QString();
}

// ---- Enumerated settings ----

QJSValue PDFOrvelDocumentScriptObject::codeOfSetting(int setting, Table table) const
{
    // The setting arrives as the integer of an OVDocumentSetting, and a default QJSValue is
    // undefined to the script.
    if (!m_document)
        return {};
    return scriptValueForCode(
        scriptCodeForValue(table, m_document->settingValue(OVDocumentSetting(setting)).toInt()));
}

void PDFOrvelDocumentScriptObject::setSettingFromCode(int setting, Table table, const QJSValue &code, bool relayout)
{
    if (!m_document)
        return;
    // A value that can't be read as a code is looked up as 0. When the table has no entry for the
    // code, the setting keeps its value and no undo step is made, but the view is still brought up
    // to date.
    if (const auto value = valueForScriptCode(table, fourCharCodeFromScript(code).value_or(0)))
        setSettingValue(setting, *value, relayout);
    else
        followUp(relayout);
}

void PDFOrvelDocumentScriptObject::setSettingValue(int setting, const QVariant &value, bool relayout)
{
    if (!m_document)
        return;
    const QVariant current = m_document->settingValue(OVDocumentSetting(setting));
    // Script values come in whatever type the script used. Converting to the type of the stored
    // value first makes the comparison fair and keeps the setting's type unchanged.
    QVariant converted = value;
    converted.convert(current.metaType());
    // Setting the value already there must not leave an undo step that changes nothing.
    if (converted != current) {
        ScriptCommand command(qjsEngine(this), &m_document->undoManager());
        m_document->undoableSetSetting(OVDocumentSetting(setting), converted);
    }
    followUp(relayout);
}

// Expects a document; the callers have tested for it. A full layout is asked for by settings that
// affect where pages and slots lie, a redraw by those that affect only what is painted.
void PDFOrvelDocumentScriptObject::followUp(bool relayout)
{
    if (relayout)
        m_document->refreshLayouts();
    else
        m_document->setEditingViewNeedsDisplay();
}

// The display box is asked of the editing view, not of the settings, so it does not go through
// codeOfSetting.
QJSValue PDFOrvelDocumentScriptObject::displayBox() const
{
    return m_document ? scriptValueForCode(scriptCodeForValue(Codes::displayBox(),
                                                              int(m_document->editingViewDisplayBox())))
                      : QJSValue();
}

void PDFOrvelDocumentScriptObject::setDisplayBox(const QJSValue &code)
{
    if (!m_document)
        return;
    // An unknown code leaves the box as it is; the layout below is refreshed either way.
    if (const auto box = valueForScriptCode(Codes::displayBox(), fourCharCodeFromScript(code).value_or(0)))
        m_document->setDisplayBox(*box);
    m_document->refreshLayouts();
}

int PDFOrvelDocumentScriptObject::impositionMode() const
{
    return m_document ? m_document->impositionMode() : 0;
}

void PDFOrvelDocumentScriptObject::setImpositionMode(int mode)
{
    // Switching to the mode already active would do needless work and is skipped.
    if (m_document && mode != m_document->impositionMode())
        m_document->undoableSetImpositionMode(mode);
}

QJSValue PDFOrvelDocumentScriptObject::impositionTemplate() const
{
    // Mode 0 is no imposition, so it has no template to name. The script gets null here, not
    // undefined, also when the document is gone.
    if (!m_document || m_document->impositionMode() == 0 || !m_document->activeImpositionTemplate())
        return QJSValue(QJSValue::NullValue);
    return m_document->activeImpositionTemplate()->uniqueID();
}

void PDFOrvelDocumentScriptObject::setImpositionTemplate(const QJSValue &uniqueID)
{
    if (!m_document || !uniqueID.isString())
        return;
    // A result of 0 counts as no match, so an unknown ID is ignored without an error. Imposition
    // can therefore not be switched off through a template; that takes setImpositionMode with 0.
    if (const int mode = m_document->impositionModeOfTemplate(uniqueID.toString()))
        setImpositionMode(mode);
}

// Writes the getter and setter of one enumerated setting, so that both are bound to the same
// setting and the same code table. The last argument chooses layout (true) or redraw (false) after
// a change.
#define OV_CODED_SETTING(getter, setter, setting, table, relayout)                                                  \
    QJSValue PDFOrvelDocumentScriptObject::getter() const { return codeOfSetting(int(setting), table); }               \
    void PDFOrvelDocumentScriptObject::setter(const QJSValue &code)                                                    \
    {                                                                                                                  \
        setSettingFromCode(int(setting), table, code, relayout);                                                       \
    }

// The fit, alignment and sizing settings move content and ask for a layout; the page label
// settings further down need just a redraw. The two alignments share one table, as do the two
// justifications.
OV_CODED_SETTING(slotPageFit, setSlotPageFit, OVDocumentSetting::SlotPageFit, Codes::slotPageFit(), true)
OV_CODED_SETTING(slotPageAlignment, setSlotPageAlignment, OVDocumentSetting::SlotPageAlignment, Codes::alignment(),
                 true)
OV_CODED_SETTING(mediaBoxAlignment, setMediaBoxAlignment, OVDocumentSetting::MediaBoxAlignment, Codes::alignment(),
                 true)
OV_CODED_SETTING(pageSizingMode, setPageSizingMode, OVDocumentSetting::PageSizingMode, Codes::pageSizingMode(), true)
OV_CODED_SETTING(pageLabelEvenPagesJustification, setPageLabelEvenPagesJustification,
                 OVDocumentSetting::PageLabelEvenPageJustification, Codes::pageLabelJustification(), false)
OV_CODED_SETTING(pageLabelOddPagesJustification, setPageLabelOddPagesJustification,
                 OVDocumentSetting::PageLabelOddPageJustification, Codes::pageLabelJustification(), false)
OV_CODED_SETTING(pageLabelMode, setPageLabelMode, OVDocumentSetting::PageLabelMode, Codes::pageLabelMode(), false)

#undef OV_CODED_SETTING

// ---- Geometric settings ----

QJSValue PDFOrvelDocumentScriptObject::evenSheetMargins() const
{
    // The engine is needed to build the script's rectangle object, so an object not yet known to
    // an engine answers undefined.
    QJSEngine *engine = qjsEngine(this);
    return engine && m_document ? scriptValueForRectangle(*engine, m_document->settings().sheetMarginsEven) : QJSValue();
}

void PDFOrvelDocumentScriptObject::setEvenSheetMargins(const QJSValue &rectangle)
{
    // A value that is no rectangle is dropped without an error and without a refresh, unlike an
    // unknown code in setSettingFromCode. The test for a document is left to setSettingValue.
    if (const auto margins = rectangleFromScript(rectangle))
        setSettingValue(int(OVDocumentSetting::SheetMarginsEven), *margins, true);
}

QJSValue PDFOrvelDocumentScriptObject::oddSheetMargins() const
{
    QJSEngine *engine = qjsEngine(this);
    return engine && m_document ? scriptValueForRectangle(*engine, m_document->settings().sheetMarginsOdd) : QJSValue();
}

void PDFOrvelDocumentScriptObject::setOddSheetMargins(const QJSValue &rectangle)
{
    if (const auto margins = rectangleFromScript(rectangle))
        setSettingValue(int(OVDocumentSetting::SheetMarginsOdd), *margins, true);
}

QJSValue PDFOrvelDocumentScriptObject::fixedPageSize() const
{
    QJSEngine *engine = qjsEngine(this);
    return engine && m_document ? scriptValueForSize(*engine, m_document->settings().fixedPageSize) : QJSValue();
}

void PDFOrvelDocumentScriptObject::setFixedPageSize(const QJSValue &size)
{
    const auto value = sizeFromScript(size);
    if (!m_document || !value)
        return;
    // The size goes with a paper name, which is why setSettingValue is not used. Giving the size
    // already set skips the change and so keeps the paper name; otherwise the name is emptied.
    if (*value != m_document->settings().fixedPageSize) {
        ScriptCommand command(qjsEngine(this), &m_document->undoManager());
        // A size of the script's own is no named paper.
        m_document->undoableSetFixedPageSize(*value, QString());
    }
    m_document->refreshLayouts();
}

QJSValue PDFOrvelDocumentScriptObject::sheetSize() const
{
    QJSEngine *engine = qjsEngine(this);
    return engine && m_document ? scriptValueForSize(*engine, m_document->sheetSize()) : QJSValue();
}

void PDFOrvelDocumentScriptObject::setSheetSize(const QJSValue &size)
{
    const auto value = sizeFromScript(size);
    if (!m_document || !value)
        return;
    // Compared with the stored setting, not with the document's sheetSize() that the getter
    // answers.
    if (*value != m_document->settings().sheetSize) {
        ScriptCommand command(qjsEngine(this), &m_document->undoManager());
        m_document->setSheetSize(*value);
    }
    m_document->refreshLayouts();
}

QJSValue PDFOrvelDocumentScriptObject::manualSlotFitScale() const
{
    QJSEngine *engine = qjsEngine(this);
    return engine && m_document ? scriptValueForPoint(*engine, m_document->settings().manualSlotFitScale) : QJSValue();
}

void PDFOrvelDocumentScriptObject::setManualSlotFitScale(const QJSValue &point)
{
    // The scale travels as a point, one factor for each axis, and is followed by a redraw without
    // a new layout.
    if (const auto scale = pointFromScript(point))
        setSettingValue(int(OVDocumentSetting::ManualSlotFitScale), *scale, false);
}

// ---- Information ----

QString PDFOrvelDocumentScriptObject::attribute(const QString &key) const
{
    // A key the document lacks gives an empty string.
    return m_document ? m_document->masterPDFDocument().documentAttributes().value(key).toString() : QString();
}

void PDFOrvelDocumentScriptObject::setAttribute(const QString &key, const QVariant &value, const QString &undoName)
{
    if (!m_document)
        return;
    // The undoable call below replaces the whole set of attributes, so the change is made in a
    // copy that carries the others along.
    QVariantMap attributes = m_document->masterPDFDocument().documentAttributes();
    // No undo step is made for a value that is already there.
    if (attributes.value(key) == value)
        return;
    attributes.insert(key, value);
    ScriptCommand command(qjsEngine(this), &m_document->undoManager(), undoName);
    undoableSetDocumentAttributes(m_document->masterPDFDocument(), attributes);
}

QString PDFOrvelDocumentScriptObject::title() const
{
    const QString title = attribute(PDFDocumentTitleAttribute);
    // Cuts at the last dot, to drop a file extension: "Report.v2.pdf" reads as "Report.v2". A dot
    // in first place is kept, so ".notes" stays whole. The stored attribute is not changed, and a
    // title set with a dot in it reads back shorter than it was given.
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? title.left(dot) : title;
}

void PDFOrvelDocumentScriptObject::setTitle(const QString &title)
{
    setAttribute(PDFDocumentTitleAttribute, title, tr("Set title attribute"));
}

QString PDFOrvelDocumentScriptObject::author() const { return attribute(PDFDocumentAuthorAttribute); }

void PDFOrvelDocumentScriptObject::setAuthor(const QString &author)
{
    setAttribute(PDFDocumentAuthorAttribute, author, tr("Set author attribute"));
}

QString PDFOrvelDocumentScriptObject::subject() const { return attribute(PDFDocumentSubjectAttribute); }

void PDFOrvelDocumentScriptObject::setSubject(const QString &subject)
{
    setAttribute(PDFDocumentSubjectAttribute, subject, tr("Set subject attribute"));
}

QStringList PDFOrvelDocumentScriptObject::keywords() const
{
    // Read as a list and not through attribute(): QVariant turns a string list into a string only
    // when it holds exactly one entry.
    return m_document ? m_document->masterPDFDocument().documentAttributes().value(PDFDocumentKeywordsAttribute).toStringList()
                      : QStringList();
}

void PDFOrvelDocumentScriptObject::setKeywords(const QStringList &keywords)
{
    setAttribute(PDFDocumentKeywordsAttribute, keywords, tr("Set keywords attribute"));
}

// ---- Elements ----

QJSValue PDFOrvelDocumentScriptObject::pageObject(int index) const
{
    QJSEngine *engine = qjsEngine(this);
    // Where the master yields no page for the index, the script gets null.
    const auto page = m_document ? m_document->masterPDFDocument().orvelPageAtIndex(index) : nullptr;
    if (!engine || !page)
        return QJSValue(QJSValue::NullValue);
    return OVPDFPageScriptObject::scriptValue(*engine, page,
                                              std::make_shared<PDFOrvelDocumentPageScripting>(m_document.data()));
}

QJSValue PDFOrvelDocumentScriptObject::currentPage() const
{
    if (!m_document)
        return {};
    return pageObject(currentPageIndex());
}

// Expects a document; currentPage tests for it. The first of the selected pages wins, and without
// a selection the page shown in the editing view is taken.
int PDFOrvelDocumentScriptObject::currentPageIndex() const
{
    const QList<int> &selected = m_document->selectedPageIndexes();
    return selected.isEmpty() ? m_document->viewState().editingViewPageIndex() : selected.first();
}

QJSValue PDFOrvelDocumentScriptObject::pages() const
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_document)
        return {};
    const OVPDFDocument &master = m_document->masterPDFDocument();
    // One host serves the script objects of all pages in the array.
    const auto host = std::make_shared<PDFOrvelDocumentPageScripting>(m_document.data());
    QJSValue pages = engine->newArray(quint32(master.pageCount()));
    for (int i = 0; i < master.pageCount(); ++i)
        pages.setProperty(quint32(i), OVPDFPageScriptObject::scriptValue(*engine, master.orvelPageAtIndex(i), host));
    return pages;
}

QJSValue PDFOrvelDocumentScriptObject::sheetSides() const
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_document)
        return {};
    // Without imposition there are no sheet sides, and the script gets an empty array.
    OVImposingPDFDocument *imposed = m_document->impositionMode() ? m_document->imposedDocument() : nullptr;
    const QList<std::shared_ptr<OVPDFSheetSide>> sides = imposed ? imposed->sheetSides() : QList<std::shared_ptr<OVPDFSheetSide>>();
    const auto host = std::make_shared<PDFOrvelDocumentPageScripting>(m_document.data());
    QJSValue result = engine->newArray(quint32(sides.size()));
    for (qsizetype i = 0; i < sides.size(); ++i) {
        // A side is copied into a plain object, so its label, rows and columns are those at the
        // time of the call and don't follow later changes. The slots are script objects that refer
        // back to the imposed document and the side.
        const OVPDFSheetSide &side = *sides[i];
        QJSValue slotValues = engine->newArray(quint32(side.sheetSlots().size()));
        for (qsizetype j = 0; j < side.sheetSlots().size(); ++j)
            slotValues.setProperty(quint32(j), engine->newQObject(new OVSheetSideSlotScriptObject(imposed, sides[i], j, host)));
        QJSValue value = engine->newObject();
        value.setProperty(QStringLiteral("label"), side.label());
        value.setProperty(QStringLiteral("backSide"), side.isBackSide());
        value.setProperty(QStringLiteral("sheetIndexInSignature"), side.sheetIndexInSignature());
        value.setProperty(QStringLiteral("rows"), side.rows());
        value.setProperty(QStringLiteral("columns"), side.columns());
        value.setProperty(QStringLiteral("slots"), slotValues);
        result.setProperty(quint32(i), value);
    }
    return result;
}

QJSValue PDFOrvelDocumentScriptObject::pdfView() const
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_document)
        return {};
    // The new object has no parent, so the engine owns it and frees it when the script no longer
    // refers to it.
    return engine->newQObject(new OVEditingViewScriptObject(m_document.data()));
}

QJSValue PDFOrvelDocumentScriptObject::outlines() const
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_document)
        return {};
    return OVScriptablePDFOutline::scriptValueForChildren(*engine, m_document->masterPDFDocument().outlineRoot(),
                                                          m_document.data());
}

// Expects a document and an engine; callers test for both.
QJSValue PDFOrvelDocumentScriptObject::watermarkObject(const std::shared_ptr<OVWatermark> &watermark) const
{
    // The script may keep the watermark after the document has closed, so the callback holds a
    // guarded pointer and tests it before asking for a redraw.
    QPointer<PDFOrvelDocument> document = m_document;
    return qjsEngine(this)->newQObject(new OVWatermarkScriptObject(watermark, &m_document->undoManager(), [document] {
        if (document)
            document->setEditingViewNeedsDisplay();
    }));
}

QJSValue PDFOrvelDocumentScriptObject::watermarks() const
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_document)
        return {};
    const auto &watermarks = m_document->watermarks();
    QJSValue list = engine->newArray(quint32(watermarks.size()));
    for (size_t i = 0; i < watermarks.size(); ++i)
        list.setProperty(quint32(i), watermarkObject(watermarks[i]));
    return list;
}

QJSValue PDFOrvelDocumentScriptObject::make(const QString &className, const QJSValue &properties, const QJSValue &index)
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_document)
        return {};
    // Watermarks and pages open their own commands, so they are sent on before one is opened here.
    if (className == QLatin1String("watermark"))
        return makeWatermark(properties);
    if (className == QLatin1String("page"))
        return makePage(properties, index);
    ScriptCommand command(engine, &m_document->undoManager());
    // Outline items are the one class left; any other name is an error.
    if (className != QLatin1String("outline")) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, tr("Objects of this class cannot be made here."));
        return {};
    }
    auto item = OVScriptablePDFOutline::makeOutline(properties, *m_document);
    if (!item)
        return QJSValue(QJSValue::NullValue);
    OVPDFDocument &master = m_document->masterPDFDocument();
    // A document without an outline gets an empty root first, as the item needs a parent to go
    // into.
    if (!master.outlineRoot())
        master.setOutlineRoot(std::make_shared<PDFOutline>());
    // Without an index the item goes first among the top-level items, whereas a new page without
    // an index goes last.
    m_document->outlineCommands().insertOutline(item, master.outlineRoot(), index.isUndefined() ? 0 : index.toInt());
    return engine->newQObject(new OVScriptablePDFOutline(item, m_document.data()));
}

// Expects that make has tested the document and the engine. The watermark is built completely
// before it joins the document, so its properties need no undo steps of their own and one undo
// takes it away.
QJSValue PDFOrvelDocumentScriptObject::makeWatermark(const QJSValue &properties)
{
    ScriptCommand command(qjsEngine(this), &m_document->undoManager());
    std::shared_ptr<OVWatermark> watermark;
    const QJSValue name = properties.property(QStringLiteral("name"));
    if (has(properties, "scriptingSourcePath")) {
        // A path as given: on Linux ":" belongs in file names. File URLs too.
        const QString given = properties.property(QStringLiteral("scriptingSourcePath")).toString();
        const QUrl url(given);
        const QString path = url.isLocalFile() ? url.toLocalFile() : given;
        const OVWatermarkSource source = OVWatermark::sourceFromFile(path);
        if (source.isNull()) {
            command.setScriptError(6, tr("Could not load the file at the requested source path."));
            return {};
        }
        // The name falls back to the file name without its last extension: "logo.v2.pdf" gives
        // "logo.v2".
        watermark = std::make_shared<OVWatermark>(name.isUndefined() ? QFileInfo(path).completeBaseName() : name.toString(),
                                                  source, path, nullptr);
    } else if (!name.isUndefined()) {
        // With a name alone the watermark starts with an empty source and no path.
        watermark = std::make_shared<OVWatermark>(name.toString(), OVWatermarkSource(), QString(), nullptr);
    } else {
        command.setScriptError(5, tr("Missing property: you must provide either a source path or source name."));
        return {};
    }
    namespace WatermarkCodes = OVWatermarkScriptingCodes;
    // A missing or unreadable property becomes code 0. Where the lookups below find nothing for a
    // code, the watermark keeps its own default and no error is raised.
    const auto code = [&](const char *key) {
        return fourCharCodeFromScript(properties.property(QLatin1String(key))).value_or(0);
    };
    if (has(properties, "rotation"))
        watermark->setRotation(float(properties.property(QStringLiteral("rotation")).toNumber()));
    if (const auto value = WatermarkCodes::pageDistributionForCode(code("scriptingPageDistribution")))
        watermark->setPageDistribution(*value);
    if (const auto value = WatermarkCodes::pageExclusionForCode(code("scriptingPageExclusion")))
        watermark->setPageExclusion(*value);
    if (has(properties, "opacity"))
        watermark->setOpacity(float(properties.property(QStringLiteral("opacity")).toNumber()));
    // A script array becomes a list of strings; a single string becomes a list of one.
    if (has(properties, "pageRanges"))
        watermark->setPageRanges(properties.property(QStringLiteral("pageRanges")).toVariant().toStringList());
    if (const auto value = WatermarkCodes::alignmentForCode(code("scriptingWatermarkAlignment")))
        watermark->setAlignment(*value);
    if (has(properties, "drawOrder"))
        watermark->setDrawOrder(OVWatermarkDrawOrder(properties.property(QStringLiteral("drawOrder")).toBool()));
    // Scripts count layers from 1 and the watermark from 0: 3 is stored as 2. Without the lower
    // bound, 0 would become -1 and wrap to a huge unsigned number.
    if (has(properties, "layer"))
        watermark->setLayer(unsigned(std::max(0, properties.property(QStringLiteral("layer")).toInt() - 1)));
    if (has(properties, "isTilingRotation"))
        watermark->setIsTilingRotation(properties.property(QStringLiteral("isTilingRotation")).toBool());
    if (const auto value = WatermarkCodes::sizingModeForCode(code("scriptingWatermarkSizeMode")))
        watermark->setSizingMode(*value);
    // Starts from the watermark's present gutters, so sides the script leaves out keep their
    // values.
    OVWatermarkGutters gutters = watermark->gutters();
    for (const auto &[key, side] : {std::pair {"leftGutter", &OVWatermarkGutters::left},
                                    std::pair {"topGutter", &OVWatermarkGutters::top},
                                    std::pair {"rightGutter", &OVWatermarkGutters::right},
                                    std::pair {"bottomGutter", &OVWatermarkGutters::bottom}}) {
        if (has(properties, key))
            gutters.*side = float(properties.property(QLatin1String(key)).toNumber());
    }
    watermark->setGutters(gutters);

    PDFOrvelDocument *document = m_document;
    QPointer<PDFOrvelDocument> guard(document);
    // The closure shares ownership of the watermark but holds the document by a guarded pointer,
    // so the undo does nothing once the document is gone.
    document->undoManager().registerUndo(static_cast<QObject *>(document), [guard, watermark] {
        if (!guard)
            return;
        guard->removeWatermark(watermark);
        guard->setEditingViewNeedsDisplay();
    });
    document->addWatermark(watermark);
    document->setEditingViewNeedsDisplay();
    return watermarkObject(watermark);
}

QJSValue PDFOrvelDocumentScriptObject::makePage(const QJSValue &properties, const QJSValue &index)
{
    // The order matters: a key's place in this list is cast to PDFDisplayBox below, and the media
    // box has to be first.
    static const char *const boxKeys[] = {"mediaBox", "cropBox", "bleedBox", "trimBox", "artBox"};
    OVPDFDocument &master = m_document->masterPDFDocument();
    const bool atEnd = index.isUndefined();
    const int at = atEnd ? master.pageCount() : index.toInt();
    ScriptCommand command(qjsEngine(this), &m_document->undoManager(), atEnd ? tr("Insert page") : QString());
    // Names are checked before a page is made, so a misspelt property leaves the document as it
    // was.
    for (QJSValueIterator it(properties); it.hasNext();) {
        it.next();
        const auto named = [&](const char *key) { return it.name() == QLatin1String(key); };
        if (std::none_of(std::begin(boxKeys), std::end(boxKeys), named)) {
            command.setScriptError(ScriptCommandErrors::CommandFailed, tr("Unknown property: %1.").arg(it.name()));
            return {};
        }
    }
    // The page count itself is allowed and means after the last page: with 5 pages, 0 to 5 are
    // accepted. A number written as a string is refused.
    if (!index.isUndefined() && (!index.isNumber() || at < 0 || at > master.pageCount())) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, tr("A page cannot be inserted at this index."));
        return {};
    }
    // Asking for value(0) gives null, not a failed access, when no page comes back.
    const auto page = OVPaintedPages::pages(1, QSizeF(612, 792)).value(0);
    if (!page) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, tr("The page could not be made."));
        return {};
    }
    for (int box = 0; box < int(std::size(boxKeys)); ++box) {
        if (!has(properties, boxKeys[box]))
            continue;
        // The boxes are set in order, so a media box given by the script is already in place when
        // the others are worked out against it. A value that is no rectangle is passed on as an
        // empty one.
        const QRectF record = rectangleFromScript(properties.property(QLatin1String(boxKeys[box]))).value_or(QRectF());
        page->setBoundsForBox(
            OVPDFPageScriptObject::boundsForScriptingRecord(box, record, page->boundsForBox(PDFDisplayBox::Media)),
            PDFDisplayBox(box));
    }
    // A page with no label of its own is named after its position counted from 1: inserted at
    // index 3 it becomes "4".
    if (page->privateLabel().isEmpty())
        page->setLabel(QString::number(at + 1));
    m_document->pages().insertObjectInPagesAtIndex(page, at);
    // Read back from the master at the same index, so the script object stands for the page as
    // inserted.
    return pageObject(at);
}

void PDFOrvelDocumentScriptObject::removePages(const QJSValue &pages)
{
    if (!m_document)
        return;
    QList<int> list;
    // A value without a length counts as an empty list.
    const int length = pages.property(QStringLiteral("length")).toInt();
    list.reserve(length);
    for (int i = 0; i < length; ++i) {
        const QJSValue item = pages.property(quint32(i));
        // Entries may be page objects or plain indexes, mixed freely. Objects are turned into
        // indexes here, before the removal shifts the pages, and a page the master does not hold
        // is left out. Numbers are passed on unchecked.
        const auto *page = qobject_cast<OVPDFPageScriptObject *>(item.toQObject());
        if (!page)
            list.append(item.toInt());
        else if (const int index = m_document->masterPDFDocument().indexForPage(page->page().get()); index >= 0)
            list.append(index);
    }
    ScriptCommand command(qjsEngine(this), &m_document->undoManager());
    removePagesCascade(*m_document, list);
}

void PDFOrvelDocumentScriptObject::removePage(int index)
{
    if (!m_document)
        return;
    ScriptCommand command(qjsEngine(this), &m_document->undoManager());
    // Goes the same way as removePages, with a list of one.
    removePagesCascade(*m_document, {index});
}

void PDFOrvelDocumentScriptObject::removeOutline(int index)
{
    if (!m_document)
        return;
    ScriptCommand command(qjsEngine(this), &m_document->undoManager());
    // The index counts the top-level items, directly below the root.
    OVScriptablePDFOutline::removeChildAtIndex(*m_document, m_document->masterPDFDocument().outlineRoot(), index);
}

void PDFOrvelDocumentScriptObject::refresh()
{
    // Sends the layout signal itself and changes nothing in the document, so no command is opened.
    if (m_document)
        emit m_document->documentSignals().editingViewNeedsLayout();
}

bool PDFOrvelDocumentScriptObject::undo()
{
    // False tells the script that there was nothing to undo.
    if (!m_document || !m_document->undoManager().canUndo())
        return false;
    m_document->undoManager().undo();
    return true;
}

bool PDFOrvelDocumentScriptObject::redo()
{
    if (!m_document || !m_document->undoManager().canRedo())
        return false;
    m_document->undoManager().redo();
    return true;
}

// ---- Commands ----

int PDFOrvelDocumentScriptObject::highlight(const QJSValue &arguments)
{
    return markup(PDFAnnotationMarkup::Highlight, arguments);
}

int PDFOrvelDocumentScriptObject::strikethrough(const QJSValue &arguments)
{
    return markup(PDFAnnotationMarkup::StrikeOut, arguments);
}

int PDFOrvelDocumentScriptObject::underline(const QJSValue &arguments)
{
    return markup(PDFAnnotationMarkup::Underline, arguments);
}

int PDFOrvelDocumentScriptObject::markup(int type, const QJSValue &arguments)
{
    // Works on the current selection; without one the answer is 0 and no undo step is made.
    if (!m_document || !m_document->viewState().currentSelection())
        return 0;
    ScriptCommand command(qjsEngine(this), &m_document->undoManager());
    // This host serves just the call below and can live on the stack. All markups of the selection
    // fall into the one command above, so a single undo removes them together.
    PDFOrvelDocumentPageScripting host(m_document.data());
    return markupSelectionByLine(host, *m_document->viewState().currentSelection(), type,
                                 arguments.property(QStringLiteral("markupColor")));
}

void PDFOrvelDocumentScriptObject::sortPages(const QJSValue &arguments)
{
    if (!m_document)
        return;
    const quint32 by = fourCharCodeFromScript(arguments.property(QStringLiteral("by"))).value_or(0);
    // Other codes, and a missing one, leave the key empty, and it is passed on like that.
    const QString key = by == scriptCode("LblS")   ? QStringLiteral("label")
                        : by == scriptCode("SNmS") ? QStringLiteral("sourceName")
                                                   : QString();
    // Ascending unless the code for descending is given, so a missing or unknown direction sorts
    // upwards.
    const bool ascending =
        fourCharCodeFromScript(arguments.property(QStringLiteral("direction"))).value_or(0) != scriptCode("srtD");
    ScriptCommand command(qjsEngine(this), &m_document->undoManager());
    m_document->pages().sortPagesByKeyAscending(key, ascending);
}

bool PDFOrvelDocumentScriptObject::selectText(const QJSValue &arguments)
{
    if (!m_document)
        return false;
    // Opened without the undo manager: it serves error reporting, as a change of selection is no
    // undo step.
    ScriptCommand command(qjsEngine(this));
    const QList<std::shared_ptr<PDFPage>> pages = masterPages(*m_document);
    const QJSValue occurrences = arguments.property(QStringLiteral("occurrences"));
    // A text to look for takes precedence over character positions, which are then not read.
    // Finding nothing clears the current selection and answers false.
    if (!occurrences.isUndefined()) {
        auto selection = selectionOfOccurrences(pages, occurrences.toString(), Qt::CaseInsensitive);
        m_document->viewState().setCurrentSelection(selection);
        return selection != nullptr;
    }
    const QJSValue first = arguments.property(QStringLiteral("startCharacter"));
    const QJSValue last = arguments.property(QStringLiteral("endCharacter"));
    if (first.isUndefined() && last.isUndefined())
        return false;
    const qint64 length = lengthOfText(pages);
    // Characters are counted from 1, and a missing end of the range reaches to the edge of the
    // text: with 100 characters, an endCharacter of 10 alone means 1 to 10, and a startCharacter
    // of 90 alone means 90 to 100.
    const qint64 start = first.isUndefined() ? 1 : qint64(first.toNumber());
    const qint64 end = last.isUndefined() ? length : qint64(last.toNumber());
    // In a document without text the length is 0, so even the default start of 1 is refused. The
    // old selection stays on this path.
    if (start < 1 || start > length) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, tr("The character is not in the document."));
        return false;
    }
    // The start moves to counting from 0 while the end stays: 5 to 10 is passed as 4 and 10. An
    // end past the text is cut to its length, so 5 to 500 in 100 characters is passed as 4 and
    // 100.
    auto selection = selectionOfCharacterRange(pages, start - 1, std::min(end, length));
    m_document->viewState().setCurrentSelection(selection);
    return selection != nullptr;
}

#include "moc_PDFOrvelDocumentScriptObject.cpp"
