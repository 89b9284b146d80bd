#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <memory>

class PDFPage;

// When a view reads the annotations of the pages it paints. A page's
// annotations are read on their first need, and reading them can take long
// (a page of many links resolves every destination), so a view draws a
// page's content first and reads its annotations on a later turn of the
// event loop, one page a turn, so that renderings arriving meanwhile are
// shown in between. The view hears of each page read through didRead and
// paints the page again.
class PDFDeferredAnnotations : public QObject
{
    Q_OBJECT
public:
    using DidRead = std::function<void(const PDFPage &page)>;
    PDFDeferredAnnotations(DidRead didRead, QObject *parent);

    // Whether page's annotations may be drawn now: once they are read. Until
    // then, a page whose content is shown has them read after this paint.
    bool mayDraw(const PDFPage &page, bool contentShown);
    // Forgets the pages waiting, as when the view shows another document.
    void clear();

private:
    void readNext();

    DidRead m_didRead;
    std::deque<std::weak_ptr<const PDFPage>> m_waiting;
    bool m_scheduled = false;
};
