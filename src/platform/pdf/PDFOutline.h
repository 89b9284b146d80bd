#pragma once

#include <QString>

#include <memory>
#include <vector>

class PDFAction;
class PDFDestination;
class PDFDocument;

// An item of a document's outline. The root item is not shown; its children
// are the top-level items. An item owns its children and knows its parent.
class PDFOutline : public std::enable_shared_from_this<PDFOutline>
{
public:
    PDFOutline() = default;
    virtual ~PDFOutline() = default;

    PDFOutline(const PDFOutline &) = delete;
    PDFOutline &operator=(const PDFOutline &) = delete;

    QString label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }
    std::shared_ptr<PDFDestination> destination() const { return m_destination; }
    void setDestination(std::shared_ptr<PDFDestination> destination) { m_destination = std::move(destination); }
    std::shared_ptr<PDFAction> action() const { return m_action; }
    void setAction(std::shared_ptr<PDFAction> action) { m_action = std::move(action); }
    bool isOpen() const { return m_open; }
    void setIsOpen(bool open) { m_open = open; }

    int numberOfChildren() const { return int(m_children.size()); }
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
    QString m_label;
    std::shared_ptr<PDFDestination> m_destination;
    std::shared_ptr<PDFAction> m_action;
    bool m_open = false;
    std::vector<std::shared_ptr<PDFOutline>> m_children;
    PDFOutline *m_parent = nullptr;
    PDFDocument *m_document = nullptr; // set on the root only
};
