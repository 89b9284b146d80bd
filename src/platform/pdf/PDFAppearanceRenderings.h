#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class BackgroundJob;
class QThreadPool;
class QTimer;

// The appearances of annotations as read from their files that a view
// painted without: each is rendered once, off the view's thread, and the
// view told as it arrives so that it paints again.
//
// While a Scope is current on a thread, an annotation drawn there draws
// what is rendered of it already and notes the rest here instead of
// rendering it there and then. Without one (thumbnails, printing, written
// files) an annotation renders what it draws as it draws it.
class PDFAppearanceRenderings
{
public:
    class Scope
    {
    public:
        explicit Scope(PDFAppearanceRenderings &renderings);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        PDFAppearanceRenderings *m_previous;
    };

    PDFAppearanceRenderings();
    // Gives up what is on its way.
    ~PDFAppearanceRenderings();
    PDFAppearanceRenderings(const PDFAppearanceRenderings &) = delete;
    PDFAppearanceRenderings &operator=(const PDFAppearanceRenderings &) = delete;

    // The renderings of the thread's current scope; null outside one.
    static PDFAppearanceRenderings *current();

    // key names what render makes and keeps where the drawing finds it.
    void note(const QByteArray &key, std::function<void()> render);
    // Starts what was noted since the last call and is not on its way yet,
    // on pool after the work already there; arrived runs on the main thread
    // as each is made. With dropUnnoted (a paint of all that is in view),
    // what is on its way but was not noted since the last call is given up.
    void start(QThreadPool &pool, const std::function<void()> &arrived, bool dropUnnoted);
    // As above, for a view that paints again when repaint, a single-shot
    // timer, runs out: arrivals close together make one paint.
    void start(QThreadPool &pool, QTimer &repaint, bool dropUnnoted);
    // Gives up what is noted and what is on its way.
    void clear();

private:
    std::vector<std::pair<QByteArray, std::function<void()>>> m_noted;
    QSet<QByteArray> m_notedKeys;
    QHash<QByteArray, std::shared_ptr<BackgroundJob>> m_pending;
};
