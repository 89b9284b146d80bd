/*
 * Asks the first-run questions in a dialog of two stacked pages and writes the answers to the user
 * defaults. showAtLaunch decides whether a sheet is needed, and start picks the page from the same
 * stored state. Agreeing leads to the update question where updates are offered, otherwise to the
 * end; declining emits agreementDeclined and ends the sheet. The agreement page is removed once
 * the update question shows, and from then on its null pointer tells reject which page is open.
 */
#include "app/FirstRunSheet.h"

#include "app/PlatformFacilities.h"
#include "foundation/OVDefaultsKeys.h"
#include "platform/core/UserDefaults.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <functional>

namespace {

// The text is a resource built into the program; if it cannot be opened, the page is empty.
QString agreementText()
{
    QFile text(QStringLiteral(":/texts/Agreement.html"));
    return text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : QString();
}

// A button that answers a question: its text and its object name.
struct AnswerButton {
    QString text;
    QString name;
};

// The buttons that answer no and yes, calling answer with the choice.
QDialogButtonBox *answerButtons(QObject *context, const AnswerButton &no, const AnswerButton &yes,
                                const std::function<void(bool)> &answer)
{
    auto *buttons = new QDialogButtonBox;
    const auto add = [&](const AnswerButton &button, QDialogButtonBox::ButtonRole role, bool value) {
        QPushButton *added = buttons->addButton(button.text, role);
        added->setObjectName(button.name);
        // answer and value are captured by copy because the click comes long after this function
        // has returned. The context object ends the connection when it is destroyed.
        QObject::connect(added, &QPushButton::clicked, context, [answer, value] { answer(value); });
    };
    add(no, QDialogButtonBox::RejectRole, false);
    add(yes, QDialogButtonBox::AcceptRole, true);
    return buttons;
}

} // namespace

FirstRunSheet::FirstRunSheet(UserDefaults &defaults, bool updatesOffered, QWidget *parent)
    : QDialog(parent)
    , m_defaults(defaults)
    , m_updatesOffered(updatesOffered)
    , m_pages(new QStackedWidget(this))
    , m_agreementPage(makeAgreementPage())
    , m_updateQuestionPage(makeUpdateQuestionPage())
{
    setWindowTitle(tr("PDFOrvel Pro"));
    m_pages->addWidget(m_agreementPage);
    m_pages->addWidget(m_updateQuestionPage);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(560, 420);
}

// Returns null when there is nothing to ask. A sheet deletes itself on closing, so callers must
// not keep the bare pointer beyond that.
FirstRunSheet *FirstRunSheet::showAtLaunch(UserDefaults &defaults, const PlatformFacilities &facilities,
                                           QWidget *window)
{
    // Has to come before the state is read, so that an adopted answer already counts in it.
    FirstRun::adoptEarlierAnswer(defaults);
    const bool updatesOffered = facilities.isAvailable(PlatformFacility::SoftwareUpdate);
    const FirstRun::State state = FirstRun::stateFrom(defaults, updatesOffered);
    FirstRunSheet *sheet = nullptr;
    if (FirstRun::showsSheet(state) && FirstRun::openingPage(state) != FirstRun::Page::None) {
        sheet = new FirstRunSheet(defaults, updatesOffered, window);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        // Queued, so that the application quits from the event loop, after the sheet has finished
        // ending itself.
        connect(sheet, &FirstRunSheet::agreementDeclined, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        sheet->start();
    }
    // Written after the state was read, or this launch would not count as the first. Any value
    // marks an earlier run, since stateFrom only tests whether one exists; even "NO" does.
    defaults.setObjectForKey(QStringLiteral("NO"), OVDefaultsKeys::FirstRun);
    return sheet;
}

void FirstRunSheet::start()
{
    switch (FirstRun::openingPage(state())) {
    case FirstRun::Page::None:
        // Ends without ever having been opened.
        endSession();
        return;
    case FirstRun::Page::Agreement:
        m_pages->setCurrentWidget(m_agreementPage);
        break;
    case FirstRun::Page::UpdateQuestion:
        showUpdateQuestion();
        break;
    }
    // Shows the sheet modally to its window and returns at once; the answers arrive through the
    // buttons.
    open();
}

void FirstRunSheet::endSession()
{
    // The result is Accepted even after a refusal, so it says nothing about the answer;
    // agreementDeclined does.
    done(QDialog::Accepted);
}

void FirstRunSheet::answerAgreement(bool accepted)
{
    if (!accepted) {
        emit agreementDeclined();
        endSession();
        return;
    }
    // Stored before the next question, so closing the sheet there does not lose the agreement.
    m_defaults.setObjectForKey(true, OVDefaultsKeys::HasAgreedToEULA);
    if (m_updatesOffered)
        showUpdateQuestion();
    else
        endSession();
}

FirstRun::State FirstRunSheet::state() const
{
    // Read afresh from the defaults at each call, so it reflects answers already given.
    return FirstRun::stateFrom(m_defaults, m_updatesOffered);
}

void FirstRunSheet::answerUpdateQuestion(bool automaticChecks)
{
    m_defaults.setObjectForKey(automaticChecks, OVDefaultsKeys::SUEnableAutomaticChecks);
    // The box is stored inverted. "Don't Check" with the box clear leaves checks off and asking
    // on, for which showsSheet is true again at the next launch that offers updates.
    m_defaults.setObjectForKey(!m_doNotAskAgain->isChecked(), OVDefaultsKeys::ShowAskAutoUpdateDialog);
    endSession();
}

// Keeps the centre of frame. For a frame at (100, 100) of 560 by 420 and a size of 400 by 200, the
// result starts at (180, 210).
QRect FirstRunSheet::centredFrame(const QRect &frame, const QSize &size)
{
    return QRect(frame.x() + (frame.width() - size.width()) / 2, frame.y() + (frame.height() - size.height()) / 2,
                 size.width(), size.height());
}

// Escape and the window's close button arrive here too. On the update question this stores
// nothing, so the defaults stay as they were.
void FirstRunSheet::reject()
{
    // Closing the sheet on the agreement does not accept it.
    if (m_agreementPage)
        answerAgreement(false);
    else
        endSession();
}

QWidget *FirstRunSheet::makeAgreementPage()
{
    auto *page = new QWidget;
    auto *text = new QTextBrowser(page);
    text->setObjectName(QStringLiteral("licenseAgreementTextView"));
    text->setHtml(agreementText());
    QDialogButtonBox *buttons = answerButtons(this,
        {tr("Decline"), QStringLiteral("declineButton")}, {tr("Agree"), QStringLiteral("agreeButton")},
        [this](bool accepted) { answerAgreement(accepted); });
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    layout->addWidget(buttons);
    return page;
}

QWidget *FirstRunSheet::makeUpdateQuestionPage()
{
    auto *page = new QWidget;
    auto *question = new QLabel(tr("Should PDFOrvel Pro look for updates automatically?"), page);
    question->setWordWrap(true);
    // Kept as a member because answerUpdateQuestion reads it when either button is clicked.
    m_doNotAskAgain = new QCheckBox(tr("Don't ask again"), page);
    m_doNotAskAgain->setObjectName(QStringLiteral("doNotAskAutoUpdateSettingCheckBox"));
    QDialogButtonBox *buttons = answerButtons(this,
        {tr("Don't Check"), QStringLiteral("noAutomaticChecksButton")},
        {tr("Check Automatically"), QStringLiteral("automaticChecksButton")},
        [this](bool automatic) { answerUpdateQuestion(automatic); });
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(question);
    layout->addStretch();
    layout->addWidget(m_doNotAskAgain);
    layout->addWidget(buttons);
    return page;
}

void FirstRunSheet::showUpdateQuestion()
{
    // The agreement is not asked again; its page would keep the sheet from
    // becoming smaller than it.
    if (m_agreementPage) {
        m_pages->removeWidget(m_agreementPage);
        // The call may come from a click on this page's own Agree button, so the page must live
        // until that click has been handled. removeWidget only takes it out of the stack and does
        // not delete it.
        m_agreementPage->deleteLater();
        m_agreementPage = nullptr;
    }
    m_pages->setCurrentWidget(m_updateQuestionPage);
    // When start calls this the sheet is not open yet, so it takes its size directly and there is
    // nothing to animate.
    if (!isVisible()) {
        resize(updateQuestionSize);
        return;
    }
    const QRect target = centredFrame(geometry(), updateQuestionSize);
    auto *animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(resizeMilliseconds);
    animation->setEasingCurve(QEasingCurve::Linear);
    // Without a start value the animation begins at the current geometry, and the sheet shrinks or
    // grows about its centre.
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

#include "moc_FirstRunSheet.cpp"
