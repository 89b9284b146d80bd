/*
 * Turns a template's four insets into a page box and moves templates to and from property list
 * records. Reading starts from a default template and overwrites only what a record holds in the
 * right type, so one bad key doesn't cost the rest. The file functions convert record by record
 * and leave the disk work to OVTemplateRecordsFile.
 */
#include "document/OVDisplayBoxTemplate.h"

#include "document/OVTemplateRecordsFile.h"
#include "platform/core/GeometryStrings.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kName = QStringLiteral("name");
const QString kDisplayBox = QStringLiteral("displayBox");
const QString kBounds = QStringLiteral("bounds");

} // namespace

OVDisplayBoxTemplate::OVDisplayBoxTemplate()
    : name(QCoreApplication::translate("Localizable", "New Template"))
{
}

std::optional<QRectF> OVDisplayBoxTemplate::boundsInMediaBox(const QRectF &mediaBox) const
{
    // Bottom is added to y, as PDF rectangles grow upward from the lower edge. Insets of 10, 20,
    // 30 and 40 (left, bottom, right, top) turn a 600 by 800 box at 0, 0 into 560 by 740 at 10,
    // 20.
    const QRectF box(mediaBox.x() + left, mediaBox.y() + bottom, mediaBox.width() - left - right,
                     mediaBox.height() - bottom - top);
    if (box.width() <= 0 || box.height() <= 0)
        return std::nullopt;
    return box;
}

QVariantMap OVDisplayBoxTemplate::dictionaryRepresentation() const
{
    // The width and height slots carry the right and top insets, not a size.
    return {{kName, name},
            {kDisplayBox, int(displayBox)},
            {kBounds, stringFromRect(QRectF(left, bottom, right, top))}};
}

OVDisplayBoxTemplate OVDisplayBoxTemplate::fromDictionary(const QVariantMap &record)
{
    OVDisplayBoxTemplate result;
    if (record.value(kName).typeId() == QMetaType::QString)
        result.name = record.value(kName).toString();
    const QVariant box = record.value(kDisplayBox);
    // A string is refused even if it holds a number, and counts as 0.
    const int number = box.canConvert<int>() && box.typeId() != QMetaType::QString ? box.toInt() : 0;
    // A number outside this range would make an enumerator that doesn't exist, so the crop box
    // stays.
    if (number >= int(PDFDisplayBox::Crop) && number <= int(PDFDisplayBox::Art))
        result.displayBox = PDFDisplayBox(number);
    if (record.value(kBounds).typeId() == QMetaType::QString) {
        const QRectF insets = rectFromString(record.value(kBounds).toString());
        result.left = insets.x();
        result.bottom = insets.y();
        result.right = insets.width();
        result.top = insets.height();
    }
    return result;
}

namespace OVDisplayBoxTemplateFile {

const QString fileName = QStringLiteral("DisplayBoxTemplates.plist");

QList<OVDisplayBoxTemplate> read(const QString &supportFolder, QString *message)
{
    QList<OVDisplayBoxTemplate> templates;
    const char *what = QT_TRANSLATE_NOOP("Localizable", "display box templates");
    for (const QVariantMap &record : OVTemplateRecordsFile::read(QDir(supportFolder).filePath(fileName), what, message))
        templates.append(OVDisplayBoxTemplate::fromDictionary(record));
    return templates;
}

bool write(const QString &supportFolder, const QList<OVDisplayBoxTemplate> &templates, QString *message)
{
    QList<QVariantMap> records;
    for (const OVDisplayBoxTemplate &displayBoxTemplate : templates)
        records.append(displayBoxTemplate.dictionaryRepresentation());
    const char *what = QT_TRANSLATE_NOOP("Localizable", "display box templates");
    return OVTemplateRecordsFile::write(QDir(supportFolder).filePath(fileName), records, what, message);
}

} // namespace OVDisplayBoxTemplateFile
