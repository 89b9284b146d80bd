/*
 * Declares the archived form of a text box and the call that turns it into a shape on a page.
 */
#pragma once

#include "OVSourceObject.h"

#include <memory>

class QTextDocument;

// A text box with its rich text.
class OVTextSourceObject : public OVSourceObject
{
public:
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;
    std::shared_ptr<OVShape> makeShape(OVPDFPage &page) const override;

    // Null when there is no text.
    std::shared_ptr<QTextDocument> source;
    bool fixedSize = false;
};
