/*
 * Builds annotations in memory or from hand-written PDF source, writes the document with
 * dataRepresentation() and checks what comes back. The written bytes are judged from three sides:
 * reopened as a PDFDocument for the properties, read with QPDF for the dictionaries and
 * references, and passed to ExternalPDFTools for validity and drawn pixels. Hit-testing and page
 * copying are the two tests that stay in memory. The order of addAnnotation() calls carries
 * through to the /Annots array and to annotations(), and the tests index by it, so reordering
 * additions means renumbering the checks.
 */
#include "platform/pdf/PDFActionGoTo.h"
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
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

#include <functional>
#include <memory>

namespace {

using Kind = PDFAnnotation::Kind;

// Gives a solid, undashed line unless told otherwise. make() uses it for plain widths, and only
// the dashed line annotation passes a style and a pattern.
std::shared_ptr<PDFBorder> border(double width, PDFBorder::Style style = PDFBorder::Solid, QList<double> dashes = {})
{
    auto result = std::make_shared<PDFBorder>();
    result->setLineWidth(width);
    result->setStyle(style);
    result->setDashPattern(dashes);
    return result;
}

// The defaults mean "leave it alone": a default QColor is invalid, and -1 is below zero, so
// neither setter runs and the annotation keeps what its constructor gave it. A width of 0 is
// different, since it does set a border, one of no width. The test of annotations made without a
// border depends on this distinction.
template <class T>
std::shared_ptr<T> make(const QRectF &bounds, const QColor &color = {}, double borderWidth = -1)
{
    auto annotation = std::make_shared<T>(bounds);
    if (color.isValid())
        annotation->setColor(color);
    if (borderWidth >= 0)
        annotation->setBorder(border(borderWidth));
    return annotation;
}

// The static cast has no check of its own, so it runs only once kind() has matched. A mismatch is
// recorded as a failure and gives null rather than a pointer to the wrong class.
template <class T>
std::shared_ptr<T> as(const std::shared_ptr<PDFAnnotation> &annotation, Kind kind)
{
    EXPECT_EQ(annotation->kind(), kind);
    return annotation->kind() == kind ? std::static_pointer_cast<T>(annotation) : nullptr;
}

// QFont's constructor takes whole point sizes only, so the size goes through setPointSizeF() to
// allow fractions.
QFont font(const QString &family, double size)
{
    QFont result(family);
    result.setPointSizeF(size);
    return result;
}

// One annotation of every kind on page 1 of a text page, each in its own
// place so that another reader's rendering can be probed.
void annotateEveryKind(PDFPage &page)
{
    // The tests find this one at index 0, and the others follow in the order they are added here.
    // A frame 4 points wide leaves room for a probe at x 101.5, well inside the left edge, while
    // the blue interior is probed in the middle.
    auto square = make<PDFAnnotationSquare>(QRectF(100, 500, 80, 60), Qt::red, 4);
    square->setInteriorColor(Qt::blue);
    square->setContents(QStringLiteral("A square"));
    square->setUserName(QStringLiteral("Ann"));
    // The time is in UTC and has no milliseconds because a PDF date string goes no finer than
    // seconds; a finer time could not compare equal after reading.
    square->setModificationDate(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
    page.addAnnotation(square);

    auto circle = make<PDFAnnotationCircle>(QRectF(200, 500, 80, 60), Qt::green, 2);
    circle->setInteriorColor(Qt::yellow);
    page.addAnnotation(circle);

    auto line = make<PDFAnnotationLine>(QRectF(300, 500, 80, 60), Qt::blue);
    line->setBorder(border(3, PDFBorder::Dashed, {6, 2}));
    // The points count from the corner of the bounds, not from the page's: (5, 5) and (75, 55) lie
    // within the 80 by 60 box, whose own corner is at (300, 500).
    line->setStartPoint(QPointF(5, 5));
    line->setEndPoint(QPointF(75, 55));
    line->setStartLineStyle(PDFAnnotationLine::Circle);
    line->setEndLineStyle(PDFAnnotationLine::ClosedArrow);
    line->setInteriorColor(Qt::red);
    page.addAnnotation(line);

    // No markup type is set, and the test expects Highlight back, so this also covers the default
    // type.
    auto highlight = make<PDFAnnotationMarkup>(QRectF(400, 500, 80, 20), QColor(255, 255, 0));
    // The corners go in pairs, upper left and upper right, then lower left and lower right,
    // relative to the bounds. The test compares the list in this very order, so a writer that
    // walked around the rectangle instead would fail.
    highlight->setQuadrilateralPoints({{0, 20}, {80, 20}, {0, 0}, {80, 0}});
    page.addAnnotation(highlight);

    auto underline = make<PDFAnnotationMarkup>(QRectF(100, 400, 80, 20), Qt::red, 2);
    underline->setMarkupType(PDFAnnotationMarkup::Underline);
    page.addAnnotation(underline);

    // The stroke runs corner to corner in the annotation's own coordinates. From (0, 0) to (80,
    // 60) in a box at (200, 400) it passes through page point (240, 430), where the test looks for
    // magenta.
    auto ink = make<PDFAnnotationInk>(QRectF(200, 400, 80, 60), Qt::magenta, 4);
    QPainterPath stroke(QPointF(0, 0));
    stroke.lineTo(80, 60);
    ink->addBezierPath(stroke);
    page.addAnnotation(ink);

    auto note = make<PDFAnnotationText>(QRectF(300, 400, 20, 20), Qt::yellow);
    note->setIconType(PDFAnnotationText::Comment);
    note->setContents(QStringLiteral("Look here"));
    // The popup is tied to the note and also added to the page as an annotation of its own. The
    // note goes first, which puts the two at indices 6 and 7, and after reading the tie between
    // them has to be found again.
    auto popup = make<PDFAnnotationPopup>(QRectF(300, 300, 100, 60));
    popup->setIsOpen(true);
    note->setPopup(popup);
    page.addAnnotation(note);
    page.addAnnotation(popup);

    auto freeText = make<PDFAnnotationFreeText>(QRectF(400, 400, 120, 40), Qt::red, 3);
    freeText->setContents(QStringLiteral("Free words"));
    freeText->setFont(font(QStringLiteral("Courier"), 14));
    freeText->setFontColor(Qt::darkGreen);
    freeText->setAlignment(PDFTextAlignment::Center);
    page.addAnnotation(freeText);

    auto stamp = make<PDFAnnotationStamp>(QRectF(100, 300, 100, 40), Qt::red);
    stamp->setName(QStringLiteral("Approved"));
    page.addAnnotation(stamp);

    auto link = make<PDFAnnotationLink>(QRectF(200, 300, 80, 20), Qt::blue, 2);
    link->setURL(QUrl(QStringLiteral("https://example.com/a")));
    link->setHighlightMode(PDFAnnotationLink::Outline);
    // This turns printing off so that the test sees the flag in both states: the square, which
    // never touches it, has to read back as printing.
    link->setShouldPrint(false);
    page.addAnnotation(link);

    // The text is aligned to the right, which keeps the lower left corner of the field free of
    // letters; the probe at (105, 205) finds nothing but the grey background there.
    auto text = make<PDFAnnotationTextWidget>(QRectF(100, 200, 120, 24), Qt::black, 1);
    text->setFieldName(QStringLiteral("name"));
    text->setStringValue(QStringLiteral("Alice"));
    text->setBackgroundColor(QColor(200, 200, 200));
    text->setMaximumLength(20);
    text->setAlignment(PDFTextAlignment::Right);
    text->setFont(font(QStringLiteral("Helvetica"), 11));
    page.addAnnotation(text);

    // Neither the control type nor the on state value is set. The test expects CheckBox and "Yes"
    // back, so those defaults have to get through the file as well.
    auto check = make<PDFAnnotationButtonWidget>(QRectF(250, 200, 20, 20), Qt::black, 1);
    check->setFieldName(QStringLiteral("agree"));
    check->setBackgroundColor(Qt::cyan);
    check->setState(1);
    page.addAnnotation(check);

    // Both buttons have the field name "choice" and differ in their on state value, which makes
    // them one group with B chosen. They sit 30 points apart, so their centres, (310, 210) and
    // (340, 210), can be probed separately for off and on.
    for (const auto &[value, x, on] : {std::tuple{"A", 300, 0}, std::tuple{"B", 330, 1}}) {
        auto radio = make<PDFAnnotationButtonWidget>(QRectF(x, 200, 20, 20), Qt::black, 1);
        radio->setControlType(PDFAnnotationButtonWidget::RadioButton);
        radio->setFieldName(QStringLiteral("choice"));
        radio->setOnStateValue(QString::fromLatin1(value));
        radio->setState(on);
        page.addAnnotation(radio);
    }

    auto choice = make<PDFAnnotationChoiceWidget>(QRectF(400, 200, 100, 24), Qt::black, 1);
    choice->setFieldName(QStringLiteral("pick"));
    choice->setChoices({QStringLiteral("One"), QStringLiteral("Two")});
    choice->setStringValue(QStringLiteral("Two"));
    choice->setBackgroundColor(QColor(180, 255, 180));
    page.addAnnotation(choice);
}

// Compares channel by channel and ignores alpha. With the default tolerance, (215, 40, 40) still
// counts as red, but (214, 0, 0) does not, since 255 - 214 is 41.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The /Subtype of every annotation of a written page, in order.
QStringList subtypes(const QByteArray &pdf, int pageIndex = 0)
{
    QPDF reader;
    // QPDF reads from this memory without copying it, so the byte array has to outlive the reader.
    // The same holds wherever the tests hand it a QByteArray.
    reader.processMemoryFile("written", pdf.constData(), size_t(pdf.size()));
    QStringList result;
    QPDFObjectHandle annots = QPDFObjectHandle(reader.getAllPages().at(size_t(pageIndex))).getKey("/Annots");
    // getKey() gives a null object for a missing entry, and the isArray() test turns that into an
    // empty list. A page written without /Annots therefore reads as having no annotations, which
    // the removal check relies on.
    for (int index = 0; annots.isArray() && index < annots.getArrayNItems(); ++index)
        result.append(QString::fromStdString(annots.getArrayItem(index).getKey("/Subtype").getName()));
    return result;
}

} // namespace

// Follows one page through writing and then asks three readers about it: this library for the
// properties, an external renderer for the pixels, and QPDF for the form fields behind the
// widgets.
TEST(AnnotationTest, EveryKindSurvivesWritingAndOtherReadersShowIt)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(1));
    ASSERT_TRUE(document);
    annotateEveryKind(*document->pageAtIndex(0));
    const QByteArray bytes = document->dataRepresentation();
    ASSERT_FALSE(bytes.isEmpty());
    const auto check = ExternalPDFTools::qpdfCheck(bytes);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();

    auto reopened = PDFDocument::makeWithData(bytes);
    ASSERT_TRUE(reopened);
    const auto annotations = reopened->pageAtIndex(0)->annotations();
    // Sixteen, because the loop over the radio buttons adds two and the note's popup counts as
    // one. The check is fatal since the lines below index up to 15.
    ASSERT_EQ(annotations.size(), 16);

    const auto square = as<PDFAnnotationSquare>(annotations[0], Kind::Square);
    EXPECT_EQ(square->bounds(), QRectF(100, 500, 80, 60));
    EXPECT_EQ(square->color(), QColor(Qt::red));
    EXPECT_EQ(square->interiorColor(), QColor(Qt::blue));
    EXPECT_EQ(square->border()->lineWidth(), 4);
    EXPECT_EQ(square->contents(), QStringLiteral("A square"));
    EXPECT_EQ(square->userName(), QStringLiteral("Ann"));
    EXPECT_EQ(square->modificationDate(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
    EXPECT_EQ(square->type(), QStringLiteral("Square"));
    // page() gives a plain pointer to the owner, so it is compared with the reopened document's
    // page and not with the page the square was first added to.
    EXPECT_EQ(square->page(), reopened->pageAtIndex(0).get());

    EXPECT_EQ(as<PDFAnnotationCircle>(annotations[1], Kind::Circle)->interiorColor(), QColor(Qt::yellow));

    const auto line = as<PDFAnnotationLine>(annotations[2], Kind::Line);
    EXPECT_EQ(line->startPoint(), QPointF(5, 5));
    EXPECT_EQ(line->endPoint(), QPointF(75, 55));
    EXPECT_EQ(line->startLineStyle(), PDFAnnotationLine::Circle);
    EXPECT_EQ(line->endLineStyle(), PDFAnnotationLine::ClosedArrow);
    EXPECT_EQ(line->interiorColor(), QColor(Qt::red));
    EXPECT_EQ(line->border()->style(), PDFBorder::Dashed);
    EXPECT_EQ(line->border()->dashPattern(), QList<double>({6, 2}));

    const auto highlight = as<PDFAnnotationMarkup>(annotations[3], Kind::Markup);
    EXPECT_EQ(highlight->markupType(), PDFAnnotationMarkup::Highlight);
    EXPECT_EQ(highlight->quadrilateralPoints(), QList<QPointF>({{0, 20}, {80, 20}, {0, 0}, {80, 0}}));
    EXPECT_EQ(as<PDFAnnotationMarkup>(annotations[4], Kind::Markup)->markupType(), PDFAnnotationMarkup::Underline);
    EXPECT_EQ(annotations[4]->type(), QStringLiteral("Underline"));

    const auto ink = as<PDFAnnotationInk>(annotations[5], Kind::Ink);
    ASSERT_EQ(ink->paths().size(), 1);
    // Two elements: the move to (0, 0) that the path starts with and the line to (80, 60). Element
    // 1 is therefore the end of the stroke.
    EXPECT_EQ(ink->paths().first().elementCount(), 2);
    EXPECT_EQ(QPointF(ink->paths().first().elementAt(1)), QPointF(80, 60));

    const auto note = as<PDFAnnotationText>(annotations[6], Kind::Text);
    EXPECT_EQ(note->iconType(), PDFAnnotationText::Comment);
    EXPECT_EQ(note->contents(), QStringLiteral("Look here"));
    const auto popup = as<PDFAnnotationPopup>(annotations[7], Kind::Popup);
    // Both sides are shared pointers, so this asks for the same object: the popup the note refers
    // to has to be the very one in the page's list, not a second one with equal values.
    EXPECT_EQ(note->popup(), popup);
    EXPECT_EQ(popup->parent(), note.get());
    EXPECT_TRUE(popup->isOpen());

    const auto freeText = as<PDFAnnotationFreeText>(annotations[8], Kind::FreeText);
    EXPECT_EQ(freeText->contents(), QStringLiteral("Free words"));
    EXPECT_EQ(freeText->font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(freeText->font().pointSizeF(), 14);
    EXPECT_EQ(freeText->fontColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(freeText->alignment(), PDFTextAlignment::Center);

    EXPECT_EQ(as<PDFAnnotationStamp>(annotations[9], Kind::Stamp)->name(), QStringLiteral("Approved"));

    const auto link = as<PDFAnnotationLink>(annotations[10], Kind::Link);
    EXPECT_EQ(link->URL(), QUrl(QStringLiteral("https://example.com/a")));
    EXPECT_EQ(link->highlightMode(), PDFAnnotationLink::Outline);
    EXPECT_FALSE(link->shouldPrint());
    EXPECT_TRUE(square->shouldPrint());

    const auto text = as<PDFAnnotationTextWidget>(annotations[11], Kind::TextWidget);
    EXPECT_EQ(text->fieldName(), QStringLiteral("name"));
    EXPECT_EQ(text->stringValue(), QStringLiteral("Alice"));
    EXPECT_EQ(text->maximumLength(), 20u);
    EXPECT_EQ(text->alignment(), PDFTextAlignment::Right);
    EXPECT_EQ(text->backgroundColor(), QColor(200, 200, 200));
    EXPECT_EQ(text->font().pointSizeF(), 11);

    const auto agree = as<PDFAnnotationButtonWidget>(annotations[12], Kind::ButtonWidget);
    EXPECT_EQ(agree->controlType(), PDFAnnotationButtonWidget::CheckBox);
    EXPECT_EQ(agree->state(), 1);
    // "Yes" was never set by annotateEveryKind(); it is the on state a check box has by itself.
    EXPECT_EQ(agree->onStateValue(), QStringLiteral("Yes"));
    const auto radioA = as<PDFAnnotationButtonWidget>(annotations[13], Kind::ButtonWidget);
    const auto radioB = as<PDFAnnotationButtonWidget>(annotations[14], Kind::ButtonWidget);
    EXPECT_EQ(radioA->controlType(), PDFAnnotationButtonWidget::RadioButton);
    EXPECT_EQ(radioA->fieldName(), QStringLiteral("choice"));
    EXPECT_EQ(radioB->fieldName(), QStringLiteral("choice"));
    EXPECT_EQ(radioA->onStateValue(), QStringLiteral("A"));
    EXPECT_EQ(radioA->state(), 0);
    EXPECT_EQ(radioB->onStateValue(), QStringLiteral("B"));
    EXPECT_EQ(radioB->state(), 1);

    const auto choice = as<PDFAnnotationChoiceWidget>(annotations[15], Kind::ChoiceWidget);
    EXPECT_EQ(choice->choices(), QStringList({QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_EQ(choice->stringValue(), QStringLiteral("Two"));
    EXPECT_FALSE(choice->isListChoice());

    // Another reader draws each appearance where it belongs.
    const QImage image = ExternalPDFTools::render(bytes);
    ASSERT_FALSE(image.isNull());
    // The positions are in page points with y going up, like the bounds above. The frame probes
    // lie a point or two inside the left edge: the link's at 200.5 in a frame that begins at 200.
    // The highlight is expected paler than the (255, 255, 0) it was given, and with the tolerance
    // of 40 its blue channel may lie between 100 and 180. The last probe is bare page, to show
    // that the drawing stays within its places.
    const struct {
        const char *what;
        QPointF at;
        QColor color;
    } probes[] = {
        {"square interior", {140, 530}, Qt::blue},     {"square border", {101.5, 530}, Qt::red},
        {"circle interior", {240, 530}, Qt::yellow},   {"highlight", {440, 510}, QColor(255, 255, 140)},
        {"ink stroke", {240, 430}, Qt::magenta},       {"note", {302.5, 402.5}, Qt::yellow},
        {"free text border", {401, 420}, Qt::red},       {"stamp frame", {101.5, 320}, Qt::red},          {"link frame", {200.5, 310}, Qt::blue},
        {"text field", {105, 205}, QColor(200, 200, 200)}, {"check box", {252.5, 202.5}, Qt::cyan},
        {"radio on", {340, 210}, Qt::black},           {"radio off", {310, 210}, Qt::white},
        {"choice", {405, 205}, QColor(180, 255, 180)}, {"page", {50, 700}, Qt::white},
    };
    for (const auto &probe : probes) {
        const QColor shown = ExternalPDFTools::colorAt(image, probe.at.x(), probe.at.y());
        // Not fatal, so one run names all the probes that are off, along with the colour found
        // there.
        EXPECT_TRUE(near(shown, probe.color)) << probe.what << ": " << shown.name().toStdString();
    }

    // The form agrees with its widgets.
    QPDF reader;
    reader.processMemoryFile("written", bytes.constData(), size_t(bytes.size()));
    QPDFObjectHandle form = reader.getRoot().getKey("/AcroForm");
    ASSERT_TRUE(form.isDictionary());
    // A true value would ask viewers to build the widgets' appearances themselves instead of using
    // the ones written here.
    EXPECT_FALSE(form.getKey("/NeedAppearances").getBoolValue());
    QPDFObjectHandle fields = form.getKey("/Fields");
    // Five widgets but four fields: name, agree, choice and pick, in the order their first widget
    // was added. The two radio buttons share a field, which is why the group is at index 2 and
    // "pick" directly follows it.
    ASSERT_EQ(fields.getArrayNItems(), 4);
    QPDFObjectHandle radio = fields.getArrayItem(2);
    EXPECT_EQ(radio.getKey("/T").getUTF8Value(), "choice");
    EXPECT_EQ(radio.getKey("/Kids").getArrayNItems(), 2);
    // The value of the group is held by the parent field, as the name of the on state of the
    // chosen button. B was switched on, so it is /B.
    EXPECT_EQ(radio.getKey("/V").getName(), "/B");
    EXPECT_EQ(fields.getArrayItem(0).getKey("/V").getUTF8Value(), "Alice");
}

// A period separates the levels of a field name, and the /T entry of a field holds its own level
// only. The two names have "address" in common, so they have to share one root field with "street"
// and "city" below it, rather than become two roots.
TEST(AnnotationTest, FieldNamesWithPeriodsBecomeAFieldTree)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(1));
    for (const auto &[name, y] : {std::pair{"address.street", 100}, std::pair{"address.city", 200}}) {
        auto field = make<PDFAnnotationTextWidget>(QRectF(100, y, 100, 20));
        field->setFieldName(QString::fromLatin1(name));
        document->pageAtIndex(0)->addAnnotation(field);
    }
    const QByteArray bytes = document->dataRepresentation();
    QPDF reader;
    reader.processMemoryFile("written", bytes.constData(), size_t(bytes.size()));
    QPDFObjectHandle fields = reader.getRoot().getKey("/AcroForm").getKey("/Fields");
    ASSERT_EQ(fields.getArrayNItems(), 1);
    EXPECT_EQ(fields.getArrayItem(0).getKey("/T").getUTF8Value(), "address");
    // The kids keep the order in which the widgets were added, so "city" is the second.
    EXPECT_EQ(fields.getArrayItem(0).getKey("/Kids").getArrayItem(1).getKey("/T").getUTF8Value(), "city");
    auto reopened = PDFDocument::makeWithData(bytes);
    const auto annotations = reopened->pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), 2);
    // Reading goes the other way and joins the levels from the root down, so the caller gets back
    // the full name that was set.
    EXPECT_EQ(std::static_pointer_cast<PDFAnnotationTextWidget>(annotations[1])->fieldName(),
              QStringLiteral("address.city"));
}

// rawPDF() numbers the objects by their place in the list, from 1: the widget is object 4, its
// parent field 5 and the page content 6. The widget holds nothing but the partial name "sign"; /FT
// and /Ff stand in the parent. If writing lost the /Parent entry or the parent itself, the field
// would be left with neither type nor flags.
TEST(AnnotationTest, WidgetOfAnUnmodelledFieldTypeKeepsItsFieldThroughItsParents)
{
    // A signature widget whose name and type come from its parent field.
    auto document = PDFDocument::makeWithData(PDFFixtures::rawPDF(
        {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] /Contents 6 0 R >>",
         "<< /Type /Annot /Subtype /Widget /Rect [10 10 110 40] /T (sign) /Parent 5 0 R /F 4 >>",
         "<< /T (form) /FT /Sig /Ff 2 /Kids [4 0 R] >>", PDFFixtures::stream("")}));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageAtIndex(0)->annotations().size(), 1);
    // A widget without a class of its own still takes its place in the list, as Unknown, so that
    // it is written again with the rest of the page.
    EXPECT_EQ(document->pageAtIndex(0)->annotations().first()->kind(), Kind::Unknown);
    const QByteArray bytes = document->dataRepresentation();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(bytes).exitCode, 0);

    QPDF reader;
    reader.processMemoryFile("written", bytes.constData(), size_t(bytes.size()));
    // The helper finds inherited entries by climbing /Parent. The one field it lists is the
    // widget's: its qualified name joins "form" and "sign", and its type and flags come from the
    // level above.
    auto fields = QPDFAcroFormDocumentHelper(reader).getFormFields();
    ASSERT_EQ(fields.size(), 1u);
    QPDFFormFieldObjectHelper &field = fields.front();
    EXPECT_EQ(field.getFullyQualifiedName(), "form.sign");
    EXPECT_EQ(field.getFieldType(), "/Sig");
    EXPECT_EQ(field.getFlags(), 2);
}

// The strike-out refers to the caret, object 4, through /IRT, and says in /IT what the pair stands
// for. Both entries have to survive although the test never sets them through the annotation
// classes.
TEST(AnnotationTest, MarkupGroupedWithAnotherKeepsItsLink)
{
    // A text replacement: a caret and the strike-out that answers it.
    auto document = PDFDocument::makeWithData(PDFFixtures::rawPDF(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R 5 0 R] /Contents 6 0 R >>",
         "<< /Type /Annot /Subtype /Caret /Rect [100 100 110 110] >>",
         "<< /Type /Annot /Subtype /StrikeOut /Rect [20 100 100 110] /QuadPoints [20 110 100 110 20 100 100 100] "
         "/IRT 4 0 R /IT /StrikeOutTextEdit >>",
         PDFFixtures::stream("")}));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageAtIndex(0)->annotations().size(), 2);
    const QByteArray bytes = document->dataRepresentation();
    QPDF reader;
    reader.processMemoryFile("written", bytes.constData(), size_t(bytes.size()));
    QPDFObjectHandle annots = QPDFObjectHandle(reader.getAllPages().front()).getKey("/Annots");
    ASSERT_EQ(annots.getArrayNItems(), 2);
    // Object numbers may change on writing, so the reference is compared with the caret's number
    // in the new file and not with 4. A reference to a stale or duplicated caret would differ
    // here.
    EXPECT_EQ(annots.getArrayItem(1).getKey("/IRT").getObjGen(), annots.getArrayItem(0).getObjGen());
    EXPECT_TRUE(annots.getArrayItem(1).getKey("/IT").isNameAndEquals("/StrikeOutTextEdit"));
}

namespace {

// A page with a square annotation whose interior colour says red while the
// appearance it came with paints green.
QByteArray squareWithOwnAppearance()
{
    // The colours disagree so that a pixel tells who painted it: green is the appearance stream of
    // object 5, red would be a drawing made from /IC. The form's box and /Rect are both 100 by
    // 100, so the green lands unscaled on 100 to 200 in both directions, with (150, 150) in the
    // middle.
    return PDFFixtures::rawPDF(
        {"<< /Type /Catalog /Pages 2 0 R >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] /Contents 6 0 R >>",
         "<< /Type /Annot /Subtype /Square /Rect [100 100 200 200] /IC [1 0 0] /C [1 0 0] /AP << /N 5 0 R >> "
         "/NM (kept-name) >>",
         "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length 30 >>\nstream\n0 1 0 rg 0 0 100 100 re f\n"
         "endstream",
         PDFFixtures::stream("")});
}

} // namespace

// Takes one square through three states: untouched, changed and removed. After each step both the
// library's own rendering and the written file are checked, because the two could fall out of
// step.
TEST(AnnotationTest, AppearanceFromTheFileStaysUntilTheAnnotationChanges)
{
    auto document = PDFDocument::makeWithData(squareWithOwnAppearance());
    ASSERT_TRUE(document);
    const auto page = document->pageAtIndex(0);
    ASSERT_EQ(page->annotations().size(), 1);
    const auto square = as<PDFAnnotationSquare>(page->annotations().first(), Kind::Square);
    // Reading the properties must not count as a change: the interior colour already reads red
    // here, and the file's appearance still has to be the one in use.
    EXPECT_EQ(square->interiorColor(), QColor(Qt::red));
    EXPECT_TRUE(square->keepsOriginalAppearance());

    // On screen and in the written file: the file's green.
    QImage screen = page->imageForBox(PDFDisplayBox::Media, 72);
    EXPECT_TRUE(near(screen.pixelColor(150, 150), Qt::green, 10)) << screen.pixelColor(150, 150).name().toStdString();
    QByteArray bytes = document->dataRepresentation();
    EXPECT_TRUE(near(ExternalPDFTools::colorAt(ExternalPDFTools::render(bytes), 150, 150), Qt::green, 10));
    // The /NM entry stands for what the file says beyond colours and shape; it has to be carried
    // along too.
    EXPECT_TRUE(bytes.contains("kept-name"));

    // Changed: the kit paints it, here and there alike.
    square->setInteriorColor(Qt::blue);
    screen = page->imageForBox(PDFDisplayBox::Media, 72);
    EXPECT_TRUE(near(screen.pixelColor(150, 150), Qt::blue, 10));
    bytes = document->dataRepresentation();
    EXPECT_TRUE(near(ExternalPDFTools::colorAt(ExternalPDFTools::render(bytes), 150, 150), Qt::blue, 10));
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(bytes).exitCode, 0);

    // Without its annotation the page shows none: poppler's rendering hides
    // the file's own.
    page->removeAnnotation(square);
    // The test's own shared pointer keeps the square alive after the removal, so it can be asked
    // for its page, which is now null.
    EXPECT_EQ(square->page(), nullptr);
    screen = page->imageForBox(PDFDisplayBox::Media, 72);
    EXPECT_EQ(screen.pixelColor(150, 150), QColor(Qt::white));
    EXPECT_TRUE(subtypes(document->dataRepresentation()).isEmpty());
}

// The two boxes overlap from 50 to 100. (75, 75) lies in both, and the one added later wins; (25,
// 25) lies in the square alone; (300, 300) lies in neither and gives null. The shared point is
// about 35 from the circle's centre, whose radius is 50, so it is inside the drawn circle as well
// as its box.
TEST(AnnotationTest, AnnotationAtPointIsTheTopmost)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(1));
    const auto page = document->pageAtIndex(0);
    auto lower = make<PDFAnnotationSquare>(QRectF(0, 0, 100, 100));
    auto upper = make<PDFAnnotationCircle>(QRectF(50, 50, 100, 100));
    page->addAnnotation(lower);
    page->addAnnotation(upper);
    EXPECT_EQ(page->annotationAtPoint(QPointF(75, 75)), upper);
    EXPECT_EQ(page->annotationAtPoint(QPointF(25, 25)), lower);
    EXPECT_EQ(page->annotationAtPoint(QPointF(300, 300)), nullptr);
}

// A link keeps one destination: the one its go-to action is written with, or
// its own without an action. Setting it, reading it and writing it meet there.
TEST(AnnotationTest, LinkDestinationIsTheOneItIsWrittenWith)
{
    // Three pages, one for each part: the links sit on the first, point to the second, and are
    // later turned to the third.
    auto source = PDFDocument::makeWithData(PDFFixtures::textPDF(3));
    auto withAction = make<PDFAnnotationLink>(QRectF(100, 100, 50, 20));
    withAction->setMouseUpAction(std::make_shared<PDFActionGoTo>(
        std::make_shared<PDFDestination>(source->pageAtIndex(1), QPointF(0, 800))));
    // This link has a destination and no action. After reading it must still have none, so the two
    // ways of writing a link stay distinct in the file.
    auto own = make<PDFAnnotationLink>(QRectF(100, 300, 50, 20));
    own->setDestination(std::make_shared<PDFDestination>(source->pageAtIndex(1), QPointF(0, 800)));
    source->pageAtIndex(0)->addAnnotation(withAction);
    source->pageAtIndex(0)->addAnnotation(own);
    auto reread = PDFDocument::makeWithData(source->dataRepresentation());
    const auto links = reread->pageAtIndex(0)->annotations();
    ASSERT_EQ(links.size(), 2);

    auto linkWithAction = as<PDFAnnotationLink>(links[0], Kind::Link);
    auto linkOfItsOwn = as<PDFAnnotationLink>(links[1], Kind::Link);
    ASSERT_NE(linkWithAction->mouseUpAction(), nullptr);
    ASSERT_EQ(linkWithAction->mouseUpAction()->kind(), PDFAction::Kind::GoTo);
    EXPECT_EQ(linkOfItsOwn->mouseUpAction(), nullptr);
    // Both links get the new destination through the same setter, whichever way they hold it.
    for (const auto &link : {linkWithAction, linkOfItsOwn}) {
        ASSERT_NE(link->destination(), nullptr);
        link->setDestination(std::make_shared<PDFDestination>(reread->pageAtIndex(2), QPointF(0, 500)));
    }
    // Compares pointers: the action has to hold the very destination the link returns. If the
    // setter kept a separate one beside the action, the link would read as going to page 3 while
    // the action was still written with page 2.
    EXPECT_EQ(std::static_pointer_cast<PDFActionGoTo>(linkWithAction->mouseUpAction())->destination(),
              linkWithAction->destination());
    auto written = PDFDocument::makeWithData(reread->dataRepresentation());
    for (const auto &annotation : written->pageAtIndex(0)->annotations()) {
        auto link = as<PDFAnnotationLink>(annotation, Kind::Link);
        ASSERT_NE(link->destination(), nullptr);
        // Index 2 is the page set after the first reading; index 1 would show that the old target
        // had been written again.
        EXPECT_EQ(written->indexForPage(link->destination()->page().get()), 2);
    }
}

// The link's destination lies in the source document, and a careless copy could drag that page
// into the target. The square has no such tie and has to arrive in both rounds.
TEST(AnnotationTest, CopiesBetweenDocumentsCarryNothingOfTheirSource)
{
    // A document whose page 1 has a link to its page 2 and a note.
    auto source = PDFDocument::makeWithData(PDFFixtures::textPDF(2));
    auto link = make<PDFAnnotationLink>(QRectF(100, 100, 50, 20));
    link->setMouseUpAction(std::make_shared<PDFActionGoTo>(
        std::make_shared<PDFDestination>(source->pageAtIndex(1), QPointF(0, 800))));
    source->pageAtIndex(0)->addAnnotation(link);
    auto square = make<PDFAnnotationSquare>(QRectF(200, 200, 50, 50), Qt::red, 2);
    source->pageAtIndex(0)->addAnnotation(square);
    auto reread = PDFDocument::makeWithData(source->dataRepresentation());
    ASSERT_EQ(reread->pageAtIndex(0)->annotations().size(), 2);

    // Copied, as pasting does, or moved over, as merging another document's
    // annotations does.
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "copied");
        auto target = PDFDocument::makeWithData(PDFFixtures::textPDF(1));
        for (const auto &annotation : reread->pageAtIndex(0)->annotations())
            target->pageAtIndex(0)->addAnnotation(moved ? annotation : annotation->copy());
        const QByteArray bytes = target->dataRepresentation();
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(bytes).exitCode, 0);
        // The link's page is not in this document: the link is left out.
        EXPECT_EQ(subtypes(bytes), QStringList({QStringLiteral("/Square")}));
        QPDF reader;
        reader.processMemoryFile("written", bytes.constData(), size_t(bytes.size()));
        int pageObjects = 0;
        // Goes through all objects of the file and not just the page tree, because a source page
        // pulled in by a reference would not be in the tree. The name must be exactly /Page, so
        // the /Pages node is not counted.
        for (QPDFObjectHandle object : reader.getAllObjects())
            pageObjects += object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page");
        EXPECT_EQ(pageObjects, 1);
        QPDFObjectHandle written = QPDFObjectHandle(reader.getAllPages().front()).getKey("/Annots").getArrayItem(0);
        // /P has to name the page the square is on now, not the one it was read from.
        EXPECT_EQ(written.getKey("/P").getObjGen(), reader.getAllPages().front().getObjGen());
    }
    // An annotation belongs to one page at a time, so adding it to the target took it off the
    // source page. This holds only after the "moved" round.
    EXPECT_TRUE(reread->pageAtIndex(0)->annotations().isEmpty());
}

// A page whose file holds a square is given a circle before anything has
// read the square, as linking an index does to pages full of links: the
// circle goes on top of the square wherever the page's annotations are
// looked at next, and what takes the circle off again leaves the square.
TEST(AnnotationTest, OneAddedBeforeTheFilesAreReadGoesOnTopOfThem)
{
    // The second page is there for the case that moves the circle over to it.
    auto drawn = PDFDocument::makeWithData(PDFFixtures::textPDF(2));
    drawn->pageAtIndex(0)->addAnnotation(make<PDFAnnotationSquare>(QRectF(0, 0, 100, 100), Qt::red, 1));
    const QByteArray bytes = drawn->dataRepresentation();
    using Annotations = QList<std::shared_ptr<PDFAnnotation>>;
    using Look = std::function<Annotations(PDFDocument &, const std::shared_ptr<PDFAnnotation> &circle)>;
    // The reopened document is gone when this returns, but the shared pointers in the list keep
    // the annotations alive, and the test asks them for nothing but their kind.
    const auto written = [](PDFDocument &document) {
        return PDFDocument::makeWithData(document.dataRepresentation())->pageAtIndex(0)->annotations();
    };
    // Each case is one way of looking at the page after the circle was added, with the kinds it
    // should give from bottom to top. Some of them change the document, so the loop below opens a
    // fresh one for each case.
    const struct {
        const char *name;
        Look look;
        QList<Kind> kinds;
    } cases[] = {
        {"asked for", [](PDFDocument &document, auto &) { return document.pageAtIndex(0)->annotations(); },
         {Kind::Square, Kind::Circle}},
        {"written", [&written](PDFDocument &document, auto &) { return written(document); },
         {Kind::Square, Kind::Circle}},
        {"page copied", [](PDFDocument &document, auto &) { return document.pageAtIndex(0)->copy()->annotations(); },
         {Kind::Square, Kind::Circle}},
        {"removed, then written",
         [&written](PDFDocument &document, auto &circle) {
             // Taking the circle off must not leave the page looking as if it had no annotations:
             // the square, which the test itself never asked for, still has to be written.
             document.pageAtIndex(0)->removeAnnotation(circle);
             return written(document);
         },
         {Kind::Square}},
        {"moved to the next page",
         [](PDFDocument &document, auto &circle) {
             // Adding the circle to another page takes it off the first, so only the square is
             // left there.
             document.pageAtIndex(1)->addAnnotation(circle);
             return document.pageAtIndex(0)->annotations();
         },
         {Kind::Square}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        auto document = PDFDocument::makeWithData(bytes);
        const auto page = document->pageAtIndex(0);
        // The precondition of the whole test: opening the document and fetching the page must not
        // have read the annotations. A call to annotations() above this line would make the cases
        // pass without trying anything.
        ASSERT_FALSE(page->hasReadAnnotations());
        const auto circle = make<PDFAnnotationCircle>(QRectF(50, 50, 100, 100));
        page->addAnnotation(circle);
        EXPECT_EQ(circle->page(), page.get());
        EXPECT_TRUE(page->hasReadAnnotations()); // changed: no longer the file's as they are
        QList<Kind> kinds;
        for (const auto &annotation : each.look(*document, circle))
            kinds.append(annotation->kind());
        EXPECT_EQ(kinds, each.kinds);
    }
}

// The note and its popup refer to each other, so a copy has to rebuild that tie between the new
// objects. A popup still pointing to the original would fail the comparison with copied[1], and
// the original note must stay on its own page.
TEST(AnnotationTest, CopiedPageHasItsOwnAnnotations)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(1));
    const auto page = document->pageAtIndex(0);
    auto note = make<PDFAnnotationText>(QRectF(10, 10, 20, 20));
    auto popup = make<PDFAnnotationPopup>(QRectF(40, 10, 100, 50));
    note->setPopup(popup);
    page->addAnnotation(note);
    page->addAnnotation(popup);
    const auto copy = page->copy();
    const auto copied = copy->annotations();
    ASSERT_EQ(copied.size(), 2);
    EXPECT_NE(copied[0], note);
    EXPECT_EQ(copied[0]->page(), copy.get());
    EXPECT_EQ(copied[0]->popup(), copied[1]);
    EXPECT_EQ(note->page(), page.get());
}

namespace {

// A form XObject with its entries (the box, the resources…) and content.
QByteArray form(const QByteArray &entries, const QByteArray &content)
{
    // /Length counts the content alone; the line break before endstream is not part of it. Empty
    // content gives a length of 0, which the free text that draws nothing makes use of.
    return "<< /Type /XObject /Subtype /Form " + entries + " /Length " + QByteArray::number(content.size())
           + " >>\nstream\n" + content + "\nendstream";
}

// A page of 300 × 300 points whose content draws what content says, with
// annotations, each an object of its own after the page's (from object 5).
QByteArray pageWith(const QByteArray &content, const QList<QByteArray> &annotations, const QList<QByteArray> &more = {})
{
    QByteArray annots;
    // Three annotations give "5 0 R 6 0 R 7 0 R ", which matches their places after the four fixed
    // objects. What is passed in more comes next, so in that case it starts at object 8, and the
    // annotations' references to it must be written with that in mind.
    for (int index = 0; index < annotations.size(); ++index)
        annots += QByteArray::number(5 + index) + " 0 R ";
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Annots [" + annots
                                  + "] >>",
                              PDFFixtures::stream(content)};
    return PDFFixtures::rawPDF(objects + annotations + more);
}

// The border width each annotation of the page is written with: PDF's
// default of 1 when it names none.
QList<double> writtenBorderWidths(const QByteArray &pdf)
{
    QPDF reader;
    reader.processMemoryFile("written", pdf.constData(), size_t(pdf.size()));
    QList<double> widths;
    QPDFObjectHandle annots = QPDFObjectHandle(reader.getAllPages().at(0)).getKey("/Annots");
    for (int index = 0; annots.isArray() && index < annots.getArrayNItems(); ++index) {
        QPDFObjectHandle annotation = annots.getArrayItem(index);
        QPDFObjectHandle style = annotation.getKey("/BS");
        QPDFObjectHandle array = annotation.getKey("/Border");
        // The style dictionary goes before the older /Border array, as the PDF format has it. In
        // the array the width is the third number, after the two corner radii, so [0 0 2] gives 2.
        // A /BS without /W counts as 1.
        if (style.isDictionary())
            widths.append(style.getKey("/W").isNumber() ? style.getKey("/W").getNumericValue() : 1);
        else if (array.isArray() && array.getArrayNItems() >= 3)
            widths.append(array.getArrayItem(2).getNumericValue());
        else
            widths.append(1);
    }
    return widths;
}

} // namespace

// These annotations get a colour but no border from make(), and are written with a width of 1. The
// danger is on the second pass: a redraw after reopening could take a missing border to mean no
// frame, and the annotation would lose the one it had shown.
TEST(AnnotationTest, AnnotationsMadeWithoutABorderKeepTheFrameTheyShowAfterReopening)
{
    auto document = PDFDocument::makeWithData(pageWith("", {}));
    ASSERT_TRUE(document);
    const QList<QRectF> places{{20, 200, 80, 60}, {120, 200, 80, 60}, {20, 100, 120, 40}};
    document->pageAtIndex(0)->addAnnotation(make<PDFAnnotationSquare>(places[0], Qt::blue));
    document->pageAtIndex(0)->addAnnotation(make<PDFAnnotationCircle>(places[1], Qt::blue));
    document->pageAtIndex(0)->addAnnotation(make<PDFAnnotationFreeText>(places[2], Qt::blue));
    const QByteArray made = document->dataRepresentation();
    EXPECT_EQ(writtenBorderWidths(made), (QList<double>{1, 1, 1}));

    // Reopened, moved and recoloured: the kit draws them anew with the
    // border they were read with.
    auto reopened = PDFDocument::makeWithData(made);
    ASSERT_TRUE(reopened);
    const auto annotations = reopened->pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), places.size());
    for (const auto &annotation : annotations) {
        // Fatal, because the next line reads the width through this pointer.
        ASSERT_TRUE(annotation->border());
        EXPECT_EQ(annotation->border()->lineWidth(), 1);
        annotation->setBounds(annotation->bounds().translated(30, 0));
        // Recolouring makes a new drawing necessary and also marks it: a red edge cannot come from
        // the appearance in the file, which was blue.
        annotation->setColor(Qt::red);
    }
    const QByteArray moved = reopened->dataRepresentation();
    EXPECT_EQ(writtenBorderWidths(moved), (QList<double>{1, 1, 1}));
    const QImage shown = ExternalPDFTools::render(moved);
    for (const QRectF &place : places) {
        const QRectF now = place.translated(30, 0);
        // Half a point inside the left edge is the middle of a frame 1 wide: for the first place x
        // is 20 + 30 + 0.5 = 50.5 and y is 230. Halfway up is also where the circle touches the
        // left side of its box, so one formula serves all three shapes.
        const QColor edge = ExternalPDFTools::colorAt(shown, now.left() + 0.5, now.center().y());
        EXPECT_TRUE(near(edge, Qt::red, 60)) << edge.name().toStdString() << " at " << now.left();
    }
}

// Setting new bounds is the only change made here, and it must not lead to a redraw. Each of the
// three annotations would give a redraw away: by hiding the stripes, by setting the text
// differently, or by showing a frame where there was none.
TEST(AnnotationTest, MovedAnnotationOfAnotherProgramKeepsItsOwnAppearance)
{
    // Stripes across the page look the same after a move sideways.
    QByteArray stripes = "0 g\n";
    // Thirty bars, 4 points high and 10 apart, cross the full width. Under the multiplying
    // highlight the black bars stay visible, while a plain yellow fill would cover them.
    for (int y = 0; y < 300; y += 10)
        stripes += "0 " + QByteArray::number(y) + " 300 4 re f\n";
    const QByteArray helvetica = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
    // The same areas as the /Rect entries below, written as corner and size: [40 200 140 240] is
    // (40, 200) with 100 by 40. The two lists have to be changed together.
    const QList<QRectF> places{{40, 200, 100, 40}, {40, 120, 120, 40}, {40, 40, 120, 40}};
    // The annotations are objects 5 to 7, so the three forms become 8, 9 and 10, in the order of
    // the /AP references. Another annotation would shift those numbers.
    const QByteArray pdf = pageWith(
        stripes,
        {// An area highlight: a light yellow fill that multiplies what is under it.
         "<< /Type /Annot /Subtype /Square /Rect [40 200 140 240] /C [1 1 0] /IC [1 1 0.6] /AP << /N 8 0 R >> >>",
         // A free text without a default appearance.
         "<< /Type /Annot /Subtype /FreeText /Rect [40 120 160 160] /Contents (Hello there) /AP << /N 9 0 R >> >>",
         // An empty free text whose appearance draws nothing.
         "<< /Type /Annot /Subtype /FreeText /Rect [40 40 160 80] /DA (0 g /Helv 12 Tf) /Contents () "
         "/BS << /W 1 >> /AP << /N 10 0 R >> >>"},
        {form("/BBox [0 0 100 40] /Resources << /ExtGState << /M << /BM /Multiply >> >> >>",
              "/M gs 1 1 0.6 rg 0 0 100 40 re f"),
         form("/BBox [0 0 120 40] /Resources << " + helvetica + " >>",
              "BT /F1 12 Tf 0 0 1 rg 4 14 Td (Hello there) Tj ET"),
         form("/BBox [0 0 120 40]", "")});
    auto document = PDFDocument::makeWithData(pdf);
    ASSERT_TRUE(document);
    for (const auto &annotation : document->pageAtIndex(0)->annotations())
        annotation->setBounds(annotation->bounds().translated(20, 0));
    const QByteArray moved = document->dataRepresentation();

    // The same external renderer draws both files, so a difference comes from what was written and
    // not from two programs smoothing edges differently.
    const QImage before = ExternalPDFTools::render(pdf);
    const QImage after = ExternalPDFTools::render(moved);
    for (const QRectF &place : places) {
        // Turns page points into image rows, which count from the top. QRectF's bottom() is the
        // larger y, here the upper edge on the page: for the first place 300 - 240 = 60, which
        // gives 100 by 40 pixels at (40, 60), and at (60, 60) after the move.
        const QRect pixels(int(place.left()), 300 - int(place.bottom()), int(place.width()), int(place.height()));
        // An exact comparison without a tolerance. It is possible because the move is a whole
        // number of pixels and the stripes behind are unchanged by it.
        EXPECT_EQ(after.copy(pixels.translated(20, 0)), before.copy(pixels)) << "at " << place.top();
    }

    QPDF reader;
    reader.processMemoryFile("moved", moved.constData(), size_t(moved.size()));
    QPDFObjectHandle highlight = QPDFObjectHandle(reader.getAllPages().at(0)).getKey("/Annots").getArrayItem(0);
    std::vector<double> rect;
    // The numbers are compared as values, so it does not matter whether the writer puts 60 or
    // 60.0.
    for (QPDFObjectHandle number : highlight.getKey("/Rect").getArrayAsVector())
        rect.push_back(number.getNumericValue());
    EXPECT_EQ(rect, (std::vector<double>{60, 200, 160, 240}));
    // The blend mode is named in the form's resources and not in its content. An appearance copied
    // without its resources would keep the fill but lose the multiplying.
    QPDFObjectHandle states = highlight.getKey("/AP").getKey("/N").getDict().getKey("/Resources").getKey("/ExtGState");
    EXPECT_TRUE(states.isDictionary() && states.getKey("/M").getKey("/BM").isNameAndEquals("/Multiply"));
}
