#pragma once

#include <QImage>
#include <QString>

// The package's folder icon: the first page on a white sheet bound at its
// left edge with rings, a striped band across its foot and a curled corner.
// File managers find it through the folder's freedesktop ".directory" file.
namespace PDFOrvelPackageIcon {

// The icon of a page drawn as page (a blank page when it is null).
QImage iconImage(const QImage &page);

// Writes icon into the package folder with the ".directory" file naming it.
bool writeIcon(const QImage &icon, const QString &packagePath, QString *errorMessage = nullptr);

} // namespace PDFOrvelPackageIcon
