#pragma once

#include <QString>

// Where the tests find their shared inputs, and the private folders that
// stand in for the user's configuration and data during a test run.
namespace TestEnvironment {

// Sets HOME and the XDG configuration, data, cache and runtime folders to a
// temporary directory, so no test reads or writes the user's settings. Call
// before the application object exists.
void isolateUserFolders();

// Deletes that directory. A test program that leaves through _exit skips the
// destructors that would, and every run would leave one folder behind.
void removeUserFolders();

// The folder of real-world PDFs beside the repository.
QString corpusDir();
QString corpusFile(const QString &name);

} // namespace TestEnvironment
