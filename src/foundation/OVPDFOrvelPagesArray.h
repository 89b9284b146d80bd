#pragma once

#include "platform/pdf/PDFDocument.h"

#include <iterator>
#include <memory>

class PDFPage;

// A live list view of a document's pages: its count and elements are the
// document's at every moment. Iteration walks by index and does not notice
// pages inserted or removed meanwhile.
class OVPDFOrvelPagesArray
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<PDFPage>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator() = default;
        const_iterator(const OVPDFOrvelPagesArray *array, int index) : m_array(array), m_index(index) {}
        value_type operator*() const { return m_array->objectAtIndex(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

    private:
        const OVPDFOrvelPagesArray *m_array = nullptr;
        int m_index = 0;
    };

    explicit OVPDFOrvelPagesArray(PDFDocument *document = nullptr) : m_document(document) {}

    PDFDocument *document() const { return m_document; }
    void setDocument(PDFDocument *document) { m_document = document; }

    int count() const { return m_document ? m_document->pageCount() : 0; }
    // Null past the end.
    std::shared_ptr<PDFPage> objectAtIndex(int index) const
    {
        return m_document ? m_document->pageAtIndex(index) : nullptr;
    }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count()); }

private:
    PDFDocument *m_document; // not owned
};
