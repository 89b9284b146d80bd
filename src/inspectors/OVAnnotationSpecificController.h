#pragma once

#include <QPointF>
#include <QWidget>

#include <memory>

class OVAnnotationInspectorController;
class PDFPage;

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

private:
    OVAnnotationInspectorController &m_main;
};
