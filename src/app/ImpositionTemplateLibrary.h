#pragma once

#include <QList>
#include <QString>

// The user's library of imposition templates, in the order the imposition
// menu lists them: the n-th template imposes a document in mode n.
class ImpositionTemplateLibrary
{
public:
    struct Entry {
        QString name;     // the menu title
        QString uniqueID;
    };

    virtual ~ImpositionTemplateLibrary() = default;
    virtual QList<Entry> templates() const = 0;

    // The imposition mode of the first template with this ID; 0, no
    // imposition, when there is none.
    int impositionModeForTemplateWithID(const QString &uniqueID) const;
};
