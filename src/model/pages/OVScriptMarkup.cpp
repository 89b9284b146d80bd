/*
 * Builds the markups for all the selected lines first, in the script's colour or the type's
 * default, and only then adds them one by one to their pages through the host.
 */
#include "model/pages/OVScriptMarkup.h"

#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPageScriptingHost.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/scripting/ScriptColor.h"

int markupSelectionByLine(OVPageScriptingHost &host, const PDFSelection &selection, int type,
                          const QJSValue &markupColor, const PDFPage *onlyPage)
{
    const QColor color = colorFromScript(markupColor).value_or(defaultColorOfMarkupType(type));
    const QList<OVLineMarkup> markups = markupsOfSelectionByLine(selection, type, color, onlyPage);
    for (const OVLineMarkup &line : markups)
        host.addAnnotationToPage(line.markup, line.page);
    return int(markups.size());
}
