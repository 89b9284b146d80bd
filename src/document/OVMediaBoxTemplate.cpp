/*
 * Turns a template into a media box for a given page, and converts templates to and from the
 * variant maps they are stored as. Both conversions share one set of keys, and reading checks the
 * stored type of each value, so a damaged field falls back on its own without spoiling the rest.
 */
#include "document/OVMediaBoxTemplate.h"

#include "model/pages/OVPDFPage.h"
#include "platform/core/GeometryStrings.h"

#include <QCoreApplication>

namespace {

const QString kName = QStringLiteral("name");
const QString kScalesContents = QStringLiteral("scalesContents");
const QString kScalesProportionately = QStringLiteral("scalesProportionately");
const QString kAlignment = QStringLiteral("proportionateScalingAlignment");
const QString kBounds = QStringLiteral("bounds");
const QString kValuesType = QStringLiteral("templateValuesType");
const QString kApplyToSelectedPages = QStringLiteral("applyToSelectedPages");

bool boolValue(const QVariantMap &record, const QString &key)
{
    // Only a stored Bool counts: the number 1 or the text "true" gives false, although QVariant
    // could convert either.
    const QVariant value = record.value(key);
    return value.typeId() == QMetaType::Bool ? value.toBool() : false;
}

int intValue(const QVariantMap &record, const QString &key)
{
    const QVariant value = record.value(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: {
        // The range is tested on the double because casting one outside int's range is undefined.
        // NaN fails both comparisons and gives 0; 2.9 is cut to 2.
        const double number = value.toDouble();
        return number >= INT_MIN && number <= INT_MAX ? int(number) : 0;
    }
    default:
        return 0;
    }
}

} // namespace

OVMediaBoxTemplate::OVMediaBoxTemplate() : name(QCoreApplication::translate("Localizable", "New Template")) {}

std::optional<QRectF> OVMediaBoxTemplate::mediaBoxForPage(const OVPDFPage &page) const
{
    if (templateValuesType == MediaBox)
        return bounds;
    if (templateValuesType < AroundCropBox || templateValuesType > AroundArtBox)
        return std::nullopt;
    // The cast relies on the values 1 to 4 matching the numbers of the same boxes in
    // PDFDisplayBox.
    const QRectF box = page.boundsForBox(PDFDisplayBox(templateValuesType));
    // Here bounds holds margins: x left, y bottom, width right, height top. A box at (10, 20)
    // sized 100 x 200 with margins 5, 6, 7, 8 gives (5, 14) sized 112 x 214.
    return QRectF(box.x() - bounds.x(), box.y() - bounds.y(), box.width() + bounds.x() + bounds.width(),
                  box.height() + bounds.y() + bounds.height());
}

QVariantMap OVMediaBoxTemplate::dictionaryRepresentation() const
{
    return {{kName, name},
            {kScalesContents, scalesContents},
            {kScalesProportionately, scalesProportionately},
            {kAlignment, proportionateScalingAlignment},
            {kBounds, stringFromRect(bounds)},
            {kValuesType, templateValuesType},
            {kApplyToSelectedPages, applyToSelectedPages}};
}

OVMediaBoxTemplate OVMediaBoxTemplate::fromDictionary(const QVariantMap &record)
{
    OVMediaBoxTemplate result;
    const QVariant name = record.value(kName);
    // Without a stored string the constructor's translated "New Template" stays as the name.
    if (name.typeId() == QMetaType::QString)
        result.name = name.toString();
    result.scalesContents = boolValue(record, kScalesContents);
    result.scalesProportionately = boolValue(record, kScalesProportionately);
    result.proportionateScalingAlignment = intValue(record, kAlignment);
    const QVariant bounds = record.value(kBounds);
    if (bounds.typeId() == QMetaType::QString)
        result.bounds = rectFromString(bounds.toString());
    // A number outside the enum is kept as it is; mediaBoxForPage then answers nothing for it.
    result.templateValuesType = intValue(record, kValuesType);
    result.applyToSelectedPages = boolValue(record, kApplyToSelectedPages);
    return result;
}
