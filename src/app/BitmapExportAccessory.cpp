/*
 * Shows the choices for a bitmap export and passes them to the exporter. The controls start from
 * the document session, and the getters read them directly, so no second copy of a choice can fall
 * out of step. configure() is the step that applies them, and it also writes the resolution back
 * to the session.
 */
#include "app/BitmapExportAccessory.h"

#include "app/ExportFilterPopUp.h"
#include "document/PDFOrvelDocumentSession.h"
#include "storage/export/BitmapExporter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

BitmapExportAccessory::BitmapExportAccessory(PDFOrvelDocumentSession &session, DesktopServices &desktop,
                                             QWidget *parent)
    : QWidget(parent), m_session(session), m_format(new QComboBox), m_dotsPerInch(new QSpinBox),
      m_transparent(new QCheckBox(tr("Transparent background"))), m_filters(new ExportFilterPopUp(desktop))
{
    m_format->setObjectName(QStringLiteral("imageTypePopUp"));
    // In the order of the formats' numbers.
    m_format->addItems({tr("TIFF"), tr("BMP"), tr("GIF"), tr("JPEG"), tr("PNG"), tr("JPEG 2000")});
    m_dotsPerInch->setObjectName(QStringLiteral("exportBitmapDPIField"));
    m_dotsPerInch->setRange(1, 2400);
    const unsigned dotsPerInch = session.exportBitmapDPIValue;
    // 0 stands for no resolution yet and becomes 72. The upper limit is applied while the value is
    // still unsigned, so 3000000000 becomes 2400 and not a negative int.
    m_dotsPerInch->setValue(dotsPerInch == 0 ? 72 : int(std::min(dotsPerInch, 2400u)));
    m_transparent->setObjectName(QStringLiteral("exportBitmapTransparentBackgroundCheckBox"));
    // Connected after the entries are added, because adding the first one already changes the
    // current index.
    connect(m_format, &QComboBox::currentIndexChanged, this, &BitmapExportAccessory::formatChanged);

    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(tr("Format:"), m_format);
    form->addRow(tr("Resolution (dpi):"), m_dotsPerInch);
    form->addRow(m_transparent);
    form->addRow(tr("Filter:"), m_filters);
}

PDFBitmapFormat BitmapExportAccessory::format() const
{
    // The index is the format's number, so the entries must keep their order; an index that stands
    // for no format gives TIFF.
    return bitmapFormatFromIndex(m_format->currentIndex()).value_or(PDFBitmapFormat::TIFF);
}

unsigned BitmapExportAccessory::dotsPerInch() const
{
    return unsigned(m_dotsPerInch->value());
}

bool BitmapExportAccessory::transparentBackground() const
{
    return m_transparent->isChecked();
}

void BitmapExportAccessory::configure(BitmapExporter &exporter) const
{
    exporter.setFormat(format());
    exporter.setDotsPerInch(dotsPerInch());
    exporter.setTransparentBackground(transparentBackground());
    exporter.setFilter(m_filters->selectedFilter());
    m_session.exportBitmapDPIValue = dotsPerInch();
}

#include "moc_BitmapExportAccessory.cpp"
