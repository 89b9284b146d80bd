#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class PDFSelection;
class PDFSelectionStringWorker;
class QProgressDialog;
class QWidget;

// Puts the text of selections on the clipboard. Text at hand goes at once;
// the text of a selection over many pages not read yet is gathered on a
// worker, while a progress dialog over the window shows how far it got and
// can cancel it, so that the window keeps responding. The text lands on the
// clipboard when it is complete.
class PDFSelectionCopier : public QObject
{
public:
    explicit PDFSelectionCopier(QWidget *window);
    ~PDFSelectionCopier() override;

    // Copies selection, giving up a copy under way.
    void copy(const PDFSelection &selection);
    void cancel();

private:
    void finish(const QString &text);

    QWidget *m_window;
    std::unique_ptr<PDFSelectionStringWorker> m_worker;
    QPointer<QProgressDialog> m_progress;
};
