#pragma once

#include "OVSourceObject.h"

#include <QByteArray>

// The first record of an older page: the page's own PDF, a one-page document.
class OVPDFSourceObject : public OVSourceObject
{
public:
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    QByteArray source;
};
