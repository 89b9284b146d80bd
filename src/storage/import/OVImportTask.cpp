/*
 * Drives an import along one of two paths. start() works in small steps, one a turn of the event
 * loop, through step() and readStep(), while run() loads whole files in a plain loop. Both paths
 * collect pages in m_read and messages in m_failures and end in finish(), where the change is
 * called. m_next counts the files begun, so while a file is open it already stands one past it.
 * Nothing sets the counters or the cancel flag back, so a task serves one import.
 */
#include "storage/import/OVImportTask.h"

#include "document/DocumentNotices.h"
#include "document/DocumentPrompt.h"
#include "storage/import/OVImportFileList.h"

#include <QTimer>

OVImportTask::OVImportTask(DocumentNotices &notices, const DocumentSettingsContext &settings,
                           const DocumentImposition &imposition, const UserDefaults &defaults, const QStringList &files,
                           const OVImportOptions &options, Change change)
    : m_notices(notices), m_loader(settings, imposition, defaults, options.invertsSourceNameRule),
      m_files(OVImportFileList(files, options.sortByName)), m_options(options), m_change(std::move(change))
{
}

OVImportTask::~OVImportTask() = default;

void OVImportTask::start()
{
    if (m_running)
        return;
    m_running = true;
    QTimer::singleShot(0, this, &OVImportTask::step);
}

void OVImportTask::cancel()
{
    m_cancelled = true;
}

void OVImportTask::step()
{
    // Opening the last file already moves m_next to the end, so the open reading has to be checked
    // too, or its pages would be dropped.
    if (m_cancelled || (!m_reading && m_next >= m_files.size())) {
        m_running = false;
        m_reading.reset();
        emit finished(finish());
        return;
    }
    readStep();
    QTimer::singleShot(0, this, &OVImportTask::step);
}

void OVImportTask::readStep()
{
    if (!m_reading) {
        OVImportLoader::Loaded failure;
        m_reading = m_loader.open(m_files.at(m_next++), &failure);
        if (!m_reading)
            fileRead(std::move(failure));
        return;
    }
    const bool done = m_loader.readPages(*m_reading, 1);
    emit pageProgress(m_files.at(m_next - 1), m_reading->pagesRead(), m_reading->pageCount());
    if (done) {
        // Moving the reading out leaves m_reading null, which makes the next step open another
        // file or end the run.
        const std::unique_ptr<OVImportLoader::Reading> reading = std::move(m_reading);
        fileRead(m_loader.finish(*reading));
    }
}

void OVImportTask::fileRead(OVImportLoader::Loaded loaded)
{
    if (loaded.file)
        m_read.append(std::move(loaded.file));
    else
        m_failures.append(loaded.errorMessage);
    emit progress(m_next, int(m_files.size()));
}

OVImportResult OVImportTask::run()
{
    while (!m_cancelled && m_next < m_files.size())
        fileRead(m_loader.load(m_files.at(m_next++)));
    return finish();
}

OVImportResult OVImportTask::finish()
{
    OVImportResult result;
    // A cancel wins even when every file has been read: the change is not called and failures
    // gathered so far are not told.
    if (m_cancelled) {
        result.cancelled = true;
        return result;
    }
    // When no file could be read the change is not called, and the result holds only the reading
    // failures.
    if (!m_read.isEmpty())
        result = m_change(m_read);
    QStringList problems = m_failures;
    if (!result.errorMessage.isEmpty())
        problems.append(result.errorMessage);
    if (m_files.isEmpty())
        problems.append(tr("There are no files that can be imported."));
    result.errorMessage = problems.join(QLatin1Char('\n'));
    if (m_options.showsAlerts && !result.errorMessage.isEmpty())
        m_notices.prompt().showMessage(tr("Import Error") + QLatin1String("\n\n") + result.errorMessage);
    return result;
}

#include "moc_OVImportTask.cpp"
