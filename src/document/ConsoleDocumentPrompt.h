#pragma once

#include "document/DocumentPrompt.h"

#include <functional>

// Asks no one, for documents without a window (scripts run headless): every
// question takes its default answer, the first button, and what was asked
// and answered is printed, so that a script's log tells what was decided.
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
