#pragma once

#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <optional>

class OVPDFPage;

// A named media box the user applies to pages in one step: either the box
// itself, or margins to put around one of the page's other boxes.
struct OVMediaBoxTemplate
{
    // How bounds are applied: as the media box, or as left, bottom, right and
    // top margins around the crop, bleed, trim or art box.
    enum ValuesType { MediaBox = 0, AroundCropBox = 1, AroundBleedBox = 2, AroundTrimBox = 3, AroundArtBox = 4 };

    // A template named "New Template" with every other field zero.
    OVMediaBoxTemplate();

    QString name;
    bool scalesContents = false;
    bool scalesProportionately = false;
    int proportionateScalingAlignment = 0;
    QRectF bounds;
    int templateValuesType = MediaBox;
    bool applyToSelectedPages = false;

    // The media box the template gives page; nothing for a values type it
    // does not know.
    std::optional<QRectF> mediaBoxForPage(const OVPDFPage &page) const;

    // Its record in the template file, and back: a key that is missing or
    // holds the wrong type gives NO, 0 or the empty rectangle.
    QVariantMap dictionaryRepresentation() const;
    static OVMediaBoxTemplate fromDictionary(const QVariantMap &record);

    bool operator==(const OVMediaBoxTemplate &other) const = default;
};
