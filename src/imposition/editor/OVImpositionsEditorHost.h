#pragma once

#include <QList>

#include <memory>

class OVImpositionTemplate;

// What the impositions editor asks of the application: the library it
// copies, where its edited list goes on OK, and the row it opens on.
class OVImpositionsEditorHost
{
public:
    virtual ~OVImpositionsEditorHost() = default;

    virtual QList<std::shared_ptr<OVImpositionTemplate>> impositionTemplates() const = 0;
    // Takes the edited list, numbered 1 to n, as the library: saves it,
    // rebuilds the imposition menu and imposes the open documents again.
    virtual void replaceImpositionTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates) = 0;

    virtual int impositionEditorSelectionIndex() const = 0;
    virtual void setImpositionEditorSelectionIndex(int index) = 0;
};
