// The keyed unarchiver on untrusted bytes, allowing the classes the
// application allows: any damage is an ArchiveError.

#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedUnarchiver.h"
#include "storage/OVDocumentClasses.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Colours, fonts and images are among the values it decodes.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    OVRegisterDocumentClasses(ArchiveClassRegistry::shared());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        KeyedUnarchiver::unarchiveObjectWithData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const ArchiveError &) {
    }
    return 0;
}
