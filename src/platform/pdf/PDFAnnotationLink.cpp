/*
 * Handles a link's target, frame and highlight, and their form in the file. The target can live in
 * two places: in the mouse-up action, or in the link's own destination and URL, which count only
 * while there is no action. Getters, setters, reading and writing all follow that rule. A separate
 * flag remembers that a link was read with a page target that could not be resolved, until a new
 * target is set.
 */
#include "PDFAnnotationLink.h"

#include "PDFActionGoTo.h"
#include "PDFActionURL.h"
#include "private/PDFAnnotationReadContext.h"
#include "private/PDFAnnotationWriteContext.h"
#include "PDFBorder.h"
#include "PDFDestination.h"
#include "PDFPage.h"
#include "private/PDFObjects.h"

#include <QPainter>

namespace {

// Indexed by HighlightMode, so the order must match it: Outline is 2 and is written as "/O".
constexpr const char *highlightNames[] = {"N", "I", "O", "P"};

} // namespace

PDFAnnotationLink::PDFAnnotationLink(const QRectF &bounds) : PDFAnnotation(bounds)
{
    // Links show no frame unless one is given.
    auto frame = std::make_shared<PDFBorder>();
    frame->setLineWidth(0);
    setBorder(frame);
}

std::shared_ptr<PDFAnnotation> PDFAnnotationLink::duplicate() const
{
    auto link = std::make_shared<PDFAnnotationLink>();
    copyPropertiesTo(*link);
    // Copies the pointer, so both links refer to the same destination object.
    link->m_destination = m_destination;
    link->m_url = m_url;
    link->m_highlightMode = m_highlightMode;
    link->m_leadsToPageNotShown = m_leadsToPageNotShown;
    return link;
}

std::shared_ptr<PDFDestination> PDFAnnotationLink::destination() const
{
    // An action hides the link's own destination, even when it is of another kind and the answer
    // is null.
    const std::shared_ptr<PDFAction> action = mouseUpAction();
    if (!action)
        return m_destination;
    return action->kind() == PDFAction::Kind::GoTo ? std::static_pointer_cast<PDFActionGoTo>(action)->destination()
                                                   : nullptr;
}

void PDFAnnotationLink::setDestination(std::shared_ptr<PDFDestination> destination)
{
    const std::shared_ptr<PDFAction> action = mouseUpAction();
    // A go-to action is changed in place. With an action of another kind the value goes into the
    // link's own field, where destination() does not show it while that action stays.
    if (action && action->kind() == PDFAction::Kind::GoTo)
        std::static_pointer_cast<PDFActionGoTo>(action)->setDestination(std::move(destination));
    else
        m_destination = std::move(destination);
    // A target has now been chosen, so what was read from the file no longer counts.
    m_leadsToPageNotShown = false;
    didEdit();
}

QUrl PDFAnnotationLink::URL() const
{
    const std::shared_ptr<PDFAction> action = mouseUpAction();
    if (!action)
        return m_url;
    return action->kind() == PDFAction::Kind::URL ? std::static_pointer_cast<PDFActionURL>(action)->URL() : QUrl();
}

void PDFAnnotationLink::setURL(const QUrl &url)
{
    const std::shared_ptr<PDFAction> action = mouseUpAction();
    // Works as setDestination() does, with the URL kept in the action if that is a URL action.
    if (action && action->kind() == PDFAction::Kind::URL)
        std::static_pointer_cast<PDFActionURL>(action)->setURL(url);
    else
        m_url = url;
    m_leadsToPageNotShown = false;
    didEdit();
}

void PDFAnnotationLink::setHighlightMode(HighlightMode mode)
{
    m_highlightMode = mode;
    didEdit();
}

void PDFAnnotationLink::paintAppearance(QPainter *painter) const
{
    // border() is used unchecked below, so this relies on a link without a border giving no
    // positive width.
    const double width = borderWidth(0);
    if (width <= 0)
        return;
    painter->save();
    painter->setPen(border()->pen(paintColor()));
    painter->setBrush(Qt::NoBrush);
    // PDF's y axis points up, so top(), the smaller y, is the lower edge on the page. Half the
    // width is added to keep the line inside the bounds.
    if (border()->style() == PDFBorder::Underline)
        painter->drawLine(QPointF(bounds().left(), bounds().top() + width / 2),
                          QPointF(bounds().right(), bounds().top() + width / 2));
    else
        painter->drawRect(bounds().adjusted(width / 2, width / 2, -width / 2, -width / 2));
    painter->restore();
}

bool PDFAnnotationLink::leadsToPageNotWritten(const PDFAnnotationWriteContext &context) const
{
    const std::shared_ptr<PDFAction> action = mouseUpAction();
    // An action of another kind leads to no page, and without objectFor there is no way to tell
    // which pages are written.
    if ((action && action->kind() != PDFAction::Kind::GoTo) || !context.objectFor)
        return false;
    // A known target is judged by whether its page has an object in the file being written.
    // Without one, the flag from reading decides.
    if (const std::shared_ptr<PDFDestination> target = destination())
        return context.objectFor(target->namedPage()).isNull();
    return m_leadsToPageNotShown;
}

void PDFAnnotationLink::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    // A link with an action is written with that action alone.
    QPDFObjectHandle dest = PDFObjects::entry(dictionary, "/Dest");
    if (!mouseUpAction() && !dest.isNull() && context.namedDestinations)
        m_destination = PDFLinkObjects::readDestination(*context.namedDestinations, dest, context.destinationFor);
    QPDFObjectHandle action = PDFObjects::entry(dictionary, "/A");
    // Set only when neither an action nor a destination came out of reading, although /Dest or the
    // action's /D does name a page object. A link that never had a page target thus stays apart
    // from one whose page is not shown.
    m_leadsToPageNotShown =
        !mouseUpAction() && !m_destination
        && (PDFLinkObjects::namesPageObject(context.namedDestinations, dest)
            || (action.isDictionary()
                && PDFLinkObjects::namesPageObject(context.namedDestinations, PDFObjects::entry(action, "/D"))));
    QPDFObjectHandle mode = PDFObjects::entry(dictionary, "/H");
    // The PDF default, used when /H is missing or holds an unknown name.
    m_highlightMode = Invert;
    for (int index = 0; mode.isName() && index < 4; ++index) {
        if (mode.getName().substr(1) == highlightNames[index])
            m_highlightMode = HighlightMode(index);
    }
}

void PDFAnnotationLink::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    // A link without a border shows no frame, unlike PDF's default border.
    if (!border())
        dictionary.replaceKey("/Border", QPDFObjectHandle::parse("[0 0 0]"));
    // Removed first, so that a /Dest from before cannot remain beside an action or a URL. It
    // returns only if the destination can be written.
    dictionary.removeKey("/Dest");
    const auto action = mouseUpAction();
    if (!action && m_destination) {
        QPDFObjectHandle target = PDFLinkObjects::destinationArray(*m_destination, context.objectFor);
        if (!target.isNull())
            dictionary.replaceKey("/Dest", target);
    } else if (!action && m_url.isValid() && !m_url.isEmpty()) {
        // Reached only without an action and without a destination, so a destination wins over a
        // URL when both are set. The URL is wrapped in a temporary action, because PDF stores
        // addresses in actions.
        dictionary.replaceKey("/A", PDFLinkObjects::actionDictionary(PDFActionURL(m_url), context.objectFor));
    }
    dictionary.replaceKey("/H", QPDFObjectHandle::newName(std::string("/") + highlightNames[m_highlightMode]));
}
