#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class PDFRenderProcess;

// A render process started as the application launches, for the PDF its
// command line names. Starting a render process (loading its libraries) and
// having poppler read a long file take about as long as reading the document
// and building its window; begun at launch, the process is ready when the
// window asks for page 1. It is forked from the application itself, whose
// libraries are loaded already, so it must be started before any thread is.
namespace PDFLaunchRendering {

// The page (0-based) and resolution the caller will ask for first, when it
// knows them ahead: the process then draws that page whole while the file is
// read, instead of a small first page, and answers with it.
struct FirstPage {
    int index = 0;
    double dotsPerInch = 72;
};

// Starts a render process for the file at path when it is a PDF. Call first
// thing in main, while the process has one thread.
void start(const QString &path, std::optional<FirstPage> first = std::nullopt);

struct Adopted {
    std::unique_ptr<PDFRenderProcess> process;
    int documentFile = -1; // the memory file the process reads; the caller closes it
};

// The launch process, when the file it was given holds exactly these bytes
// and needs no password; a process holding anything else is ended. Only the
// first call may find one.
std::optional<Adopted> take(const QByteArray &bytes, const QByteArray &password);

} // namespace PDFLaunchRendering
