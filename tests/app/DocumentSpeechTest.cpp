#include "EditingRun.h"

#include "app/DocumentSpeech.h"
#include "document/DocumentPagesContext.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/services/SpeechSynthesizer.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString rendering = QStringLiteral("The audio file is being rendered to disk.");
const QString finished = QStringLiteral("Rendering the audio file has finished.");
const QString failed = QStringLiteral("Exporting the audio file failed.");

struct SpeechRun : EditingRun {
    explicit SpeechRun(const QByteArray &pdf = PDFFixtures::textPDF(6))
        : window(open(pdf, QStringLiteral("Spoken.pdf"))), speech(window->speech())
    {
    }

    // Saves the speech into name in the run's folder (empty: the panel is
    // cancelled); the status text seen once the rendering started, and
    // whether it finished.
    struct Saved {
        QString statusWhileRendering;
        bool ended = false;
        bool finished = false;
    };
    Saved save(const QString &name, const std::function<void()> &whileRendering = {})
    {
        speech.setPanelRunner([&](QFileDialog &) { return name.isEmpty() ? QString() : out.filePath(name); });
        QSignalSpy ended(&speech, &DocumentSpeech::renderingEnded);
        prompt.messages.clear();
        speech.saveSpeech();
        Saved saved;
        if (name.isEmpty() || !QTest::qWaitFor([&] { return speech.isRenderingSpeechToAudioFile() || !prompt.messages.isEmpty(); }, 20000))
            return saved;
        if (!speech.isRenderingSpeechToAudioFile())
            return saved;
        saved.statusWhileRendering = window->activityText();
        if (whileRendering)
            whileRendering();
        saved.ended = ended.wait(60000) || !ended.isEmpty();
        saved.finished = saved.ended && ended.first().first().toBool();
        return saved;
    }
    qint64 sizeOf(const QString &name) const { return QFileInfo(out.filePath(name)).size(); }

    QTemporaryDir out;
    DocumentWindow *window;
    DocumentSpeech &speech;
};

} // namespace

TEST(DocumentSpeech, RendersTheWholeTextOrTheSelectionWithTheStatusShown)
{
    SpeechRun run;
    const SpeechRun::Saved whole = run.save(QStringLiteral("whole.aiff"));
    EXPECT_TRUE(whole.finished);
    EXPECT_EQ(whole.statusWhileRendering, rendering);
    EXPECT_TRUE(run.window->activityText().isEmpty());
    EXPECT_FALSE(run.window->progressSpinner()->isVisible());
    EXPECT_EQ(run.prompt.messages, QStringList{finished});

    // Only the selection is spoken: one page of the six.
    PDFView &view = *run.window->pdfView();
    view.setCurrentSelection(run.window->documentPages().masterPDFDocument().pageAtIndex(0)->selectionForRange(0, 6));
    EXPECT_TRUE(run.save(QStringLiteral("selection.wav")).finished);
    EXPECT_GT(run.sizeOf(QStringLiteral("selection.wav")), 1000);
    EXPECT_LT(run.sizeOf(QStringLiteral("selection.wav")) * 3, run.sizeOf(QStringLiteral("whole.aiff")));
}

TEST(DocumentSpeech, ACancelledPanelOrAnUnwritableFileLeavesTheStatusAlone)
{
    SpeechRun run;
    EXPECT_FALSE(run.save(QString()).ended);
    EXPECT_TRUE(QDir(run.out.path()).isEmpty());
    EXPECT_TRUE(run.prompt.messages.isEmpty());

    run.save(QStringLiteral("missing/folder/speech.aiff"));
    EXPECT_EQ(run.prompt.messages, QStringList{failed});
    EXPECT_FALSE(run.speech.isRenderingSpeechToAudioFile());
    EXPECT_TRUE(run.window->activityText().isEmpty());
    EXPECT_TRUE(QDir(run.out.path()).isEmpty());
}

// Stopping during a rendering ends it as interrupted: no file, no message,
// the status restored. Reading aloud waits while a file renders.
TEST(DocumentSpeech, StoppingARenderingLeavesNoFileAndNoMessage)
{
    // Text enough to speak for minutes.
    SpeechRun run(PDFFixtures::densePDF(2));
    const SpeechRun::Saved stopped = run.save(QStringLiteral("stopped.aiff"), [&] {
        run.speech.startSpeaking();
        EXPECT_TRUE(run.speech.isRenderingSpeechToAudioFile()) << "reading aloud does not take the engine";
        run.speech.stopSpeaking();
    });
    EXPECT_TRUE(stopped.ended);
    EXPECT_FALSE(stopped.finished);
    EXPECT_TRUE(run.prompt.messages.isEmpty());
    EXPECT_TRUE(run.window->activityText().isEmpty());
    EXPECT_TRUE(QDir(run.out.path()).isEmpty());
}

// Starting again while the document is read aloud stops that speech and
// reads the selection from its start. ALSA's file device stands in for a
// sound card.
TEST(DocumentSpeech, RestartingStopsTheSpeechAndSpeaksTheSelectionFromItsStart)
{
    // ALSA's list of configuration files cannot hold the spaces of the
    // application's own temporary folder name.
    QTemporaryDir sound(QDir::tempPath() + QStringLiteral("/alsa-XXXXXX"));
    QFile device(sound.filePath(QStringLiteral("asound.conf")));
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    device.write("pcm.!default { type file slave { pcm { type null } } file \""
                 + sound.filePath(QStringLiteral("played.raw")).toUtf8() + "\" format \"raw\" }\n");
    device.close();
    qputenv("ALSA_CONFIG_PATH", device.fileName().toUtf8());
    // Text enough to speak for minutes.
    SpeechRun run(PDFFixtures::densePDF(2));
    QSignalSpy ends(&SpeechSynthesizer::shared(), &SpeechSynthesizer::didFinishSpeaking);
    run.speech.startSpeaking();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.speech.isSpeaking() || !run.prompt.messages.isEmpty(); }, 20000));
    ASSERT_TRUE(run.prompt.messages.isEmpty()) << run.prompt.messages.first().toStdString();
    run.window->pdfView()->setCurrentSelection(
        run.window->documentPages().masterPDFDocument().pageAtIndex(0)->selectionForRange(0, 6));
    run.speech.startSpeaking();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends.size() == 2; }, 60000)) << ends.size() << " speeches ended";
    ASSERT_EQ(ends.size(), 2);
    EXPECT_FALSE(ends[0][0].toBool()) << "the document's speech goes on";
    EXPECT_TRUE(ends[1][0].toBool()) << "the selection was not spoken whole";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !run.speech.isSpeaking(); }, 5000));
    qunsetenv("ALSA_CONFIG_PATH");
}
