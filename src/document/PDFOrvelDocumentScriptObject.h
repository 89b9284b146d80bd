#pragma once

#include "platform/scripting/ScriptCodeTable.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <span>

class OVWatermark;
class QJSEngine;
class PDFOrvelDocument;

// The document as scripts see it. Scripts get a new one on every read; it
// holds the document weakly, so a script keeping it after the document
// closed reads nothing and changes nothing.
class PDFOrvelDocumentScriptObject : public QObject
{
    Q_OBJECT
    // ---- Properties and elements ----
    Q_PROPERTY(int pageCount READ pageCount)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QString styledText READ styledText)
    Q_PROPERTY(QString filePath READ filePath)
    Q_PROPERTY(QJSValue displayBox READ displayBox WRITE setDisplayBox)
    Q_PROPERTY(int impositionMode READ impositionMode WRITE setImpositionMode)
    Q_PROPERTY(QJSValue impositionTemplate READ impositionTemplate WRITE setImpositionTemplate)
    Q_PROPERTY(QJSValue slotPageFit READ slotPageFit WRITE setSlotPageFit)
    Q_PROPERTY(QJSValue slotPageAlignment READ slotPageAlignment WRITE setSlotPageAlignment)
    Q_PROPERTY(QJSValue mediaBoxAlignment READ mediaBoxAlignment WRITE setMediaBoxAlignment)
    Q_PROPERTY(QJSValue pageSizingMode READ pageSizingMode WRITE setPageSizingMode)
    Q_PROPERTY(QJSValue pageLabelEvenPagesJustification READ pageLabelEvenPagesJustification WRITE
                   setPageLabelEvenPagesJustification)
    Q_PROPERTY(QJSValue pageLabelOddPagesJustification READ pageLabelOddPagesJustification WRITE
                   setPageLabelOddPagesJustification)
    Q_PROPERTY(QJSValue pageLabelMode READ pageLabelMode WRITE setPageLabelMode)
    Q_PROPERTY(QJSValue evenSheetMargins READ evenSheetMargins WRITE setEvenSheetMargins)
    Q_PROPERTY(QJSValue oddSheetMargins READ oddSheetMargins WRITE setOddSheetMargins)
    Q_PROPERTY(QJSValue fixedPageSize READ fixedPageSize WRITE setFixedPageSize)
    Q_PROPERTY(QJSValue sheetSize READ sheetSize WRITE setSheetSize)
    Q_PROPERTY(QJSValue manualSlotFitScale READ manualSlotFitScale WRITE setManualSlotFitScale)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString author READ author WRITE setAuthor)
    Q_PROPERTY(QString subject READ subject WRITE setSubject)
    Q_PROPERTY(QStringList keywords READ keywords WRITE setKeywords)
    Q_PROPERTY(QJSValue currentPage READ currentPage)
    Q_PROPERTY(QJSValue pages READ pages)
    Q_PROPERTY(QJSValue sheetSides READ sheetSides)
    Q_PROPERTY(QJSValue outlines READ outlines)
    Q_PROPERTY(QJSValue watermarks READ watermarks)
    Q_PROPERTY(QJSValue pdfView READ pdfView)
public:
    explicit PDFOrvelDocumentScriptObject(PDFOrvelDocument *document);

    PDFOrvelDocument *document() const { return m_document; }

    // The object a script gets for document, owned by the script. Use this
    // rather than newQObject alone: it adds the commands whose script names
    // C++ reserves (export, import).
    static QJSValue scriptValue(QJSEngine &engine, PDFOrvelDocument *document);

    // ---- Properties and elements ----
    // Enumerations read as their codes (the number 0 for a value without
    // one); an unknown code changes nothing but still lays the pages out or
    // redraws them. Geometry: rectangles [x, y, width, height], sizes
    // [width, height], points [x, y].

    int pageCount() const;
    QString text() const;
    // The text with the fonts and sizes it is set in, as HTML.
    QString styledText() const;
    // The file the document lives in; "" for a document never saved.
    QString filePath() const;

    QJSValue displayBox() const;
    void setDisplayBox(const QJSValue &code);
    // 0 shows the master; n the n-th template of the library. Each change is
    // an undo step, as the imposition menu makes it.
    int impositionMode() const;
    void setImpositionMode(int mode);
    // The unique ID of the template shown, null when none is; setting an ID
    // of the library shows that template, another value changes nothing.
    QJSValue impositionTemplate() const;
    void setImpositionTemplate(const QJSValue &uniqueID);
    QJSValue slotPageFit() const;
    void setSlotPageFit(const QJSValue &code);
    QJSValue slotPageAlignment() const;
    void setSlotPageAlignment(const QJSValue &code);
    QJSValue mediaBoxAlignment() const;
    void setMediaBoxAlignment(const QJSValue &code);
    QJSValue pageSizingMode() const;
    void setPageSizingMode(const QJSValue &code);
    QJSValue pageLabelEvenPagesJustification() const;
    void setPageLabelEvenPagesJustification(const QJSValue &code);
    QJSValue pageLabelOddPagesJustification() const;
    void setPageLabelOddPagesJustification(const QJSValue &code);
    QJSValue pageLabelMode() const;
    void setPageLabelMode(const QJSValue &code);

    QJSValue evenSheetMargins() const;
    void setEvenSheetMargins(const QJSValue &rectangle);
    QJSValue oddSheetMargins() const;
    void setOddSheetMargins(const QJSValue &rectangle);
    QJSValue fixedPageSize() const;
    void setFixedPageSize(const QJSValue &size);
    QJSValue sheetSize() const;
    void setSheetSize(const QJSValue &size);
    QJSValue manualSlotFitScale() const;
    void setManualSlotFitScale(const QJSValue &point);

    // The PDF information. The title reads without its last extension.
    QString title() const;
    void setTitle(const QString &title);
    QString author() const;
    void setAuthor(const QString &author);
    QString subject() const;
    void setSubject(const QString &subject);
    QStringList keywords() const;
    void setKeywords(const QStringList &keywords);

    // The first selected page, else the page the window shows (the first
    // page without a window); null without pages.
    QJSValue currentPage() const;
    // The master's pages, from 0.
    QJSValue pages() const;
    // The imposed sheet sides, from 0, as they are now (none while nothing is
    // imposed): label, backSide, sheetIndexInSignature, rows, columns and
    // slots (OVSheetSideSlotScriptObject).
    QJSValue sheetSides() const;
    // The top-level outline items.
    QJSValue outlines() const;
    QJSValue watermarks() const;
    // The editing view: its mode and selection.
    QJSValue pdfView() const;

    // Makes a new object of a class ("watermark", "outline" or "page") from
    // properties and inserts it: watermarks at the end, outlines at index
    // (first without one), pages at index (last without one). A watermark
    // needs "scriptingSourcePath" or "name" (error 5) and a source that
    // loads (error 6). A page is blank, US Letter unless its "mediaBox"
    // says otherwise, with "cropBox", "bleedBox", "trimBox" and "artBox"
    // as the page's properties take them (null: all zeros).
    Q_INVOKABLE QJSValue make(const QString &className, const QJSValue &properties = {}, const QJSValue &index = {});
    // Removes the pages at indexes (from 0), or the pages given as page
    // objects, with what points at them, as one undo step; indexes outside
    // the document and pages of other documents are left out.
    Q_INVOKABLE void removePages(const QJSValue &pages);
    Q_INVOKABLE void removePage(int index);
    // Removes the top-level outline item at index (from 0).
    Q_INVOKABLE void removeOutline(int index);
    // Lays the pages out again.
    Q_INVOKABLE void refresh();
    // Undoes or redoes the last step, as Edit › Undo and Redo do; answers
    // whether there was one.
    Q_INVOKABLE bool undo();
    Q_INVOKABLE bool redo();

    // ---- Commands ----
    // Each takes one object of named arguments and throws an Error with
    // `number` and `message` when it fails.

    // {File, FileType}: saves as a package (see docs/scripting.md).
    Q_INVOKABLE QJSValue save(const QJSValue &arguments = QJSValue());
    // Scripts call it as export({to, exportType, pageRanges, groupSize,
    // splitting, DPI}); the answer is the count of files written.
    Q_INVOKABLE QJSValue exportDocument(const QJSValue &arguments = QJSValue());
    // Scripts call it as import({Files, before, interleaving}).
    Q_INVOKABLE QJSValue importFiles(const QJSValue &arguments = QJSValue());

    // {page, name}: a media box template made from page (an index from 0 or
    // a page object; the current page without one), named name ("New
    // Template" without one), added to the user's templates; answers its
    // number in the templates menu.
    Q_INVOKABLE QJSValue addMediaBoxTemplate(const QJSValue &arguments = {});

    // Marks up each line of the current selection in the optional
    // {markupColor}; answers how many markups were added.
    Q_INVOKABLE int highlight(const QJSValue &arguments = {});
    Q_INVOKABLE int strikethrough(const QJSValue &arguments = {});
    Q_INVOKABLE int underline(const QJSValue &arguments = {});
    // {by: "LblS" (label) or "SNmS" (source name), direction: "srtD" for
    // descending}; another "by" sorts nothing.
    Q_INVOKABLE void sortPages(const QJSValue &arguments);
    // Selects {startCharacter, endCharacter} (from 1 over the whole text,
    // both included) or {occurrences: text} (on every page, any case) as the
    // current selection; answers whether anything is selected.
    Q_INVOKABLE bool selectText(const QJSValue &arguments);

private:
    using FilesCommand = QVariant (*)(PDFOrvelDocument &, const QVariantMap &);
    QJSValue runFilesCommand(const QJSValue &arguments, FilesCommand command);
    using Table = std::span<const ScriptCodeEntry>;
    QJSValue codeOfSetting(int setting, Table table) const;
    // Sets a known code's value as one undo step, then follows up.
    void setSettingFromCode(int setting, Table table, const QJSValue &code, bool relayout);
    void setSettingValue(int setting, const QVariant &value, bool relayout);
    void followUp(bool relayout);
    QString attribute(const QString &key) const;
    void setAttribute(const QString &key, const QVariant &value, const QString &undoName);
    QJSValue pageObject(int index) const;
    int currentPageIndex() const;
    QJSValue makeWatermark(const QJSValue &properties);
    QJSValue makePage(const QJSValue &properties, const QJSValue &index);
    QJSValue watermarkObject(const std::shared_ptr<OVWatermark> &watermark) const;
    int markup(int type, const QJSValue &arguments);

    QPointer<PDFOrvelDocument> m_document;
};
