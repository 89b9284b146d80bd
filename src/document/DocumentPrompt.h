#pragma once

#include <QString>
#include <QStringList>

// How a document asks its user: alerts titled with the product name. The
// window answers with panels; tests answer as they choose.
class DocumentPrompt
{
public:
    virtual ~DocumentPrompt() = default;

    // Shows text as it stands, with one "OK" button.
    virtual void showMessage(const QString &text) = 0;
    // Asks with the buttons, the first being the default; answers the index
    // of the button chosen.
    virtual int ask(const QString &text, const QStringList &buttons) = 0;
};
