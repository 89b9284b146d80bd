/*
 * Translates the save job's callbacks into signals for the two text lines and the bar. Steps set
 * the texts, page notices move the bar by page count, and the objects written afterwards move it
 * by percent.
 */
#include "storage/OVSaveProgress.h"

#include <QCoreApplication>

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

} // namespace

OVSaveProgress::OVSaveProgress(QObject *parent)
    : QObject(parent)
{
}

PDFOrvelPackageSaveJob::Progress OVSaveProgress::callbacks()
{
    // The lambdas hold a bare this, so this object must outlive the returned callbacks. The
    // cancelled member is left empty here.
    return {.step = [this](OVPackageSaveStep step) { stepStarted(step); },
            .page =
                [this](int index, int count, bool done) {
                    if (done)
                        pageWriteEnded(index, count);
                    else
                        pageWriteBegan(index, count);
                },
            .cancelled = {},
            .written = [this](int percent) { objectsWritten(percent); }};
}

void OVSaveProgress::stepStarted(OVPackageSaveStep step)
{
    switch (step) {
    case OVPackageSaveStep::Folder:
        emit mainTextChanged(localized("Saving document…"));
        emit extraTextChanged(QString());
        emit barChanged(0, 0);
        break;
    case OVPackageSaveStep::Icon:
        emit extraTextChanged(localized("Writing icon preview…"));
        break;
    case OVPackageSaveStep::Master:
        emit extraTextChanged(localized("Preparing pages…"));
        break;
    case OVPackageSaveStep::Preview:
        emit mainTextChanged(localized("Writing Quick Look preview"));
        emit extraTextChanged(QString());
        emit barChanged(0, 0);
        break;
    case OVPackageSaveStep::Archive:
    // These steps leave the texts and the bar as the step before left them.
    case OVPackageSaveStep::Exchange:
        break;
    }
}

void OVSaveProgress::pageWriteBegan(int index, int count)
{
    // The index counts from 0: indexes 0, 4 and 9 report pages 1, 5 and 10, and those between are
    // passed over.
    const int page = index + 1;
    if (index != 0 && page % 5 != 0)
        return;
    emit barChanged(page, count);
    emit extraTextChanged(localized("Writing page %1 of %2").arg(page).arg(count));
}

void OVSaveProgress::pageWriteEnded(int index, int count)
{
    // With 12 pages, only the end of index 11 gets past this.
    if (index < count - 1)
        return;
    emit barChanged(0, 0);
    emit extraTextChanged(localized("Post-processing"));
}

void OVSaveProgress::objectsWritten(int percent)
{
    emit barChanged(percent, 100);
}

#include "moc_OVSaveProgress.cpp"
