#pragma once

#include <QStringList>

class UserDefaults;

// The documents the user opened or saved last, most recent first, kept in
// the user defaults under "RecentDocuments" so they outlive the run. A
// document is a file or a package, which is a folder.
class RecentDocuments
{
public:
    static constexpr int maximumCount = 10;

    explicit RecentDocuments(UserDefaults &defaults);

    // Only documents that still exist; one that is gone for now (an
    // unmounted disk) stays in the list and shows again when it is back.
    // Paths noted for later count as noted.
    QStringList paths() const;
    // Puts path first, once, and writes the list to disk; from any thread,
    // the main thread does it soon.
    void note(const QString &path);
    // As note, on the main thread, but written only by the next note or
    // writeNoted: the disk is slow to confirm a write, and a window showing
    // its first page should not wait for it.
    void noteLater(const QString &path);
    void writeNoted();

private:
    QStringList storedPaths() const;
    static void putFirst(QStringList &paths, const QString &path);

    UserDefaults &m_defaults;
    // Oldest first.
    QStringList m_notedForLater;
};
