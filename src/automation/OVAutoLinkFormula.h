#pragma once

#include "automation/OVAutomationParts.h"
#include "automation/OVAutoLinkRequest.h"
#include "automation/OVTextLinks.h"
#include "foundation/OVRegexRange.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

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

    OVAutoLinkFormula(OVAutomationParts document, OVAutoLinkRequest request);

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

    // One match of the formula: its captured strings and their ranges.
    struct Match {
        QStringList strings;
        QList<OVRegexRange> ranges;
    };
    struct Matches {
        QList<Match> matches;
        // The expression took longer than a search may: nothing is kept.
        bool timedOut = false;
    };
    // The matches of formula in text, taken in full before any is used; on
    // any thread. Stops between matches once cancelled turns true.
    static Matches matchesInText(const QString &formula, const QString &text,
                                 const std::atomic_bool *cancelled = nullptr);
    // Whether the request can make any link: a formula that is allowed and
    // captures something.
    bool makesLinks() const;
    // The links the matches on the page at pageIndex make, one per capture
    // linked.
    QList<OVTextLink> linksOfMatches(int pageIndex, const QList<Match> &matches) const;

    // The links the formula makes, matched here and now; nothing for a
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
    OVAutomationParts m_document;
    OVAutoLinkRequest m_request;
    mutable std::optional<QHash<QString, std::shared_ptr<PDFPage>>> m_pagesByLabel;
    mutable bool m_timedOut = false;
};
