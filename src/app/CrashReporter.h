#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class UserDefaults;

// The window that offers the report of the application's last crash, or in
// feedback mode a message with facts about the system. No address receives
// reports: Send saves the message and the log to a file the user picks.
class CrashReporter : public QDialog {
    Q_OBJECT

public:
    // When the user last sent or discarded a report, in seconds since 1970.
    static inline const QString lastReportDateKey = QStringLiteral("CrashReporterLastCrashReportDate");

    // Crash mode, showing the given log.
    CrashReporter(const QString &log, UserDefaults &defaults, QWidget *parent = nullptr);
    // Feedback mode, showing the system's facts.
    explicit CrashReporter(UserDefaults &defaults, QWidget *parent = nullptr);

    // At launch: shows the window for a crash newer than the last one the
    // user sent or discarded. A failing check is logged; the launch goes on.
    static void checkForNewCrashLogs(UserDefaults &defaults);
    // Help › Send Feedback… and Report a Bug….
    static void showFeedbackWindow();

    // The file Send writes; an empty path cancels. A save dialog by default.
    void setFileChooser(std::function<QString()> chooser);

    // The message, "\n==========\n" and the log, with the boundary string
    // of the old upload form replaced wherever the user typed it.
    static QString reportText(const QString &message, const QString &log);

    bool isFeedbackMode() const;
    QString explanation() const;
    QString message() const;
    QString log() const;
    bool offersRemindLater() const;

    void sendCrashReport();
    void remindMeLater();
    void discardCrashReport();

private:
    CrashReporter(bool feedbackMode, const QString &log, UserDefaults &defaults, QWidget *parent);
    void build(const QString &log);
    QString chooseFile();
    void storeReportDate();
    void finish(const QString &error);

    bool m_feedbackMode;
    UserDefaults &m_defaults;
    std::function<QString()> m_fileChooser;
    QLabel *m_explanation = nullptr;
    QPlainTextEdit *m_message = nullptr;
    QPlainTextEdit *m_log = nullptr;
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_sendButton = nullptr;
    QPushButton *m_remindButton = nullptr;
    QPushButton *m_discardButton = nullptr;
};
