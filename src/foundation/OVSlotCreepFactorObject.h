#pragma once

#include <QtGlobal>

// The creep factors of one slot of an imposition sheet, as the impositions
// editor shows them: the page in the slot and its horizontal and vertical
// creep multipliers. Copies are independent.
class OVSlotCreepFactorObject
{
public:
    OVSlotCreepFactorObject() = default;
    OVSlotCreepFactorObject(quint32 pageIndex, qint32 horizontalFactor, qint32 verticalFactor)
        : m_pageIndex(pageIndex), m_horizontalFactor(horizontalFactor), m_verticalFactor(verticalFactor)
    {
    }

    quint32 pageIndex() const { return m_pageIndex; }
    void setPageIndex(quint32 index) { m_pageIndex = index; }
    qint32 horizontalFactor() const { return m_horizontalFactor; }
    void setHorizontalFactor(qint32 factor) { m_horizontalFactor = factor; }
    qint32 verticalFactor() const { return m_verticalFactor; }
    void setVerticalFactor(qint32 factor) { m_verticalFactor = factor; }

    friend bool operator==(const OVSlotCreepFactorObject &, const OVSlotCreepFactorObject &) = default;

private:
    quint32 m_pageIndex = 0;
    qint32 m_horizontalFactor = 0;
    qint32 m_verticalFactor = 0;
};
