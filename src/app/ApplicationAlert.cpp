/*
 * Shows the text in a message box without a parent and returns once it is dismissed.
 */
#include "app/ApplicationAlert.h"

#include <QMessageBox>

void showApplicationAlert(const QString &text)
{
    QMessageBox alert(QMessageBox::NoIcon, QStringLiteral("PDFOrvel Pro"), text, QMessageBox::Ok);
    alert.exec();
}
