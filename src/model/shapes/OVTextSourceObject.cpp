/*
 * Archives a text box's rich text and size flag along with the base class's fields, and builds an
 * OVTextBox from them. Decoding uses the same keys as encoding.
 */
#include "OVTextSourceObject.h"

#include "OVTextBox.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QTextDocument>

QStringList OVTextSourceObject::archiveClassNames() const
{
    return QStringList{QStringLiteral("OVTextSourceObject")} + OVSourceObject::archiveClassNames();
}

void OVTextSourceObject::encodeWithCoder(KeyedArchiver &coder) const
{
    OVSourceObject::encodeWithCoder(coder);
    if (source)
        coder.encodeObjectForKey(QVariant::fromValue(source), QStringLiteral("source"));
    coder.encodeBoolForKey(fixedSize, QStringLiteral("fixedSize"));
}

void OVTextSourceObject::initWithCoder(KeyedUnarchiver &coder)
{
    OVSourceObject::initWithCoder(coder);
    source = coder.decodeTextDocumentForKey(QStringLiteral("source"));
    fixedSize = coder.decodeBoolForKey(QStringLiteral("fixedSize"));
}

std::shared_ptr<OVShape> OVTextSourceObject::makeShape(OVPDFPage &page) const
{
    const QTextDocument empty;
    // source is null until set or decoded; the box then starts from an empty document.
    auto box = std::make_shared<OVTextBox>(&page, bounds(), source ? *source : empty);
    box->setFixedSize(fixedSize);
    return box;
}
