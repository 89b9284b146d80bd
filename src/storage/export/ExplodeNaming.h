#pragma once

#include <QList>
#include <QString>

#include <functional>

// How the files of an explode are named, and which pages each one holds.
struct ExplodeNaming
{
    // The first file number that stands for naming by page labels.
    static constexpr unsigned NamedByPageLabels = 0x7FFFFFFF;

    // The folder and name the user confirmed; its extension is dropped.
    QString basePath;
    // Pages per file: at least 1.
    int pagesPerFile = 1;
    // The number of the first file, or NamedByPageLabels.
    unsigned firstFileNumber = 1;
    // Names begin with the source name of each file's first page.
    bool useSourceNames = false;

    struct File {
        int firstIndex = 0; // from 0
        int pageCount = 0;
        QString path;
    };
    using PageText = std::function<QString(int index)>;

    // The files for a document of pageCount pages, each name distinct: one
    // that would repeat an earlier one (repeated labels or source names)
    // gets " (2)", " (3)"… before its extension. label and sourceName give
    // a page's label and source name; a "/" in them becomes "-", so a name
    // never reaches into another folder. None when pagesPerFile is below 1.
    QList<File> files(int pageCount, const PageText &label, const PageText &sourceName) const;
};
