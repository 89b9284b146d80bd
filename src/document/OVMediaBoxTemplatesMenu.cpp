/*
 * Keeps the user's templates in memory, writes the whole list back after each change, and turns a
 * chosen menu item into box commands on pages. Tags tie the two sides together: items() gives a
 * template its list position plus one, and applyTemplateWithTag() takes that one off again, so
 * tags from before an addition or removal may point elsewhere.
 */
#include "document/OVMediaBoxTemplatesMenu.h"

#include "document/BoxCommands.h"
#include "model/pages/OVPDFPage.h"

#include <QCoreApplication>

// m_file has to stay declared before m_templates: members are initialised in declaration order,
// and the second is read through the first.
OVMediaBoxTemplatesMenu::OVMediaBoxTemplatesMenu(const QString &supportFolder, QString *message)
    : m_file(supportFolder), m_templates(m_file.read(message))
{
}

QList<OVMediaBoxTemplatesMenu::Item> OVMediaBoxTemplatesMenu::items() const
{
    QList<Item> result;
    // The third template gets the title's key "3" and tag 3. Tag 0 is left to the separator and
    // the reset item.
    for (qsizetype index = 0; index < m_templates.size(); ++index)
        result.append({Item::Template, m_templates.at(index).name, QString::number(index + 1), int(index + 1)});
    if (!m_templates.isEmpty())
        result.append({Item::Separator, QString(), QString(), 0});
    result.append({Item::Reset, QCoreApplication::translate("Localizable", "Reset Media Box"), QStringLiteral("r"), 0});
    return result;
}

bool OVMediaBoxTemplatesMenu::addTemplate(const OVMediaBoxTemplate &mediaBoxTemplate, QString *message)
{
    m_templates.append(mediaBoxTemplate);
    return save(message);
}

bool OVMediaBoxTemplatesMenu::addTemplateFromPage(const OVPDFPage &page, const QString &name, QString *message)
{
    OVMediaBoxTemplate mediaBoxTemplate;
    if (!name.isEmpty())
        mediaBoxTemplate.name = name;
    // templateValuesType keeps its default, MediaBox, so these bounds are later used as the box
    // itself and not as margins.
    mediaBoxTemplate.bounds = page.boundsForBox(PDFDisplayBox::Media);
    mediaBoxTemplate.scalesContents = page.scalesToCurrentMediaBox();
    mediaBoxTemplate.scalesProportionately = page.scalesProportionately();
    mediaBoxTemplate.proportionateScalingAlignment = page.proportionateScalingAlignment();
    return addTemplate(mediaBoxTemplate, message);
}

bool OVMediaBoxTemplatesMenu::removeTemplateAt(int index, QString *message)
{
    // An index outside the list changes nothing and counts as success, without writing the file.
    if (index < 0 || index >= m_templates.size())
        return true;
    m_templates.removeAt(index);
    return save(message);
}

void OVMediaBoxTemplatesMenu::applyTemplateWithTag(int tag, BoxCommands &boxCommands,
                                                   const std::shared_ptr<OVPDFPage> &currentPage,
                                                   const QList<std::shared_ptr<OVPDFPage>> &selectedPages) const
{
    if (tag < 1 || tag > m_templates.size())
        return;
    const OVMediaBoxTemplate &mediaBoxTemplate = m_templates.at(tag - 1);
    // The template itself is handed over here, not a finished box, since margins give a different
    // box for each page. The current page plays no part.
    if (mediaBoxTemplate.applyToSelectedPages) {
        boxCommands.undoableSetMediaBoxOfSelectedPagesUsingTemplate(mediaBoxTemplate, selectedPages);
        return;
    }
    if (!currentPage)
        return;
    // Worked out before the first command, so a template with an unknown values type leaves the
    // page's scaling alone as well.
    const std::optional<QRectF> media = mediaBoxTemplate.mediaBoxForPage(*currentPage);
    if (!media)
        return;
    // The scaling settings go in ahead of the box, so they are already in place when the box
    // changes.
    boxCommands.undoableSetPageScalesToCurrentMediaBox(currentPage, mediaBoxTemplate.scalesContents);
    boxCommands.undoableSetPageScalesProportionatelyToCurrentMediaBox(currentPage,
                                                                  mediaBoxTemplate.scalesProportionately);
    boxCommands.undoableSetPageProportionateContentScalingAlignment(
        currentPage, mediaBoxTemplate.proportionateScalingAlignment);
    boxCommands.undoableSetBoundsForBoxOfPage(*media, PDFDisplayBox::Media, currentPage);
}

void OVMediaBoxTemplatesMenu::resetMediaBox(BoxCommands &boxCommands, const std::shared_ptr<OVPDFPage> &page)
{
    if (page)
        boxCommands.undoableSetBoundsForBoxOfPage(page->originalBoundsForBox(PDFDisplayBox::Media), PDFDisplayBox::Media,
                                                  page);
}

bool OVMediaBoxTemplatesMenu::save(QString *message) const
{
    return m_file.write(m_templates, message);
}
