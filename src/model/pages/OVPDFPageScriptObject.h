#pragma once

#include <QJSValue>
#include <QObject>
#include <QRectF>

#include <memory>

class OVPDFPage;
class QJSEngine;
class OVPageScriptingHost;

// A page as scripts see it (an element of a document's "pages"). One per
// page while scripts hold it, so that reading the pages again and again
// makes nothing new; it keeps its page, so a page removed from its document
// still reads, and changes reach the document through its host.
//
// Boxes other than the media box travel as insets from the media box:
// [left, bottom, right, top]; all zeros when the box is its parent box (the
// crop box for bleed, trim and art, the media box for the crop box).
class OVPDFPageScriptObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index)
    Q_PROPERTY(QString label READ label)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QJSValue mediaBox READ mediaBox WRITE setMediaBox)
    Q_PROPERTY(QJSValue cropBox READ cropBox WRITE setCropBox)
    Q_PROPERTY(QJSValue bleedBox READ bleedBox WRITE setBleedBox)
    Q_PROPERTY(QJSValue trimBox READ trimBox WRITE setTrimBox)
    Q_PROPERTY(QJSValue artBox READ artBox WRITE setArtBox)
    Q_PROPERTY(QJSValue forcedDisplayBox READ forcedDisplayBox WRITE setForcedDisplayBox)
    Q_PROPERTY(int rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QJSValue scale READ scale)
    Q_PROPERTY(double width READ width)
    Q_PROPERTY(double height READ height)
    Q_PROPERTY(QJSValue shapes READ shapes)
    Q_PROPERTY(QJSValue rectangles READ rectangles)
    Q_PROPERTY(QJSValue ovals READ ovals)
    Q_PROPERTY(QJSValue polygons READ polygons)
    Q_PROPERTY(QJSValue lines READ lines)
    Q_PROPERTY(QJSValue textBoxes READ textBoxes)
    Q_PROPERTY(QJSValue images READ images)
    Q_PROPERTY(QJSValue annotations READ annotations)
    Q_PROPERTY(QJSValue notes READ notes)
    Q_PROPERTY(QJSValue freeTexts READ freeTexts)
    Q_PROPERTY(QJSValue links READ links)
    Q_PROPERTY(QJSValue markups READ markups)
    Q_PROPERTY(QJSValue squares READ squares)
    Q_PROPERTY(QJSValue circles READ circles)
    Q_PROPERTY(QJSValue lineAnnotations READ lineAnnotations)
    Q_PROPERTY(QJSValue stamps READ stamps)
    Q_PROPERTY(QJSValue inks READ inks)
    Q_PROPERTY(QJSValue textWidgets READ textWidgets)
    Q_PROPERTY(QJSValue buttonWidgets READ buttonWidgets)
    Q_PROPERTY(QJSValue choiceWidgets READ choiceWidgets)
public:
    OVPDFPageScriptObject(std::shared_ptr<OVPDFPage> page, std::shared_ptr<OVPageScriptingHost> host);
    ~OVPDFPageScriptObject() override;

    // The script value of page in engine: the object scripts there hold
    // already, else a new one reaching the document through host.
    static QJSValue scriptValue(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &page,
                                std::shared_ptr<OVPageScriptingHost> host);

    const std::shared_ptr<OVPDFPage> &page() const { return m_page; }

    // The bounds of box (0 media … 4 art) that a script's record stands for
    // on a page with the media box media: the media box as given, the others
    // from their insets; all zeros stays all zeros (the box is reset).
    static QRectF boundsForScriptingRecord(int box, const QRectF &record, const QRectF &media);

    // From 0; -1 once the page left its document.
    int index() const;
    QString label() const;
    QString text() const;

    QJSValue mediaBox() const { return scriptingRectForDisplayBox(0); }
    void setMediaBox(const QJSValue &value) { setDisplayBoxForScriptingRect(0, value); }
    QJSValue cropBox() const { return scriptingRectForDisplayBox(1); }
    void setCropBox(const QJSValue &value) { setDisplayBoxForScriptingRect(1, value); }
    QJSValue bleedBox() const { return scriptingRectForDisplayBox(2); }
    void setBleedBox(const QJSValue &value) { setDisplayBoxForScriptingRect(2, value); }
    QJSValue trimBox() const { return scriptingRectForDisplayBox(3); }
    void setTrimBox(const QJSValue &value) { setDisplayBoxForScriptingRect(3, value); }
    QJSValue artBox() const { return scriptingRectForDisplayBox(4); }
    void setArtBox(const QJSValue &value) { setDisplayBoxForScriptingRect(4, value); }

    // "Embx" "Ecbx" "Ebbx" "Etbx" "Eabx", or "none"; any other code removes
    // the forced box.
    QJSValue forcedDisplayBox() const;
    void setForcedDisplayBox(const QJSValue &code);
    // Degrees, 0, 90, 180 or 270. Setting another multiple of 90 turns the
    // page as the Pages menu does, one undo step; anything else is an error.
    int rotation() const;
    void setRotation(int degrees);
    QJSValue scale() const;
    // Of the box the page is drawn with.
    double width() const;
    double height() const;

    // The drawing objects in stacking order, all or of one kind.
    QJSValue shapes() const { return shapesOfKind(QString()); }
    QJSValue rectangles() const { return shapesOfKind(QStringLiteral("rectangle")); }
    QJSValue ovals() const { return shapesOfKind(QStringLiteral("oval")); }
    QJSValue polygons() const { return shapesOfKind(QStringLiteral("polygon")); }
    QJSValue lines() const { return shapesOfKind(QStringLiteral("line")); }
    QJSValue textBoxes() const { return shapesOfKind(QStringLiteral("textBox")); }
    QJSValue images() const { return shapesOfKind(QStringLiteral("image")); }
    // The annotations in page order, all or of one kind.
    QJSValue annotations() const { return annotationsOfKind(QString()); }
    QJSValue notes() const { return annotationsOfKind(QStringLiteral("text")); }
    QJSValue freeTexts() const { return annotationsOfKind(QStringLiteral("freeText")); }
    QJSValue links() const { return annotationsOfKind(QStringLiteral("link")); }
    QJSValue markups() const { return annotationsOfKind(QStringLiteral("markup")); }
    QJSValue squares() const { return annotationsOfKind(QStringLiteral("square")); }
    QJSValue circles() const { return annotationsOfKind(QStringLiteral("circle")); }
    QJSValue lineAnnotations() const { return annotationsOfKind(QStringLiteral("line")); }
    QJSValue stamps() const { return annotationsOfKind(QStringLiteral("stamp")); }
    QJSValue inks() const { return annotationsOfKind(QStringLiteral("ink")); }
    QJSValue textWidgets() const { return annotationsOfKind(QStringLiteral("textWidget")); }
    QJSValue buttonWidgets() const { return annotationsOfKind(QStringLiteral("buttonWidget")); }
    QJSValue choiceWidgets() const { return annotationsOfKind(QStringLiteral("choiceWidget")); }

    // Makes a drawing object ("rectangle", "oval", "polygon", "line",
    // "textBox") or an annotation ("note", "freeText", "link", "square",
    // "circle") on this page from properties, as one undo step, and answers
    // it; throws an error for an unknown class or a bad property. A drawing
    // object given an index among those of its kind goes just below the one
    // there; without one, or at their count, on top.
    Q_INVOKABLE QJSValue make(const QString &className, const QJSValue &properties = {}, const QJSValue &index = {});
    // Removes a drawing object or annotation of this page as one undo step;
    // throws an error when it is not on this page.
    Q_INVOKABLE void remove(const QJSValue &object);

    // Selects text of this page as the document's current selection, by
    // {startCharacter, endCharacter} (from 1, both included), {startWord,
    // endWord}, {startLine, endLine} (from 1) or {occurrences: text} (every
    // occurrence, case-sensitive); answers whether anything is selected.
    Q_INVOKABLE bool selectText(const QJSValue &arguments);
    // Marks up each line of the current selection on this page, in the
    // optional {markupColor}; answers how many markups were added.
    Q_INVOKABLE int highlight(const QJSValue &arguments = {});
    Q_INVOKABLE int strikethrough(const QJSValue &arguments = {});
    Q_INVOKABLE int underline(const QJSValue &arguments = {});

private:
    QJSValue shapesOfKind(const QString &kind) const;
    QJSValue annotationsOfKind(const QString &kind) const;
    // The box as a rectangle (media) or as insets (the others).
    QRectF scriptingRecordForDisplayBox(int box) const;
    QJSValue scriptingRectForDisplayBox(int box) const;
    void setDisplayBoxForScriptingRect(int box, const QJSValue &value);
    int markup(int type, const QJSValue &arguments);

    std::shared_ptr<OVPDFPage> m_page;
    std::shared_ptr<OVPageScriptingHost> m_host;
};
