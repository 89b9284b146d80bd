#pragma once

#include <QRectF>

#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <memory>
#include <string>

class QPDF;

// The content of forms made from pages, read from the pages when the file
// is written, so that no page's drawing is held before. A page's one content
// stream is passed on as stored, filters and all, so that a stream that
// cannot be decoded is written as its file holds it, as a copied page would
// be; several streams are joined, each decoded as far as it can be.
class PDFPageFormContents : public QPDFObjectHandle::StreamDataProvider,
                            public std::enable_shared_from_this<PDFPageFormContents>
{
public:
    PDFPageFormContents();

    // The page's resources, inherited ones included, as a dictionary of out
    // of its own, to which names can be added.
    static QPDFObjectHandle resourcesOf(QPDF &out, QPDFObjectHandle page);
    // A form of out in the page's user space with box as its bounding box,
    // drawing the page's content, then after (outside the page's graphics
    // state), with resources.
    QPDFObjectHandle makeForm(QPDF &out, QPDFObjectHandle page, const QRectF &box, QPDFObjectHandle resources,
                              std::string after = {});

    // Fails where a stored stream cannot be decoded as the writer asks, so
    // that the writer asks again for it as stored.
    bool provideStreamData(int object, int generation, Pipeline *pipeline, bool suppressWarnings,
                           bool willRetry) override;

private:
    struct Form {
        QPDFObjectHandle contents;
        std::string after;
    };
    std::map<QPDFObjGen, Form> m_forms;
};
