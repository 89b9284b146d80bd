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
// document shows rotated: a quarter turn in [0, 360); 0 for a page that
// cannot be read.
int shownRotation(QPDFPageObjectHelper &page)
{
    try {
        return PDFPageGeometry::ofPage(page.getObjectHandle()).rotation();
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

PDFRotatedPagesFlattened PDFFlattenRotatedPages(const QByteArray &pdf, const QByteArray &password,
                                                const std::atomic<bool> *cancelled,
                                                const PDFRotatedPagesProgress &progress)
{
    const auto isCancelled = [cancelled] { return cancelled && cancelled->load(); };
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("flattening", pdf.constData(), size_t(pdf.size()),
                                   password.isEmpty() ? nullptr : password.constData());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        PDFRotatedPagesFlattened flattened;
        std::vector<int> rotations;
        for (size_t index = 0; index < pages.size() && !isCancelled(); ++index) {
            if (const int rotation = shownRotation(pages[index])) {
                flattened.pageIndexes.push_back(int(index));
                rotations.push_back(rotation);
            }
        }
        if (flattened.pageIndexes.empty() || isCancelled())
            return {};
        const int total = int(flattened.pageIndexes.size());
        const auto tell = [&progress, total](size_t turned) {
            if (progress)
                progress(int(turned), total);
        };
        tell(0);
        QPDFAcroFormDocumentHelper forms(document);
        for (size_t each = 0; each < flattened.pageIndexes.size(); ++each) {
            if (isCancelled())
                return {};
            QPDFPageObjectHelper &page = pages[size_t(flattened.pageIndexes[each])];
            // qpdf turns only a page's own rotation, and only 90, 180 or 270:
            // one inherited from its parent would stay and turn the page
            // twice, and -90 or 450 would stay as they are.
            page.getObjectHandle().replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotations[each]));
            page.flattenRotation(&forms);
            tell(each + 1);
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
