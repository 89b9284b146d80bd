/*
 * Prints messages and questions through one function and answers each question with its first
 * button.
 */
#include "document/ConsoleDocumentPrompt.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void printOnStandardError(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

} // namespace

// An empty function is replaced here, so m_print can be called without a check.
ConsoleDocumentPrompt::ConsoleDocumentPrompt(Print print)
    : m_print(print ? std::move(print) : Print(printOnStandardError))
{
}

void ConsoleDocumentPrompt::showMessage(const QString &text)
{
    m_print(text);
}

int ConsoleDocumentPrompt::ask(const QString &text, const QStringList &buttons)
{
    // first() needs a non-empty list, so a question without buttons prints only its text and still
    // returns 0.
    if (buttons.isEmpty()) {
        m_print(text);
        return 0;
    }
    m_print(text + QLatin1Char('\n')
            + QCoreApplication::translate("DocumentPrompt", "Answered: %1").arg(buttons.first()));
    return 0;
}
