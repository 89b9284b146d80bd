#pragma once

#include "automation/OVAutoLinkRequest.h"
#include "automation/OVTextLinks.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class PDFOrvelDocument;
class PDFPage;

// Links every match of a user's regular expression on chosen pages to the
// page its capture names: a formula such as "see page (\w+)" turns
// references in running text into links.
class OVAutoLinkFormula
{
public:
    struct Result {
        int linked = 0; // captures linked
        int firstLinkedPageIndex = -1;
    };

    OVAutoLinkFormula(PDFOrvelDocument &document, OVAutoLinkRequest request);

    // The range of every page, "1-12" for twelve.
    static QString defaultPageRanges(int pageCount);
    // The pieces of a page range text, each a number or two joined by "-".
    static QStringList pageRangeTokens(const QString &ranges);
    // Why the request cannot run, in the user's words; empty when it can.
    QString refusal() const;
    // The pages the ranges name, from 0; nothing when one lies outside the
    // document.
    std::optional<QList<int>> pageIndexes() const;

    // Keeps the request as the document's settings for the next run.
    void storeSettings() const;
    // The links the formula makes, one per capture linked; nothing for a
    // request that is refused. Matching stops on the first page where the
    // expression takes longer than a search may (timedOut()).
    QList<OVTextLink> links() const;
    bool timedOut() const { return m_timedOut; }
    // Adds links as one undo step; progress is told the number linked so
    // far, every tenth.
    Result add(const QList<OVTextLink> &links, const std::function<void(int linked)> &progress = {});
    // All of it: settings, links, their step.
    Result run(const std::function<void(int linked)> &progress = {});

private:
    void linksOnPage(int pageIndex, QList<OVTextLink> &links) const;

    PDFOrvelDocument &m_document;
    OVAutoLinkRequest m_request;
    mutable std::optional<QHash<QString, std::shared_ptr<PDFPage>>> m_pagesByLabel;
    mutable bool m_timedOut = false;
};
