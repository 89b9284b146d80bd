#pragma once

#include "document/DocumentPrompt.h"

// Answers every question with its default, the first button, and tells
// nothing: for documents read where no one can answer (a file read only for
// its pages, a script run without windows).
class SilentDocumentPrompt final : public DocumentPrompt
{
public:
    void showMessage(const QString &) override {}
    int ask(const QString &, const QStringList &) override { return 0; }
};
