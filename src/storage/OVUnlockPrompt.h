#pragma once

#include <QString>

#include <optional>

// How the user is asked for the password of a locked PDF: a panel that stays
// up through failed tries, shows why a try failed, and shows the progress of
// the decrypted copy. Tests answer it themselves.
class OVUnlockPrompt
{
public:
    virtual ~OVUnlockPrompt() = default;

    // Shows message (empty on the first ask) and answers the password the
    // user typed next; none when the user cancelled.
    virtual std::optional<QString> nextPassword(const QString &message) = 0;
    // The copy has begun page pageIndex (from 1) of pageCount; line says so.
    virtual void showProgress(int pageIndex, int pageCount, const QString &line) = 0;
    // Asking is over, whether unlocked or not.
    virtual void finish() = 0;
};
