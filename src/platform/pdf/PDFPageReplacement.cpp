/*
 * Overwrites destinations in place with what m_lead gives for them, keeping their former values so
 * leadBack can restore them.
 */
#include "PDFPageReplacement.h"

PDFPageReplacement::PDFPageReplacement(std::shared_ptr<PDFPage> former, Lead lead)
    : m_former(std::move(former)), m_lead(std::move(lead))
{
}

void PDFPageReplacement::lead(const std::shared_ptr<PDFDestination> &destination)
{
    m_led.emplace_back(destination, *destination);
    *destination = *m_lead(*destination);
}

void PDFPageReplacement::leadBack()
{
    // Last first, so a destination led twice ends with its earliest value.
    for (auto led = m_led.crbegin(); led != m_led.crend(); ++led) {
        if (const std::shared_ptr<PDFDestination> destination = led->first.lock())
            *destination = led->second;
    }
    m_led.clear();
}
