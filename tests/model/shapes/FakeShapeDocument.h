#pragma once

#include "../pages/FakeDocumentServices.h"
#include "model/pages/OVShapeOwner.h"
#include "platform/core/NotificationCenter.h"

#include <QCoreApplication>

#include <vector>

namespace {

// A document as drawing objects see it: an undo manager, the last-used
// attributes, an editing view's zoom, and one page with a media box.
class FakeShapeDocument : public FakeDocumentServices, public OVShapeOwner
{
public:
    explicit FakeShapeDocument(const QRectF &mediaBox = QRectF(0, 0, 612, 792)) : media(mediaBox) {}

    PDFOrvelDocumentServices *services() const override
    {
        return const_cast<FakeShapeDocument *>(this);
    }
    QRectF boundsForBox(PDFDisplayBox box) const override
    {
        return box == PDFDisplayBox::Media ? media : media.adjusted(10, 10, -10, -10);
    }
    PDFDisplayBox effectiveDisplayBox() const override { return PDFDisplayBox::Crop; }

    // One undo step named name holding what change registers.
    template<class Change>
    void step(const QString &name, Change &&change)
    {
        undo.beginUndoGrouping();
        undo.setActionName(name);
        change();
        undo.endUndoGrouping();
    }

    QRectF media;
};

// The notifications posted for one object while it lives.
class PostedNotifications
{
public:
    explicit PostedNotifications(const void *object)
        : m_observer(NotificationCenter::defaultCenter().observe(QString(), object, [this](const Notification &n) {
              posted.push_back(n);
          }))
    {
    }

    QStringList names() const
    {
        QStringList result;
        for (const Notification &n : posted)
            result.append(n.name);
        return result;
    }
    QRectF lastRect() const
    {
        for (auto it = posted.rbegin(); it != posted.rend(); ++it)
            if (it->userInfo.contains(QStringLiteral("rect")))
                return it->userInfo.value(QStringLiteral("rect")).toRectF();
        return QRectF();
    }

    std::vector<Notification> posted;

private:
    ScopedObserver m_observer;
};

} // namespace
