#pragma once

#include "OVShape.h"

#include <vector>

// Several shapes of one page bound into one object that moves, turns, draws,
// is hit and is archived as one. Its frame is not its own: it is the union
// of its members' extents, kept up to date as they are added, removed or
// moved. Its own stroke and fill are never drawn; its rotation turns every
// member about the centre of that frame, on top of the member's own.
class OVObjectGroup : public OVShape
{
public:
    OVObjectGroup();
    OVObjectGroup(OVShapeOwner *page, const QRectF &ignored);
    ~OVObjectGroup() override;

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    // The members in drawing order, first drawn first.
    const std::vector<std::shared_ptr<OVShape>> &objects() const { return m_objects; }
    void addObject(const std::shared_ptr<OVShape> &shape);
    void removeObject(const std::shared_ptr<OVShape> &shape);
    // Adds the shapes that lie on the group's page, in order.
    void group(const std::vector<std::shared_ptr<OVShape>> &shapes);
    void ungroup();

    // The page reaches every member, however deeply nested, so that each can
    // ask its document for what it needs.
    void setPage(OVShapeOwner *page) override;

    // Moves the members by the change of origin; the size is not used.
    void setBounds(const QRectF &bounds) override;
    // The members' outlines, each as it draws itself.
    QPainterPath path() const override;
    bool hasPointInRect(const QRectF &rect) const override;
    void drawWithBox(QPainter *painter, PDFDisplayBox box) const override;
    void drawWithBoxPlacingPages(QPainter *painter, PDFDisplayBox box,
                                 const OVPlacedPagePainter &drawPage) const override;
    // The members' fragments, turned with the group.
    std::vector<OVOutputFragment> outputFragmentsWithBox(PDFDisplayBox box) const override;
    void drawStrokeAndFill(QPainter *painter) const override;

private:
    // The union of the members' extents, the zero rect without members.
    QRectF membersBounds() const;
    void updateFrame();

    std::vector<std::shared_ptr<OVShape>> m_objects;
};
