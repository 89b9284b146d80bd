#pragma once

#include "automation/OVOutlineFindReplace.h"

#include <QPointer>
#include <QWidget>

class DocumentWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The one panel of the application that finds and replaces in outline
// labels, and moves the items that match. It works on the document whose
// window was current last.
class OutlineFindReplacePanel : public QWidget
{
    Q_OBJECT
public:
    static OutlineFindReplacePanel &shared();
    static void showShared();

    // Points the panel at window's document and outline list; null for none.
    void setDocumentWindow(DocumentWindow *window);
    OVOutlineFindReplace::Query query() const;

private:
    OutlineFindReplacePanel();
    void followCurrentWindow();
    void tell(const OVOutlineFindReplace::Outcome &outcome);
    // The core pointed at the window, when it is still there.
    OVOutlineFindReplace &core();

    OVOutlineFindReplace m_core;
    QPointer<DocumentWindow> m_window;
    QLineEdit *m_find;
    QLineEdit *m_replace;
    QComboBox *m_findStyle;
    QComboBox *m_indentAction;
    QCheckBox *m_caseInsensitive;
    QLabel *m_status;
};
