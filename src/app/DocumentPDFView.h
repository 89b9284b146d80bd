#pragma once

#include "view/OVPDFView.h"

// The editing view of a document window, with what only the window can
// answer for it.
class DocumentPDFView : public OVPDFView
{
    Q_OBJECT
public:
    explicit DocumentPDFView(QWidget *parent = nullptr);

protected:
    void openRemoteGoTo(const std::shared_ptr<PDFAction> &action) override;
};
