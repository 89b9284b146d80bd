#pragma once

#include "imposition/editor/OVImpositionsEditorHost.h"

// The impositions editor's way to the application: the library of
// ApplicationMenuContext, its open documents and the row the editor last
// showed.
class ApplicationImpositionsEditorHost final : public OVImpositionsEditorHost
{
public:
    static ApplicationImpositionsEditorHost &shared();

    QList<std::shared_ptr<OVImpositionTemplate>> impositionTemplates() const override;
    // Saves the list as the library and lists it in the menus; then each
    // document shown imposed is imposed again with its template where that
    // now stands, or shows its master pages when the template is gone.
    void replaceImpositionTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates) override;
    int impositionEditorSelectionIndex() const override;
    void setImpositionEditorSelectionIndex(int index) override;
};
