#pragma once

#include "inspectors/OVAnnotationSpecificController.h"

#include <QUrl>

#include <functional>
#include <optional>

class DocumentPagesContext;
class DocumentParts;
class DocumentUndoContext;
class DocumentViewLink;
class MetricsField;
class OVInspectorStepper;
class OVMetricsFormatter;
class PDFAction;
class PDFActionRemoteGoTo;
class PDFDestination;
class QComboBox;
class QLineEdit;
class QPushButton;

// The annotation pane's sub-pane for where a link leads: a page and point of
// this document or of another PDF file, a web address, a file or a mail
// address. It edits link annotations, outline items and the action of a
// button. Each edit is one undo step of the document that owns the link.
class OVLinkInspectorController : public OVAnnotationSpecificController
{
    Q_OBJECT
public:
    // The type pop-up's items.
    enum LinkType { PageOfThisDocument, PageOfAnotherFile, WebAddress, File, Mail, LinkTypeCount };

    // What the choose button asks the user: a file (a PDF file only when
    // pdfOnly), or a null string when cancelled.
    using FileChooser = std::function<QString(QWidget *parent, bool pdfOnly)>;
    // Opens an address with the desktop, or the page of another PDF file a
    // link of document leads to.
    using URLOpener = std::function<void(const QUrl &url)>;
    using RemotePageOpener = std::function<void(const PDFActionRemoteGoTo &action, DocumentParts *document)>;
    // Lets the user click the destination in the editing view of document;
    // the click comes back through endGettingLinkDestination.
    using DestinationPicker = std::function<void(DocumentParts &document)>;

    explicit OVLinkInspectorController(OVAnnotationInspectorController &mainAnnotationController,
                                       QWidget *parent = nullptr);

    // Shared by every link sub-pane: the application sets them once.
    static void setFileChooser(FileChooser chooser);
    static void setURLOpener(URLOpener opener);
    static void setRemotePageOpener(RemotePageOpener opener);
    static void setDestinationPicker(DestinationPicker picker);

    // The new actions' addresses: "~/some.pdf" and "~/some.file" in the
    // user's home folder, an example web and mail address.
    static std::shared_ptr<PDFAction> newActionOfType(LinkType type, DocumentPagesContext &pages);

    void updateAttributes() override;
    void resetMetricsFormatters() override;
    void endGettingLinkDestination(const QPointF &point, const std::shared_ptr<PDFPage> &page) override;

    // ---- Edits, as the controls send them ----
    void setDestinationType(int item);
    void setURL();
    void getURL();
    void testURL();
    void setDestinationPage();
    // The point with one coordinate changed (0 x, 1 y).
    void setDestinationCoordinate(int axis, double value);

    QComboBox *linkTypePopupButton() const { return m_typePopup; }
    QLineEdit *destinationPageTextField() const { return m_pageField; }
    MetricsField *destinationXTextField() const { return m_xField; }
    MetricsField *destinationYTextField() const { return m_yField; }
    OVInspectorStepper *destinationXStepper() const { return m_xStepper; }
    QLineEdit *urlTextField() const { return m_urlField; }
    QPushButton *testButton() const { return m_testButton; }

private:
    // Where the inspected link leads, as the sub-pane edits it.
    enum class Target { None, OwnDestination, GoTo, RemoteGoTo, URL, Other };

    std::shared_ptr<PDFAction> targetAction() const;
    Target target() const;
    std::shared_ptr<PDFDestination> targetDestination() const;
    std::optional<LinkType> typeOfTarget() const;
    // The document owning the link, as the picker and the remote page
    // opener take it.
    DocumentParts *document() const;
    void enableInterface(bool enable);
    void showDestinationPoint(const QPointF &point);
    // Leads the target to destination, undoably.
    void redirect(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                  const std::shared_ptr<PDFDestination> &destination);
    // Replaces the link's action by action, dropping its own destination
    // and address, undoably.
    void replaceAction(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                       const std::shared_ptr<PDFAction> &action);

    QComboBox *m_typePopup;
    QLineEdit *m_pageField;
    QPushButton *m_destinationSelector;
    OVMetricsFormatter *m_metricsFormatter;
    MetricsField *m_xField;
    MetricsField *m_yField;
    OVInspectorStepper *m_xStepper;
    OVInspectorStepper *m_yStepper;
    QLineEdit *m_urlField;
    QPushButton *m_getURLButton;
    QPushButton *m_testButton;
    std::optional<QPointF> m_shownPoint;
};
