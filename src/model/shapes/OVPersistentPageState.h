#pragma once

#include "model/pages/OVPDFPage.h"
#include "platform/core/ArchiveCoding.h"

#include <QMap>
#include <QRectF>
#include <QString>

#include <array>

// One page's own state as the document package keeps it beside the master
// PDF: its source name, forced box, drawing objects, scaling settings, label
// template, rotation and boxes as first read and as set by the user, form
// values and detached flag. It captures a page, archives, and applies itself
// to the page of the same index of the reopened master PDF.
class OVPersistentPageState : public ArchiveCoding
{
public:
    OVPersistentPageState() = default;
    // Captures page with the save count of its document (0 without one).
    explicit OVPersistentPageState(const OVPDFPage &page);

    // On the first save as a package (saveCount 0) the original boxes are
    // moved to the origin and unrotated, and the user's boxes and rotation
    // are stored relative to them; later saves keep the originals as they
    // are. The stored original rotation is 0 either way.
    void copySettingsFromPageSaveCount(const OVPDFPage &page, unsigned saveCount);
    // The page keeps the form values its PDF holds.
    void copySettingsToPage(OVPDFPage &page) const;

    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    QString sourceName;
    int forcedDisplayBox = 0;
    OVPageObjectList pageObjects;
    float originalRotation = 0;
    float userRotation = 0;
    // By box number: media, crop, bleed, trim, art.
    std::array<QRectF, 5> originalBoxes;
    std::array<QRectF, 5> userBoxes;
    bool scalesToCurrentMediaBox = false;
    bool scalesProportionately = false;
    int proportionateScalingAlignment = 0;
    QString privateLabel;
    QMap<QString, QString> annotationWidgetFieldNamesAndUserValues;
    bool detached = false;

private:
    void captureFirstSaveOriginals(const OVPDFPage &page);
};
