#include "PDFOutline.h"

#include <algorithm>
#include <utility>

std::shared_ptr<PDFDestination> PDFOutline::destination() const
{
    readTarget();
    return m_destination;
}

void PDFOutline::setDestination(std::shared_ptr<PDFDestination> destination)
{
    readTarget(); // so that what the file holds cannot overwrite it later
    m_destination = std::move(destination);
}

std::shared_ptr<PDFAction> PDFOutline::action() const
{
    readTarget();
    return m_action;
}

void PDFOutline::setAction(std::shared_ptr<PDFAction> action)
{
    readTarget();
    m_action = std::move(action);
}

int PDFOutline::numberOfChildren() const
{
    readChildren();
    return int(m_children.size());
}

// The reading is taken first: it sets what it reads through the item's own
// setters, which must not start it again. An item is only ever made on the
// heap, never const, so it may be completed from a const call.
void PDFOutline::readChildren() const
{
    if (const Reading reading = std::exchange(m_childrenReading, {}))
        reading(const_cast<PDFOutline &>(*this));
}

void PDFOutline::readTarget() const
{
    if (const Reading reading = std::exchange(m_targetReading, {}))
        reading(const_cast<PDFOutline &>(*this));
}

std::shared_ptr<PDFOutline> PDFOutline::childAtIndex(int index) const
{
    if (index < 0 || index >= numberOfChildren())
        return nullptr;
    return m_children[size_t(index)];
}

void PDFOutline::insertChildAtIndex(const std::shared_ptr<PDFOutline> &child, int index)
{
    if (!child || child.get() == this)
        return;
    for (const PDFOutline *ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child.get())
            return; // an item cannot become its own descendant
    }
    const std::shared_ptr<PDFOutline> keep = child;
    child->removeFromParent();
    readChildren(); // the new one goes among the file's, not before them
    index = std::clamp(index, 0, numberOfChildren());
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
}

void PDFOutline::removeFromParent()
{
    if (!m_parent)
        return;
    const std::shared_ptr<PDFOutline> keep = weak_from_this().lock();
    auto &siblings = m_parent->m_children;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [this](const std::shared_ptr<PDFOutline> &item) { return item.get() == this; }),
                   siblings.end());
    m_parent = nullptr;
}

int PDFOutline::index() const
{
    if (!m_parent)
        return 0;
    const auto &siblings = m_parent->m_children;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const std::shared_ptr<PDFOutline> &item) { return item.get() == this; });
    return int(found - siblings.begin());
}

PDFDocument *PDFOutline::document() const
{
    const PDFOutline *item = this;
    while (item->m_parent)
        item = item->m_parent;
    return item->m_document;
}
