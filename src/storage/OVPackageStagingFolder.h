#pragma once

#include <QString>

// The hidden folder ".NAME.saving-XXXXXX" a save writes a package into
// before it takes the package's place, NAME shortened where the whole would
// not fit in a file name. It is locked while it lives, so that
// a save in another process tells a folder still being written from one left
// behind by a save that was interrupted, and removes only the latter.
class OVPackageStagingFolder
{
public:
    // Makes the folder for the package called packageName inside folder.
    OVPackageStagingFolder(const QString &folder, const QString &packageName);
    // Removes whatever lies at its path then: the new package that was not
    // put in place, or the old one it was exchanged with. A link found there
    // is removed itself, never what it points at.
    ~OVPackageStagingFolder();
    OVPackageStagingFolder(const OVPackageStagingFolder &) = delete;
    OVPackageStagingFolder &operator=(const OVPackageStagingFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    // The system's error number when the folder could not be made.
    int error() const { return m_error; }
    QString path() const { return m_path; }

    // Removes the folders of earlier saves of packageName inside folder that
    // no save holds any more and that nothing has written to for a while.
    static void removeStale(const QString &folder, const QString &packageName);

private:
    QString m_path;
    int m_error = 0;
    int m_lock = -1;
};
