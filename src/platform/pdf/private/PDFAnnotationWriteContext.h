#pragma once

#include "PDFLinkObjects.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <optional>
#include <string>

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
    // Where each annotation's dictionary was read, when it is an object of
    // its own. A written annotation takes the place of the dictionary it was
    // read as when that one is in pdf, so that what named it (the structure
    // tree) names the written one; once only, the first one written.
    std::map<const PDFAnnotation *, std::pair<QPDF *, QPDFObjGen>> readAs;
    // What took the place of each such dictionary, and its text once another
    // listing of the same object is compared with it: a page that lists one
    // object many times lists the written one as often, as long as the
    // annotations written are alike.
    struct Replacement {
        QPDFObjectHandle object;
        std::optional<std::string> text;
    };
    std::map<QPDFObjGen, Replacement> replaced;
    // Called as each annotation is written, where given.
    std::function<void()> annotationWritten;
};
