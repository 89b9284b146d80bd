#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class KeyedArchiver;
class KeyedUnarchiver;

// A value type that is archived as an object of one of the platform's classes
// (a colour as "NSColor", a font as "NSFont"…). encode writes the value's keys
// into the object being encoded; decode reads them back from the object being
// decoded.
struct ArchiveCodec
{
    QStringList classNames; // recorded as "$classes"; the first is "$classname"
    std::function<void(const QVariant &, KeyedArchiver &)> encode;
    std::function<QVariant(KeyedUnarchiver &)> decode;
};

// The codec for values of the type, or null when values of the type are not
// archived through a codec.
const ArchiveCodec *archiveCodecForType(QMetaType type);

// The codec that decodes objects of the class, or null.
const ArchiveCodec *archiveCodecForClassName(const QString &className);
