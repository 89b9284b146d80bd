#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QList>

// A drag that only the list which started it, in this process, takes: its
// items are rows or addresses, which mean nothing to any other list or
// process.
template <class Item>
class InternalDrag
{
public:
    static QByteArray encoded(const void *owner, const QList<Item> &items)
    {
        QByteArray data;
        QDataStream stream(&data, QIODevice::WriteOnly);
        stream << QCoreApplication::applicationPid() << ownerKey(owner) << items;
        return data;
    }

    // The items, or none when the data is damaged or another list or
    // process made it.
    static QList<Item> items(const void *owner, const QByteArray &data)
    {
        QDataStream stream(data);
        qint64 process = 0;
        quint64 key = 0;
        QList<Item> items;
        stream >> process >> key >> items;
        if (stream.status() != QDataStream::Ok || process != QCoreApplication::applicationPid()
            || key != ownerKey(owner))
            return {};
        return items;
    }

private:
    static quint64 ownerKey(const void *owner) { return quint64(quintptr(owner)); }
};
