#pragma once

#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorPanelItemController.h"

#include <QPointer>

#include <memory>

class DocumentNotices;
class DocumentPagesContext;
class DocumentParts;
class DocumentUndoContext;
class DocumentViewLink;
class OVEditingView;
class OVAnnotationSpecificController;
class PDFAction;
class PDFAnnotation;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

// The inspector's annotation pane: the general fields of the inspected
// annotation or outline item (author, modification date, display and print
// flags, contents, action) and under them the sub-pane of its kind.
class OVAnnotationInspectorController : public OVInspectorPanelItemController
{
    Q_OBJECT
public:
    explicit OVAnnotationInspectorController(OVInspectorPanelController &mainController, QWidget *parent = nullptr);

    void updateAttributes() override;
    void resetMetricsFormatters() override;
    // The general section and 53 points; a sub-pane adds its own height
    // less the 11 points the two share.
    int preferredHeight() const override;

    // The document that owns the inspected object, which takes its undo
    // steps; the current document for an object of none.
    DocumentParts *inspectedDocument() const;
    // The parts of that document the sub-panes' edits take; null for none.
    DocumentPagesContext *inspectedPages() const;
    DocumentUndoContext *inspectedUndo() const;
    DocumentViewLink *inspectedViewLink() const;
    DocumentNotices *inspectedNotices() const;
    // The editing view of that document; null for none.
    OVEditingView *inspectedEditingView() const;
    // Names the next undo step of the inspected object's document.
    void nameInspectedStep(const char *englishName) const;

    // ---- Edits, as the controls send them ----
    void changeUserName();
    void changeDisplayPermission(bool display);
    void changePrintPermission(bool print);
    void changeActionType(int item);
    void contentsEditingBegan();
    void contentsChanged();
    void contentsEditingEnded();

    // Null while no sub-pane was shown yet.
    OVAnnotationSpecificController *currentSpecificController() const { return m_currentSpecificController; }
    QWidget *generalView() const { return m_generalView; }
    QLineEdit *userNameTextField() const { return m_userNameField; }
    QLabel *modificationDateTextField() const { return m_modificationDateField; }
    QCheckBox *displayCheckBox() const { return m_displayCheckBox; }
    QCheckBox *printCheckBox() const { return m_printCheckBox; }
    QComboBox *actionTypePopupButton() const { return m_actionTypePopup; }
    QPlainTextEdit *contentsTextView() const { return m_contentsTextView; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAppropriateEditors();
    void removeSpecificController();
    void updateGeneralAttributes();
    void updateModificationDate();
    void showDisabled();
    void selectItemForAction(const PDFAction *action);
    void fitPanelHeight();

    QWidget *m_generalView;
    QLineEdit *m_userNameField;
    QLabel *m_modificationDateField;
    QCheckBox *m_displayCheckBox;
    QCheckBox *m_printCheckBox;
    QLabel *m_actionTypeLabel;
    QComboBox *m_actionTypePopup;
    QPlainTextEdit *m_contentsTextView;
    QVBoxLayout *m_typeSpecificLayout;
    QPointer<OVAnnotationSpecificController> m_currentSpecificController;
    // What the sub-pane was made for.
    OVInspectedObject m_subPaneObject;
    // The annotation whose contents are being edited, and its contents
    // before the edit.
    std::shared_ptr<PDFAnnotation> m_editedAnnotation;
    QString m_savedContentsString;
};
