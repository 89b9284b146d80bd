/*
 * Speaks a window's text in two steps: a worker gathers the text, and its finished report hands
 * that text to the shared synthesizer, to be read aloud or rendered into a file. The synthesizer's
 * end signal drives what follows: a waiting restart, the tidying after a rendering, or nothing.
 * Two flags record what this window has started, and a stored text marks a restart that waits for
 * the old speech to end.
 */
#include "DocumentSpeech.h"

#include "app/DocumentWindow.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentPrompt.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFSelectionStringWorker.h"
#include "platform/services/SpeechSynthesizer.h"
#include "platform/ui/PDFView.h"

#include <QApplication>
#include <QFileDialog>
#include <QStyle>
#include <QTimer>

#include <utility>

namespace {

// How long after the end of a rendering the status bar is restored.
constexpr int cleanupDelayMs = 250;

} // namespace

DocumentSpeech::DocumentSpeech(DocumentWindow &window)
    : QObject(&window), m_window(window), m_runPanel([](QFileDialog &panel) {
          // An accepted panel without a selected file counts as cancelled, so first() is not
          // called on an empty list.
          return panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty() ? panel.selectedFiles().first()
                                                                                       : QString();
      })
{
    // Queued, so the slot runs from the event loop after the synthesizer has finished emitting;
    // restarting speech from the slot therefore does not re-enter it.
    connect(&SpeechSynthesizer::shared(), &SpeechSynthesizer::didFinishSpeaking, this,
            &DocumentSpeech::synthesizerEnded, Qt::QueuedConnection);
}

DocumentSpeech::~DocumentSpeech()
{
    // Closing the window ends the speech it started.
    if (m_rendering || m_speakingAloud)
        SpeechSynthesizer::shared().stopSpeaking();
}

void DocumentSpeech::withText(std::function<void(const QString &text)> speak)
{
    std::shared_ptr<PDFSelection> selection = m_window.pdfView()->currentSelection();
    if (!selection || selection->isEmpty())
        selection = m_window.documentPages().masterPDFDocument().selectionForEntireDocument();
    PDFSelectionStringWorker::Reports reports;
    reports.progress = [](int, int) {};
    // The worker stays until the next text is gathered: it holds this report.
    reports.finished = [speak = std::move(speak)](const QString &text) { speak(text); };
    m_textWorker = std::make_unique<PDFSelectionStringWorker>(*selection, std::move(reports));
    m_textWorker->start();
}

void DocumentSpeech::startSpeaking()
{
    // Checked here to spare the gathering, and again when the text arrives, because a rendering
    // may have begun in the meantime.
    if (SpeechSynthesizer::shared().isRenderingToFile())
        return;
    withText([this](const QString &text) {
        SpeechSynthesizer &synthesizer = SpeechSynthesizer::shared();
        if (synthesizer.isRenderingToFile())
            return;
        // Starting again: what is spoken stops, and the text is spoken from
        // its start once the synthesizer has said it ended.
        if (synthesizer.isSpeaking()) {
            // Stored before the stop, so synthesizerEnded() finds the text when the end is
            // reported.
            m_restartText = text;
            synthesizer.stopSpeaking();
            return;
        }
        speakAloud(text);
    });
}

void DocumentSpeech::speakAloud(const QString &text)
{
    QString why;
    // The result becomes the flag, so a failed start leaves isSpeaking() false and shows the
    // reason.
    m_speakingAloud = SpeechSynthesizer::shared().startSpeaking(text, &why);
    if (!m_speakingAloud)
        m_window.documentNotices().prompt().showMessage(why);
}

void DocumentSpeech::stopSpeaking()
{
    if (m_textWorker) {
        // The gathering is ended before the synthesizer, so that its text does not start to speak
        // after the stop.
        m_textWorker->cancel();
        m_textWorker.reset();
    }
    // A restart text left here would be spoken when the end of this very stop is reported.
    m_restartText.reset();
    SpeechSynthesizer::shared().stopSpeaking();
}

void DocumentSpeech::saveSpeech()
{
    QFileDialog panel(&m_window, tr("Export spoken rendition of text to an AIFF audio file"),
                      m_window.documentFolder());
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setLabelText(QFileDialog::Accept, tr("Export Audio"));
    panel.setNameFilters({tr("AIFF audio (*.aiff *.aif)"), tr("WAV audio (*.wav)")});
    // Added when the typed name has no suffix: "Report" becomes "Report.aiff", while "Report.wav"
    // stays as it is.
    panel.setDefaultSuffix(QStringLiteral("aiff"));
    panel.selectFile(m_window.documentBaseName() + QStringLiteral(".aiff"));
    const QString path = m_runPanel(panel);
    if (!path.isEmpty())
        speakToFile(path);
}

void DocumentSpeech::speakToFile(const QString &path)
{
    withText([this, path](const QString &text) {
        if (SpeechSynthesizer::shared().startSpeakingToFile(text, path)) {
            m_rendering = true;
            showRendering(true);
            return;
        }
        QApplication::beep();
        m_window.documentNotices().prompt().showMessage(tr("Exporting the audio file failed."));
    });
}

void DocumentSpeech::synthesizerEnded(bool finished)
{
    // The synthesizer is shared, so this also runs for speech that another window started; with no
    // restart text and no rendering of its own, the object then does nothing more.
    m_speakingAloud = false;
    if (m_restartText) {
        // The exchange empties the store before speaking, or the end of the new speech would start
        // it once more.
        speakAloud(*std::exchange(m_restartText, std::nullopt));
        return;
    }
    if (!m_rendering)
        return;
    m_rendering = false;
    // The rendering flag is already down while the status bar still shows the rendering for this
    // delay. With this object as context, the timer does not fire once the object is gone.
    QTimer::singleShot(cleanupDelayMs, this, [this, finished] { cleanupAfterRenderingSpeechToAudioFile(finished); });
}

void DocumentSpeech::showRendering(bool rendering)
{
    const QIcon soundFile = QIcon::fromTheme(QStringLiteral("audio-x-generic"),
                                             QApplication::style()->standardIcon(QStyle::SP_MediaVolume));
    m_window.showProgressTypeIcon(rendering ? soundFile : QIcon());
    m_window.hideProgressSpinner(!rendering);
    m_window.setActivityText(rendering ? tr("The audio file is being rendered to disk.") : QString());
}

void DocumentSpeech::cleanupAfterRenderingSpeechToAudioFile(bool finished)
{
    showRendering(false);
    // A stopped rendering wrote nothing, so it has nothing to announce.
    if (finished)
        m_window.documentNotices().prompt().showMessage(tr("Rendering the audio file has finished."));
    emit renderingEnded(finished);
}

#include "moc_DocumentSpeech.cpp"
