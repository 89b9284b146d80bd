#pragma once

#include "app/ImpositionTemplateLibrary.h"
#include "document/OVImposer.h"
#include "imposition/OVImpositionTemplateLibrary.h"

#include <functional>

// The application's library of imposition templates: what the imposition
// menu lists and what documents impose with. Empty until a support folder
// is loaded.
class ApplicationImpositionTemplates final : public ImpositionTemplateLibrary, public OVImposer
{
public:
    using Alert = std::function<void(const QString &)>;

    // Where a library that could not be read or saved is told; the standard
    // error until set.
    void setAlert(Alert alert) { m_alert = std::move(alert); }
    // Reads the library of the support folder, making it from the default
    // one the first time. A library that cannot be read is set aside as
    // "….bak" and the default one read in its place, and the user told so;
    // false, with the menu empty, when no templates could be read.
    bool load(const QString &supportFolder);

    QList<Entry> templates() const override;
    const QList<std::shared_ptr<OVImpositionTemplate>> &libraryTemplates() const { return m_library.templates(); }
    // The templates in place of the library's, saved and listed in the menus.
    void replaceTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates);
    // Writes the library to path, or to its file when path is empty; a
    // failure is told.
    bool save(const QString &path = {});

    int templateCount() const override;
    std::shared_ptr<OVImpositionTemplate> templateAt(int index) const override;
    int importTemplate(const std::shared_ptr<OVImpositionTemplate> &imposition) override;
    std::unique_ptr<OVImposingPDFDocument> impose(OVPDFDocument &master, int index,
                                                  OVImposingDocumentDelegate &delegate,
                                                  PDFDisplayBox displayBox) override;

private:
    void tell(const QString &message) const;

    OVImpositionTemplateLibrary m_library{QString()};
    Alert m_alert;
};
