#pragma once

#include "automation/OVAutomationParts.h"
#include "automation/OVOutlineGenerationLine.h"
#include "automation/OVOutlineLineParser.h"
#include "automation/OVOutlineGenerationRequest.h"

#include <QHash>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

class OVPermissiveTextSearch;
class PDFAnnotationLink;
class PDFDocument;
class PDFOutline;
class PDFPage;
class PDFPageText;

// Makes outline items from the table of contents the user marked, or from
// the links inside the marked areas, and inserts them as one undo step.
// The pages' text must be at hand: read ahead, or read here as needed.
class OVOutlineGenerator
{
public:
    // Where a heading's text was found on a page: the point a destination
    // leads to; nothing when it is not on the page.
    using PointGuess = std::function<std::optional<QPointF>(int pageIndex, const QString &label)>;

    OVOutlineGenerator(OVAutomationParts document, OVOutlineGenerationRequest request);

    // Keeps the request as the document's settings for the next run.
    void storeSettings() const;

    // The table-of-contents lines in the areas, to parse.
    OVOutlineLineParser tableOfContentsParser() const;
    // The parsed lines that become items, in order: a line without a page
    // joins the next, one left without a page at the end is dropped. A
    // line whose term leads it to its own page stands alone unless
    // everyLineNeedsAPage.
    static QList<OVOutlineGenerationLine> joinedItems(const QList<OVOutlineGenerationLine> &lines,
                                                      bool everyLineNeedsAPage = false);
    // The items of the table of contents in the areas, parsed at once.
    QList<OVOutlineGenerationLine> tableOfContentsItems(bool everyLineNeedsAPage = false) const;
    // The index of the page a line leads to; -1 for none (the first page
    // then serves).
    int destinationPageIndex(const OVOutlineGenerationLine &line) const;
    // The text sought on the destination page when guessing.
    static QString guessedText(const OVOutlineGenerationLine &line);
    // Where text is found in the page's text, found as written, then
    // without case, without spaces, and with any white space between words.
    static std::optional<QPointF> pointOfText(const PDFPageText &text, const OVPermissiveTextSearch &search,
                                              const QString &sought);
    // Reads the page's text here.
    PointGuess pointsOnPages() const;

    // Inserts the items under the outline root by their levels, as the step
    // "Create outline from Table of Contents"; the number inserted.
    int insertTableOfContentsItems(const QList<OVOutlineGenerationLine> &items, const PointGuess &guess);
    // The same for the links inside the areas, in reading order, each item
    // labelled with the text under its link and leading where it leads, as
    // the step "Create outline from links".
    int insertItemsFromLinks();

    // Reading order of links: one wholly right of the other comes after it,
    // else the higher one first.
    static bool readsBefore(const PDFAnnotationLink &one, const PDFAnnotationLink &other);

private:
    OVOutlineGenerationContext context() const;
    std::shared_ptr<PDFOutline> outlineRoot();
    QList<QRectF> areasOnPage(int pageIndex) const;
    QList<std::shared_ptr<PDFAnnotationLink>> linksInAreas() const;

    OVAutomationParts m_document;
    OVOutlineGenerationRequest m_request;
    // Read once a run, when first needed.
    mutable std::optional<QHash<QString, std::shared_ptr<PDFPage>>> m_pagesByLabel;
};
