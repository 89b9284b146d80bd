/*
 * Turns the marked lines of a table of contents into links to the pages they name. The outline
 * generator reads the lines and finds the source and target page of each; links turns these
 * results into link descriptions, and add makes the links inside a single undo step. The two are
 * separate so that a caller can give add its own point guess and progress callback, while run
 * chains them with a guess that uses the pages' text.
 */
#include "automation/OVContentsLinker.h"

#include "automation/OVOutlineGenerator.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVNamedUndoStep.h"
#include "document/PDFOrvelDocumentSession.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include <QCoreApplication>

OVContentsLinker::OVContentsLinker(OVAutomationParts document, OVOutlineGenerationRequest request)
    : m_document(document), m_request(std::move(request))
{
}

void OVContentsLinker::storeSettings() const
{
    OVOutlineGenerator(m_document, m_request).storeSettings();
    m_document.settings.session().outlineGenerationLinkHeightInset = m_request.linkHeightInset;
}

QList<OVTextLink> OVContentsLinker::links(int *read) const
{
    const OVPDFDocument &master = m_document.pages.masterPDFDocument();
    QList<OVTextLink> links;
    const QList<OVOutlineGenerationLine> lines = OVOutlineGenerator(m_document, m_request).tableOfContentsItems(true);
    // Counts the lines before those without a page are dropped, so it can exceed the number of
    // links returned.
    if (read)
        *read = int(lines.size());
    for (int index = 0; index < lines.size(); ++index) {
        const OVOutlineGenerationLine &line = lines[index];
        if (!line.targetPage() || !line.sourcePage())
            continue;
        OVTextLink link;
        link.page = master.orvelPageAtIndex(master.indexForPage(line.sourcePage().get()));
        link.lines = {line.bounds()};
        link.targetPageIndex = master.indexForPage(line.targetPage().get());
        if (m_request.guessTargetPoints)
            link.sought = OVOutlineGenerator::guessedText(line);
        // The line's index, not the link's: when the second of three lines is skipped, the sources
        // are 0 and 2.
        link.source = index;
        links.append(link);
    }
    return links;
}

int OVContentsLinker::add(const QList<OVTextLink> &links, const OVTextLinks::PointGuess &guess,
                          const std::function<void(int source)> &progress)
{
    // Returning before the step is opened keeps a run without links from opening an empty one.
    if (links.isEmpty())
        return 0;
    // Named after the links made, which the step undoes.
    const char *name = links.size() >= 2 ? "Link selection to corresponding pages"
                                         : "Link selection to corresponding page";
    OVNamedUndoStep step(m_document.undo.undoManager(), QCoreApplication::translate("Localizable", name));
    return OVTextLinks::add(m_document.pages, m_document.commands.objectCommands(), m_document.view, links,
                            m_request.linkHeightInset, m_request.guessTargetPoints ? guess : OVTextLinks::PointGuess(),
                            progress);
}

int OVContentsLinker::run()
{
    storeSettings();
    return add(links(), OVTextLinks::pointsOnPages(m_document.pages, &OVOutlineGenerator::pointOfText));
}
