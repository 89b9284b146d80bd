#pragma once

#include <QByteArray>

#include <atomic>
#include <vector>

// A PDF whose pages at pageIndexes show as before with no rotation: each
// such page's rotation folded into its content, its boxes and annotations
// turned along; every other page as it was. It opens its own qpdf over the
// bytes, so it runs on any thread. Empty when the bytes cannot be read or
// written, or when cancelled turned true meanwhile.
QByteArray PDFFlattenRotationOfPages(const QByteArray &pdf, const QByteArray &password,
                                     const std::vector<int> &pageIndexes, const std::atomic<bool> *cancelled = nullptr);
