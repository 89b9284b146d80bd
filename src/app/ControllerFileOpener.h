#pragma once

#include "storage/export/ExportedFileOpener.h"

class DocumentController;

// Opens exported PDFs as documents of the controller, or in the viewer of
// the controller's desktop.
class ControllerFileOpener final : public ExportedFileOpener
{
public:
    explicit ControllerFileOpener(DocumentController &controller) : m_controller(controller) {}

    void openAsDocument(const QString &path) override;
    void openInViewer(const QString &path) override;

private:
    DocumentController &m_controller;
};
