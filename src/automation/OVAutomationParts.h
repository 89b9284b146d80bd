#pragma once

#include <type_traits>

class DocumentCommandFamilies;
class DocumentPagesContext;
class DocumentSettingsContext;
class DocumentUndoContext;
class DocumentViewLink;

// What the outline and link automation works on of a document: the master
// whose text it reads, the session its settings are kept in, the undo steps
// it makes, the commands that add its outline items and links, and the view
// that shows them.
struct OVAutomationParts {
    // From the whole document, where its type is known: callers pass theirs.
    template <class Whole, class = std::enable_if_t<std::is_base_of_v<DocumentPagesContext, Whole>>>
    OVAutomationParts(Whole &document)
        : pages(document), undo(document), settings(document), commands(document), view(document)
    {
    }
    OVAutomationParts(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentSettingsContext &settings,
                      DocumentCommandFamilies &commands, DocumentViewLink &view)
        : pages(pages), undo(undo), settings(settings), commands(commands), view(view)
    {
    }

    DocumentPagesContext &pages;
    DocumentUndoContext &undo;
    DocumentSettingsContext &settings;
    DocumentCommandFamilies &commands;
    DocumentViewLink &view;
};
