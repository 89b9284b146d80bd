#pragma once

#include "inspectors/OVInspectorPanelItemController.h"
#include "platform/pdf/PDFPageText.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <memory>

class DocumentSignals;
class PDFSelection;
class PDFSelectionFontsWorker;
class QProgressBar;
class QTableWidget;

// The inspector's fonts pane: the fonts, by name and size, of the text
// selected in the current document's editing view. They are read on a
// worker while the pane is shown; a long selection's list fills in line by
// line, and a newer selection makes the reading of an older one stop and be
// ignored.
class OVTextInspectorController : public OVInspectorPanelItemController
{
    Q_OBJECT
public:
    explicit OVTextInspectorController(OVInspectorPanelController &mainController, QWidget *parent = nullptr);
    ~OVTextInspectorController() override;

    // Reads the fonts of the selection anew while the pane is shown (unless
    // they are being read or shown already); else empties the list.
    void updateAttributes() override;

    const QList<PDFTextFont> &fontList() const { return m_fontList; }
    void setFontList(const QList<PDFTextFont> &fonts);
    QTableWidget *fontListView() const { return m_fontListView; }
    QProgressBar *busySpinner() const { return m_busySpinner; }
    // Whether fonts are being read.
    bool isReading() const;

signals:
    // A reading delivered the list shown.
    void fontListDelivered();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool isShownPane() const;
    void currentSelectionChanged();
    // The selection followed is that of the current document, whose
    // signals these are.
    void followSignalsOf(DocumentSignals *documentSignals);
    void startReading(const std::shared_ptr<PDFSelection> &selection);
    void stopReading();
    void deliver(unsigned generation, const QList<PDFTextFont> &fonts);

    QTableWidget *m_fontListView;
    QProgressBar *m_busySpinner;
    QList<PDFTextFont> m_fontList;
    std::unique_ptr<PDFSelectionFontsWorker> m_worker;
    // The selection read or being read; null when none.
    std::shared_ptr<PDFSelection> m_readSelection;
    // Tells readings apart: only the newest one's lists are shown.
    unsigned m_generation = 0;
    QPointer<DocumentSignals> m_followedSignals;
    QMetaObject::Connection m_selectionConnection;
};
