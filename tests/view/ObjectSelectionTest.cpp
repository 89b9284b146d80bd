/*
 * Pins down the rules of the selection that shapes and annotations share: an ordered list of
 * objects plus one active object, which is kept apart from the list. A table drives clicks through
 * select, and the later tests cover the answers that tell a view what to redraw. Membership
 * queries are compared with the list after each change, so that the two cannot drift apart.
 */
#include "EditingViewFixtures.h"

#include "view/OVObjectSelection.h"

TEST(ObjectSelection, ClickRuleByShiftAndSelectionState)
{
    EditingDocument doc;
    const OVSelectableObject a = of(doc.addShape(QRectF(0, 0, 10, 10)));
    const OVSelectableObject b = of(doc.addShape(QRectF(20, 0, 10, 10)));
    const OVSelectableObject c = of(doc.addShape(QRectF(40, 0, 10, 10)));
    // A default object stands for nothing: as the clicked object it means a click on empty space,
    // as the active one that none is active.
    const OVSelectableObject none;
    struct Case {
        const char *what;
        QList<OVSelectableObject> before;
        OVSelectableObject activeBefore;
        OVSelectableObject clicked;
        bool shift;
        bool keepsSelection; // editing shapes and annotations together
        QList<OVSelectableObject> after;
        OVSelectableObject activeAfter;
    };
    // Order matters in the expected lists. Removing the active b from {a, b, c} makes c active,
    // since it moves into b's place; removing c, the last, falls back to b. A shift click on
    // nothing keeps the list but still leaves no active object.
    const Case cases[] = {
        {"plain click on unselected replaces", {a, b}, b, c, false, false, {c}, c},
        {"plain click on selected keeps all", {a, b, c}, c, a, false, false, {a, b, c}, a},
        {"shift click on unselected joins", {a}, a, b, true, false, {a, b}, b},
        {"shift removing active: next moves in", {a, b, c}, b, b, true, false, {a, c}, c},
        {"shift removing active last: the one before", {a, b, c}, c, c, true, false, {a, b}, b},
        {"shift removing the only one", {a}, a, a, true, false, {}, none},
        {"shift removing another keeps active", {a, b, c}, c, a, true, false, {b, c}, c},
        {"click on nothing empties", {a, b}, b, none, false, false, {}, none},
        {"shift click on nothing keeps", {a, b}, b, none, true, false, {a, b}, none},
        {"both kinds: plain click on unselected joins", {a, b}, b, c, false, true, {a, b, c}, c},
    };
    // Built before the loop because the loop variable c hides the third shape of the same name.
    const QList<OVSelectableObject> everyObject{a, b, c};
    for (const Case &c : cases) {
        OVObjectSelection selection;
        selection.setObjects(c.before);
        selection.setActive(c.activeBefore);
        selection.select(c.clicked, c.shift, !c.shift, c.keepsSelection);
        EXPECT_EQ(selection.objects(), c.after) << c.what;
        EXPECT_EQ(selection.active(), c.activeAfter) << c.what;
        for (const OVSelectableObject &object : everyObject)
            EXPECT_EQ(selection.contains(object), c.after.contains(object)) << c.what;
    }
}

TEST(ObjectSelection, ChangedObjectsAreTheOnesWhoseMarqueeChanges)
{
    EditingDocument doc;
    const OVSelectableObject a = of(doc.addShape(QRectF(0, 0, 10, 10)));
    const OVSelectableObject b = of(doc.addShape(QRectF(20, 0, 10, 10)));
    OVObjectSelection selection;
    selection.setObjects({a});
    selection.setActive(a);
    // Both objects are reported: a loses its marquee and b gains one. Reporting just the new
    // selection would leave a's old marquee on screen.
    const QList<OVSelectableObject> changed = selection.select(b, false, true, false);
    EXPECT_TRUE(changed.contains(a));
    EXPECT_TRUE(changed.contains(b));
    // Draining answers the objects it takes out, which at this point is b alone.
    EXPECT_EQ(selection.drain(), QList<OVSelectableObject>{b});
    EXPECT_EQ(selection.active(), b); // emptying leaves the active object
}

TEST(ObjectSelection, MembershipFollowsEveryChangeAndReplacingAnswersWhoJoinedOrLeft)
{
    EditingDocument doc;
    const OVSelectableObject a = of(doc.addShape(QRectF(0, 0, 10, 10)));
    const OVSelectableObject b = of(doc.addShape(QRectF(20, 0, 10, 10)));
    const OVSelectableObject c = of(doc.addShape(QRectF(40, 0, 10, 10)));
    const OVSelectableObject note = of(doc.addSquare(QRectF(60, 0, 10, 10)));
    OVObjectSelection selection;
    const auto expectMembers = [&](const QList<OVSelectableObject> &members, const char *after) {
        EXPECT_EQ(selection.objects(), members) << after;
        for (const OVSelectableObject &object : {a, b, c, note}) {
            EXPECT_EQ(selection.contains(object), members.contains(object)) << after;
            // The annotation has no shape, so for it the query is made with a null pointer and has
            // to answer false, even while the annotation is selected.
            EXPECT_EQ(selection.containsShape(object.shape.get()), object.shape && members.contains(object)) << after;
        }
    };
    selection.setObjects({a, note});
    expectMembers({a, note}, "set");
    selection.append(b);
    // Appending an object already selected neither doubles it nor moves it: the list stays a,
    // note, b.
    selection.append(a);
    expectMembers({a, note, b}, "append");
    selection.remove(note);
    expectMembers({a, b}, "remove");

    struct Case {
        QList<OVSelectableObject> replacement;
        QList<OVSelectableObject> changed; // joined in their order, then those that left
    } cases[] = {
        {{a, b, c}, {c}},
        {{a, c}, {b}},
        {{note, a}, {note, c}},
        {{note, a}, {}},
        {{}, {note, a}},
    };
    // Each step starts from the list the step before left, beginning with {a, b}. Going from {a,
    // c} to {note, a}, note joins and c leaves, which gives {note, c}; a stays and is not
    // reported, though its position changes. Replacing a list by itself reports nothing.
    for (const Case &step : cases) {
        EXPECT_EQ(selection.replaceObjects(step.replacement), step.changed);
        expectMembers(step.replacement, "replace");
    }
    selection.setObjects({a, b});
    selection.drain();
    expectMembers({}, "drain");
}
