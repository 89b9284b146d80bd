#pragma once

#include <QStringList>

#include <optional>

class PDFOrvelApp;

// `pdforvel --script FILE.js [ARGS…]`: sends the script to the running
// application when there is one, and otherwise runs it here without
// windows. Console output goes to standard output, an uncaught error as
// "error N: text" to standard error; the process ends with the exit status,
// 0 on success.
namespace ScriptEntry {

// The script's file and its arguments when the command line asks for a
// script run (--script as the first argument).
struct Request
{
    QString file;
    QStringList arguments;
};
std::optional<Request> requestFromArguments(int argc, char **argv);

// Ends the process without destroying the script's documents: freeing what
// qpdf read of a long file takes longer than many scripts' own work.
[[noreturn]] void run(PDFOrvelApp &app, const Request &request);

} // namespace ScriptEntry
