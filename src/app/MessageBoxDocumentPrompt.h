#pragma once

#include "document/DocumentPrompt.h"

// Asks through application-modal message boxes. A box left without a choice
// (Escape, or closed by its window's button) answers the choice that
// changes nothing: the button titled "Cancel", else the last one, which
// declines what the first offers.
class MessageBoxDocumentPrompt final : public DocumentPrompt
{
public:
    void showMessage(const QString &text) override;
    int ask(const QString &text, const QStringList &buttons) override;

    // The index a box with these buttons answers when left without a choice.
    static int escapeChoice(const QStringList &buttons);
};
