#pragma once

#include "document/OVMediaBoxTemplate.h"
#include "document/OVMediaBoxTemplateFile.h"

#include <QList>
#include <QString>

#include <memory>

class BoxCommands;
class OVPDFPage;

// The templates menu of the display boxes pane: the user's media box
// templates, kept in their file, listed after the menu's fixed items, and
// applied to pages as one undoable change.
class OVMediaBoxTemplatesMenu
{
public:
    // One item after the menu's fixed items.
    struct Item
    {
        enum Kind { Template, Separator, Reset };
        Kind kind = Template;
        QString title;
        // Typed without modifier keys.
        QString keyEquivalent;
        // For a template: its index in templates() plus 1.
        int tag = 0;
        bool operator==(const Item &other) const = default;
    };

    // Reads the templates from the support folder; message (when given) says
    // why a damaged file gave none.
    explicit OVMediaBoxTemplatesMenu(const QString &supportFolder, QString *message = nullptr);

    const QList<OVMediaBoxTemplate> &templates() const { return m_templates; }

    // The items after the fixed ones: a numbered item per template, a
    // separator when there is any, then "Reset Media Box" on "r".
    QList<Item> items() const;

    // Each change is saved at once; false with message when the file cannot
    // be written (the change is kept for this run).
    bool addTemplate(const OVMediaBoxTemplate &mediaBoxTemplate, QString *message = nullptr);
    // A template holding page's media box and content scaling, named name
    // ("New Template" when empty).
    bool addTemplateFromPage(const OVPDFPage &page, const QString &name = QString(), QString *message = nullptr);
    bool removeTemplateAt(int index, QString *message = nullptr);

    // The template item with tag: to every selected page when the template
    // says so, else to the current page.
    void applyTemplateWithTag(int tag, BoxCommands &boxCommands, const std::shared_ptr<OVPDFPage> &currentPage,
                              const QList<std::shared_ptr<OVPDFPage>> &selectedPages) const;
    // The reset item: page's media box as first read, as a named step.
    static void resetMediaBox(BoxCommands &boxCommands, const std::shared_ptr<OVPDFPage> &page);

private:
    bool save(QString *message) const;

    OVMediaBoxTemplateFile m_file;
    QList<OVMediaBoxTemplate> m_templates;
};
