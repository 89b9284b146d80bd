#pragma once

#include <QString>

// Puts a folder that is completely written in the place of another.
namespace PackageFolderExchange {

// Moves the folder at newPath to targetPath. When a folder is at targetPath
// the two change places in one step, so that the old one is then at newPath
// for the caller to remove; where the file system cannot exchange, the old
// one is moved aside first and put back should the move fail. False, with
// the reason in the user's words, when nothing was moved.
bool exchange(const QString &newPath, const QString &targetPath, QString *errorMessage = nullptr);

} // namespace PackageFolderExchange
