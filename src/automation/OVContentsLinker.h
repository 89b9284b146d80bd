#pragma once

#include "automation/OVAutomationParts.h"
#include "automation/OVOutlineGenerationLine.h"
#include "automation/OVOutlineGenerationRequest.h"
#include "automation/OVTextLinks.h"

#include <QList>

// Links each table-of-contents line the user marked to the page it names:
// one link over the line, inset from its top and bottom, leading to the
// page, at its heading when guessing finds it there.
class OVContentsLinker
{
public:
    OVContentsLinker(OVAutomationParts document, OVOutlineGenerationRequest request);

    // Keeps the request as the document's settings for the next run.
    void storeSettings() const;
    // The links of the marked lines: a line that names no page joins the
    // next one; a line left without a page gets no link. The pages' text
    // must be at hand. lines, when given, is told how many lines were read.
    QList<OVTextLink> links(int *lines = nullptr) const;
    // Adds links as one undo step named after how many there are; the
    // number of links made.
    int add(const QList<OVTextLink> &links, const OVTextLinks::PointGuess &guess,
            const std::function<void(int source)> &progress = {});
    // Both, reading the pages' text here.
    int run();

    const OVOutlineGenerationRequest &request() const { return m_request; }

private:
    OVAutomationParts m_document;
    OVOutlineGenerationRequest m_request;
};
