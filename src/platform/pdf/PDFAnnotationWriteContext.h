#pragma once

#include "PDFLinkObjects.h"

#include <QByteArray>

#include <map>

class PDFComposer;
class QPDF;

// What writing an annotation dictionary needs: the file being written, where
// the document's pages went in it, the page object the annotation goes on,
// and the composer that turns painted appearances into form XObjects.
struct PDFAnnotationWriteContext {
    QPDF *pdf = nullptr;
    PDFLinkObjects::ObjectForPage objectFor;
    QPDFObjectHandle pageObject;
    PDFComposer *composer = nullptr;
    // The fonts default appearance strings name, by resource name, with
    // their base font names: the form's resources must hold them.
    std::map<QByteArray, QByteArray> formFonts;
};
