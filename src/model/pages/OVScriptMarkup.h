#pragma once

#include "model/pages/OVLineMarkup.h"

#include <QJSValue>

class OVPageScriptingHost;

// Marks up each line of selection with one markup annotation over the
// line's bounds on its page, added undoably through host; with onlyPage,
// the lines on that page alone. The colour is markupColor when it is one,
// else the type's default. Answers how many were added.
int markupSelectionByLine(OVPageScriptingHost &host, const PDFSelection &selection, int type,
                          const QJSValue &markupColor, const PDFPage *onlyPage = nullptr);
