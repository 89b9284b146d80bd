#pragma once

#include "platform/pdf/PDFDisplayBox.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <optional>

// A named preset of one of a page's boxes inside its media box: the box and
// its insets from the media box's edges.
struct OVDisplayBoxTemplate
{
    // A template named "New Template" for the crop box, with no insets.
    OVDisplayBoxTemplate();

    QString name;
    PDFDisplayBox displayBox = PDFDisplayBox::Crop;
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;

    // The box it gives a page with media box; nothing when the insets leave
    // no room.
    std::optional<QRectF> boundsInMediaBox(const QRectF &mediaBox) const;

    // Its record in the template file, and back: the insets are packed as a
    // rectangle {{left, bottom}, {right, top}}; a missing or wrong key gives
    // its default.
    QVariantMap dictionaryRepresentation() const;
    static OVDisplayBoxTemplate fromDictionary(const QVariantMap &record);

    bool operator==(const OVDisplayBoxTemplate &other) const = default;
};

// The user's display box templates: "DisplayBoxTemplates.plist" beside the
// media box templates, an XML property list whose root is an array of
// template records in menu order. A missing file holds none; a damaged one
// holds none and says so in message.
namespace OVDisplayBoxTemplateFile {

extern const QString fileName;
QList<OVDisplayBoxTemplate> read(const QString &supportFolder, QString *message = nullptr);
// Replaces the file whole; false with message when it cannot be written.
bool write(const QString &supportFolder, const QList<OVDisplayBoxTemplate> &templates, QString *message = nullptr);

} // namespace OVDisplayBoxTemplateFile
