/*
 * Carries a run that makes outlines or links from its sheet to its closing status. The sheet's
 * callback hands the request to start() or runFormula(), which creates a run object, connects its
 * signals to the window's status bar and starts it. The run's finished and cancelled signals lead
 * to ended(), which stops the spinner and lets go of the run. The two kinds of run exclude each
 * other, because isBusy() looks at both pointers.
 */
#include "app/DocumentOutlineGeneration.h"

#include "app/AutoLinkFormulaSheet.h"
#include "app/DocumentWindow.h"
#include "app/OutlineGenerationSheet.h"
#include "automation/OVAutoLinkFormulaRun.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentViewLink.h"

#include <QTimer>

namespace {

// How long the last word of a run stays in the status bar.
constexpr int kStatusShownMs = 3500;

OVAutomationParts automationPartsOf(const DocumentWindow &window)
{
    // The braces fill the parts by position, so this order has to match the one OVAutomationParts
    // expects.
    return {window.documentPages(), window.documentUndo(), window.documentSettings(), window.documentFamilies(),
            window.documentViewLink()};
}

} // namespace

DocumentOutlineGeneration::DocumentOutlineGeneration(DocumentWindow &window) : QObject(&window), m_window(window) {}

OutlineGenerationSheet *DocumentOutlineGeneration::showSheet(OVOutlineGenerationRun::Source source)
{
    if (isBusy())
        return nullptr;
    return OutlineGenerationSheet::showFor(
        m_window.documentPages(), m_window.documentSettings(), m_window.documentNotices(), source,
        [this](OVOutlineGenerationRun::Source asked, const OVOutlineGenerationRequest &request) {
            // start() checks isBusy() again, as another run may have begun while the sheet was
            // open.
            start(asked, request);
        },
        &m_window);
}

AutoLinkFormulaSheet *DocumentOutlineGeneration::showFormulaSheet()
{
    if (isBusy())
        return nullptr;
    return AutoLinkFormulaSheet::showFor(
        automationPartsOf(m_window), [this](const OVAutoLinkRequest &request) { runFormula(request); }, &m_window);
}

void DocumentOutlineGeneration::runFormula(const OVAutoLinkRequest &request)
{
    if (isBusy())
        return;
    const OVAutoLinkFormula formula(automationPartsOf(m_window), request);
    // A request that makes no links just keeps its settings; the empty status clears the activity
    // text.
    if (!formula.makesLinks()) {
        formula.storeSettings();
        ended({});
        return;
    }
    // From this assignment on isBusy() is true, until ended() clears the pointer.
    m_formulaRun = new OVAutoLinkFormulaRun(m_window.heldAutomationParts(), request, this);
    connect(m_formulaRun, &OVAutoLinkFormulaRun::progress, this,
            [this](const QString &status) { m_window.setProgressText(status); });
    connect(m_formulaRun, &OVAutoLinkFormulaRun::finished, this,
            [this](const OVAutoLinkFormula::Result &result, bool timedOut) {
                if (timedOut) {
                    ended(tr("The formula takes too long to match; nothing was linked."));
                    return;
                }
                // A negative index means there is no linked page to go to, so the selection stays
                // as it is.
                if (result.firstLinkedPageIndex >= 0)
                    m_window.documentPages().setSelectedPageIndexes({result.firstLinkedPageIndex});
                m_window.documentViewLink().setEditingViewNeedsDisplay();
                ended(QStringLiteral("%1: %2").arg(tr("Linked")).arg(result.linked));
            });
    connect(m_formulaRun, &OVAutoLinkFormulaRun::cancelled, this, [this] { ended(tr("Cancelled")); });
    m_window.hideProgressSpinner(false);
    // The starting text is set before start(), so it cannot overwrite the status of a run that
    // ends at once.
    m_window.setActivityText(tr("Reading the pages…"));
    m_formulaRun->start();
}

void DocumentOutlineGeneration::start(OVOutlineGenerationRun::Source source, const OVOutlineGenerationRequest &request)
{
    if (isBusy())
        return;
    m_run = new OVOutlineGenerationRun(m_window.heldAutomationParts(), source, request, this);
    connect(m_run, &OVOutlineGenerationRun::progress, this,
            [this](const QString &status) { m_window.setProgressText(status); });
    connect(m_run, &OVOutlineGenerationRun::finished, this, [this, source](int made) {
        // Read before ended(), which clears m_run.
        const int read = m_run ? m_run->linesRead() : 0;
        switch (source) {
        case OVOutlineGenerationRun::Source::ContentsLinks:
            ended(tr("Linked %1 of %2 lines").arg(made).arg(read));
            return;
        case OVOutlineGenerationRun::Source::IndexLinks:
            ended(tr("Linked %1 of %2 entries").arg(made).arg(read));
            return;
        default:
            break;
        }
        if (made > 0)
            m_window.revealOutlines();
        ended(made == 0   ? tr("No outline items were found in the areas")
              : made == 1 ? tr("1 outline item made")
                          : tr("%1 outline items made").arg(made));
    });
    connect(m_run, &OVOutlineGenerationRun::cancelled, this, [this] { ended(tr("Cancelled")); });
    m_window.hideProgressSpinner(false);
    m_window.setActivityText(tr("Reading the pages…"));
    m_run->start();
}

bool DocumentOutlineGeneration::cancel()
{
    // The pointers are left alone here; the run's cancelled signal clears them through ended().
    if (m_formulaRun && m_formulaRun->isRunning()) {
        m_formulaRun->cancel();
        return true;
    }
    if (!m_run)
        return false;
    m_run->cancel();
    return true;
}

void DocumentOutlineGeneration::ended(const QString &status)
{
    m_window.hideProgressSpinner(true);
    m_window.setActivityText(status);
    QPointer<DocumentWindow> window(&m_window);
    QTimer::singleShot(kStatusShownMs, this, [window, status] {
        // Clears the text only if it is still this run's: a status set within the 3.5 seconds
        // stays. The window pointer turns null if the window goes first.
        if (window && window->activityText() == status)
            window->setActivityText({});
    });
    // ended() is reached from the run's own signals, so deleting the run directly would destroy an
    // object still emitting.
    if (m_run)
        m_run->deleteLater();
    // deleteLater() leaves the QPointer set until the event loop deletes the run; clearing it now
    // lets a new run start straight away.
    m_run.clear();
    if (m_formulaRun)
        m_formulaRun->deleteLater();
    m_formulaRun.clear();
}

#include "moc_DocumentOutlineGeneration.cpp"
