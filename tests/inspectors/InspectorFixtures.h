#pragma once

// A document of three pages whose editing view the test selects in, and an
// inspector panel that takes that document as the one in front.
#include "document/DocumentCommandFixtures.h"
#include "inspectors/OVInspectorHost.h"
#include "inspectors/OVInspectorPanelController.h"
#include "model/shapes/OVShape.h"
#include "platform/pdf/PDFAnnotation.h"

#include <QLineEdit>
#include <QTest>

namespace {

class TestInspectorHost : public OVInspectorHost
{
public:
    DocumentParts *frontDocument() const override { return front; }
    std::shared_ptr<PDFPage> currentPage(DocumentParts &) const override { return page; }

    DocumentParts *front = nullptr;
    std::shared_ptr<PDFPage> page;
};

// What a button or menu item shows for text: "&&" shows as "&", and a lone
// "&" marks the next character as the mnemonic and is not shown.
[[maybe_unused]] QString shownTitle(const QString &text)
{
    QString shown;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == QLatin1Char('&') && at + 1 < text.size())
            ++at;
        shown += text.at(at);
    }
    return shown;
}

class InspectorTest : public DocumentInEditingViewTest
{
protected:
    InspectorTest()
    {
        host.front = &held.parts();
        panel.setHost(&host);
    }

    // Adds shape to the first page.
    template<class Shape>
    std::shared_ptr<Shape> add(std::shared_ptr<Shape> shape)
    {
        page(0)->addShape(shape);
        return shape;
    }

    // Selects objects in the view, the first one active, and shows it.
    void select(const QList<OVSelectableObject> &objects)
    {
        view.selection = objects;
        view.active = objects.isEmpty() ? OVSelectableObject() : objects.first();
        panel.setInspectedObject(view.active);
    }

    // Types text into field and presses Return, as one undo step.
    void type(QLineEdit *field, const QString &text)
    {
        step([&] {
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    // Types text into field and leaves it, as a field of a sheet is left
    // for the next without closing the sheet.
    void typeAndLeave(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
        emit field->editingFinished();
    }

    TestInspectorHost host;
    OVInspectorPanelController panel;
};

} // namespace
