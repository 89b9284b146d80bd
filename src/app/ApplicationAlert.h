#pragma once

#include <QString>

// A modal alert owned by the application rather than a document window: for
// what happens before any window exists or concerns no document.
void showApplicationAlert(const QString &text);
