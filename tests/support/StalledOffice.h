#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A stand-in for LibreOffice that never finishes a conversion: found first on
// the PATH while the object lives, it starts a child of its own and waits.
// Temporary files go to a folder of the object's own (TMPDIR), so that a test
// sees what a conversion left behind.
class StalledOffice
{
public:
    StalledOffice();
    ~StalledOffice();
    StalledOffice(const StalledOffice &) = delete;
    StalledOffice &operator=(const StalledOffice &) = delete;

    // Whether the stand-in has started, with its child.
    bool started() const;
    // Whether the stand-in or its child still runs; false once both were
    // stopped (a process stopped but not yet reaped counts as stopped).
    bool anyRunning() const;
    // What lies in the temporary folder conversions use.
    QStringList temporaryFiles() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    QByteArray m_temporaryFolder;
};
