#pragma once

#include "automation/OVAutoLinkFormula.h"
#include "automation/OVAutoLinkRequest.h"
#include "automation/OVAutomationPartsPointer.h"

#include <QList>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

class BackgroundJob;
class OVPDFPage;
class OVPageTextReadAhead;
class PDFPageText;

// One Auto-Link Formula run as the user starts it: the text of the pages is
// read and matched on workers while progress is told and the run can be
// cancelled, so that an expression that backtracks for long never holds up
// the window; the links are made on the main thread at the end, as one undo
// step. A cancelled run changes nothing but the stored settings.
class OVAutoLinkFormulaRun : public QObject
{
    Q_OBJECT

public:
    OVAutoLinkFormulaRun(OVAutomationPartsPointer document, OVAutoLinkRequest request, QObject *parent = nullptr);
    ~OVAutoLinkFormulaRun() override;

    void start();
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // What the run is doing, for the status bar.
    void progress(const QString &status);
    // The run made result.linked links (0: none, and no undo step); when
    // timedOut, the formula took too long to match and nothing was linked.
    void finished(const OVAutoLinkFormula::Result &result, bool timedOut);
    void cancelled();

private:
    struct PageMatches {
        int pageIndex = 0;
        QList<OVAutoLinkFormula::Match> matches;
    };
    void match();
    void link(const std::vector<PageMatches> &matched);
    void end(const OVAutoLinkFormula::Result &result, bool timedOut);

    // The page that stood at pageIndex as the run started; null once it is
    // gone.
    std::shared_ptr<OVPDFPage> pageRead(int pageIndex) const;

    OVAutomationPartsPointer m_document;
    OVAutoLinkRequest m_request;
    std::unique_ptr<OVPageTextReadAhead> m_reader;
    std::unique_ptr<BackgroundJob> m_matcher;
    // The pages the ranges name, in their order, by their index as the run
    // started.
    std::vector<std::pair<int, std::weak_ptr<OVPDFPage>>> m_pages;
    int m_pagesRead = 0;
    // The texts read, by page index, kept while the run uses them.
    std::map<int, std::shared_ptr<const PDFPageText>> m_texts;
    bool m_running = false;
};
