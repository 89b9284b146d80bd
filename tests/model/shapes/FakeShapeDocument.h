#pragma once

#include "../pages/FakeDocumentServices.h"
#include "model/pages/OVShapeOwner.h"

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

// What document is told of its objects' changes from now on.
class PostedNotifications
{
public:
    explicit PostedNotifications(FakeDocumentServices &document) : posted(document.announced) { posted.clear(); }

    std::vector<Announcement::Kind> kinds() const
    {
        std::vector<Announcement::Kind> result;
        for (const Announcement &a : posted)
            result.push_back(a.kind);
        return result;
    }
    QRectF lastRect() const
    {
        for (auto it = posted.rbegin(); it != posted.rend(); ++it)
            if (it->kind == Announcement::Redisplay)
                return it->rect;
        return QRectF();
    }

    std::vector<Announcement> &posted;
};

// What every change of an object tells its document.
const std::vector<Announcement::Kind> redisplayThenChange{Announcement::Redisplay, Announcement::Change};

} // namespace
