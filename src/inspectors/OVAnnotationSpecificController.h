#pragma once

#include <QFont>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class OVAnnotationInspectorController;
class OVPDFView;
class PDFAnnotation;
class PDFPage;
class QLineEdit;

// The base of the annotation pane's sub-panes, one per kind of annotation:
// each fills itself from the annotation pane's inspected object.
class OVAnnotationSpecificController : public QWidget
{
    Q_OBJECT
public:
    explicit OVAnnotationSpecificController(OVAnnotationInspectorController &mainAnnotationController,
                                            QWidget *parent = nullptr);

    virtual void updateAttributes() {}
    virtual void resetMetricsFormatters() {}
    // The user clicked point (page space) of page while this sub-pane picked
    // a link destination in the editing view.
    virtual void endGettingLinkDestination(const QPointF &, const std::shared_ptr<PDFPage> &) {}

    OVAnnotationInspectorController &mainAnnotationController() const { return m_main; }

    // One of the editing view's font commands for an inspected annotation.
    using ViewFontChanger = void (OVPDFView::*)(const std::shared_ptr<PDFAnnotation> &,
                                                const std::function<std::optional<QFont>(const QFont &)> &);
    // Lets the user pick the inspected annotation's font in the font
    // dialog; the editing view of its document makes the change.
    void showFontsPanel(ViewFontChanger changer);

protected:
    // Names the next undo step of the inspected object's document.
    void nameStep(const char *englishName) const;

private:
    OVAnnotationInspectorController &m_main;
};
