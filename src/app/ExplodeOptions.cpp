/*
 * Fills a small form from the document session and turns the form back into an ExplodeNaming. A
 * change in either number field runs storeInDocument, which reads the controls through naming and
 * writes two values to the session. One of those values holds both the first file number and, as
 * the marker NamedByPageLabels, the choice of page labels. The source-name choice goes into the
 * naming but is not stored in the session.
 */
#include "app/ExplodeOptions.h"

#include "document/PDFOrvelDocumentSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int ByNumbers = 0;
constexpr int ByPageLabels = 1;

} // namespace

ExplodeOptions::ExplodeOptions(PDFOrvelDocumentSession &session, QWidget *parent)
    : QGroupBox(tr("Explode"), parent), m_session(session), m_pagesPerFile(new QSpinBox),
      m_numbering(new QComboBox), m_firstNumber(new QSpinBox), m_sourceNames(new QCheckBox(tr("Begin names with the page's source name")))
{
    m_pagesPerFile->setObjectName(QStringLiteral("explodeExportOptionsTextField"));
    m_pagesPerFile->setRange(1, 999999);
    // A stored 0 becomes 1, and the clamp comes before the cast so that a huge unsigned value
    // cannot turn negative.
    m_pagesPerFile->setValue(int(std::clamp(session.exportValue, 1u, 999999u)));
    m_numbering->setObjectName(QStringLiteral("explodeExportOptionsFileNumberingSchemePopUp"));
    m_numbering->addItems({tr("Numbers"), tr("Page labels")});
    m_firstNumber->setObjectName(QStringLiteral("explodeExportOptionsFirstFileNumberTextField"));
    m_firstNumber->setRange(0, 999999);
    const bool byLabels = session.exportFirstPageNumberValue == ExplodeNaming::NamedByPageLabels;
    m_numbering->setCurrentIndex(byLabels ? ByPageLabels : ByNumbers);
    // The marker for page labels is no number to show, so the field then starts at 1. Any other
    // value is capped at the field's maximum: 1200000 shows as 999999.
    m_firstNumber->setValue(byLabels ? 1 : int(std::min(session.exportFirstPageNumberValue, 999999u)));
    m_sourceNames->setObjectName(QStringLiteral("exportUseSourceNameOptionCheckBox"));
    // Connected after the index was set, so the slot has not run yet; the direct call below gives
    // the number field its first enabled state.
    connect(m_numbering, &QComboBox::currentIndexChanged, this, &ExplodeOptions::numberingChanged);
    numberingChanged();
    // Typed numbers are kept at once, as the document's export reads them.
    for (QSpinBox *field : {m_pagesPerFile, m_firstNumber})
        connect(field, &QSpinBox::valueChanged, this, &ExplodeOptions::storeInDocument);

    auto *form = new QFormLayout(this);
    form->addRow(tr("Pages per file:"), m_pagesPerFile);
    form->addRow(tr("Name files by:"), m_numbering);
    form->addRow(tr("First file number:"), m_firstNumber);
    form->addRow(m_sourceNames);
}

void ExplodeOptions::numberingChanged()
{
    m_firstNumber->setEnabled(m_numbering->currentIndex() == ByNumbers);
}

ExplodeNaming ExplodeOptions::naming(const QString &basePath) const
{
    ExplodeNaming naming;
    naming.basePath = basePath;
    naming.pagesPerFile = m_pagesPerFile->value();
    naming.firstFileNumber =
        m_numbering->currentIndex() == ByPageLabels ? ExplodeNaming::NamedByPageLabels : unsigned(m_firstNumber->value());
    naming.useSourceNames = m_sourceNames->isChecked();
    return naming;
}

void ExplodeOptions::storeInDocument() const
{
    // The base path plays no part in what is stored, so an empty one will do.
    const ExplodeNaming chosen = naming({});
    m_session.exportValue = unsigned(chosen.pagesPerFile);
    m_session.exportFirstPageNumberValue = chosen.firstFileNumber;
}

#include "moc_ExplodeOptions.cpp"
