/*
 * Builds and shows a single dialog with the application's name, its version and a scrolling HTML
 * text read from the resources. The constructor lays out the widgets and fills both fields once;
 * each later showing reads only the HTML again.
 */
#include "app/AboutPanel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

AboutPanel &AboutPanel::sharedInstance()
{
    // Allocated and never deleted, so that no widget is destroyed after the QApplication, as a
    // plain static object would be.
    static AboutPanel *const panel = new AboutPanel;
    return *panel;
}

AboutPanel::AboutPanel()
    : m_versionField(new QLabel(this))
    , m_acknowledgementsTextView(new QTextBrowser(this))
{
    setWindowTitle(tr("About PDFOrvel Pro"));
    auto *name = new QLabel(tr("PDFOrvel Pro"), this);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignCenter);
    m_versionField->setObjectName(QStringLiteral("versionField"));
    m_versionField->setAlignment(Qt::AlignCenter);
    m_versionField->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_acknowledgementsTextView->setObjectName(QStringLiteral("acknowledgementsTextView"));
    // A clicked link neither replaces the text in the panel nor opens a browser.
    m_acknowledgementsTextView->setOpenLinks(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(m_versionField);
    layout->addWidget(m_acknowledgementsTextView, 1);
    resize(520, 400);

    showVersion();
    showAcknowledgements();
}

void AboutPanel::showPanel()
{
    showAcknowledgements();
    show();
    raise();
    activateWindow();
}

void AboutPanel::showVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    // Without a version the label stays empty instead of reading "Version" and nothing after it.
    if (!version.isEmpty())
        m_versionField->setText(tr("Version %1").arg(version));
}

void AboutPanel::showAcknowledgements()
{
    QFile text(QStringLiteral(":/texts/Acknowledgements.html"));
    // When the resource does not open, the text already shown stays.
    if (text.open(QIODevice::ReadOnly))
        m_acknowledgementsTextView->setHtml(QString::fromUtf8(text.readAll()));
}

#include "moc_AboutPanel.cpp"
