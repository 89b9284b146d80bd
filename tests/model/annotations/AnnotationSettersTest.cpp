/*
 * Runs the undoable setters of many annotation kinds through one shared check, then tests the
 * rules for stamping the user name and modification date. setterCases() describes a setter as a
 * row of closures that make an annotation, change it and read the property back; the main test
 * takes each row through change, undo and redo on a document of its own. The later tests cover
 * repeated values, the stamp setters themselves, the choice of undo history and annotations
 * without a page. A missing stamp is recognised by the starting values "Before" and longAgo() that
 * an added annotation carries.
 */
#include "AnnotatedDocument.h"

#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/core/SystemInformation.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/pdf/PDFDestination.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One undoable setter: makes its kind of annotation on a document, changes
// it, and reads the property it sets.
struct SetterCase {
    const char *name;
    std::function<std::shared_ptr<PDFAnnotation>(AnnotatedDocument &)> make;
    // Takes the base pointer so that rows for different kinds fit one vector. The pointer must
    // come from the same row's make, because the closure casts it down without a check.
    std::function<void(const std::shared_ptr<PDFAnnotation> &)> change;
    // Wrapped in a QVariant, whose comparison lets one loop test colours, fonts, pointers and
    // enums for change.
    std::function<QVariant(const PDFAnnotation &)> read;
};

// Callers spell out Kind and Arg, which selects the right overload of names such as
// undoableSetInteriorColor or undoableSetFontColor; Getter is deduced. Arg is often a const
// reference, so value takes the decayed type and the closures hold a copy that outlives this call.
// For the line's interior colour Arg is const QColor &, so Qt::green is converted to a QColor and
// stored by value.
template <class Kind, class Arg, class Getter>
SetterCase setter(const char *name, void (*set)(const std::shared_ptr<Kind> &, Arg), Getter get,
                  std::decay_t<Arg> value)
{
    // The static casts hold because the first closure adds exactly a Kind. std::invoke lets the
    // getter be a pointer to a member function, called on the annotation passed in.
    return {name, [](AnnotatedDocument &document) -> std::shared_ptr<PDFAnnotation> { return document.add<Kind>(); },
            [set, value](const std::shared_ptr<PDFAnnotation> &a) { set(std::static_pointer_cast<Kind>(a), value); },
            [get](const PDFAnnotation &a) { return QVariant::fromValue(std::invoke(get, static_cast<const Kind &>(a))); }};
}

// A new row needs a value that differs from what a freshly added annotation holds, because the
// test expects the property to change; shouldDisplay and shouldPrint are therefore set to false,
// and isOpen to true.
std::vector<SetterCase> setterCases()
{
    using Line = PDFAnnotationLine;
    using FreeText = PDFAnnotationFreeText;
    using TextWidget = PDFAnnotationTextWidget;
    using Button = PDFAnnotationButtonWidget;
    using Choice = PDFAnnotationChoiceWidget;
    using Markup = PDFAnnotationMarkup;
    const QFont font(QStringLiteral("Courier"), 17);
    // Shared pointers compare by address, so this border counts as a change even if its style and
    // width equal those of the border it replaces.
    const auto border = std::make_shared<PDFBorder>();
    // The getter in a row decides what is checked: the choice widget's background colour, for
    // example, is read back through color. Rows for interior and font colours use one function
    // name for several kinds, so their trace names say which kind is meant.
    return {
        setter<PDFAnnotation, const std::shared_ptr<PDFBorder> &>("border", undoableSetBorder, &PDFAnnotation::border,
                                                                  border),
        setter<PDFAnnotation, const QColor &>("color", undoableSetColor, &PDFAnnotation::color, Qt::red),
        setter<PDFAnnotation, bool>("shouldDisplay", undoableSetShouldDisplay, &PDFAnnotation::shouldDisplay, false),
        setter<PDFAnnotation, bool>("shouldPrint", undoableSetShouldPrint, &PDFAnnotation::shouldPrint, false),
        setter<PDFAnnotation, const QString &>("contents", undoableSetContents, &PDFAnnotation::contents, "Text"),
        setter<PDFAnnotation, const std::shared_ptr<PDFAction> &>(
            "mouseUpAction", undoableSetMouseUpAction, &PDFAnnotation::mouseUpAction,
            std::make_shared<PDFActionNamed>(kPDFActionNamedPrint)),
        setter<PDFAnnotation, const std::shared_ptr<PDFAnnotationPopup> &>(
            "popup", undoableSetPopup, &PDFAnnotation::popup, std::make_shared<PDFAnnotationPopup>()),
        setter<Line, const QPointF &>("startPoint", undoableSetStartPoint, &Line::startPoint, QPointF(3, 4)),
        setter<Line, const QPointF &>("endPoint", undoableSetEndPoint, &Line::endPoint, QPointF(30, 14)),
        setter<Line, Line::LineStyle>("startLineStyle", undoableSetStartLineStyle, &Line::startLineStyle, Line::Diamond),
        setter<Line, Line::LineStyle>("endLineStyle", undoableSetEndLineStyle, &Line::endLineStyle, Line::ClosedArrow),
        setter<Line, const QColor &>("line interiorColor", undoableSetInteriorColor, &Line::interiorColor, Qt::green),
        setter<FreeText, const QFont &>("free text font", undoableSetFont, &FreeText::font, font),
        setter<FreeText, const QColor &>("free text fontColor", undoableSetFontColor, &FreeText::fontColor, Qt::blue),
        setter<FreeText, PDFTextAlignment>("free text alignment", undoableSetAlignment, &FreeText::alignment,
                                           PDFTextAlignment::Center),
        setter<TextWidget, const QString &>("stringValue", undoableSetStringValue, &TextWidget::stringValue, "Value"),
        setter<TextWidget, const QColor &>("backgroundColor", undoableSetBackgroundColor, &TextWidget::backgroundColor,
                                           Qt::yellow),
        setter<TextWidget, float>("rotation", undoableSetRotation, &TextWidget::rotation, 90.7f),
        setter<TextWidget, const QFont &>("textWidgetFont", undoableSetTextWidgetFont, &TextWidget::font, font),
        setter<TextWidget, const QColor &>("text widget fontColor", undoableSetFontColor, &TextWidget::fontColor,
                                           Qt::cyan),
        setter<TextWidget, PDFTextAlignment>("text widget alignment", undoableSetAlignment, &TextWidget::alignment,
                                             PDFTextAlignment::Right),
        setter<TextWidget, unsigned>("maximumLength", undoableSetMaximumLength, &TextWidget::maximumLength, 12u),
        setter<TextWidget, const QString &>("fieldName", undoableSetFieldName, &TextWidget::fieldName, "street"),
        setter<PDFAnnotationText, PDFAnnotationText::IconType>("iconType", undoableSetIconType,
                                                               &PDFAnnotationText::iconType, PDFAnnotationText::Help),
        setter<PDFAnnotationPopup, bool>("isOpen", undoableSetIsOpen, &PDFAnnotationPopup::isOpen, true),
        setter<Markup, Markup::MarkupType>("markupType", undoableSetMarkupType, &Markup::markupType, Markup::StrikeOut),
        setter<Markup, const QList<QPointF> &>("quadrilateralPoints", undoableSetQuadrilateralPoints,
                                               &Markup::quadrilateralPoints, {{0, 9}, {9, 9}, {0, 0}, {9, 0}}),
        setter<PDFAnnotationLink, const std::shared_ptr<PDFDestination> &>(
            "destination", undoableSetDestination, &PDFAnnotationLink::destination,
            std::make_shared<PDFDestination>(nullptr, QPointF(1, 2))),
        setter<PDFAnnotationLink, const QUrl &>("URL", undoableSetURL, &PDFAnnotationLink::URL,
                                                QUrl(QStringLiteral("https://example.org/"))),
        setter<PDFAnnotationCircle, const QColor &>("circle interiorColor", undoableSetInteriorColor,
                                                    &PDFAnnotationCircle::interiorColor, Qt::magenta),
        setter<PDFAnnotationSquare, const QColor &>("square interiorColor", undoableSetInteriorColor,
                                                    &PDFAnnotationSquare::interiorColor, Qt::darkRed),
        setter<Button, Button::ControlType>("buttonWidgetType", undoableSetButtonWidgetType, &Button::controlType,
                                            Button::RadioButton),
        setter<Button, int>("buttonWidgetState", undoableSetButtonWidgetState, &Button::state, 1),
        setter<Button, const QColor &>("buttonWidgetBackgroundColor", undoableSetButtonWidgetBackgroundColor,
                                       &Button::backgroundColor, Qt::gray),
        setter<Button, const QFont &>("buttonWidgetFont", undoableSetButtonWidgetFont, &Button::font, font),
        setter<Button, const QColor &>("buttonWidgetFontColor", undoableSetButtonWidgetFontColor, &Button::fontColor,
                                       Qt::darkBlue),
        setter<Button, const QString &>("buttonWidgetCaption", undoableSetButtonWidgetCaption, &Button::caption, "OK"),
        setter<Button, const QString &>("buttonWidgetFieldName", undoableSetButtonWidgetFieldName, &Button::fieldName,
                                        "agree"),
        setter<Button, const QString &>("buttonWidgetOnStateValue", undoableSetButtonWidgetOnStateValue,
                                        &Button::onStateValue, "On"),
        setter<Choice, const QString &>("choiceWidgetStringValue", undoableSetChoiceWidgetStringValue,
                                        &Choice::stringValue, "b"),
        setter<Choice, const QColor &>("choiceWidgetBackgroundColor", undoableSetChoiceWidgetBackgroundColor,
                                       &Choice::color, Qt::darkGreen),
        setter<Choice, const QFont &>("choiceWidgetFont", undoableSetChoiceWidgetFont, &Choice::font, font),
        setter<Choice, const QColor &>("choiceWidgetFontColor", undoableSetChoiceWidgetFontColor, &Choice::fontColor,
                                       Qt::darkCyan),
        setter<Choice, const QString &>("choiceWidgetFieldName", undoableSetChoiceWidgetFieldName, &Choice::fieldName,
                                        "pick"),
        setter<Choice, bool>("choiceWidgetIsListChoice", undoableSetChoiceWidgetIsListChoice, &Choice::isListChoice,
                             true),
        setter<Choice, const QStringList &>("choiceWidgetChoices", undoableSetChoiceWidgetChoices, &Choice::choices,
                                            {"a", "b"}),
    };
}

} // namespace

TEST(AnnotationSetters, EachChangesUndoesAndRedoesItsPropertyWithTheStamps)
{
    const StampingSettings stamping(true, true);
    for (const SetterCase &setterCase : setterCases()) {
        SCOPED_TRACE(setterCase.name);
        // A new document for each row leaves a single step in the history, so one undo returns to
        // the start and one redo reaches the end.
        AnnotatedDocument document;
        const auto annotation = setterCase.make(document);
        const QVariant before = setterCase.read(*annotation);
        // Created after the annotation was added, so that the kinds compared below come from the
        // setter and not from the setup.
        PostedNotifications posted(document.services);

        // The step groups the property change and both stamps under a name chosen by the caller,
        // and a setter must not put an action name of its own over it.
        document.step(QStringLiteral("Change It"), [&] { setterCase.change(annotation); });
        const QVariant after = setterCase.read(*annotation);
        EXPECT_NE(after, before);
        EXPECT_TRUE(document.document->isDirty());
        EXPECT_EQ(annotation->userName(), SystemInformation::fullUserName());
        EXPECT_GT(annotation->modificationDate(), AnnotatedDocument::longAgo());
        EXPECT_EQ(posted.kinds(), redisplayThenChange);
        EXPECT_EQ(document.services.undo.undoActionName(), QStringLiteral("Change It")) << "the caller's name stays";

        document.services.undo.undo();
        EXPECT_EQ(setterCase.read(*annotation), before);
        EXPECT_EQ(annotation->userName(), QStringLiteral("Before")) << "one undo takes the stamps back too";
        EXPECT_EQ(annotation->modificationDate(), AnnotatedDocument::longAgo());
        EXPECT_EQ(document.services.undo.redoActionName(), QStringLiteral("Change It"));

        // The redo has to bring back the user name together with the property. It uses up the only
        // step, so nothing may be left to redo.
        document.services.undo.redo();
        EXPECT_EQ(setterCase.read(*annotation), after);
        EXPECT_EQ(annotation->userName(), SystemInformation::fullUserName());
        EXPECT_FALSE(document.services.undo.canRedo());
    }
}

TEST(AnnotationSetters, StampOnlyWhatTheSettingsAsk)
{
    const struct {
        bool userName, time;
    } settings[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto &setting : settings) {
        SCOPED_TRACE(testing::Message() << "name " << setting.userName << " time " << setting.time);
        const StampingSettings stamping(setting.userName, setting.time);
        AnnotatedDocument document;
        const auto annotation = document.add<PDFAnnotationSquare>();
        undoableSetColor(annotation, Qt::red);
        // Comparing the inequality with the flag checks both directions: with the flag off the
        // name must still be "Before", with it on it must be something else.
        EXPECT_EQ(annotation->userName() != QStringLiteral("Before"), setting.userName);
        EXPECT_EQ(annotation->modificationDate() != AnnotatedDocument::longAgo(), setting.time);
    }
}

TEST(AnnotationSetters, SettingTheSameValueIsStillAStep)
{
    AnnotatedDocument document;
    const auto annotation = document.add<PDFAnnotationSquare>();
    // Set directly, outside the undo history, so that the next undoable call asks for a colour the
    // annotation already has.
    annotation->setColor(Qt::red);
    PostedNotifications posted(document.services);
    undoableSetColor(annotation, Qt::red);
    // Unlike undoableSetBounds, which makes no step for equal bounds, the colour setter records
    // one and posts its two notifications regardless.
    EXPECT_TRUE(document.services.undo.canUndo());
    EXPECT_EQ(posted.posted.size(), 2u);
}

TEST(AnnotationSetters, UserNameAndDateStampEachOtherWithoutNotifications)
{
    const StampingSettings stamping(true, true);
    AnnotatedDocument document;
    const auto annotation = document.add<PDFAnnotationSquare>();
    PostedNotifications posted(document.services);

    // Setting the name stamps the time, and setting the date further down stamps the name, so
    // either step changes both properties.
    document.step(QStringLiteral("Name"), [&] { undoableSetUserName(annotation, QStringLiteral("Ann")); });
    EXPECT_EQ(annotation->userName(), QStringLiteral("Ann"));
    EXPECT_GT(annotation->modificationDate(), AnnotatedDocument::longAgo());
    EXPECT_TRUE(document.document->isDirty());
    // Setting the old name back stamps the time again, undo or not.
    document.services.undo.undo();
    EXPECT_EQ(annotation->userName(), QStringLiteral("Before"));
    EXPECT_GT(annotation->modificationDate(), AnnotatedDocument::longAgo());

    const QDateTime date(QDate(2020, 1, 1), QTime(12, 0));
    document.step(QStringLiteral("Date"), [&] { undoableSetModificationDate(annotation, date); });
    EXPECT_EQ(annotation->modificationDate(), date);
    EXPECT_EQ(annotation->userName(), SystemInformation::fullUserName());
    document.services.undo.undo();
    // The date put back here is the one stamped while the name was being undone above, not
    // longAgo(), so the test can only ask that the given date has gone.
    EXPECT_NE(annotation->modificationDate(), date);
    EXPECT_EQ(annotation->userName(), SystemInformation::fullUserName()) << "the old date stamps the name";
    EXPECT_TRUE(posted.posted.empty());

    // The steps above marked the document as changed. The flag is reset to show that the next two
    // calls do not set it again.
    document.document->setDirty(false);
    // These variants change one property and leave the other alone. "Bob" has to survive the date
    // change that follows, where the stamping setter would have written the full user name over
    // it.
    undoableSetUserNameWithoutModificationDateUpdate(annotation, QStringLiteral("Bob"));
    undoableSetModificationDateWithoutUserNameUpdate(annotation, date);
    EXPECT_EQ(annotation->userName(), QStringLiteral("Bob"));
    EXPECT_EQ(annotation->modificationDate(), date);
    EXPECT_FALSE(document.document->isDirty());
}

// Undoing a colour differs from undoing a user name or date that was set as the step's own
// subject, where the inverse stamps the other property again.
TEST(AnnotationSetters, UndoDoesNotStampAgain)
{
    const StampingSettings stamping(true, true);
    AnnotatedDocument document;
    const auto annotation = document.add<PDFAnnotationSquare>();
    document.step(QStringLiteral("Colour"), [&] { undoableSetColor(annotation, Qt::red); });
    // A plain setter call that the undo history knows nothing of. The undo writes the recorded old
    // name over it, so the value in force just before the undo is lost.
    annotation->setUserName(QStringLiteral("Meanwhile"));
    document.services.undo.undo();
    // The step's own stamp inverses put the old name back; nothing stamps
    // the undo itself.
    EXPECT_EQ(annotation->userName(), QStringLiteral("Before"));
    EXPECT_EQ(annotation->modificationDate(), AnnotatedDocument::longAgo());
}

TEST(AnnotationSetters, AChangeGoesToTheUndoHistoryOfItsOwnDocument)
{
    // Two documents with separate services, so a setter that used some current document instead of
    // the annotation's own could not pass.
    AnnotatedDocument front, background;
    const auto annotation = background.add<PDFAnnotationSquare>();
    // The setter is given nothing but the annotation and the colour, so it has to find the undo
    // history through the document the annotation belongs to.
    undoableSetColor(annotation, Qt::red);
    EXPECT_TRUE(background.services.undo.canUndo());
    EXPECT_FALSE(front.services.undo.canUndo());
    EXPECT_TRUE(background.document->isDirty());
    EXPECT_FALSE(front.document->isDirty());
    background.services.undo.undo();
    EXPECT_NE(annotation->color(), QColor(Qt::red));
}

TEST(AnnotationSetters, AnAnnotationOnNoPageChangesWithoutUndo)
{
    // Not added to a page, so there is no document and no undo history to reach; the changes must
    // still be applied.
    const auto annotation = std::make_shared<PDFAnnotationSquare>(QRectF(0, 0, 10, 10));
    undoableSetColor(annotation, Qt::red);
    undoableCenterOnPage(annotation);
    EXPECT_EQ(annotation->color(), QColor(Qt::red));
    // A missing page counts as an empty rectangle at the origin: its centre is (0, 0), and taking
    // off half of 10 each way gives (-5, -5).
    EXPECT_EQ(annotation->bounds(), QRectF(-5, -5, 10, 10)) << "centred on a page of no size";
    EXPECT_EQ(pageIndex(*annotation), OVNotFound);
}
