#pragma once

#include "ExportFilter.h"

#include <QList>
#include <QString>

// The filters offered when exporting: those of the system's filter folder
// (its own files, in name order) and those of the user's (every file below
// it, names starting with "." left out). Files that are no filter are left
// out of the list.
struct ExportFilterList
{
    QList<ExportFilter> systemFilters;
    QList<ExportFilter> userFilters;

    // /usr/share/PDFOrvel/Filters and PDFOrvel/Filters in the user's data
    // folder (~/.local/share).
    static QString systemFolder();
    static QString userFolder();

    static ExportFilterList read(const QString &systemFolder = ExportFilterList::systemFolder(),
                                 const QString &userFolder = ExportFilterList::userFolder());
};
