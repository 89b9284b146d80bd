#pragma once

#include "platform/ui/PDFView.h"

// The page view of a document window: pages of the editor draw themselves
// through their own layers (paper, watermarks, grid, objects, label), with
// the view's renderings as their content.
class DocumentPDFView : public PDFView
{
    Q_OBJECT
public:
    explicit DocumentPDFView(QWidget *parent = nullptr);

protected:
    void drawPage(const PDFPage *page, QPainter *painter) override;
    void openRemoteGoTo(const std::shared_ptr<PDFAction> &action) override;
};
