#pragma once

#include <QObject>

class PDFView;

// For measuring how soon a document shows: when the environment variable
// PDFORVEL_REPORT_FIRST_PAINT is set, the first paint of a view that shows a
// page's rendering prints, on the standard error, the time since the process
// started and the wall-clock time of that paint.
class FirstPaintReport : public QObject
{
public:
    static bool isWanted();
    // Watches view until its first rendering is painted; then goes.
    static void watch(PDFView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FirstPaintReport(PDFView *view);

    PDFView *m_view;
    bool m_renderingArrived = false;
    bool m_checkQueued = false;
};
