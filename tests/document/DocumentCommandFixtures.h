#pragma once

// A document of three letter-sized pages, as scripts and tests have it
// without a window, and a way to run a command as one undo step; the same
// document shown in an editing view that records what the commands ask of
// it.

#include "DocumentTestFixtures.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVEditingView.h"
#include "foundation/OVMetricsFormatter.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"

#include <QAction>

#include <gtest/gtest.h>

#include <functional>

namespace {

class RecordingEditingView : public OVEditingView
{
public:
    int viewMode() const override { return mode; }
    void setViewMode(int newMode) override { mode = newMode; }
    void selectObject(const OVSelectableObject &object, bool shiftKeyDown, bool canRemoveAll) override
    {
        if (!object.isNull() && !shiftKeyDown) {
            selection = {object};
            active = object;
        } else if (object.isNull() && canRemoveAll) {
            selection.clear();
        }
    }
    QList<OVSelectableObject> selectedObjects() const override { return selection; }
    void setSelectedObjects(const QList<OVSelectableObject> &objects) override { selection = objects; }
    OVSelectableObject activePageObject() const override { return active; }
    void setActivePageObject(const OVSelectableObject &object) override { active = object; }
    void annotationsChangedOnPage(OVPDFPage &page) override { changedAnnotationPages.append(&page); }
    void goToPage(const std::shared_ptr<OVPDFPage> &page) override { shownPage = page; }
    void armTool(int, QAction *) override {}

    int mode = Browse;
    QList<OVSelectableObject> selection;
    OVSelectableObject active;
    QList<OVPDFPage *> changedAnnotationPages;
    std::shared_ptr<OVPDFPage> shownPage;
};

class DocumentCommandTest : public ::testing::Test
{
protected:
    DocumentCommandTest()
    {
        EXPECT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(3, QSizeF(612, 792))));
        held.setPrompt(&prompt);
        undo().setGroupsByEvent(false);
        OVMetricsFormatter::setSharedFormatter(&points);
    }
    ~DocumentCommandTest() override { OVMetricsFormatter::setSharedFormatter(nullptr); }

    UndoManager &undo() { return held.undo().undoManager(); }
    std::shared_ptr<OVPDFPage> page(int index) { return held.pages().masterPDFDocument().orvelPageAtIndex(index); }

    // Runs command as one step, as one event of the application would.
    void step(const std::function<void()> &command)
    {
        undo().beginUndoGrouping();
        command();
        undo().endUndoGrouping();
    }

    OVMetricsFormatter points{OVPointsUnit, 3, QString()};
    TestDefaults test;
    AnsweringPrompt prompt;
    HeldOrvelDocument held{test.defaults};
};

// The view's mode, its selection, the object its inspector shows and the page
// in view are the view's own state, which the document keeps in step only
// by asking the view: a test of that keeping in step checks what was asked.
class DocumentInEditingViewTest : public DocumentCommandTest
{
protected:
    DocumentInEditingViewTest() { held.setEditingView(&view); }
    ~DocumentInEditingViewTest() override { held.setEditingView(nullptr); }

    RecordingEditingView view;
};

} // namespace
