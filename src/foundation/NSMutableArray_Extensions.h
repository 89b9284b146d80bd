#pragma once

#include <QList>

#include <algorithm>
#include <memory>
#include <stdexcept>

// Inserts the objects of objects, in order, at index, index + 1 and so on.
// An index beyond the end raises std::out_of_range and leaves array unchanged.
template<class T>
void OV_insertObjectsFromArrayAtIndex(QList<T> &array, const QList<T> &objects, qsizetype index)
{
    if (index < 0 || index > array.size())
        throw std::out_of_range("OV_insertObjectsFromArrayAtIndex: index beyond the end of the array");
    for (qsizetype i = 0; i < objects.size(); ++i)
        array.insert(index + i, objects.at(i));
}

// A new array holding a copy of each object, in order: the object's own copy()
// when it has one (it knows what a copy shares), else a copy of its value.
template<class T>
QList<std::shared_ptr<T>> OV_deepCopy(const QList<std::shared_ptr<T>> &array)
{
    QList<std::shared_ptr<T>> copies;
    copies.reserve(array.size());
    for (const std::shared_ptr<T> &object : array) {
        if (!object)
            copies.append(nullptr);
        else if constexpr (requires { object->copy(); })
            copies.append(object->copy());
        else
            copies.append(std::make_shared<T>(*object));
    }
    return copies;
}

// The indexes of indexes that lie in 0 ..< count, ascending, each once.
inline QList<int> OV_validIndexes(const QList<int> &indexes, qsizetype count)
{
    QList<int> valid;
    for (const int index : indexes) {
        if (index >= 0 && index < count)
            valid.append(index);
    }
    std::sort(valid.begin(), valid.end());
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    return valid;
}
