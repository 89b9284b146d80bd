#pragma once

#include "automation/OVAutoLinkRequest.h"
#include "automation/OVAutomationParts.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The sheet of the auto-link formula: the pages to search, the regular
// expression whose captures name pages, which capture is sought text when
// there are two, and whether a link covers the match from its start. OK
// waits while the formula or the pages cannot be used, and says why.
class AutoLinkFormulaSheet : public QDialog
{
    Q_OBJECT
public:
    using Start = std::function<void(const OVAutoLinkRequest &)>;

    // The document must outlive the sheet.
    AutoLinkFormulaSheet(OVAutomationParts document, Start start, QWidget *parent = nullptr);

    static AutoLinkFormulaSheet *showFor(OVAutomationParts document, Start start, QWidget *window);

    // Puts "(\w+)", a page label's capture, in place of the formula's
    // selected text.
    void insertLabelIdentifier();
    OVAutoLinkRequest request() const;

private:
    void update();

    OVAutomationParts m_document;
    Start m_start;
    QLineEdit *m_pageRanges;
    QLineEdit *m_formula;
    QComboBox *m_captureOrder;
    QCheckBox *m_linkWholeMatch;
    QLabel *m_error;
    QDialogButtonBox *m_buttons;
};
