#include "private/PDFPageWidgets.h"

namespace {

// Whether an annotation must be parsed to tell: its text shows most are no
// form field.
bool mayBeWidget(PDFStreamedObjects &objects, QPDFObjGen annotation)
{
    const std::optional<std::string_view> text = objects.text(annotation);
    if (!text)
        return true;
    if (text->find("Widget") != std::string_view::npos || text->find('#') != std::string_view::npos)
        return true;
    // A subtype by reference says nothing in the text.
    const size_t subtype = text->find("/Subtype");
    if (subtype == std::string_view::npos)
        return false;
    const size_t value = text->find_first_not_of(" \n\r\t\f", subtype + 8);
    return value != std::string_view::npos && (*text)[value] >= '0' && (*text)[value] <= '9';
}

} // namespace

namespace PDFPageWidgets {

bool hasWidget(PDFStreamedObjects &objects, QPDFObjectHandle page)
{
    QPDFObjectHandle annotations = objects.resolved(page.getKey("/Annots"));
    if (!annotations.isArray())
        return false;
    for (int index = 0; index < annotations.getArrayNItems(); ++index) {
        QPDFObjectHandle annotation = annotations.getArrayItem(index);
        if (annotation.isIndirect() && !mayBeWidget(objects, annotation.getObjGen()))
            continue;
        annotation = objects.resolved(annotation);
        if (annotation.isDictionary() && objects.resolved(annotation.getKey("/Subtype")).isNameAndEquals("/Widget"))
            return true;
    }
    return false;
}

} // namespace PDFPageWidgets
