#pragma once

#include "PDFDestination.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class PDFPage;

// A page taken out of its document for pages that show it anew: merged with
// others, cut in two, detached from its file. Destinations that name the
// former page, held already or read from the file later, lead where the
// replacement says. Each is led in place, so that whatever holds it (a link,
// a go-to action, an outline item) follows, and each goes back to the former
// page when the replacement is withdrawn.
class PDFPageReplacement
{
public:
    // Where a destination on the former page leads among the new pages.
    using Lead = std::function<std::shared_ptr<PDFDestination>(const PDFDestination &)>;

    PDFPageReplacement(std::shared_ptr<PDFPage> former, Lead lead);

    const std::shared_ptr<PDFPage> &formerPage() const { return m_former; }
    // destination names the former page; it leads where lead says from now on.
    void lead(const std::shared_ptr<PDFDestination> &destination);
    // Every destination led that is still held names the former page again,
    // as it did before.
    void leadBack();

private:
    std::shared_ptr<PDFPage> m_former;
    Lead m_lead;
    std::vector<std::pair<std::weak_ptr<PDFDestination>, PDFDestination>> m_led;
};
