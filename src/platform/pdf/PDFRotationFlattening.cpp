#include "PDFRotationFlattening.h"

#include "PDFPageGeometry.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace {

// As the page's geometry reads it, so that the pages turned are those the
// document shows rotated.
bool isRotated(QPDFPageObjectHelper &page)
{
    try {
        return PDFPageGeometry::ofPage(page.getObjectHandle()).rotation() != 0;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

PDFRotatedPagesFlattened PDFFlattenRotatedPages(const QByteArray &pdf, const QByteArray &password,
                                                const std::atomic<bool> *cancelled)
{
    const auto isCancelled = [cancelled] { return cancelled && cancelled->load(); };
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("flattening", pdf.constData(), size_t(pdf.size()),
                                   password.isEmpty() ? nullptr : password.constData());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        PDFRotatedPagesFlattened flattened;
        for (size_t index = 0; index < pages.size() && !isCancelled(); ++index) {
            if (isRotated(pages[index]))
                flattened.pageIndexes.push_back(int(index));
        }
        if (flattened.pageIndexes.empty() || isCancelled())
            return {};
        QPDFAcroFormDocumentHelper forms(document);
        for (const int index : flattened.pageIndexes) {
            if (isCancelled())
                return {};
            pages[size_t(index)].flattenRotation(&forms);
        }
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.setPreserveEncryption(false);
        writer.write();
        if (isCancelled())
            return {};
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        flattened.pdf = QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
        return flattened;
    } catch (const std::exception &) {
        return {};
    }
}
