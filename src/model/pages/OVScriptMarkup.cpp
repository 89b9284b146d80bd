#include "model/pages/OVScriptMarkup.h"

#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPageScriptingHost.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/scripting/ScriptColor.h"

namespace {

QColor defaultColorOfMarkupType(int type)
{
    switch (type) {
    case PDFAnnotationMarkup::StrikeOut:
        return Qt::blue;
    case PDFAnnotationMarkup::Underline:
        return Qt::red;
    default:
        return Qt::yellow;
    }
}

} // namespace

int markupSelectionByLine(OVPageScriptingHost &host, const PDFSelection &selection, int type,
                          const QJSValue &markupColor, const PDFPage *onlyPage)
{
    const QColor color = colorFromScript(markupColor).value_or(defaultColorOfMarkupType(type));
    int added = 0;
    for (const auto &line : selection.selectionsByLine()) {
        const QList<std::shared_ptr<PDFPage>> pages = line->pages();
        if (pages.isEmpty() || (onlyPage && pages.first().get() != onlyPage))
            continue;
        const auto page = std::dynamic_pointer_cast<OVPDFPage>(pages.first());
        if (!page)
            continue;
        auto markup = std::make_shared<PDFAnnotationMarkup>(line->boundsForPage(page.get()));
        markup->setMarkupType(PDFAnnotationMarkup::MarkupType(type));
        markup->setColor(color);
        host.addAnnotationToPage(markup, page);
        ++added;
    }
    return added;
}
