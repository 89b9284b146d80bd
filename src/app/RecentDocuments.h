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
    QStringList paths() const;
    // Puts path first, once; from any thread, the main thread does it soon.
    void note(const QString &path);

private:
    QStringList storedPaths() const;

    UserDefaults &m_defaults;
};
