#pragma once

#include <QString>

// The two files of an even/odd split, named by page number: pages 1, 3, 5…
// go to the odd file, pages 2, 4, 6… to the even file.
struct EvenOddNaming
{
    QString oddPath;
    QString evenPath;

    // From the path the user chose; a chosen name that already ends in
    // " [Odd Pages]" or " [Even Pages]" loses that ending first.
    static EvenOddNaming forChosenPath(const QString &path);
};
