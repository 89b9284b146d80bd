#pragma once

#include <QImage>

// Images the size of a page on screen, in memory the system may back with
// transparent huge pages. A fresh image of a few megabytes is otherwise
// faulted in 4 KiB at a time on its first fill; on virtual machines that
// costs ten times the fill itself, and it lies on the way to showing a page.
namespace LargeImage {

// An image of size in format, its pixels undefined; a null image when it
// cannot be made. Small images are ordinary ones.
QImage make(QSize size, QImage::Format format);

} // namespace LargeImage
