#pragma once

#include <QSizeF>
#include <QString>
#include <QVariantMap>

// A named size the placement pane gives the inspected object.
struct OVResizeTemplate
{
    QString name;
    QSizeF size;

    // A template as the user adds one: "New Template", no size yet.
    static OVResizeTemplate make();
    // The record of the template file: "name", and "size" as "{w, h}".
    QVariantMap dictionaryRepresentation() const;
    // A missing size reads as zero.
    static OVResizeTemplate fromDictionary(const QVariantMap &record);
    bool operator==(const OVResizeTemplate &other) const = default;
};
