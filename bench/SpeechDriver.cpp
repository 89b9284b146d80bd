// pdforvel-speech: the speech rendering as a command-line tool, so that the
// benchmarks can time it as a whole process against espeak-ng itself:
//
//   pdforvel-speech IN.txt OUT.wav           as  espeak-ng -w OUT.wav -f IN.txt
//
// Exits with 0 when the file was written, 1 with a message when not, 2 on a
// wrong command line.

#include "platform/services/SpeechSynthesizer.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: pdforvel-speech IN.txt OUT.wav\n");
        return 2;
    }
    QFile text(arguments[0]);
    if (!text.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "pdforvel-speech: %s\n", qPrintable(text.errorString()));
        return 1;
    }
    SpeechSynthesizer &synthesizer = SpeechSynthesizer::shared();
    int status = 1;
    QObject::connect(&synthesizer, &SpeechSynthesizer::didFinishSpeaking, &application, [&](bool finished) {
        status = finished ? 0 : 1;
        application.quit();
    });
    QString error;
    if (!synthesizer.startSpeakingToFile(QString::fromUtf8(text.readAll()), arguments[1], &error)) {
        std::fprintf(stderr, "pdforvel-speech: %s\n", qPrintable(error));
        return 1;
    }
    application.exec();
    return status;
}
