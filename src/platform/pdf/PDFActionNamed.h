#pragma once

#include "PDFAction.h"

// The standard named actions; the numbers are those stored in documents.
enum PDFActionNamedName {
    kPDFActionNamedNone = 0,
    kPDFActionNamedNextPage = 1,
    kPDFActionNamedPreviousPage = 2,
    kPDFActionNamedFirstPage = 3,
    kPDFActionNamedLastPage = 4,
    kPDFActionNamedGoBack = 5,
    kPDFActionNamedGoForward = 6,
    kPDFActionNamedGoToPage = 7,
    kPDFActionNamedFind = 8,
    kPDFActionNamedPrint = 9,
    kPDFActionNamedZoomIn = 10,
    kPDFActionNamedZoomOut = 11
};

// A viewer command by name.
class PDFActionNamed : public PDFAction
{
public:
    explicit PDFActionNamed(PDFActionNamedName name);

    Kind kind() const override { return Kind::Named; }
    std::shared_ptr<PDFAction> copy() const override;

    PDFActionNamedName name() const { return m_name; }
    void setName(PDFActionNamedName name) { m_name = name; }

    // The name as written in a PDF ("NextPage", …), and back; unknown names
    // give kPDFActionNamedNone.
    static QString pdfName(PDFActionNamedName name);
    static PDFActionNamedName fromPdfName(const QString &name);

private:
    PDFActionNamedName m_name;
};
