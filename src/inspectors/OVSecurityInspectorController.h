#pragma once

#include "inspectors/OVInspectorPanelItemController.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The inspector's security pane: whether the current document's master is
// encrypted and whether it may be viewed, copied and printed; a field for
// the password that unlocks it, and a button that sets its encryption aside.
class OVSecurityInspectorController : public OVInspectorPanelItemController
{
    Q_OBJECT
public:
    // The lines of the state table, top to bottom.
    enum Line { Encryption, View, Copy, Print, LineCount };

    explicit OVSecurityInspectorController(OVInspectorPanelController &mainController, QWidget *parent = nullptr);

    void updateAttributes() override;
    // The button: the master reads as not encrypted, as one undo step.
    void decryptMasterDocument();
    // The field: unlocks the master with the password typed.
    void unlockMasterDocument();

    QLabel *statusTextField(Line line) const { return m_texts[line]; }
    // Whether the line shows the warning sign rather than the tick.
    bool showsWarning(Line line) const;
    QLabel *typeOfPasswordRequiredTextField() const { return m_prompt; }
    QLineEdit *passwordInputTextField() const { return m_password; }
    QPushButton *decryptButton() const { return m_decryptButton; }
    QLabel *decryptMessageTextField() const { return m_decryptMessage; }

private:
    void showLine(Line line, bool ok, const char *text);

    QLabel *m_images[LineCount];
    QLabel *m_texts[LineCount];
    bool m_warnings[LineCount] = {};
    QLabel *m_prompt;
    QLineEdit *m_password;
    QPushButton *m_decryptButton;
    QLabel *m_decryptMessage;
};
