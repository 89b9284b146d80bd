// The kit on untrusted bytes: open, draw page 1, read its text, write.

#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFRenderProcess.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

using namespace std::chrono_literals;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // A page that takes longer is a finding of its own kind, not a crash.
    PDFRenderProcess::setTimeLimit(2s);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::unique_ptr<PDFDocument> document = PDFDocument::makeWithData(bytes);
    if (!document || document->isLocked() || document->pageCount() == 0)
        return 0;
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
    page->imageForBox(PDFDisplayBox::Crop, 36);
    page->string();
    document->dataRepresentation();
    return 0;
}
