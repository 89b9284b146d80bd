#pragma once

#include <QString>
#include <QStringList>

// What the relabel sheet asks for: labels prefix + number + suffix, the
// numbers counting up from the start number in a numeral style.
struct OVPageRelabelling
{
    enum class NumeralStyle { Decimal = 0, LowerRoman = 1, UpperRoman = 2 };

    // As typed; empty gives every page the prefix and suffix alone. Read
    // as an integer (0 when it is none).
    QString startNumber;
    QString prefix;
    QString suffix;
    // The item index of the style menu; any other value repeats the number
    // of the page before (none before the first).
    int numeralStyle = int(NumeralStyle::Decimal);

    // The labels of count pages in a row.
    QStringList labels(int count) const;
};
