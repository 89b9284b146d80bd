#pragma once

#include "PDFDisplayBox.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPDFObjectHandle;
class PDFAction;
class PDFAnnotationEntries;
class PDFAnnotationOrigin;
class PDFAnnotationPopup;
class PDFBorder;
class PDFPage;
struct PDFAnnotationReadContext;
struct PDFAnnotationWriteContext;

// An annotation of a page. The kinds derive from it and tell themselves apart
// through kind(); each reads and writes its own properties and paints its
// own appearance, so callers never cast to find out what to do.
//
// Coordinates are in the PDF user space of the page (y up). An annotation
// read from a file shows the appearance stream it came with until one of its
// properties changes; from then on, and for every annotation made by the
// program, paintAppearance() draws it, on screen and in written files alike.
class PDFAnnotation : public std::enable_shared_from_this<PDFAnnotation>
{
public:
    enum class Kind {
        Unknown,
        Text,
        FreeText,
        Link,
        Markup,
        Line,
        Square,
        Circle,
        Stamp,
        Ink,
        Popup,
        TextWidget,
        ButtonWidget,
        ChoiceWidget
    };

    explicit PDFAnnotation(const QRectF &bounds = {});
    virtual ~PDFAnnotation();

    PDFAnnotation(const PDFAnnotation &) = delete;
    PDFAnnotation &operator=(const PDFAnnotation &) = delete;

    virtual Kind kind() const { return Kind::Unknown; }
    // The PDF subtype: "Text", "Link", "Highlight", "Widget"…
    virtual QString type() const;

    // An independent annotation of the same kind with the same properties,
    // on no page; its modification date is now.
    std::shared_ptr<PDFAnnotation> copy() const;
    // The same, but as this one is: its modification date, and whether it
    // is as read, stay. What a job that writes the annotation takes.
    virtual std::shared_ptr<PDFAnnotation> duplicate() const;

    // The page the annotation is on, or null (also once that page is gone).
    PDFPage *page() const { return m_page.lock().get(); }

    QRectF bounds() const { return m_bounds; }
    // Bounds of the same size only move the annotation: it keeps showing the
    // appearance it was read with.
    void setBounds(const QRectF &bounds);
    QString contents() const { return m_contents; }
    void setContents(const QString &contents);
    // An invalid colour means none.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    std::shared_ptr<PDFBorder> border() const { return m_border; }
    void setBorder(std::shared_ptr<PDFBorder> border);
    QString userName() const { return m_userName; }
    void setUserName(const QString &name);
    QDateTime modificationDate() const { return m_modificationDate; }
    void setModificationDate(const QDateTime &date);
    bool shouldDisplay() const { return m_shouldDisplay; }
    void setShouldDisplay(bool display);
    bool shouldPrint() const { return m_shouldPrint; }
    void setShouldPrint(bool print);
    std::shared_ptr<PDFAction> mouseUpAction() const { return m_mouseUpAction; }
    void setMouseUpAction(std::shared_ptr<PDFAction> action);
    std::shared_ptr<PDFAnnotationPopup> popup() const { return m_popup; }
    // A popup has no popup of its own: setting one on it does nothing. The
    // popup knows its parent only while a shared_ptr holds the parent.
    void setPopup(std::shared_ptr<PDFAnnotationPopup> popup);

    // Paints the annotation; the painter is in page space of box, as for
    // PDFPage::drawWithBox.
    virtual void drawWithBox(QPainter *painter, PDFDisplayBox box) const;
    // Paints the annotation in PDF user space: until it changes, as read
    // from its file and as other readers draw it (its appearance stream, or
    // their drawing of its kind); otherwise paintAppearance(). Works on any
    // thread.
    void draw(QPainter *painter) const;
    // The kind's own drawing, in PDF user space; also the source of the
    // appearance streams the kit writes.
    virtual void paintAppearance(QPainter *painter) const;
    // The appearance states a written appearance needs ("Off" and the on
    // state of a check box), each painted by paintAppearanceForState(); empty
    // for a single appearance.
    virtual QStringList appearanceStates() const { return {}; }
    virtual void paintAppearanceForState(QPainter *painter, const QString &state) const;
    // False when the kind's drawing would leave nothing on the page (a link
    // without a frame, a closed popup): no appearance stream is written then.
    virtual bool paintsAppearance() const { return true; }

    // True while the annotation shows the appearance stream it was read with.
    bool keepsOriginalAppearance() const;
    // True while the annotation looks as its file has it: read, and not
    // changed since but for where it is.
    bool isUnchangedSinceRead() const { return m_origin && !m_changed; }
    // True while the annotation is all as its file has it: read, and nothing
    // of it set since, not even where it is.
    bool isAsRead() const { return m_origin && !m_edited; }
    // From now on the kind draws the annotation, as after a change: the
    // appearance it was read with does not show it.
    void discardOriginalAppearance() { didChange(); }
    // The dictionary and appearance read from the file, or null.
    const std::shared_ptr<const PDFAnnotationOrigin> &origin() const { return m_origin; }

    // Reading and writing the annotation dictionary; for the kit's reader and
    // writer. Kinds read and write their own keys after the common ones.
    virtual void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context);
    virtual void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const;
    // True when the annotation only leads to a page that the file written
    // through context does not hold (a link to a page left out): the
    // annotation is left out too.
    virtual bool leadsToPageNotWritten(const PDFAnnotationWriteContext &) const { return false; }
    // Entries of its own that a kind made outside the kit reads after the
    // kit's, and writes after them.
    virtual void readOwnEntries(const PDFAnnotationEntries &) {}
    virtual void writeOwnEntries(PDFAnnotationEntries &) const {}
    void setOrigin(std::shared_ptr<const PDFAnnotationOrigin> origin);
    // The same dictionary read again from another QPDF of the same file (a
    // writer's own): whether the annotation changed since is kept.
    void rebaseOrigin(std::shared_ptr<const PDFAnnotationOrigin> origin);

protected:
    // Gives copy the common properties; kinds' duplicate() call it, then copy
    // their own.
    void copyPropertiesTo(PDFAnnotation &copy) const;
    // Every setter but a move calls it: the appearance read from the file no
    // longer shows the annotation.
    void didChange();
    // Every setter calls it, through didChange() or alone.
    void didEdit() { m_edited = true; }

    // Text drawn into a rectangle of user space, upright.
    static void drawText(QPainter *painter, const QRectF &rect, const QString &text, const QFont &font,
                         const QColor &color, int flags);
    // The colour to paint with: the annotation's, or fallback when it has none.
    QColor paintColor(const QColor &fallback = Qt::black) const;
    double borderWidth(double fallback = 1.0) const;

private:
    friend class PDFPage;
    std::weak_ptr<PDFPage> m_page;
    QRectF m_bounds;
    QString m_contents;
    QColor m_color;
    std::shared_ptr<PDFBorder> m_border;
    QString m_userName;
    QDateTime m_modificationDate;
    bool m_shouldDisplay = true;
    bool m_shouldPrint = true;
    std::shared_ptr<PDFAction> m_mouseUpAction;
    std::shared_ptr<PDFAnnotationPopup> m_popup;
    std::shared_ptr<const PDFAnnotationOrigin> m_origin;
    bool m_changed = false;
    bool m_edited = false;
    // The file's action, of a kind the kit does not read, written back as
    // it came until another action is set.
    bool m_keepsOriginalAction = false;
};
