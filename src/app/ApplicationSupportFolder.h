#pragma once

#include <QString>

#include <functional>
#include <optional>

// The application's own folder for the files it keeps between runs (the
// imposition templates among them): "PDFOrvel" in the data folder shared by
// every user of the machine when that one can be written, else in the
// user's own data folder.
class ApplicationSupportFolder
{
public:
    // Shows the user one message and waits until it is read.
    using Alert = std::function<void(const QString &text)>;

    struct Domains {
        QString local; // shared by every user of the machine
        QString user;  // empty when none can be found
    };
    // /usr/local/share, and $XDG_DATA_HOME (~/.local/share).
    static Domains standardDomains();

    // The support folder, made with its missing parent folders (each
    // rwxrwxr-x) when it does not exist yet. When there is none to be had,
    // the user is told so and that the application quits, and the answer is
    // empty.
    static std::optional<QString> make(const Domains &domains, const Alert &alert);

private:
    static bool isWritableFolder(const QString &path);
    static bool makeFolderWithParents(const QString &path);
};
