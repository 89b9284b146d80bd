#pragma once

#include <QString>

#include <functional>
#include <optional>

// The application's own folder for the files it keeps between runs (the
// imposition templates among them): "PDFOrvel" in the user's own data
// folder, whoever the user is. A folder every user of the machine shares is
// never written to, not even by the superuser, whose runs would otherwise
// change what every other user's read.
class ApplicationSupportFolder
{
public:
    // Shows the user one message and waits until it is read.
    using Alert = std::function<void(const QString &text)>;

    // $XDG_DATA_HOME (~/.local/share); empty when none can be found.
    static QString userDataFolder();

    // The support folder inside dataFolder, made with its missing parent
    // folders (each rwxrwxr-x) when it does not exist yet. When there is none
    // to be had, the user is told so and that the application quits, and the
    // answer is empty.
    static std::optional<QString> make(const QString &dataFolder, const Alert &alert);

private:
    static bool isWritableFolder(const QString &path);
    static bool makeFolderWithParents(const QString &path);
};
