#pragma once

#include <QObject>

class PDFView;

// Tells once when a view has first painted a page's rendering, so that what
// can wait for the page to be on screen starts then. Goes with its view.
class PDFViewFirstPaint : public QObject
{
    Q_OBJECT
public:
    explicit PDFViewFirstPaint(PDFView *view);

signals:
    // The paint that put the first rendering on screen is done; then this
    // object goes.
    void painted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PDFView *m_view;
    bool m_renderingArrived = false;
    bool m_checkQueued = false;
};
