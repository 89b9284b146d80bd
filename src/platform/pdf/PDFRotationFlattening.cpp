#include "PDFRotationFlattening.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

QByteArray PDFFlattenRotationOfPages(const QByteArray &pdf, const QByteArray &password,
                                     const std::vector<int> &pageIndexes, const std::atomic<bool> *cancelled)
{
    const auto isCancelled = [cancelled] { return cancelled && cancelled->load(); };
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("flattening", pdf.constData(), size_t(pdf.size()),
                                   password.isEmpty() ? nullptr : password.constData());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        QPDFAcroFormDocumentHelper forms(document);
        for (const int index : pageIndexes) {
            if (isCancelled())
                return {};
            if (index >= 0 && size_t(index) < pages.size())
                pages[size_t(index)].flattenRotation(&forms);
        }
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.setPreserveEncryption(false);
        writer.write();
        if (isCancelled())
            return {};
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception &) {
        return {};
    }
}
