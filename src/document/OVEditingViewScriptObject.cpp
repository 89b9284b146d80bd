#include "document/OVEditingViewScriptObject.h"

#include "document/DocumentParts.h"
#include "document/DocumentSignals.h"
#include "document/OVEditingView.h"
#include "document/PDFOrvelDocumentPageScripting.h"
#include "model/annotations/PDFAnnotationScriptObject.h"
#include "model/shapes/OVShapeScriptObject.h"

#include <QJSEngine>

OVEditingViewScriptObject::OVEditingViewScriptObject(DocumentParts *document) : m_document(document) {}

int OVEditingViewScriptObject::viewMode() const
{
    return m_document && m_document->editingView() ? m_document->editingView()->viewMode() : 0;
}

void OVEditingViewScriptObject::setViewMode(int mode)
{
    if (m_document && mode >= OVEditingView::Browse && mode <= OVEditingView::PageSplitting)
        emit m_document->documentSignals().viewModeRequested(mode);
}

QJSValue OVEditingViewScriptObject::selectedObjects() const
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return {};
    QJSValue list = engine->newArray();
    if (!m_document || !m_document->editingView())
        return list;
    quint32 count = 0;
    const auto host = std::make_shared<PDFOrvelDocumentPageScripting>(m_document.get());
    for (const OVSelectableObject &object : m_document->editingView()->selectedObjects()) {
        if (object.shape)
            list.setProperty(count++, OVShapeScriptObject::scriptValue(*engine, object.shape));
        else if (object.annotation)
            list.setProperty(count++, PDFAnnotationScriptObject::scriptValue(*engine, object.annotation, host));
    }
    return list;
}

#include "moc_OVEditingViewScriptObject.cpp"
