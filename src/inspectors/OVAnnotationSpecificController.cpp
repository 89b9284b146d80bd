/*
 * Gives the sub-panes their common services: the font dialog and the naming of undo steps, both
 * reached through the annotation pane.
 */
#include "inspectors/OVAnnotationSpecificController.h"

#include "inspectors/OVAnnotationInspectorController.h"
#include "inspectors/OVInspectedObject.h"
#include "view/OVPDFView.h"

#include <QFontDialog>
#include <QLineEdit>

OVAnnotationSpecificController::OVAnnotationSpecificController(
    OVAnnotationInspectorController &mainAnnotationController, QWidget *parent)
    : QWidget(parent), m_main(mainAnnotationController)
{
}

void OVAnnotationSpecificController::showFontsPanel(ViewFontChanger changer)
{
    // Only an OVPDFView has the font commands, so with another view, or none, no dialog opens.
    auto *view = dynamic_cast<OVPDFView *>(m_main.inspectedEditingView());
    const std::shared_ptr<PDFAnnotation> &annotation = m_main.inspectedObject().annotation();
    if (!view || !annotation)
        return;
    (view->*changer)(annotation, [this](const QFont &reference) -> std::optional<QFont> {
        // On cancel QFontDialog returns the reference font, so only this flag tells a cancelled
        // dialog from a choice of the same font.
        bool chosen = false;
        const QFont font = QFontDialog::getFont(&chosen, reference, this);
        return chosen ? std::optional<QFont>(font) : std::nullopt;
    });
}

void OVAnnotationSpecificController::nameStep(const char *englishName) const
{
    m_main.nameInspectedStep(englishName);
}

#include "moc_OVAnnotationSpecificController.cpp"
