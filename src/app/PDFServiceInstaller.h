#pragma once

#include <QString>

class QWidget;

// Makes the desktop offer the application for the files it opens ("Open
// With" in a file manager): a desktop entry, pdforvel.desktop, that starts
// the application with the files, for the user or for everyone.
namespace PDFServiceInstaller {

enum class Domain { CurrentUser, AllUsers };

// Where the desktop looks for the entries of that domain.
QString applicationsFolder(Domain domain);

// The entry that starts binary with the files it is given.
QString desktopEntry(const QString &binary);

// Writes the entry into folder, made when missing, unless one is there; the
// outcome in the user's words.
QString install(const QString &folder, const QString &binary);

// Asks for whom, installs the running application and tells how it went.
void installAskingUser(QWidget *parent);

} // namespace PDFServiceInstaller
