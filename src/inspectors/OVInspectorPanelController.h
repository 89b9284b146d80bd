#pragma once

#include "document/DocumentPartsPointer.h"
#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorPanelItemController.h"
#include "view/OVInspectorSink.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class BoxCommands;
class DocumentImposition;
class DocumentNotices;
class DocumentPagesContext;
class DocumentUndoContext;
class DocumentViewLink;
class ObjectCommands;
class OVInspectorHost;
class QPropertyAnimation;
class QPushButton;
class QStackedWidget;
class QTabBar;
class ViewState;

// The application's one inspector: a floating tool window that shows the
// inspected object in one of six panes, picked with the segments at its
// top, under a button that says what is inspected. The editing views, the
// documents and the pages and outline lists hand it what to show; the panes
// read it and the current document's selection from here.
class OVInspectorPanelController : public QWidget, public OVInspectorSink
{
    Q_OBJECT
public:
    enum Pane { Placement, Appearance, Annotation, DisplayBoxes, Fonts, Security, PaneCount };
    using PaneFactory = std::function<OVInspectorPanelItemController *(OVInspectorPanelController &)>;

    explicit OVInspectorPanelController(QWidget *parent = nullptr);
    ~OVInspectorPanelController() override;

    // The application's panel, made on first use.
    static OVInspectorPanelController &sharedInspectorPanel();

    // Where the current document and page come from; none until set.
    void setHost(OVInspectorHost *host);
    // What makes pane when it is first shown (the annotation pane each time
    // it is brought to the front); an empty pane until set.
    void setPaneFactory(Pane pane, PaneFactory factory);

    // ---- What is inspected ----
    void setInspectedObject(const OVSelectableObject &object) override;
    void setInspectedPage(const std::shared_ptr<PDFPage> &page) override;
    void setInspected(const OVInspectedObject &object);
    const OVInspectedObject &inspectedObject() const { return m_inspected; }
    // A page chosen in the pages list, shown only while nothing or a page
    // is inspected; the page panes follow it either way.
    void pagesListSelectionChanged(const std::shared_ptr<PDFPage> &page);
    int polygonSides() const override;

    // The document of the window in front, or, while none is, the last one
    // that was; none once that one's window closed. The panel hears of the
    // changes of this document only.
    DocumentParts *currentDocument();
    // The parts of the current document the panes work on; null without one.
    DocumentPagesContext *currentPages();
    DocumentImposition *currentImposition();
    DocumentUndoContext *currentUndo();
    DocumentViewLink *currentViewLink();
    DocumentNotices *currentNotices();
    ObjectCommands *currentObjectCommands();
    BoxCommands *currentBoxCommands();
    ViewState *currentViewState();
    // Another window may be in front: the panel takes its document as the
    // current one.
    void followFrontDocument();
    // Its window closes: nothing is inspected any more, and it is forgotten.
    void documentWindowWillClose(DocumentParts *document);
    // The page or sheet side the page panes work on; null without one.
    std::shared_ptr<PDFPage> currentPage();

    // ---- Panes ----
    // Shows pane (an index above the last refreshes only).
    void selectView(int pane);
    int shownPane() const;
    // The pane shown.
    OVInspectorPanelItemController *activeController() const { return m_activeController; }
    // A pane, null until it was first shown.
    OVInspectorPanelItemController *paneAt(Pane pane) const { return m_panes[pane]; }
    QTabBar *inspectorsSelector() const { return m_selector; }
    QPushButton *objectIdentifierButton() const { return m_summaryButton; }
    // Where the panel's last resize ends.
    QRect targetFrame() const { return m_targetFrame; }
    // Sizes the panel, animated and keeping its top edge, to the shown
    // pane's preferred height and what the panel shows around it.
    void fitActivePane();

    // Titles the summary, then refreshes the shown pane.
    void updateAttributes();
    // The user's unit changed: the shown pane takes it.
    void resetMetricsFormatters();

signals:
    void inspectedObjectChanged();
    // An object of the current document changed; the panel's own refresh
    // came first.
    void currentDocumentObjectChanged(const QVariant &object);
    // The current document's master was decrypted, or that was undone.
    void currentDocumentEncryptionChanged();

private:
    void adjustWindowFrame(int pane);
    void resizeTo(int height);
    void objectAttributesChanged(const QVariant &object);
    OVInspectorPanelItemController *makePane(Pane pane);
    void follow(DocumentParts *document);
    // Kept above the document windows, the panel would hide a dialog that
    // holds a document or the application: it steps aside while one is up.
    void stepAsideForDialogs();

    OVInspectorHost *m_host = nullptr;
    OVInspectedObject m_inspected;
    DocumentPartsPointer m_currentDocument;
    QList<QMetaObject::Connection> m_documentConnections;
    std::array<PaneFactory, PaneCount> m_factories;
    std::array<QPointer<OVInspectorPanelItemController>, PaneCount> m_panes;
    QPointer<OVInspectorPanelItemController> m_activeController;
    // Built panes that were hidden when the unit changed: they take the new
    // unit when next shown.
    std::array<bool, PaneCount> m_missedUnitChange{};
    QTabBar *m_selector;
    QPushButton *m_summaryButton;
    QStackedWidget *m_stack;
    std::array<QWidget *, PaneCount> m_pages{};
    QPropertyAnimation *m_resize;
    QRect m_targetFrame;
    bool m_asideForDialog = false;
};
