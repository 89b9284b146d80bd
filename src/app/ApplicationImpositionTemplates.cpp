/*
 * Wraps one template library for the menus, which list names and identifiers, and for documents,
 * which ask by index. Loading, replacing and importing each change the library first and rebuild
 * the menus last, so that the menus list the new state. Messages from reading and saving pass
 * through one private method to the alert or the log.
 */
#include "app/ApplicationImpositionTemplates.h"

#include "app/MenuBarBuilder.h"
#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVImpositionTemplate.h"

#include <QDebug>

bool ApplicationImpositionTemplates::load(const QString &supportFolder)
{
    // The old library is dropped before reading, so a failed load does not bring its templates
    // back.
    m_library = OVImpositionTemplateLibrary(supportFolder);
    QString message;
    const bool loaded = m_library.load(&message);
    // Told whatever load returned, since a library read after a fallback succeeds and still has
    // something to say.
    tell(message);
    MenuBarBuilder::rebuildAll();
    return loaded;
}

QList<ImpositionTemplateLibrary::Entry> ApplicationImpositionTemplates::templates() const
{
    QList<Entry> entries;
    for (const auto &imposition : m_library.templates())
        entries.append(Entry{imposition->name(), imposition->uniqueID()});
    return entries;
}

int ApplicationImpositionTemplates::templateCount() const
{
    return int(m_library.templates().size());
}

std::shared_ptr<OVImpositionTemplate> ApplicationImpositionTemplates::templateAt(int index) const
{
    // An index out of range gives a null pointer, which impose relies on.
    return m_library.templates().value(index);
}

bool ApplicationImpositionTemplates::save(const QString &path)
{
    QString message;
    if (m_library.save(path, &message))
        return true;
    tell(message);
    return false;
}

void ApplicationImpositionTemplates::replaceTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates)
{
    m_library.setTemplates(templates);
    // A failed save is told, but the new templates stay in memory and are still listed.
    save();
    MenuBarBuilder::rebuildAll();
}

int ApplicationImpositionTemplates::importTemplate(const std::shared_ptr<OVImpositionTemplate> &imposition)
{
    // The mode is returned whether or not the save succeeds.
    const int mode = m_library.importTemplate(imposition);
    save();
    MenuBarBuilder::rebuildAll();
    return mode;
}

std::unique_ptr<OVImposingPDFDocument> ApplicationImpositionTemplates::impose(OVPDFDocument &master, int index,
                                                                              OVImposingDocumentDelegate &delegate,
                                                                              PDFDisplayBox displayBox)
{
    // The local pointer keeps the template alive while the document is constructed from a
    // reference to it.
    const std::shared_ptr<OVImpositionTemplate> imposition = templateAt(index);
    if (!imposition)
        return nullptr;
    return std::make_unique<OVImposingPDFDocument>(master, *imposition, delegate, displayBox);
}

void ApplicationImpositionTemplates::tell(const QString &message) const
{
    if (message.isEmpty())
        return;
    if (m_alert)
        m_alert(message);
    else
        qWarning().noquote() << message;
}
