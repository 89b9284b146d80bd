#pragma once

#include "app/FirstRun.h"

#include <QDialog>

class PlatformFacilities;
class QCheckBox;
class QStackedWidget;
class UserDefaults;

// The sheet of the first launch: the user accepts the agreement (declining
// quits), then, where the desktop offers software updates, answers whether
// updates are to be looked for automatically and whether to be asked again.
// The answers go to the user defaults.
class FirstRunSheet : public QDialog
{
    Q_OBJECT
public:
    // The size of the sheet while it asks about updates.
    static constexpr QSize updateQuestionSize{465, 136};
    // How long the sheet takes to change to that size.
    static constexpr int resizeMilliseconds = 330;

    FirstRunSheet(UserDefaults &defaults, bool updatesOffered, QWidget *parent = nullptr);

    // The launch's part: takes over an earlier version's answer, shows the
    // sheet over window (none at start-up) when the user defaults ask for
    // it, and marks the application as having run. Declining the agreement
    // quits the application. Answers the sheet shown, if any.
    static FirstRunSheet *showAtLaunch(UserDefaults &defaults, const PlatformFacilities &facilities,
                                       QWidget *window = nullptr);

    // Opens on the page the user defaults call for; ends at once when
    // nothing is left to ask.
    void start();
    void endSession();

    void answerAgreement(bool accepted);
    void answerUpdateQuestion(bool automaticChecks);

    // The frame of the given size centred on frame.
    static QRect centredFrame(const QRect &frame, const QSize &size);

signals:
    void agreementDeclined();

protected:
    void reject() override;

private:
    QWidget *makeAgreementPage();
    QWidget *makeUpdateQuestionPage();
    // Changes to the question at its size: at once while the sheet is not
    // shown, in an animation otherwise.
    void showUpdateQuestion();

    FirstRun::State state() const;

    UserDefaults &m_defaults;
    bool m_updatesOffered;
    QCheckBox *m_doNotAskAgain = nullptr;
    QStackedWidget *m_pages;
    QWidget *m_agreementPage;
    QWidget *m_updateQuestionPage;
};
