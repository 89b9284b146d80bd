#pragma once

#include "model/pages/OVPDFPage.h"

// The blank page imposition puts into a sheet slot for which the master
// document has no page. Whatever document it is given, it stands at no
// page index.
class OVPDFFillerPage : public OVPDFPage
{
public:
    using OVPDFPage::OVPDFPage;

    int rawIndexInDocument() const override;
};
