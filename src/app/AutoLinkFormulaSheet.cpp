/*
 * Lets the user edit an auto-link request and hands it to a callback when OK is pressed. The
 * constructor fills the fields from the document's session, and from then on each edit of the
 * formula or the page ranges runs update(), which checks the request as it stands and enables or
 * disables OK. The fields themselves are the only store of the request: request() reads them anew
 * for the check and again for the final answer.
 */
#include "app/AutoLinkFormulaSheet.h"

#include "automation/OVAutoLinkFormula.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/PDFOrvelDocumentSession.h"
#include "foundation/NSString_OVRegexAdditions.h"
#include "model/pages/OVPDFDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AutoLinkFormulaSheet::AutoLinkFormulaSheet(OVAutomationParts document, Start start, QWidget *parent)
    : QDialog(parent), m_document(document), m_start(std::move(start)), m_pageRanges(new QLineEdit(this)),
      m_formula(new QLineEdit(this)), m_captureOrder(new QComboBox(this)),
      m_linkWholeMatch(new QCheckBox(tr("Link from the start of the match"), this)), m_error(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("Auto-Link Formula"));
    setWindowModality(Qt::WindowModal);
    const PDFOrvelDocumentSession &session = m_document.settings.session();
    m_pageRanges->setObjectName(QStringLiteral("pageRangesTokenField"));
    // The session's own ranges win; when it has none, the default is worked out from the
    // document's page count.
    m_pageRanges->setText(session.autoLinkFormulationPageRanges.isEmpty()
                              ? OVAutoLinkFormula::defaultPageRanges(m_document.pages.masterPDFDocument().pageCount())
                              : session.autoLinkFormulationPageRanges);
    m_formula->setObjectName(QStringLiteral("formulationStringTextField"));
    m_formula->setPlaceholderText(tr("see page (\\w+)"));
    m_formula->setText(session.autoLinkFormula);
    m_captureOrder->setObjectName(QStringLiteral("captureOrderPopupButton"));
    m_captureOrder->addItems({tr("Every capture is a page label"), tr("Text to find, then its page label"),
                              tr("Page label, then the text to find")});
    // Keeps a stored value within the three entries added above: 7 becomes 2 and -1 becomes 0. The
    // update() at the end of the constructor still puts it back to 0 unless the formula has two
    // captures.
    m_captureOrder->setCurrentIndex(std::clamp(session.autoLinkCaptureOrder, 0, 2));
    m_linkWholeMatch->setObjectName(QStringLiteral("linkWholeMatchCheckBox"));
    m_linkWholeMatch->setChecked(session.linkWholeMatch);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: red"));
    auto *insert = new QPushButton(tr("Insert Page Label"), this);
    connect(insert, &QPushButton::clicked, this, &AutoLinkFormulaSheet::insertLabelIdentifier);
    // Connected after the fields are filled, so filling them triggers no checks; the one call at
    // the end of the constructor does the first check. The class's own update() hides QWidget's
    // overloads of that name, which keeps this member pointer unambiguous.
    connect(m_formula, &QLineEdit::textChanged, this, &AutoLinkFormulaSheet::update);
    connect(m_pageRanges, &QLineEdit::textChanged, this, &AutoLinkFormulaSheet::update);
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        // The request is read first, then the sheet closes, and only then does the callback run,
        // so anything it shows is not blocked by this window-modal sheet. WA_DeleteOnClose deletes
        // the sheet later from the event loop, so m_start still exists here.
        const OVAutoLinkRequest asked = request();
        accept();
        if (m_start)
            m_start(asked);
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *formula = new QHBoxLayout;
    formula->addWidget(m_formula, 1);
    formula->addWidget(insert);
    auto *form = new QFormLayout;
    form->addRow(tr("Pages:"), m_pageRanges);
    form->addRow(tr("Formula:"), formula);
    form->addRow(tr("Captures:"), m_captureOrder);
    form->addRow(QString(), m_linkWholeMatch);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Every match of the formula on these pages becomes a link to the page its "
                                    "capture names."),
                                 this));
    layout->addLayout(form);
    layout->addWidget(m_error);
    layout->addWidget(m_buttons);
    update();
}

AutoLinkFormulaSheet *AutoLinkFormulaSheet::showFor(OVAutomationParts document, Start start, QWidget *window)
{
    auto *sheet = new AutoLinkFormulaSheet(document, std::move(start), window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once and the answer arrives through start. The sheet deletes itself when
    // closed, so a caller must not use the returned pointer after that.
    sheet->open();
    return sheet;
}

void AutoLinkFormulaSheet::insertLabelIdentifier()
{
    // Changing the text emits textChanged, so the new formula is checked right away. The focus
    // then returns from the button to the field, and typing goes on behind the inserted text.
    m_formula->insert(QStringLiteral("(\\w+)"));
    m_formula->setFocus();
}

OVAutoLinkRequest AutoLinkFormulaSheet::request() const
{
    return {m_formula->text(), m_captureOrder->currentIndex(), m_pageRanges->text(), m_linkWholeMatch->isChecked()};
}

void AutoLinkFormulaSheet::update()
{
    // The order of captures matters only when there are two. "see page (\w+)" has one, so the
    // choice falls back to entry 0 and is disabled; "(\w+) on (\w+)" has two and enables it. This
    // comes before request() is called below, so the check sees the corrected index.
    const bool twoCaptures = captureCountForRegex(m_formula->text()) == 2;
    if (!twoCaptures)
        m_captureOrder->setCurrentIndex(0);
    m_captureOrder->setEnabled(twoCaptures);
    // A formula object made just for this check; an empty refusal means that the request can be
    // used.
    const QString refusal = OVAutoLinkFormula(m_document, request()).refusal();
    m_error->setText(refusal);
    m_error->setVisible(!refusal.isEmpty());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(refusal.isEmpty());
}

#include "moc_AutoLinkFormulaSheet.cpp"
