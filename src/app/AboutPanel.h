#pragma once

#include <QDialog>

class QLabel;
class QTextBrowser;

// The panel that names the application, its version and the libraries it is
// built on. There is one, made when first asked for.
class AboutPanel : public QDialog
{
    Q_OBJECT
public:
    static AboutPanel &sharedInstance();

    // Shows the acknowledgements afresh and brings the panel to the front.
    void showPanel();

private:
    AboutPanel();

    void showVersion();
    void showAcknowledgements();

    QLabel *m_versionField;
    QTextBrowser *m_acknowledgementsTextView;
};
