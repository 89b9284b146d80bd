#pragma once

#include "document/DocumentPrompt.h"

#include <functional>

// Asks no one, for documents no one can answer for (scripts run headless,
// files read only for their pages): every question takes its default
// answer, the first button, and what was asked and answered goes to print,
// so that a script's log tells what was decided.
class ConsoleDocumentPrompt final : public DocumentPrompt
{
public:
    using Print = std::function<void(const QString &line)>;

    // Prints on the standard error without a print function.
    explicit ConsoleDocumentPrompt(Print print = {});

    void showMessage(const QString &text) override;
    int ask(const QString &text, const QStringList &buttons) override;

private:
    Print m_print;
};
