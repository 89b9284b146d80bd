#pragma once

#include "document/OVObjectsChange.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariant>

class OVPageObject;
class PDFOutline;

// What one document tells whoever shows it: its window, its editing view, its
// pages and outline lists and its inspectors connect here. A file that only
// follows the document's changes includes this header and the document's
// parts, not the document's own.
class DocumentSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The document is going: what shows or edits it lets go of it now.
    void documentWillClose();
    // The document's edited state may have changed.
    void changeCountChanged();
    void editingViewNeedsDisplay();
    // The view lays its pages out again (after the sheets were rebuilt).
    void editingViewNeedsLayout();
    // The view shows the master or the sheets anew.
    void impositionModeChanged(int mode);
    void objectEditingShouldEnd(const OVPageObject *object);
    // A command added, removed or regrouped objects on pages.
    void objectsChanged(const OVObjectsChange &change);
    // A script asks the editing view for a mode (OVEditingView::ViewMode).
    void viewModeRequested(int mode);
    // An object of the document changed (a shape, an annotation, a page, an
    // outline item, an action, or the document itself): the editing view
    // redraws rect of the object's page, then the inspectors showing the
    // object show it anew.
    void objectNeedsRedisplaying(const QVariant &object, const QRectF &rect);
    void objectAttributesChanged(const QVariant &object);
    // The master's encryption or password changed.
    void masterEncryptionChanged();
    // A save of the document begins.
    void willSave();
    // The inspector shows object (nothing for a null QVariant).
    void objectShouldBeInspected(const QVariant &object);
    // The master's page list changed: the pages list and the outline list
    // show it anew.
    void pageListChanged();
    void pageSelectionChanged();
    // The outline list shows the outline anew.
    void outlineChanged();
    // The label, open state or destination of item changed; the tree did not.
    void outlineItemChanged(PDFOutline *item);
    void currentSelectionChanged();
    // What a long operation is at, for the status bar.
    void progressTextChanged(const QString &text);
};
