/*
 * Offers find, replace and indentation commands for the outline of one document window. The panel
 * follows the focus window and remembers the last document window that had it. Each button builds
 * a query from the fields, fetches the core freshly pointed at that window, runs one operation and
 * passes the outcome to the status line.
 */
#include "app/OutlineFindReplacePanel.h"

#include "app/DocumentWindow.h"
#include "app/OutlineListKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

OutlineFindReplacePanel &OutlineFindReplacePanel::shared()
{
    // Created on first use and never deleted, so its destructor cannot run after the application
    // object has gone.
    static auto *panel = new OutlineFindReplacePanel;
    return *panel;
}

void OutlineFindReplacePanel::showShared()
{
    OutlineFindReplacePanel &panel = shared();
    // Comes before activation: once the panel has the focus, no document window matches the focus
    // window. On first use the panel has also seen no focus change yet.
    panel.followCurrentWindow();
    panel.show();
    panel.raise();
    panel.activateWindow();
}

OutlineFindReplacePanel::OutlineFindReplacePanel()
    : QWidget(nullptr, Qt::Tool),
      m_find(new QLineEdit(this)),
      m_replace(new QLineEdit(this)),
      m_findStyle(new QComboBox(this)),
      m_indentAction(new QComboBox(this)),
      m_caseInsensitive(new QCheckBox(tr("Ignore case"), this)),
      m_status(new QLabel(QStringLiteral("--"), this))
{
    setObjectName(QStringLiteral("outlineFindReplacePanel"));
    setWindowTitle(tr("Find in Outline"));
    m_find->setObjectName(QStringLiteral("findField"));
    m_replace->setObjectName(QStringLiteral("replaceField"));
    m_replace->setPlaceholderText(tr("$[1,1] numbers the replacements"));
    // query() takes index 1 as the regular expression, so the order matters.
    m_findStyle->addItems({tr("Text"), tr("Regular expression")});
    // Apply casts the chosen index to IndentAction, so these items must keep the order of its
    // values.
    m_indentAction->addItems({tr("Indent following siblings"), tr("Indent"), tr("Outdent")});
    m_status->setObjectName(QStringLiteral("resultStatusTextField"));

    const auto button = [this](const QString &title, auto action) {
        auto *made = new QPushButton(title, this);
        connect(made, &QPushButton::clicked, this, action);
        return made;
    };
    auto *buttons = new QGridLayout;
    buttons->addWidget(button(tr("Replace All"), [this] {
                           tell(core().replaceAll(query(), [this](int visited) {
                               m_status->setText(tr("Processing Outline: %1").arg(visited));
                               // replaceAll runs to its end inside the click handler, so the count
                               // is painted directly.
                               m_status->repaint();
                           }));
                       }),
                       0, 0);
    buttons->addWidget(button(tr("Replace"), [this] { tell(core().replace(query())); }), 0, 1);
    buttons->addWidget(button(tr("Replace && Find"), [this] { tell(core().replaceAndFind(query())); }), 0, 2);
    buttons->addWidget(button(tr("Previous"), [this] { tell(core().findPrevious(query())); }), 0, 3);
    buttons->addWidget(button(tr("Next"), [this] { tell(core().findNext(query())); }), 0, 4);
    auto *apply = button(tr("Apply"), [this] {
        tell(core().applyIndentationAction(query(), OVOutlineFindReplace::IndentAction(m_indentAction->currentIndex())));
    });

    auto *form = new QFormLayout;
    form->addRow(tr("Find:"), m_find);
    form->addRow(tr("Replace with:"), m_replace);
    auto *options = new QHBoxLayout;
    options->addWidget(m_findStyle);
    options->addWidget(m_caseInsensitive);
    options->addStretch();
    form->addRow(QString(), options);
    auto *moves = new QHBoxLayout;
    moves->addWidget(m_indentAction, 1);
    moves->addWidget(apply);
    form->addRow(tr("Matching items:"), moves);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &OutlineFindReplacePanel::followCurrentWindow);
}

void OutlineFindReplacePanel::followCurrentWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<DocumentWindow *>(widget);
        // The handle is tested for null first, because focusWindow() is null while the application
        // has no focus and would equal the handle of a window not yet created. With no match the
        // earlier window stays.
        if (window && window->windowHandle() && window->windowHandle() == QGuiApplication::focusWindow()) {
            setDocumentWindow(window);
            return;
        }
    }
}

void OutlineFindReplacePanel::setDocumentWindow(DocumentWindow *window)
{
    m_window = window;
    // Called for its effect: it points m_core at the new window, or at nothing.
    core();
    // As the window's own panel it stays above that window, wherever it is
    // clicked, where a panel of no window drops behind it.
    if (window && window->windowHandle()) {
        // Before the first show the panel has no native window; create() makes one, so
        // windowHandle() can be used on the next line.
        create();
        windowHandle()->setTransientParent(window->windowHandle());
    }
}

OVOutlineFindReplace &OutlineFindReplacePanel::core()
{
    // The QPointer turns null when the window is destroyed. Pointing the core anew at each use
    // keeps it from working on a document whose window has gone.
    if (m_window)
        m_core.setDocument(m_window->heldAutomationParts(), &m_window->outlineSelection());
    else
        m_core.setDocument({}, nullptr);
    return m_core;
}

OVOutlineFindReplace::Query OutlineFindReplacePanel::query() const
{
    return {m_find->text(), m_replace->text(), m_findStyle->currentIndex() == 1, m_caseInsensitive->isChecked()};
}

void OutlineFindReplacePanel::tell(const OVOutlineFindReplace::Outcome &outcome)
{
    m_status->setText(outcome.status);
    if (outcome.beep)
        QApplication::beep();
}

#include "moc_OutlineFindReplacePanel.cpp"
