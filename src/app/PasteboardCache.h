#pragma once

#include <QVariantList>

// Pages or page objects copied in one document and kept by the application
// for pasting into another. Unlike the system clipboard, it holds the
// objects themselves, alive for as long as they are kept here.
class PasteboardCache
{
public:
    QVariantList items() const { return m_items; }
    void setItems(const QVariantList &items) { m_items = items; }

private:
    QVariantList m_items;
};
