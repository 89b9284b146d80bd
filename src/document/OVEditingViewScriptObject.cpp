/*
 * Gives scripts a view of the editing view's mode and selection, reading from the view directly
 * but changing the mode only by emitting a request.
 */
#include "document/OVEditingViewScriptObject.h"

#include "document/DocumentNotices.h"
#include "document/DocumentSignals.h"
#include "document/DocumentViewLink.h"
#include "document/OVEditingView.h"
#include "model/annotations/PDFAnnotationScriptObject.h"
#include "model/shapes/OVShapeScriptObject.h"

#include <QJSEngine>

int OVEditingViewScriptObject::viewMode() const
{
    return m_view && m_view->editingView() ? m_view->editingView()->viewMode() : 0;
}

void OVEditingViewScriptObject::setViewMode(int mode)
{
    // A number outside the known modes is dropped without an error.
    if (m_notices && mode >= OVEditingView::Browse && mode <= OVEditingView::PageSplitting)
        emit m_notices->documentSignals().viewModeRequested(mode);
}

QJSValue OVEditingViewScriptObject::selectedObjects() const
{
    // Without an engine no array can be made, so the result is undefined, not an empty list.
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return {};
    QJSValue list = engine->newArray();
    if (!m_view || !m_view->editingView())
        return list;
    quint32 count = 0;
    for (const OVSelectableObject &object : m_view->editingView()->selectedObjects()) {
        // The index grows only when an object is added, so one with neither shape nor annotation
        // leaves no hole.
        if (object.shape)
            list.setProperty(count++, OVShapeScriptObject::scriptValue(*engine, object.shape));
        else if (object.annotation)
            list.setProperty(count++, PDFAnnotationScriptObject::scriptValue(*engine, object.annotation, m_pages));
    }
    return list;
}

#include "moc_OVEditingViewScriptObject.cpp"
