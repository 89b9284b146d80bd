#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class BoxCommands;
class DocumentPrompt;
class DocumentSignals;
class OVEditingView;
class OVImposingPDFDocument;
class OVImpositionTemplate;
class OVPagesCollection;
class OVPDFDocument;
class OVPDFPage;
class OVShape;
class OVSheetsCollection;
class OVWatermark;
class ObjectCommands;
class OutlineCommands;
class PageCommands;
class PDFAnnotation;
class PDFOutline;
class QObject;
class QVariant;
class UndoManager;
class ViewState;
enum class OVDocumentSetting;
enum class OVRuntimeFlag;
enum class PDFDisplayBox;
struct OVGridSettings;
struct OVImpositionSheetSettings;
struct OVLastUsedDrawingAttributes;
struct PDFOrvelDocumentSession;
struct PDFOrvelDocumentSettings;

// The parts of one window's document that the code around it works on: its
// master, settings, session, undo history, imposition, the collaborators that
// carry its commands, what it keeps of its editing view and the signals that
// tell of its changes.
// PDFOrvelDocument implements it. A file that needs no more of the document
// includes this header instead of the document's, and is not rebuilt when
// the document's own state changes.
class DocumentParts
{
public:
    virtual ~DocumentParts() { letGoOfHolders(); }

    // The document as an object: the target of its undo steps.
    virtual QObject *documentObject() = 0;
    // What the document tells of its changes, to connect to and to emit.
    virtual DocumentSignals &documentSignals() = 0;
    // A new identifier per document, which tells open documents apart.
    virtual const QString &sessionID() const = 0;

    virtual OVPDFDocument &masterPDFDocument() = 0;
    virtual const OVPDFDocument &masterPDFDocument() const = 0;
    virtual const PDFOrvelDocumentSettings &settings() const = 0;
    virtual PDFOrvelDocumentSettings &settings() = 0;
    virtual const PDFOrvelDocumentSession &session() const = 0;
    virtual PDFOrvelDocumentSession &session() = 0;
    virtual unsigned runtimeFlag(OVRuntimeFlag field) const = 0;
    virtual void setRuntimeFlag(OVRuntimeFlag field, unsigned value) = 0;
    // The undoable setting commands: each registers itself with the old
    // value, stores the new one and redraws or re-imposes as the setting
    // needs. None names its step; the caller does.
    virtual QVariant settingValue(OVDocumentSetting setting) const = 0;
    virtual void undoableSetSetting(OVDocumentSetting setting, const QVariant &value) = 0;
    virtual OVGridSettings gridSettings() const = 0;
    // The document's watermarks, which it owns.
    virtual const std::vector<std::shared_ptr<OVWatermark>> &watermarks() const = 0;

    virtual QSizeF sheetSize() const = 0;
    virtual QSizeF paperSize() const = 0;
    // 0 shows the master, n the sheets of the n-th imposition template.
    virtual int impositionMode() const = 0;
    // Switches to mode, building new sheets for a template even when the
    // mode stays. Refuses a mode with no template, and asks before discarding
    // display boxes the user set on sheets; false when nothing switched.
    virtual bool setImpositionMode(int mode) = 0;
    // The library's template the mode selected last (kept when the mode
    // returns to 0); null before any.
    virtual const std::shared_ptr<OVImpositionTemplate> &activeImpositionTemplate() const = 0;
    // The sheet settings the imposition lays the sheets out with.
    virtual OVImpositionSheetSettings impositionSheetSettings() const = 0;
    // The sheets while a template is active; null while the master shows.
    virtual OVImposingPDFDocument *imposedDocument() const = 0;
    virtual OVSheetsCollection sheets() const = 0;
    // The box the master's pages show.
    virtual PDFDisplayBox displayBox() const = 0;
    // A value of 5 or more is read as a box code ('embx', 'ecbx', 'ebbx',
    // 'etbx', 'eabx'); anything else that is no box is ignored, as is any
    // change while the sheets are shown.
    virtual void setDisplayBox(int box) = 0;

    virtual UndoManager &undoManager() = 0;
    // Registers inverse with the document as its target, as every command of
    // the document and of its collaborators does.
    virtual void registerUndo(std::function<void()> inverse) = 0;
    // Whether a command names its step: not while undoing or redoing, when
    // the replayed step has its name already.
    virtual bool namesSteps() const = 0;
    virtual void nameStep(const QString &name) = 0;
    // Unsaved changes, counted as steps: a new undo step and a redo count
    // one up, an undo one down; Cleared (after opening or saving) starts
    // again from no changes. A change that registers no undo counts itself
    // as Done. The master's dirty flag is apart: it tells what to write.
    enum class ChangeKind { Done, Undone, Redone, Cleared };
    virtual void updateChangeCount(ChangeKind kind) = 0;
    // Asks and tells the user about the document.
    virtual DocumentPrompt &prompt() = 0;
    virtual void showAlertMessage(const QString &text) = 0;
    // The attributes new shapes and annotations take.
    virtual OVLastUsedDrawingAttributes &lastUsedDrawingAttributes() = 0;

    virtual OVPagesCollection &pages() = 0;
    // The master pages selected in the pages list: ascending indexes.
    virtual const QList<int> &selectedPageIndexes() const = 0;
    // Selects the master pages at indexes in the pages list.
    virtual void setSelectedPageIndexes(const QList<int> &indexes) = 0;
    virtual ObjectCommands &objectCommands() = 0;
    virtual OutlineCommands &outlineCommands() = 0;
    virtual PageCommands &pageCommands() = 0;
    virtual BoxCommands &boxCommands() = 0;
    // New objects the user made, each one undo step: shape and annotation
    // with the last-used attributes and the user's stamp, markup in the step
    // named stepName.
    virtual void addShape(const std::shared_ptr<OVShape> &shape, const std::shared_ptr<OVPDFPage> &page) = 0;
    virtual void addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation,
                               const std::shared_ptr<OVPDFPage> &page) = 0;
    virtual void addMarkup(const std::shared_ptr<PDFAnnotation> &markup, const std::shared_ptr<OVPDFPage> &page,
                           const QString &stepName) = 0;
    // Empties every text field and turns every button off, as one step.
    virtual void clearAllFormFields() = 0;

    // What the document keeps of its editing view: zoom, page shown, text
    // selection and armed tool.
    virtual ViewState &viewState() = 0;
    // The view that shows the document; null for none.
    virtual OVEditingView *editingView() const = 0;
    // The view the commands keep in step; not owned, null for none.
    virtual void setEditingView(OVEditingView *view) = 0;
    // The box the editing view shows.
    virtual PDFDisplayBox editingViewDisplayBox() const = 0;
    // The editing view, when one shows the document, draws anew.
    virtual void setEditingViewNeedsDisplay() = 0;
    // Redisplays the editing view when it shows page labels.
    virtual void redisplayWhenShowingLabels() = 0;
    // Re-imposes and lays the view out again: now, or once after the current
    // event.
    virtual void relayoutEditingView() = 0;
    virtual void refreshLayouts() = 0;
    virtual void annotationsChangedOnPage(OVPDFPage &page) = 0;
    // The view edits annotations and shows page, when there is one.
    virtual void showAnnotationsForEditing(const std::shared_ptr<OVPDFPage> &page) = 0;
    // The inspectors show object (a QVariant of its shared pointer) anew.
    virtual void announceObjectChange(const QVariant &object) = 0;
    // The inspector shows object (a QVariant of its shared pointer, or
    // nothing), then the inspectors show it anew.
    virtual void postObjectAttributesChangedNotification(const QVariant &object) = 0;
    // The outline list and the inspectors show item anew.
    virtual void announceOutlineChange(const std::shared_ptr<PDFOutline> &item) = 0;

protected:
    // From here on every DocumentPartsPointer to the document reads null. The
    // document calls it as it starts to close, before any of its members goes.
    void letGoOfHolders() { *m_self = nullptr; }

private:
    friend class DocumentPartsPointer;
    const std::shared_ptr<DocumentParts *> m_self = std::make_shared<DocumentParts *>(this);
};
