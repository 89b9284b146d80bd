#pragma once

#include <QColor>
#include <QJSValue>

class OVPageScriptingHost;
class PDFPage;
class PDFSelection;

// Marks up each line of selection (0 highlight, 1 strike-out, 2 underline)
// with one markup annotation over the line's bounds on its page, added
// undoably through host; with onlyPage, the lines on that page alone. The
// colour is markupColor when it is one, else yellow, blue or red by type.
// Answers how many were added.
int markupSelectionByLine(OVPageScriptingHost &host, const PDFSelection &selection, int type,
                          const QJSValue &markupColor, const PDFPage *onlyPage = nullptr);
