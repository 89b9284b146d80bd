#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>

#include <functional>
#include <memory>

class PDFPage;
class PDFView;

// Lets the user pick a link's destination with one click on a page of a
// view: that click edits nothing; it hands its point (page space) and page
// on, and the view scrolls back to where it was when picking began. Escape
// ends the picking without a destination. The picker deletes itself when
// done or when the view goes.
class OVLinkDestinationPicker : public QObject
{
    Q_OBJECT
public:
    using Picked = std::function<void(const QPointF &point, const std::shared_ptr<PDFPage> &page)>;

    // Starts picking in view, bringing its window to the front; a picking
    // already under way there ends first.
    static OVLinkDestinationPicker *start(PDFView &view, Picked picked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OVLinkDestinationPicker(PDFView &view, Picked picked);
    void finish();

    PDFView &m_view;
    Picked m_picked;
    QPoint m_returnPoint;
};
