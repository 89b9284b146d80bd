#pragma once

#include "automation/OVAutomationParts.h"
#include "automation/OVOutlineGenerationRequest.h"
#include "automation/OVTextLinks.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class OVPermissiveTextSearch;
class PDFPage;
class PDFPageText;
class PDFSelection;

// Links the page numbers of index entries to the pages they name. An entry
// is read from its end: each trailing word that is a page label gets a link
// over it, up to the first word that is none or the entry's first word, so
// a cross-reference ("see Pears") gets none.
class OVIndexLinker
{
public:
    // A page number of an entry: the label and where it stands in the
    // entry's text.
    struct Reference {
        QString label;
        qsizetype at = 0;
        bool operator==(const Reference &) const = default;
    };

    OVIndexLinker(OVAutomationParts document, OVOutlineGenerationRequest request);

    // Why pattern cannot cut entries, in the user's words; empty when it can.
    static QString specialTermError(const QString &pattern);
    // The references of an entry's text, last first; labels are the page
    // labels of the document.
    static QList<Reference> references(const QString &text, const QHash<QString, std::shared_ptr<PDFPage>> &labels);
    // Where an entry's text (its words, else its words before the first
    // separator) stands on a target page, as a destination point.
    static std::optional<QPointF> pointOfEntry(const PDFPageText &text, const OVPermissiveTextSearch &search,
                                               const QString &entryPart);

    void storeSettings() const;
    // The index entries in the areas; the pages' text must be at hand.
    QList<std::shared_ptr<PDFSelection>> entries() const;
    // The links of entries, each tagged with its entry's index.
    QList<OVTextLink> links(const QList<std::shared_ptr<PDFSelection>> &entries) const;
    // Adds links as the step "Link Index Entries To Target Pages"; the
    // number of entries that got a link.
    int add(const QList<OVTextLink> &links, const OVTextLinks::PointGuess &guess,
            const std::function<void(int source)> &progress = {});
    // All of it, reading the pages' text here; the number of entries linked.
    int run();

    const OVOutlineGenerationRequest &request() const { return m_request; }

private:
    QList<OVTextLink> linksOfEntry(const PDFSelection &entry, int index) const;

    OVAutomationParts m_document;
    OVOutlineGenerationRequest m_request;
    // Read once a run, when first needed.
    mutable std::optional<QHash<QString, std::shared_ptr<PDFPage>>> m_pagesByLabel;
};
