/*
 * Asks for a printer and paper through the print dialog, then writes the calibration page for them
 * and hands it to the chosen destination. The dialog must run first, since both the destination
 * and the paper size are read back from the printer it fills in.
 */
#include "app/OVApplicationPreferencesController.h"

#include "app/CalibrationPage.h"
#include "app/PrintDestination.h"
#include "foundation/OVDefaultsKeys.h"
#include "platform/core/UserDefaults.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

void OVApplicationPreferencesController::printCalibrationPage()
{
    using namespace OVDefaultsKeys;
    QPrinter printer;
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    // The sheet must come out as drawn: no page ranges to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (!m_printPanel(dialog))
        return;
    const PrintDestination destination = PrintDestination::ofPrinter(printer, tr("Printer Calibration"));
    if (!destination.isChosen())
        return;
    // The whole sheet, printer margins included, in points of 1/72 inch: A4 comes out as 595 by
    // 842.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    const auto offset = [this](const QString &horizontal, const QString &vertical) {
        return QPointF(m_defaults.doubleForKey(horizontal), m_defaults.doubleForKey(vertical));
    };
    const QPointF front = offset(FrontHorizPrintOffset, FrontVertPrintOffset);
    const QPointF back = offset(BackHorizPrintOffset, BackVertPrintOffset);
    // The path counts as written only when the write succeeds; otherwise the message it left in
    // the result is what the warning below shows.
    const ExportResult result = destination.deliver([&](const QString &path) {
        ExportResult written;
        if (CalibrationPage::write(path, paper, front, back, &written.errorMessage))
            written.writtenFiles.append(path);
        return written;
    });
    if (!result.errorMessage.isEmpty())
        QMessageBox::warning(this, windowTitle(),
                             tr("The calibration page could not be printed.") + QStringLiteral("\n\n")
                                 + result.errorMessage);
}
