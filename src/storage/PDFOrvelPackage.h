#pragma once

#include <QString>

// The document package: a folder named X.pdfw holding the document's settings
// and page records, its master PDF and a preview of its first pages.
namespace PDFOrvelPackage {

inline const QString Extension = QStringLiteral("pdfw");
inline const QString ArchiveName = QStringLiteral("main.orveldata");
inline const QString MasterName = QStringLiteral("master.pdf");
inline const QString QuickLookFolderName = QStringLiteral("QuickLook");
inline const QString PreviewName = QStringLiteral("Preview.pdf");
// The folder's icon, named by a freedesktop ".directory" file beside it.
inline const QString IconName = QStringLiteral(".icon.png");
inline const QString DirectoryFileName = QStringLiteral(".directory");

// The archive's format; older ones came as a single file.
inline constexpr int FileVersion = 17;

} // namespace PDFOrvelPackage
