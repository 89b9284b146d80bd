/*
 * Holds what annotations of different kinds share and moves it between a PDF dictionary, the
 * screen and a copy. readProperties() fills the fields and writeProperties() puts them back,
 * leaving entries it does not handle as they are. Setters sort edits in two: didChange() when the
 * look changes, so the appearance from the origin is dropped, and didEdit() alone when it does
 * not. draw() uses m_changed to choose between the origin's appearance and paintAppearance(),
 * which does nothing here.
 */
#include "PDFAnnotation.h"

#include "PDFAction.h"
#include "private/PDFAnnotationOrigin.h"
#include "PDFAnnotationPopup.h"
#include "private/PDFAnnotationReadContext.h"
#include "private/PDFAnnotationValues.h"
#include "private/PDFAnnotationWriteContext.h"
#include "PDFBorder.h"
#include "private/PDFObjects.h"
#include "PDFPage.h"

#include <QPainter>

#include <algorithm>

#include <qpdf/QPDF.hh>

namespace {

// Annotation flags: hidden, print.
constexpr int hiddenFlag = 2;
constexpr int printFlag = 4;

// Without /BS and /Border the border is solid, one point wide.
std::shared_ptr<PDFBorder> readBorder(QPDFObjectHandle dictionary)
{
    QPDFObjectHandle style = PDFObjects::entry(dictionary, "/BS");
    QPDFObjectHandle array = PDFObjects::entry(dictionary, "/Border");
    auto border = std::make_shared<PDFBorder>();
    // /BS decides width, style and dashes when it is there; /Border gives them only in its
    // absence.
    if (style.isDictionary()) {
        border->setLineWidth(PDFAnnotationValues::number(PDFObjects::entry(style, "/W"), 1));
        if (PDFObjects::entry(style, "/S").isName())
            border->setStyle(PDFBorder::styleForName(QByteArray::fromStdString(PDFObjects::entry(style, "/S").getName().substr(1))));
        QList<double> dashes;
        QPDFObjectHandle pattern = PDFObjects::entry(style, "/D");
        for (int index = 0; pattern.isArray() && index < pattern.getArrayNItems(); ++index)
            dashes.append(PDFAnnotationValues::number(pattern.getArrayItem(index)));
        border->setDashPattern(dashes);
    } else if (array.isArray() && array.getArrayNItems() >= 3) {
        // Laid out as horizontal radius, vertical radius, width and dashes: [0 0 2 [3 1]] gives
        // width 2 with dashes of 3 and gaps of 1.
        border->setHorizontalCornerRadius(PDFAnnotationValues::number(array.getArrayItem(0)));
        border->setVerticalCornerRadius(PDFAnnotationValues::number(array.getArrayItem(1)));
        border->setLineWidth(PDFAnnotationValues::number(array.getArrayItem(2), 1));
        if (array.getArrayNItems() >= 4 && array.getArrayItem(3).isArray()) {
            QList<double> dashes;
            QPDFObjectHandle pattern = array.getArrayItem(3);
            for (int index = 0; index < pattern.getArrayNItems(); ++index)
                dashes.append(PDFAnnotationValues::number(pattern.getArrayItem(index)));
            border->setDashPattern(dashes);
            border->setStyle(PDFBorder::Dashed);
        }
    }
    // /BS has no corner radii, so they come from /Border even when /BS gave the rest; two entries
    // are enough for that.
    if (style.isDictionary() && array.isArray() && array.getArrayNItems() >= 2) {
        border->setHorizontalCornerRadius(PDFAnnotationValues::number(array.getArrayItem(0)));
        border->setVerticalCornerRadius(PDFAnnotationValues::number(array.getArrayItem(1)));
    }
    return border;
}

void writeBorder(const PDFBorder *border, QPDFObjectHandle dictionary)
{
    // Kinds draw an annotation without a border with PDF's default one.
    if (!border) {
        dictionary.removeKey("/BS");
        dictionary.removeKey("/Border");
        return;
    }
    // Both forms are written, as /BS cannot hold corner radii and readBorder() takes them from
    // /Border.
    QPDFObjectHandle dashes = QPDFObjectHandle::newArray();
    for (double length : border->dashPattern())
        dashes.appendItem(PDFObjects::number(length));
    QPDFObjectHandle style = QPDFObjectHandle::newDictionary();
    style.replaceKey("/W", PDFObjects::number(border->lineWidth()));
    style.replaceKey("/S", QPDFObjectHandle::newName(std::string("/") + PDFBorder::styleName(border->style())));
    if (!border->dashPattern().isEmpty())
        style.replaceKey("/D", dashes);
    dictionary.replaceKey("/BS", style);
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    array.appendItem(PDFObjects::number(border->horizontalCornerRadius()));
    array.appendItem(PDFObjects::number(border->verticalCornerRadius()));
    array.appendItem(PDFObjects::number(border->lineWidth()));
    // A fourth entry reads back as a dashed border, so a pattern kept under another style goes
    // into /BS alone.
    if (border->style() == PDFBorder::Dashed && !border->dashPattern().isEmpty())
        array.appendItem(dashes);
    dictionary.replaceKey("/Border", array);
}

} // namespace

PDFAnnotation::PDFAnnotation(const QRectF &bounds) : m_bounds(bounds) {}

PDFAnnotation::~PDFAnnotation() = default;

// Comes from the origin's /Subtype without its slash. With no origin the result is empty, and
// writeProperties() leaves /Subtype alone when it gets an empty type.
QString PDFAnnotation::type() const
{
    if (m_origin && m_origin->dictionary().getKey("/Subtype").isName())
        return QString::fromStdString(m_origin->dictionary().getKey("/Subtype").getName().substr(1));
    return {};
}

// duplicate() carries the old date over, so the annotation and its popup are dated here, both with
// the same moment. A popup takes no popup of its own, so one level is enough.
std::shared_ptr<PDFAnnotation> PDFAnnotation::copy() const
{
    std::shared_ptr<PDFAnnotation> copy = duplicate();
    const QDateTime now = QDateTime::currentDateTime();
    for (PDFAnnotation *dated : {copy.get(), static_cast<PDFAnnotation *>(copy->m_popup.get())}) {
        if (dated) {
            dated->m_modificationDate = now;
            dated->didEdit();
        }
    }
    return copy;
}

std::shared_ptr<PDFAnnotation> PDFAnnotation::duplicate() const
{
    auto annotation = std::make_shared<PDFAnnotation>();
    copyPropertiesTo(*annotation);
    return annotation;
}

// Copies border, action and popup as objects of their own, so editing the copy leaves this
// annotation alone; the constant origin is shared. The page is not carried over.
void PDFAnnotation::copyPropertiesTo(PDFAnnotation &copy) const
{
    copy.m_bounds = m_bounds;
    copy.m_contents = m_contents;
    copy.m_color = m_color;
    copy.m_border = m_border ? m_border->copy() : nullptr;
    copy.m_userName = m_userName;
    copy.m_modificationDate = m_modificationDate;
    copy.m_shouldDisplay = m_shouldDisplay;
    copy.m_shouldPrint = m_shouldPrint;
    copy.m_mouseUpAction = m_mouseUpAction ? m_mouseUpAction->copy() : nullptr;
    // setPopup() also makes the copy the popup's parent, for which the copy must already be owned
    // by a shared_ptr.
    if (m_popup)
        copy.setPopup(std::static_pointer_cast<PDFAnnotationPopup>(m_popup->duplicate()));
    // The copy takes over the change state too, so an unchanged one still shows the appearance it
    // was read with.
    copy.m_origin = m_origin;
    copy.m_changed = m_changed;
    copy.m_edited = m_edited;
    copy.m_keepsOriginalAction = m_keepsOriginalAction;
}

void PDFAnnotation::didChange()
{
    m_changed = true;
    didEdit();
}

bool PDFAnnotation::keepsOriginalAppearance() const
{
    // Kinds the kit cannot draw always show the appearance they came with.
    return m_origin && m_origin->hasAppearance() && (!m_changed || kind() == Kind::Unknown);
}

// Makes the annotation count as unchanged, whatever was edited before.
void PDFAnnotation::setOrigin(std::shared_ptr<const PDFAnnotationOrigin> origin)
{
    m_origin = std::move(origin);
    m_changed = false;
    m_edited = false;
}

// Swaps the origin but keeps m_changed and m_edited, so earlier edits still count.
void PDFAnnotation::rebaseOrigin(std::shared_ptr<const PDFAnnotationOrigin> origin)
{
    m_origin = std::move(origin);
}

// Going from (10, 10) to (50, 10) at 100 by 20 calls didEdit() only; growing to 120 by 20 calls
// didChange(). QRectF keeps its size apart from its position, so a translated rectangle compares
// as equal in size.
void PDFAnnotation::setBounds(const QRectF &bounds)
{
    // A move changes where the annotation is, not how it looks: the
    // appearance it was read with is placed onto the new bounds.
    const bool moved = bounds.width() == m_bounds.width() && bounds.height() == m_bounds.height();
    m_bounds = bounds;
    if (!moved)
        didChange();
    else
        didEdit();
}

void PDFAnnotation::setContents(const QString &contents)
{
    m_contents = contents;
    didChange();
}

void PDFAnnotation::setColor(const QColor &color)
{
    m_color = color;
    didChange();
}

void PDFAnnotation::setBorder(std::shared_ptr<PDFBorder> border)
{
    m_border = std::move(border);
    didChange();
}

// Like the date, the two flags and the action, the name does not count as a change of look, so the
// read appearance stays in use.
void PDFAnnotation::setUserName(const QString &name)
{
    m_userName = name;
    didEdit();
}

void PDFAnnotation::setModificationDate(const QDateTime &date)
{
    m_modificationDate = date;
    didEdit();
}

void PDFAnnotation::setShouldDisplay(bool display)
{
    m_shouldDisplay = display;
    didEdit();
}

void PDFAnnotation::setShouldPrint(bool print)
{
    m_shouldPrint = print;
    didEdit();
}

void PDFAnnotation::setMouseUpAction(std::shared_ptr<PDFAction> action)
{
    m_mouseUpAction = std::move(action);
    // Keeps writeProperties() from copying the origin's /A, also when the new action is null.
    m_keepsOriginalAction = false;
    didEdit();
}

void PDFAnnotation::setPopup(std::shared_ptr<PDFAnnotationPopup> popup)
{
    // A popup naming itself, or two naming each other, would make a cycle
    // that copying follows for ever.
    if (kind() == Kind::Popup)
        return;
    // The old popup may have been given to another annotation since; that link must not be cut.
    if (m_popup && m_popup->parent() == this)
        m_popup->setParent({});
    m_popup = std::move(popup);
    if (m_popup)
        m_popup->setParent(weak_from_this());
}

void PDFAnnotation::drawWithBox(QPainter *painter, PDFDisplayBox box) const
{
    painter->save();
    // Without a page the annotation is drawn in the painter's coordinates as they stand.
    if (const std::shared_ptr<PDFPage> page = m_page.lock())
        page->transformContextForBox(painter, box);
    draw(painter);
    painter->restore();
}

void PDFAnnotation::draw(QPainter *painter) const
{
    // Kinds the kit cannot draw always show themselves as read.
    if (m_origin && m_origin->drawsAnnotation() && (!m_changed || kind() == Kind::Unknown)) {
        m_origin->drawAnnotation(painter, m_bounds);
        return;
    }
    // The file's constant opacity stays in the dictionary written back, where
    // readers apply it to the appearance the kind paints; so does the screen.
    const double opacity = m_origin ? m_origin->constantOpacity() : 1;
    if (opacity >= 1) {
        paintAppearance(painter);
        return;
    }
    painter->save();
    // Multiplies, so an opacity already set on the painter still counts: 0.5 and 0.4 give 0.2.
    painter->setOpacity(painter->opacity() * opacity);
    paintAppearance(painter);
    painter->restore();
}

void PDFAnnotation::paintAppearance(QPainter *) const {}

void PDFAnnotation::paintAppearanceForState(QPainter *painter, const QString &) const
{
    paintAppearance(painter);
}

QColor PDFAnnotation::paintColor(const QColor &fallback) const
{
    return m_color.isValid() ? m_color : fallback;
}

double PDFAnnotation::borderWidth(double fallback) const
{
    return m_border ? m_border->lineWidth() : fallback;
}

void PDFAnnotation::drawText(QPainter *painter, const QRectF &rect, const QString &text, const QFont &font,
                             const QColor &color, int flags)
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    painter->save();
    // Text runs y down: flip the rectangle's frame upright. A font's points
    // become pixels of the device's resolution, while the painter already
    // scales points to the device: undo the first so a point stays a point.
    const double toPoints = 72.0 / std::max(1, painter->device()->logicalDpiY());
    // bottom() is the larger y, which is the upper edge where y runs up, so the text starts there
    // and goes down.
    painter->translate(rect.left(), rect.bottom());
    painter->scale(toPoints, -toPoints);
    // At 96 dpi toPoints is 0.75: a 12-point font becomes 16 pixels, which the scale turns back
    // into 12 units.
    painter->setFont(font);
    painter->setPen(color);
    // The size is divided by the same factor: 100 by 60 points become about 133 by 80 at 96 dpi.
    painter->drawText(QRectF(QPointF(0, 0), rect.size() / toPoints), flags, text);
    painter->restore();
}

// Sets the fields directly, not through the setters, so reading does not mark the annotation as
// changed.
void PDFAnnotation::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    m_bounds = PDFObjects::rectangle(PDFObjects::entry(dictionary, "/Rect")).value_or(QRectF());
    m_contents = PDFObjects::text(PDFObjects::entry(dictionary, "/Contents"));
    m_color = PDFAnnotationValues::color(PDFObjects::entry(dictionary, "/C"));
    m_border = readBorder(dictionary);
    m_userName = PDFObjects::text(PDFObjects::entry(dictionary, "/T"));
    m_modificationDate = PDFObjects::date(PDFObjects::text(PDFObjects::entry(dictionary, "/M")));
    QPDFObjectHandle flags = PDFObjects::entry(dictionary, "/F");
    // Without /F the value is 0: displayed, not printed. 4 means displayed and printed; 6 sets
    // both bits, so not displayed but marked for printing.
    const long long value = flags.isInteger() ? flags.getIntValue() : 0;
    m_shouldDisplay = !(value & hiddenFlag);
    m_shouldPrint = value & printFlag;
    QPDFObjectHandle action = PDFObjects::entry(dictionary, "/A");
    if (action.isDictionary() && context.namedDestinations)
        m_mouseUpAction = PDFLinkObjects::readAction(*context.namedDestinations, action, context.destinationFor);
    // A go-to action to a page the document does not show is not written
    // as it came: it would lead to no page of the file.
    m_keepsOriginalAction =
        action.isDictionary() && !m_mouseUpAction
        && !PDFLinkObjects::namesPageObject(context.namedDestinations, PDFObjects::entry(action, "/D"));
}

void PDFAnnotation::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    const QString subtype = type();
    if (!subtype.isEmpty())
        dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/" + subtype.toStdString()));
    dictionary.replaceKey("/Rect", PDFObjects::rectangleArray(m_bounds));
    // A null text removes the entry, while an empty but non-null one is still written.
    if (!m_contents.isNull())
        dictionary.replaceKey("/Contents", PDFObjects::textString(m_contents));
    else
        dictionary.removeKey("/Contents");
    if (m_color.isValid())
        dictionary.replaceKey("/C", PDFAnnotationValues::colorArray(m_color));
    else
        dictionary.removeKey("/C");
    // The border entries of an unknown kind stay as the dictionary has them.
    if (kind() != Kind::Unknown)
        writeBorder(m_border.get(), dictionary);
    // Unlike /Contents, a null name or an invalid date leaves the entry found in the dictionary.
    if (!m_userName.isNull())
        dictionary.replaceKey("/T", PDFObjects::textString(m_userName));
    if (m_modificationDate.isValid())
        dictionary.replaceKey("/M", QPDFObjectHandle::newString(PDFObjects::pdfDate(m_modificationDate).toStdString()));
    QPDFObjectHandle flags = dictionary.getKey("/F");
    long long value = flags.isInteger() ? flags.getIntValue() : 0;
    // Replaces just the two bits handled here: 70 (64 + 4 + 2) becomes 64 when the annotation is
    // displayed but not printed.
    value = (value & ~(hiddenFlag | printFlag)) | (m_shouldDisplay ? 0 : hiddenFlag) | (m_shouldPrint ? printFlag : 0);
    dictionary.replaceKey("/F", QPDFObjectHandle::newInteger(value));
    if (m_mouseUpAction) {
        QPDFObjectHandle action = PDFLinkObjects::actionDictionary(*m_mouseUpAction, context.objectFor);
        if (!action.isNull())
            dictionary.replaceKey("/A", action);
    } else if (m_keepsOriginalAction && m_origin && context.pdf) {
        // A QPDF object belongs to its document, so the value is copied into the one being
        // written.
        QPDFObjectHandle action = PDFAnnotationOrigin::copyValue(*context.pdf, m_origin->dictionary().getKey("/A"));
        if (!action.isNull())
            dictionary.replaceKey("/A", action);
    }
}
