#pragma once

#include "PDFAction.h"

#include <QPointF>
#include <QUrl>

// Goes to a page of another file: a 0-based page index and a point in that
// page's PDF user space.
class PDFActionRemoteGoTo : public PDFAction
{
public:
    PDFActionRemoteGoTo(int pageIndex, const QPointF &point, const QUrl &url);

    Kind kind() const override { return Kind::RemoteGoTo; }
    std::shared_ptr<PDFAction> copy() const override;

    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int index) { m_pageIndex = index; }
    QPointF point() const { return m_point; }
    void setPoint(const QPointF &point) { m_point = point; }
    QUrl URL() const { return m_url; }
    void setURL(const QUrl &url) { m_url = url; }

private:
    int m_pageIndex;
    QPointF m_point;
    QUrl m_url;
};
