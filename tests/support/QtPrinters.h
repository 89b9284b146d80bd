/*
 * Overloads that GoogleTest picks up when an assertion on a Qt value fails. They stand in the
 * global namespace, as the Qt types do, so that argument-dependent lookup finds them.
 */
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable GoogleTest failure messages for Qt values, which it would
// otherwise print as raw bytes.

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '[';
    // The comma goes before each string but the first: two strings print as ["a", "b"], an empty
    // list as [].
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
    *out << ']';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QPointF &point, std::ostream *out)
{
    *out << '{' << point.x() << ", " << point.y() << '}';
}

inline void PrintTo(const QSizeF &size, std::ostream *out)
{
    *out << '{' << size.width() << ", " << size.height() << '}';
}

// Origin and size, not two corners.
inline void PrintTo(const QRectF &rect, std::ostream *out)
{
    *out << "{{" << rect.x() << ", " << rect.y() << "}, {" << rect.width() << ", " << rect.height() << "}}";
}
