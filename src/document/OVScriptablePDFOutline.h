#pragma once

#include "document/DocumentPartsPointer.h"

#include <QJSValue>
#include <QObject>

#include <functional>
#include <memory>

class DocumentCommandFamilies;
class DocumentPagesContext;
class DocumentUndoContext;
class DocumentViewLink;
class PDFOutline;

// One outline item as scripts see it (an element of "outlines" of the
// document or of another outline). Made anew on every read around the real
// item; it answers nothing once its document is gone. Every change is one
// undo step and marks the document's PDF changed.
//
// Action types: "GoTo", "RGTo" (another file), "URLT", "Namd", "RstF".
// Named actions: "none", "nxtP", "prvP", "fstP", "lstP", "goBk", "goFw",
// "goTP", "FndA", "PrtA", "ZmIn", "ZmOt".
class OVScriptablePDFOutline : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel)
    Q_PROPERTY(bool isOpen READ isOpen WRITE setIsOpen)
    Q_PROPERTY(int index READ index)
    Q_PROPERTY(int numberOfChildren READ numberOfChildren)
    Q_PROPERTY(QJSValue outlines READ outlines)
    Q_PROPERTY(QJSValue actionType READ actionType WRITE setActionType)
    Q_PROPERTY(QJSValue actionPage READ actionPage WRITE setActionPage)
    Q_PROPERTY(QJSValue actionPoint READ actionPoint WRITE setActionPoint)
    Q_PROPERTY(QJSValue actionUrl READ actionUrl WRITE setActionUrl)
    Q_PROPERTY(QJSValue actionName READ actionName WRITE setActionName)
    Q_PROPERTY(QJSValue actionPageIndex READ actionPageIndex WRITE setActionPageIndex)
public:
    // The parts of its document an item works on: each null once the
    // document starts to close.
    struct Parts {
        // Made where the document's whole type is known; null for none.
        template <class Whole>
        Parts(Whole *document) : pages(document), undo(document), view(document), families(document)
        {
        }

        DocumentPartPointer<DocumentPagesContext> pages;
        DocumentPartPointer<DocumentUndoContext> undo;
        DocumentPartPointer<DocumentViewLink> view;
        DocumentPartPointer<DocumentCommandFamilies> families;
    };

    OVScriptablePDFOutline(std::shared_ptr<PDFOutline> item, Parts document);

    const std::shared_ptr<PDFOutline> &representedObject() const { return m_item; }

    // The wrappers of item's children, in order, as a script array.
    static QJSValue scriptValueForChildren(QJSEngine &engine, const std::shared_ptr<PDFOutline> &item,
                                           const Parts &document);
    // A new item from a script's properties: "label", and an action from
    // "actionType" with "actionPage" (a page or its index from 0),
    // "actionPoint", "actionPageIndex" (from 1), "actionUrl" and "actionName".
    // A go-to leads to "actionPage", else to "actionPageIndex", else to the
    // first page. Null, with the error reported, for a page the document
    // does not have.
    static std::shared_ptr<PDFOutline> makeOutline(const QJSValue &properties, DocumentPagesContext &pages);
    // Removes the child of parent at index with its own children, undoably;
    // nothing for an index parent has no child at.
    static void removeChildAtIndex(DocumentCommandFamilies &commands, const std::shared_ptr<PDFOutline> &parent,
                                   int index);

    QString label() const;
    void setLabel(const QString &label);
    bool isOpen() const;
    void setIsOpen(bool open);
    // From 1.
    int index() const;
    int numberOfChildren() const;
    QJSValue outlines() const;

    QJSValue actionType() const;
    void setActionType(const QJSValue &code);
    QJSValue actionPage() const;
    void setActionPage(const QJSValue &page);
    QJSValue actionPoint() const;
    void setActionPoint(const QJSValue &point);
    QJSValue actionUrl() const;
    void setActionUrl(const QJSValue &url);
    QJSValue actionName() const;
    void setActionName(const QJSValue &code);
    QJSValue actionPageIndex() const;
    void setActionPageIndex(const QJSValue &index);

    // A new child at index (from 0; first without one) made from properties;
    // answers its wrapper.
    Q_INVOKABLE QJSValue make(const QJSValue &properties, const QJSValue &index = {});
    // A new child at index with the label, open state and action (not the
    // destination) of outline.
    Q_INVOKABLE void insert(QObject *outline, const QJSValue &index = {});
    // Removes the child at index (from 0).
    Q_INVOKABLE void remove(int index);

private:
    bool isAlive() const { return m_parts.pages && m_item; }
    // Runs change on the item as one undo step (the label, open state,
    // action and destination come back on undo). Changes replace the action,
    // never alter it in place.
    void undoableChange(const std::function<void(PDFOutline &)> &change);

    std::shared_ptr<PDFOutline> m_item;
    Parts m_parts;
};
