/*
 * Both calls block until the user closes the box; ask returns a button index.
 */
#pragma once

#include "document/DocumentPrompt.h"

// Asks through application-modal message boxes.
class MessageBoxDocumentPrompt final : public DocumentPrompt
{
public:
    void showMessage(const QString &text) override;
    int ask(const QString &text, const QStringList &buttons) override;
};
