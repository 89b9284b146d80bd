#pragma once

#include <QString>

// What a watermark asks of the document that owns it: the master document's
// attributes and page count for its text variables, and a place to tell the
// user that its source file went away.
class OVWatermarkOwner
{
public:
    virtual ~OVWatermarkOwner() = default;

    // The master document's attributes; empty when it has none.
    virtual QString documentTitle() const = 0;
    virtual QString documentAuthor() const = 0;
    virtual QString documentSubject() const = 0;
    virtual int masterPageCount() const = 0;

    // Shows an alert with one "OK" button on the document's window without
    // waiting for the user's answer.
    virtual void showWatermarkAlert(const QString &title, const QString &message) = 0;
};
