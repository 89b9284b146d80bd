#include "app/DocumentOutlineGeneration.h"

#include "app/DocumentWindow.h"
#include "app/OutlineGenerationSheet.h"

#include <QTimer>

namespace {

// How long the last word of a run stays in the status bar.
constexpr int kStatusShownMs = 3500;

} // namespace

DocumentOutlineGeneration::DocumentOutlineGeneration(DocumentWindow &window) : QObject(&window), m_window(window) {}

OutlineGenerationSheet *DocumentOutlineGeneration::showSheet(OVOutlineGenerationRun::Source source)
{
    if (m_run)
        return nullptr;
    return OutlineGenerationSheet::showFor(
        *m_window.document(), source,
        [this](OVOutlineGenerationRun::Source asked, const OVOutlineGenerationRequest &request) {
            start(asked, request);
        },
        &m_window);
}

void DocumentOutlineGeneration::start(OVOutlineGenerationRun::Source source, const OVOutlineGenerationRequest &request)
{
    if (m_run)
        return;
    m_run = new OVOutlineGenerationRun(*m_window.document(), source, request, this);
    connect(m_run, &OVOutlineGenerationRun::progress, this,
            [this](const QString &status) { m_window.setActivityText(status); });
    connect(m_run, &OVOutlineGenerationRun::finished, this, [this](int inserted) {
        if (inserted > 0)
            m_window.revealOutlines();
        ended(inserted == 0   ? tr("No outline items were found in the areas")
              : inserted == 1 ? tr("1 outline item made")
                              : tr("%1 outline items made").arg(inserted));
    });
    connect(m_run, &OVOutlineGenerationRun::cancelled, this, [this] { ended(tr("Cancelled")); });
    m_window.hideProgressSpinner(false);
    m_window.setActivityText(tr("Reading the pages…"));
    m_run->start();
}

bool DocumentOutlineGeneration::cancel()
{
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
        if (window && window->activityText() == status)
            window->setActivityText({});
    });
    if (m_run)
        m_run->deleteLater();
    m_run.clear();
}
