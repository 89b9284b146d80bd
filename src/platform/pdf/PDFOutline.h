#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class PDFAction;
class PDFDestination;
class PDFDocument;

// An item of a document's outline. The root item is not shown; its children
// are the top-level items. An item owns its children and knows its parent.
//
// An item read from a file reads its children only when they are first
// counted or walked, and its destination and action only when first asked
// for: a long outline shows at once, and what nobody looks at costs nothing.
// Items are read and changed on the main thread only.
class PDFOutline : public std::enable_shared_from_this<PDFOutline>
{
public:
    PDFOutline() = default;
    virtual ~PDFOutline() = default;

    PDFOutline(const PDFOutline &) = delete;
    PDFOutline &operator=(const PDFOutline &) = delete;

    QString label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }
    std::shared_ptr<PDFDestination> destination() const;
    void setDestination(std::shared_ptr<PDFDestination> destination);
    std::shared_ptr<PDFAction> action() const;
    void setAction(std::shared_ptr<PDFAction> action);
    bool isOpen() const { return m_open; }
    void setIsOpen(bool open) { m_open = open; }

    // Reads what the file holds for the item, once, when first needed.
    using Reading = std::function<void(PDFOutline &item)>;
    void setChildrenReading(Reading reading) { m_childrenReading = std::move(reading); }
    void setTargetReading(Reading reading) { m_targetReading = std::move(reading); }
    // Whether the children are still to be read, so that whether there are
    // any is not known yet; answered without reading them.
    bool hasUnreadChildren() const { return bool(m_childrenReading); }

    int numberOfChildren() const;
    // Null when the index is out of range.
    std::shared_ptr<PDFOutline> childAtIndex(int index) const;
    // Moves child here (out of its old parent first); the index is clamped.
    void insertChildAtIndex(const std::shared_ptr<PDFOutline> &child, int index);
    void removeFromParent();
    PDFOutline *parent() const { return m_parent; }
    // The index among the parent's children; 0 for the root.
    int index() const;

    // The document whose outline root this item is, or an ancestor is.
    PDFDocument *document() const;

private:
    friend class PDFDocument;
    void readChildren() const;
    void readTarget() const;

    QString m_label;
    mutable Reading m_childrenReading;
    mutable Reading m_targetReading;
    std::shared_ptr<PDFDestination> m_destination;
    std::shared_ptr<PDFAction> m_action;
    bool m_open = false;
    std::vector<std::shared_ptr<PDFOutline>> m_children;
    PDFOutline *m_parent = nullptr;
    PDFDocument *m_document = nullptr; // set on the root only
};
