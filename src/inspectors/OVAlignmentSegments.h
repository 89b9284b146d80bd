#pragma once

#include "platform/pdf/PDFTextAlignment.h"

#include <QWidget>

class QButtonGroup;

// Three segments, left, centre and right, that show and choose the text
// alignment of a free-text annotation or a text field.
class OVAlignmentSegments : public QWidget
{
    Q_OBJECT
public:
    explicit OVAlignmentSegments(QWidget *parent = nullptr);

    // Checks the segment of alignment; any other value leaves them as they are.
    void showAlignment(PDFTextAlignment alignment);
    // The segments, whose ids are their positions from the left.
    QButtonGroup *buttons() const { return m_buttons; }

signals:
    void alignmentChosen(PDFTextAlignment alignment);

private:
    QButtonGroup *m_buttons;
};
