/*
 * Searches the library's templates in order and turns the first match's index into a mode counted
 * from 1.
 */
#include "ImpositionTemplateLibrary.h"

int ImpositionTemplateLibrary::impositionModeForTemplateWithID(const QString &uniqueID) const
{
    const QList<Entry> entries = templates();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].uniqueID == uniqueID)
            return int(i) + 1;
    }
    return 0;
}
