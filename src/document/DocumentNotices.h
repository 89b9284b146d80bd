#pragma once

class DocumentPrompt;
class DocumentSignals;
class QString;

// How a document tells of its changes and speaks to the user, and the
// identifier that tells open documents apart in what it tells.
class DocumentNotices
{
public:
    virtual ~DocumentNotices() = default;

    // What the document tells of its changes, to connect to and to emit.
    virtual DocumentSignals &documentSignals() = 0;
    // A new identifier per document, which tells open documents apart.
    virtual const QString &sessionID() const = 0;
    // Asks and tells the user about the document.
    virtual DocumentPrompt &prompt() = 0;
    virtual void showAlertMessage(const QString &text) = 0;
};
