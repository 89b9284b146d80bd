#pragma once

#include "platform/pdf/PDFTextAlignment.h"

#include <QWidget>

#include <memory>

class OVAlignmentSegments;
class PDFAnnotation;
class QButtonGroup;

// The inspector's pane for a free-text annotation: three segments, left,
// centre and right, set its text alignment.
class OVFreeTextAnnotationInspectorController : public QWidget
{
    Q_OBJECT
public:
    explicit OVFreeTextAnnotationInspectorController(QWidget *parent = nullptr);

    // The annotation the inspector shows; the pane acts on free text only.
    void setInspectedObject(std::shared_ptr<PDFAnnotation> annotation);
    // Selects the segment of the inspected annotation's alignment.
    void updateAttributes();

    // The segments, whose ids are their positions from the left.
    QButtonGroup *alignmentControl() const;

private:
    void setAlignment(PDFTextAlignment alignment);

    OVAlignmentSegments *m_alignmentControl;
    std::shared_ptr<PDFAnnotation> m_inspected;
};
