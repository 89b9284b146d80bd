/*
 * Keeps the user's size templates, offers them as a menu and applies one to the inspected object.
 * The list lives in m_templates: empty means that the file is read at the next need. An accepted
 * sheet replaces the list and writes the file, while a cancelled one just empties m_templates.
 */
#include "document/ObjectCommands.h"
#include "inspectors/OVPlacementInspectorController.h"

#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorCapabilities.h"
#include "inspectors/OVResizeTemplateFile.h"
#include "inspectors/OVResizeTemplatesSheet.h"
#include "platform/ui/LiteralTitle.h"

#include <QMenu>
#include <QMessageBox>

#include <utility>

// Setting the same folder again keeps the list in memory, along with edits that could not be
// saved.
void OVPlacementInspectorController::setSupportFolder(const QString &folder)
{
    if (folder == m_supportFolder)
        return;
    m_supportFolder = folder;
    m_templates.reset();
}

// The reference points into m_templates and must not be held across a reset, which destroys the
// list.
const QList<OVResizeTemplate> &OVPlacementInspectorController::resizeTemplates()
{
    if (!m_templates)
        m_templates = OVResizeTemplateFile(m_supportFolder).read();
    return *m_templates;
}

void OVPlacementInspectorController::rebuildTemplatesMenu()
{
    m_templatesMenu->clear();
    m_templatesMenu->addAction(localized("Edit Size Templates…"), this,
                               &OVPlacementInspectorController::showResizeTemplatesPanel);
    m_templatesMenu->addSeparator();
    const QList<OVResizeTemplate> &templates = resizeTemplates();
    // Entries carry their index, not the template. The first gets key 1, the ninth key 9, and
    // later ones none.
    for (int index = 0; index < templates.size(); ++index) {
        QAction *item = m_templatesMenu->addAction(literalTitle(templates[index].name), this,
                                                   [this, index] { applyResizeTemplate(index); });
        // The keys live while the menu is open: they belong to it alone.
        if (index < 9)
            item->setShortcut(QKeySequence(QString::number(index + 1)));
        item->setEnabled(answers(inspectedObject().pageObject, OVInspectorCapability::Bounds));
    }
}

// The index is checked against the present list. The template's size is passed on whole, without
// applying the proportion constraint here.
void OVPlacementInspectorController::applyResizeTemplate(int index)
{
    ObjectCommands *objectCommands = currentObjectCommands();
    const OVSelectableObject &object = inspectedObject().pageObject;
    const QList<OVResizeTemplate> &templates = resizeTemplates();
    if (!objectCommands || index < 0 || index >= templates.size() || !answers(object, OVInspectorCapability::Bounds))
        return;
    objectCommands->undoableSetBoundsOfObject(QRectF(object.bounds().topLeft(), templates[index].size), object);
}

OVResizeTemplatesSheet *OVPlacementInspectorController::showResizeTemplatesPanel()
{
    // A sheet that is already open is handed back, so there is never a second one.
    if (m_sheet)
        return m_sheet;
    m_sheet = new OVResizeTemplatesSheet(resizeTemplates(), m_formatters.positiveOnlyMetricsFormatter(), window());
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sheet, &QDialog::finished, this,
            [this](int result) { endResizeTemplatesPanel(result == QDialog::Accepted); });
    m_sheet->open();
    return m_sheet;
}

void OVPlacementInspectorController::endResizeTemplatesPanel(bool ok)
{
    // The sheet goes once it has closed; the next one is made anew.
    const QPointer<OVResizeTemplatesSheet> sheet = std::exchange(m_sheet, nullptr);
    if (!sheet)
        return;
    if (!ok) {
        // The file's list again: the edits are dropped.
        m_templates.reset();
        return;
    }
    // Stored before writing, so that the new list holds even if the file can't be written.
    m_templates = sheet->templates();
    if (OVResizeTemplateFile(m_supportFolder).write(*m_templates))
        return;
    // The edits stay in memory; the file keeps what it had.
    const QString message = localized("Could not save the shape size templates!");
    if (m_alert)
        m_alert(message);
    else
        QMessageBox::warning(window(), QStringLiteral("PDFOrvel Pro"), message);
}
