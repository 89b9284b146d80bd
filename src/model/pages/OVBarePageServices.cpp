/*
 * Answers with default-constructed settings, no frame or an empty list, whatever is asked. The
 * bodies stand here because returning these types by value needs their full definitions.
 */
#include "OVBarePageServices.h"

#include "OVGridSettings.h"
#include "OVOutputFragment.h"
#include "OVPageBorderSettings.h"
#include "OVPageLabelSettings.h"
#include "OVPrinterMarksSettings.h"

OVGridSettings OVBarePageServices::gridSettings() const
{
    return {};
}

OVPageBorderSettings OVBarePageServices::pageBorderSettings() const
{
    return {};
}

OVPageLabelSettings OVBarePageServices::pageLabelSettings() const
{
    return {};
}

// Having no frame is nullopt, which differs from the default settings object that
// pageBorderSettings() returns.
std::optional<OVPageBorderSettings> OVBarePageServices::imposedPageFrame() const
{
    return std::nullopt;
}

OVPrinterMarksSettings OVBarePageServices::printerMarksSettings() const
{
    return {};
}

std::vector<OVOutputFragment> OVBarePageServices::watermarkOutputFragmentsInRect(const QRectF &, int, int,
                                                                                 OVWatermarkDrawOrder)
{
    return {};
}
