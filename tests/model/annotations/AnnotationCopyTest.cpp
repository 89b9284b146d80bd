/*
 * Checks that copying an annotation or a border yields an equal object that later changes of the
 * source do not reach. describe() turns an annotation into text, so that one string comparison
 * covers its properties. kindCases() supplies for each kind a function that builds a filled
 * annotation and one that changes it. The main test describes the source, copies it, compares,
 * then changes the source and compares the copy again with the first text.
 */
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationInk.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationStamp.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/pdf/PDFDestination.h"

#include <QDebug>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every property of an annotation as text, its kind's own ones included.
QString describe(const PDFAnnotation &a)
{
    // Two annotations count as equal when their texts match, so a property not written here is not
    // checked. The modification date is left out because a copy gets a new one.
    QString text;
    QDebug out(&text);
    out << int(a.kind()) << a.bounds() << a.contents() << a.color() << a.userName() << a.shouldDisplay()
        << a.shouldPrint();
    // Border, action and popup may be missing. Each is written behind a label, so one that is lost
    // in copying changes the text.
    if (const auto border = a.border())
        out << "border" << border->style() << border->lineWidth() << border->dashPattern()
            << border->horizontalCornerRadius() << border->verticalCornerRadius();
    if (const auto action = a.mouseUpAction())
        out << "action" << action->type();
    // The popup is described in full by this same function, which ends because a popup here has
    // none of its own.
    if (const auto popup = a.popup())
        out << "popup" << describe(*popup);
    // The part shared by the three widget kinds, written before what each adds.
    const auto widget = [&](const PDFAnnotationWidget &w) {
        out << w.fieldName() << w.font() << w.fontColor() << w.backgroundColor();
    };
    // The casts below are unchecked and rely on kind() matching the real class of the annotation.
    switch (a.kind()) {
    case PDFAnnotation::Kind::ButtonWidget: {
        const auto &b = static_cast<const PDFAnnotationButtonWidget &>(a);
        widget(b);
        out << b.caption() << b.controlType() << b.isHighlighted() << b.onStateValue() << b.state();
        break;
    }
    case PDFAnnotation::Kind::ChoiceWidget: {
        const auto &c = static_cast<const PDFAnnotationChoiceWidget &>(a);
        widget(c);
        out << c.choices() << c.isListChoice() << c.stringValue();
        break;
    }
    case PDFAnnotation::Kind::TextWidget: {
        const auto &t = static_cast<const PDFAnnotationTextWidget &>(a);
        widget(t);
        out << int(t.alignment()) << t.maximumLength() << t.rotation() << t.stringValue();
        break;
    }
    case PDFAnnotation::Kind::Circle:
        out << static_cast<const PDFAnnotationCircle &>(a).interiorColor();
        break;
    case PDFAnnotation::Kind::Square:
        out << static_cast<const PDFAnnotationSquare &>(a).interiorColor();
        break;
    case PDFAnnotation::Kind::FreeText: {
        const auto &f = static_cast<const PDFAnnotationFreeText &>(a);
        out << int(f.alignment()) << f.font() << f.fontColor();
        break;
    }
    case PDFAnnotation::Kind::Ink:
        // A path is reduced to its element count and bounds: the zigzag gives 3 elements, one move
        // and two lines, within a box 10 wide and 9 high.
        for (const QPainterPath &path : static_cast<const PDFAnnotationInk &>(a).paths())
            out << path.elementCount() << path.boundingRect();
        break;
    case PDFAnnotation::Kind::Line: {
        const auto &l = static_cast<const PDFAnnotationLine &>(a);
        out << l.startPoint() << l.endPoint() << l.startLineStyle() << l.endLineStyle() << l.interiorColor();
        break;
    }
    case PDFAnnotation::Kind::Link: {
        const auto &l = static_cast<const PDFAnnotationLink &>(a);
        // Only the point of a destination is compared, not its page; (-1, -1) stands for no
        // destination.
        out << l.URL() << (l.destination() ? l.destination()->point() : QPointF(-1, -1));
        break;
    }
    case PDFAnnotation::Kind::Markup: {
        const auto &m = static_cast<const PDFAnnotationMarkup &>(a);
        out << m.markupType() << m.quadrilateralPoints();
        break;
    }
    case PDFAnnotation::Kind::Popup:
        out << static_cast<const PDFAnnotationPopup &>(a).isOpen();
        break;
    case PDFAnnotation::Kind::Stamp:
        out << static_cast<const PDFAnnotationStamp &>(a).name();
        break;
    case PDFAnnotation::Kind::Text:
        out << static_cast<const PDFAnnotationText &>(a).iconType();
        break;
    // Nothing is added here to the common properties written above.
    case PDFAnnotation::Kind::Unknown:
        break;
    }
    return text;
}

// Builds an equal path on each call, which lets the ink case remove a path by value without
// keeping the one it added.
QPainterPath zigzag()
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(5, 9);
    path.lineTo(10, 0);
    return path;
}

// One annotation of each kind with every property away from its default,
// and a change of the kind's own properties.
struct KindCase {
    // Shown in failure messages to tell which row broke.
    const char *name;
    // Builds a new annotation on each call, so the changes made to one never carry over to
    // another.
    std::function<std::shared_ptr<PDFAnnotation>()> make;
    // Changes the annotation in place. The cast behind it needs an annotation from the same row's
    // make.
    std::function<void(PDFAnnotation &)> changeOwn;
};

// Fills in what all kinds share and returns the exact type, so that a row can go on to set the
// properties of its own kind.
template <class Kind>
std::shared_ptr<Kind> common()
{
    auto a = std::make_shared<Kind>(QRectF(10, 20, 30, 40));
    a->setContents(QStringLiteral("contents"));
    a->setColor(Qt::red);
    a->setUserName(QStringLiteral("Ann"));
    a->setShouldDisplay(false);
    a->setShouldPrint(false);
    // Each annotation gets a border object of its own; the copy test changes it in place later.
    auto border = std::make_shared<PDFBorder>();
    border->setStyle(PDFBorder::Dashed);
    border->setLineWidth(3);
    border->setDashPattern({4, 2});
    border->setHorizontalCornerRadius(1);
    border->setVerticalCornerRadius(2);
    a->setBorder(border);
    // Only the type of this action shows up in describe(), not its name.
    a->setMouseUpAction(std::make_shared<PDFActionNamed>(kPDFActionNamedFind));
    return a;
}

// Sets the four properties that describe() writes for every widget, so the three widget rows need
// to add only their own.
template <class Widget>
void fillWidget(Widget &w)
{
    w.setFieldName(QStringLiteral("field"));
    w.setFont(QFont(QStringLiteral("Courier"), 15));
    w.setFontColor(Qt::blue);
    w.setBackgroundColor(Qt::yellow);
}

// Wraps a change of one kind as a change of any annotation, so that all rows have the same type.
// Kind has to be spelled out by the caller, as it cannot be deduced from a lambda.
template <class Kind>
std::function<void(PDFAnnotation &)> changing(std::function<void(Kind &)> change)
{
    return [change](PDFAnnotation &a) { change(static_cast<Kind &>(a)); };
}

// A new kind needs a row here and a case in describe(); without the case its own properties would
// go uncompared.
std::vector<KindCase> kindCases()
{
    return {
        {"plain", [] { return common<PDFAnnotation>(); }, [](PDFAnnotation &) {}},
        {"button",
         [] {
             auto b = common<PDFAnnotationButtonWidget>();
             fillWidget(*b);
             b->setCaption(QStringLiteral("OK"));
             b->setControlType(PDFAnnotationButtonWidget::RadioButton);
             b->setHighlighted(true);
             b->setOnStateValue(QStringLiteral("On"));
             // A state other than zero, so that a button copied without its state would be
             // described differently.
             b->setState(1);
             return b;
         },
         changing<PDFAnnotationButtonWidget>([](auto &b) { b.setCaption("Cancel"); b.setFieldName("other"); })},
        {"choice",
         [] {
             auto c = common<PDFAnnotationChoiceWidget>();
             fillWidget(*c);
             c->setChoices({"a", "b"});
             c->setIsListChoice(true);
             c->setStringValue(QStringLiteral("b"));
             return c;
         },
         changing<PDFAnnotationChoiceWidget>([](auto &c) { c.setChoices({"z"}); })},
        {"text widget",
         [] {
             auto t = common<PDFAnnotationTextWidget>();
             fillWidget(*t);
             t->setAlignment(PDFTextAlignment::Right);
             t->setMaximumLength(9);
             t->setRotation(90);
             t->setStringValue(QStringLiteral("value"));
             return t;
         },
         changing<PDFAnnotationTextWidget>([](auto &t) { t.setStringValue("other"); t.setRotation(180); })},
        {"circle",
         [] {
             auto c = common<PDFAnnotationCircle>();
             c->setInteriorColor(Qt::green);
             return c;
         },
         changing<PDFAnnotationCircle>([](auto &c) { c.setInteriorColor(Qt::black); })},
        {"square",
         [] {
             auto s = common<PDFAnnotationSquare>();
             s->setInteriorColor(Qt::green);
             return s;
         },
         changing<PDFAnnotationSquare>([](auto &s) { s.setInteriorColor(Qt::black); })},
        {"free text",
         [] {
             auto f = common<PDFAnnotationFreeText>();
             f->setAlignment(PDFTextAlignment::Center);
             f->setFont(QFont(QStringLiteral("Courier"), 15));
             f->setFontColor(Qt::blue);
             return f;
         },
         changing<PDFAnnotationFreeText>([](auto &f) { f.setFontColor(Qt::white); })},
        {"ink",
         [] {
             auto i = common<PDFAnnotationInk>();
             i->addBezierPath(zigzag());
             // The second path is moved by (3, 3), so it differs from the first. The row's change
             // removes only the unmoved one; a copy sharing its paths with the source would then
             // show one path and not two.
             i->addBezierPath(zigzag().translated(3, 3));
             return i;
         },
         changing<PDFAnnotationInk>([](auto &i) { i.removeBezierPath(zigzag()); })},
        {"line",
         [] {
             auto l = common<PDFAnnotationLine>();
             l->setStartPoint(QPointF(1, 2));
             l->setEndPoint(QPointF(25, 35));
             l->setStartLineStyle(PDFAnnotationLine::Circle);
             l->setEndLineStyle(PDFAnnotationLine::OpenArrow);
             l->setInteriorColor(Qt::cyan);
             return l;
         },
         changing<PDFAnnotationLine>([](auto &l) { l.setEndPoint(QPointF(2, 2)); })},
        {"link",
         [] {
             auto l = common<PDFAnnotationLink>();
             // The destination has no page, which is enough because only its point (7, 8) is
             // compared.
             l->setDestination(std::make_shared<PDFDestination>(nullptr, QPointF(7, 8)));
             l->setURL(QUrl(QStringLiteral("https://example.org/")));
             return l;
         },
         changing<PDFAnnotationLink>([](auto &l) { l.setURL(QUrl(QStringLiteral("https://other.example/"))); })},
        {"markup",
         [] {
             auto m = common<PDFAnnotationMarkup>();
             m->setMarkupType(PDFAnnotationMarkup::Underline);
             // Four corners of one quadrilateral, 9 by 9. The row's change empties the list, so a
             // copy that shared it would lose all four.
             m->setQuadrilateralPoints({{0, 9}, {9, 9}, {0, 0}, {9, 0}});
             return m;
         },
         changing<PDFAnnotationMarkup>([](auto &m) { m.setQuadrilateralPoints({}); })},
        {"popup",
         [] {
             auto p = common<PDFAnnotationPopup>();
             p->setIsOpen(true);
             return p;
         },
         changing<PDFAnnotationPopup>([](auto &p) { p.setIsOpen(false); })},
        {"stamp",
         [] {
             auto s = common<PDFAnnotationStamp>();
             s->setName(QStringLiteral("Draft"));
             return s;
         },
         changing<PDFAnnotationStamp>([](auto &s) { s.setName("Final"); })},
        {"note with an open popup",
         [] {
             auto n = common<PDFAnnotationText>();
             n->setIconType(PDFAnnotationText::Key);
             // The popup is a separate object held by pointer. The row's change closes it through
             // the note, which would show in the copy if both held the same popup.
             auto popup = std::make_shared<PDFAnnotationPopup>(QRectF(50, 50, 100, 60));
             popup->setIsOpen(true);
             n->setPopup(popup);
             return n;
         },
         changing<PDFAnnotationText>([](auto &n) { n.setIconType(PDFAnnotationText::Help); n.popup()->setIsOpen(false); })},
    };
}

} // namespace

TEST(AnnotationCopies, EveryKindCopiesEveryPropertyAndStaysIndependent)
{
    for (const KindCase &kindCase : kindCases()) {
        SCOPED_TRACE(kindCase.name);
        const auto source = kindCase.make();
        // Taken before copying and used twice: for equality now and for independence after the
        // source has changed.
        const QString original = describe(*source);
        // Noted before the copy is made, as the earliest date the copy may carry.
        const QDateTime beforeCopy = QDateTime::currentDateTime();

        const auto copy = source->copy();
        // With the same object on both sides the comparisons below would mean nothing, so the test
        // stops here in that case.
        ASSERT_NE(copy, source);
        // Copying goes through the base class, so this shows that the result is of the source's
        // kind. describe() also needs it for its casts.
        EXPECT_EQ(copy->kind(), source->kind());
        EXPECT_EQ(describe(*copy), original);
        EXPECT_GE(copy->modificationDate(), beforeCopy) << "dated when copied";
        EXPECT_EQ(copy->page(), nullptr);
        // Only the note row sets a popup. An equal description cannot tell a shared popup from a
        // copied one, so the pointers are compared.
        if (source->popup()) {
            EXPECT_NE(copy->popup(), source->popup()) << "a popup of its own";
        }

        // For the plain row this does nothing, and only the border changes below test its
        // independence.
        kindCase.changeOwn(*source);
        // The border is changed in place, from width 3 to 11 and from dashes {4, 2} to {1}, and
        // not replaced. A copy that held the same border object would show the new values.
        source->border()->setLineWidth(11);
        source->border()->setDashPattern({1});
        EXPECT_EQ(describe(*copy), original) << "the copy keeps its own values";
    }
}

TEST(AnnotationCopies, ABorderCopyIsEqualAndIndependent)
{
    // Every property gets its own value, so that two of them swapped in copying would be noticed,
    // as with corner radii 3 and 4.
    PDFBorder border;
    border.setStyle(PDFBorder::Beveled);
    border.setLineWidth(2);
    border.setDashPattern({5, 1});
    border.setHorizontalCornerRadius(3);
    border.setVerticalCornerRadius(4);
    const auto copy = border.copy();
    // Changed after the copy was made; the copy must still read {5, 1} below.
    border.setDashPattern({9});
    EXPECT_EQ(copy->style(), PDFBorder::Beveled);
    EXPECT_EQ(copy->lineWidth(), 2);
    EXPECT_EQ(copy->dashPattern(), QList<double>({5, 1}));
    EXPECT_EQ(copy->horizontalCornerRadius(), 3);
    EXPECT_EQ(copy->verticalCornerRadius(), 4);
}
