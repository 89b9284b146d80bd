#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class OVImpositionTemplate;
class OVImpositionTemplateControls;
class OVImpositionTemplatesListView;
class OVImpositionTemplatesModel;
class OVImpositionsEditorHost;
class QStackedWidget;

// The window that edits the library of imposition templates: the list of
// templates (added, duplicated, removed, renamed and reordered) and every
// setting of the selected one. It works on copies of the library's
// templates: OK hands the edited list to the application, which saves it,
// lists it in the imposition menu and imposes the open documents again;
// Cancel drops it. There is one window at a time, made when first asked for
// and gone when it ends. Nothing in it is undoable.
class OVImpositionsEditorController : public QDialog
{
    Q_OBJECT
public:
    explicit OVImpositionsEditorController(OVImpositionsEditorHost &host, QWidget *parent = nullptr);
    ~OVImpositionsEditorController() override;

    // The window, made on first use; none after it ended until asked again.
    static OVImpositionsEditorController *sharedImpositionsEditor(OVImpositionsEditorHost &host);
    static OVImpositionsEditorController *existingImpositionsEditor();
    // Brings the window to the front on the row the host remembers, with
    // fresh copies of the library unless it is showing already.
    static void showImpositionsEditor(OVImpositionsEditorHost &host);

    // Copies of the library's templates, in library order, in place of the
    // edited ones.
    void loadTemplates();
    const QList<std::shared_ptr<OVImpositionTemplate>> &impositionTemplates() const;
    // Shows the template at index; the last one for an index past the end.
    void selectTemplateAtIndex(int index);
    // The template whose settings show; null when the list is empty.
    std::shared_ptr<OVImpositionTemplate> selectedTemplate() const;
    int selectedIndex() const;
    OVImpositionTemplateControls &templateControls() const { return *m_controls; }

    void addTemplate();
    // A copy of the selected template named "… copy" with an ID of its own,
    // appended to the list.
    void duplicateSelectedTemplate();
    void removeSelectedTemplates();

    // OK or Cancel: remembers the selected row in the host, on OK hands it the
    // edited list, then closes the window for good.
    void endWindow(bool keepChanges);
    void accept() override;
    void reject() override;

private:
    void followSelection();
    void selectRows(int first, int count);

    OVImpositionsEditorHost &m_host;
    OVImpositionTemplatesModel *m_model;
    OVImpositionTemplatesListView *m_list;
    OVImpositionTemplateControls *m_controls;
    QStackedWidget *m_templatePane;
    bool m_ended = false;

    static QPointer<OVImpositionsEditorController> s_shared;
};
