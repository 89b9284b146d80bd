#pragma once

#include "document/OVSelectableObject.h"

#include <QList>
#include <QMetaType>

#include <memory>

class OVPDFPage;

// What a command did to the objects on a document's pages, as the document
// tells the view that shows it. The view decides from it what it selects and
// which kind of object it edits; the commands never set the view's mode.
struct OVObjectsChange {
    enum class Kind {
        // The objects were put on their pages.
        Added,
        // The objects left their pages.
        Removed,
        // objects holds the group that now binds shapes of a page.
        Grouped,
        // The objects no longer lie on their page on their own: they were
        // bound into a group, or they are groups that were unbound.
        Regrouped,
        // Annotations were made on page in one batch (links made from the
        // page's text).
        MadeOnPage,
    };
    // How much the user should see of it.
    enum class Presentation {
        // Nothing beyond a selection that no longer holds removed objects:
        // the change came from a file, a script's batch or an undo of one.
        Quiet,
        // The added objects are selected; the view keeps its mode.
        Selected,
        // The objects are selected and the view edits their kind.
        Edited,
    };

    Kind kind = Kind::Added;
    QList<OVSelectableObject> objects;
    Presentation presentation = Presentation::Quiet;
    // The page of a MadeOnPage change.
    std::shared_ptr<OVPDFPage> page;
};

Q_DECLARE_METATYPE(OVObjectsChange)
