// The imposition template library's reader on untrusted bytes, as the
// application reads the library file at launch: any property list, XML or
// binary, gives templates or is refused, and the sheets a step-and-repeat
// template lays out stay within their bounds.

#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVImpositionTemplateFileFormat.h"
#include "imposition/OVStepRepeatLayout.h"
#include "platform/core/XmlPropertyList.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Frame colours are among the values a template holds.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QVariant> root =
        XmlPropertyList::read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!root)
        return 0;
    const OVStepRepeatLayout::Sheet letter{QSizeF(612, 792), QRectF(18, 18, 36, 36), 0, 0, QSizeF(90, 50)};
    for (const auto &imposition : OVImpositionTemplateFileFormat::templatesFromPropertyList(*root)) {
        if (imposition->isStepAndRepeat())
            OVStepRepeatLayout::layout(*imposition, letter, 3, [](unsigned) { return QSizeF(90, 50); });
    }
    return 0;
}
