#pragma once

#include "storage/PDFOrvelPackageSaveJob.h"

#include <QObject>
#include <QString>

// What the save progress sheet shows while a package is written: its main
// line, its second line and its bar. Fed by the save job's progress, which a
// save task hands over on the main thread.
class OVSaveProgress : public QObject
{
    Q_OBJECT
public:
    explicit OVSaveProgress(QObject *parent = nullptr);

    // The job's progress, reported through this object's signals.
    PDFOrvelPackageSaveJob::Progress callbacks();

    void stepStarted(OVPackageSaveStep step);
    // The bar and second line follow the first page and every fifth one;
    // after the last page the bar turns indeterminate for the finishing.
    void pageWriteBegan(int index, int count);
    void pageWriteEnded(int index, int count);
    // The bar follows the writing of the master's objects after its pages.
    void objectsWritten(int percent);

signals:
    void mainTextChanged(const QString &text);
    void extraTextChanged(const QString &text);
    // A maximum of 0 makes the bar indeterminate.
    void barChanged(int value, int maximum);
};
