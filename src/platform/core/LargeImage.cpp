/*
 * Builds images over memory mapped with mmap, whose pixels start on a 2 MiB boundary and which the
 * kernel is advised to back with huge pages. make returns a null image for a size or format it
 * cannot use, and falls back on QImage's own allocation for images below one huge page or when the
 * mapping fails.
 */
#include "LargeImage.h"

#include <cstdint>
#include <limits>

#include <sys/mman.h>

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;

struct Mapping {
    void *start;
    std::size_t length;
};

void unmap(void *mapping)
{
    auto *held = static_cast<Mapping *>(mapping);
    ::munmap(held->start, held->length);
    delete held;
}

// Rows padded to 32 bits, as QImage lays them out itself.
qsizetype bytesPerLine(int width, QImage::Format format)
{
    // 3 pixels of 24 bits make 72 bits, rounded up to 96, so 12 bytes.
    const qsizetype bits = qsizetype(width) * QImage::toPixelFormat(format).bitsPerPixel();
    return ((bits + 31) / 32) * 4;
}

} // namespace

namespace LargeImage {

QImage make(QSize size, QImage::Format format)
{
    const int width = size.width();
    const int height = size.height();
    if (width <= 0 || height <= 0 || format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return {};
    const qsizetype rowBytes = bytesPerLine(width, format);
    // Dividing the limit keeps the test itself from overflowing.
    if (rowBytes > std::numeric_limits<qsizetype>::max() / height)
        return {};
    const std::size_t bytes = std::size_t(rowBytes) * std::size_t(height);
    if (bytes < HugePage)
        return QImage(size, format);
    // One huge page more, so that the pixels can start on a huge page.
    const std::size_t length = bytes + HugePage;
    void *mapped = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return QImage(size, format);
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    // Rounding up moves the start by less than HugePage, so the extra page in length covers it.
    const std::uintptr_t aligned = (address + HugePage - 1) & ~(std::uintptr_t(HugePage) - 1);
    ::madvise(reinterpret_cast<void *>(aligned), bytes, MADV_HUGEPAGE);
    // munmap needs the start and length of the whole mapping, not the aligned address, so they
    // travel in a Mapping that unmap deletes.
    return QImage(reinterpret_cast<uchar *>(aligned), width, height, rowBytes, format, unmap,
                  new Mapping{mapped, length});
}

} // namespace LargeImage
