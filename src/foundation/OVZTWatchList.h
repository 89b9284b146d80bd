#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

// The files one OVZTKQueue watches, over one inotify descriptor, and the
// translation of inotify's events into the watcher's reports (see OVZTKQueue
// for what is reported when). Not thread-safe: its owner serialises calls.
//
// No descriptor of a watched file is kept open, so watching never stops a
// disk from being unmounted (the watcher then reports access revoked). Size
// and link counts are read through the path, so for a file that was renamed
// away a write is reported without the size increase and any attribute event
// as an attribute change.
class OVZTWatchList
{
public:
    using Clock = std::chrono::steady_clock;

    struct Report
    {
        QString notificationName;
        QString path;
        bool operator==(const Report &) const = default;
    };

    // How long a file that was renamed away or deleted may take to be
    // replaced by a new one before the rename or deletion is reported.
    static constexpr std::chrono::milliseconds replacementGrace{250};

    // Takes ownership of inotifyFD.
    explicit OVZTWatchList(int inotifyFD);
    ~OVZTWatchList();
    OVZTWatchList(const OVZTWatchList &) = delete;
    OVZTWatchList &operator=(const OVZTWatchList &) = delete;

    int inotifyFD() const { return m_inotifyFD; }

    // False, with the reason logged, when path cannot be watched.
    bool add(const QString &path, quint32 changes);
    // False when path is not watched.
    bool removeFirst(const QString &path);
    void removeAll();
    QStringList paths() const;

    // Reads the pending events of the inotify descriptor and answers the
    // reports due now, in order.
    std::vector<Report> readEvents(Clock::time_point now);
    // The reports held back for a possible replacement whose time is up.
    std::vector<Report> expireHolds(Clock::time_point now);
    // Milliseconds until the next held report is due; -1 when none is held.
    int msUntilNextHold(Clock::time_point now) const;

private:
    struct Entry
    {
        QString path;     // as added, the path every report carries
        QString resolved; // absolute and clean
        QString fileName;
        quint32 changes = 0;
        int wd = -1;       // inotify watch of the file being followed; -1 when none
        int folderWd = -1; // inotify watch of the folder that holds path
        bool atPath = false; // the followed file is still the one at path
        dev_t device = 0;  // which file is followed
        ino_t inode = 0;
        nlink_t links = 0;
        off_t size = 0;
        bool holding = false; // reports held back until holdUntil
        Clock::time_point holdUntil;
        std::vector<QString> held;
    };

    bool follow(Entry &entry);
    void release(Entry &entry);
    void releaseWatchIfUnused(int wd);
    bool statAtPath(const Entry &entry, struct stat &status) const;
    bool replacedAtPath(const Entry &entry) const;
    void replace(Entry &entry, std::vector<Report> &reports);
    void report(Entry &entry, quint32 change, std::vector<Report> &reports);
    void vanish(Entry &entry, quint32 change, Clock::time_point now, std::vector<Report> &reports);
    void handleEvent(Entry &entry, int wd, quint32 mask, const QString &name, Clock::time_point now,
                     std::vector<Report> &reports);
    void handleFileEvent(Entry &entry, quint32 mask, Clock::time_point now, std::vector<Report> &reports);

    int m_inotifyFD;
    std::vector<Entry> m_entries;
};
