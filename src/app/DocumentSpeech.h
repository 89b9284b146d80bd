#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DocumentWindow;
class PDFSelectionStringWorker;
class QFileDialog;

// Edit › Speech of one document window: reads the view's selection, or the
// whole document when nothing is selected, aloud, and renders the same text
// into an AIFF or WAV file. The text is gathered off the main thread. While
// a file renders the status bar shows it, with the spinner and Cancel; the
// process's one synthesizer is then busy, so reading aloud waits until the
// rendering ended or was stopped. A stopped rendering leaves no file.
class DocumentSpeech : public QObject
{
    Q_OBJECT
public:
    // Runs the save panel; the path chosen, or empty when cancelled.
    using PanelRunner = std::function<QString(QFileDialog &panel)>;

    explicit DocumentSpeech(DocumentWindow &window);
    ~DocumentSpeech() override;

    // Runs the panel modally until set (tests answer themselves).
    void setPanelRunner(PanelRunner runner) { m_runPanel = std::move(runner); }

    void startSpeaking();
    void stopSpeaking();
    // Asks for the sound file, then renders the speech into it.
    void saveSpeech();
    // Renders the speech into the file at path.
    void speakToFile(const QString &path);
    bool isRenderingSpeechToAudioFile() const { return m_rendering; }
    // Reading aloud or rendering: Stop has something to end.
    bool isSpeaking() const { return m_rendering || m_speakingAloud; }

signals:
    // A rendering this window started ended: finished when the file was
    // written whole, after the status bar was restored.
    void renderingEnded(bool finished);

private:
    // Gathers the text to speak, then hands it to speak.
    void withText(std::function<void(const QString &text)> speak);
    void speakAloud(const QString &text);
    void synthesizerEnded(bool finished);
    void showRendering(bool rendering);
    void cleanupAfterRenderingSpeechToAudioFile(bool finished);

    DocumentWindow &m_window;
    PanelRunner m_runPanel;
    std::unique_ptr<PDFSelectionStringWorker> m_textWorker;
    // The text to speak once the speech it restarts has stopped.
    std::optional<QString> m_restartText;
    bool m_rendering = false;
    bool m_speakingAloud = false;
};
