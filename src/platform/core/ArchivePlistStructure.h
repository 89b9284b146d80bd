#pragma once

#include <QByteArray>

// Checks the frame of a binary property list before libplist reads it.
// libplist 2.2 follows nested containers by recursion without a bound, and
// copies a container once for every reference to it, so a small hostile file
// could overflow the stack or expand beyond memory. Raises ArchiveError when
// the trailer, the offset table or a container's references are out of range,
// when containers refer to each other in a cycle, nest deeper than any archive
// needs, or would expand to more values than the file has bytes.
void checkArchivePlistStructure(const QByteArray &data);
