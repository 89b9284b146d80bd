/*
 * Changes document settings, bar colors and watermarks so that they can be undone. The methods
 * save the old value, register a call that puts it back, and only then write the new one; since
 * undo runs through the same method, it registers the redo as well. For general settings,
 * OVDocumentSettingCommand supplies the reader, the writer and the follow-up work on layout or
 * display.
 */
#include "document/OVDocumentSettingCommand.h"
#include "document/PDFOrvelDocument.h"
#include "model/watermarks/OVWatermarks.h"

QVariant PDFOrvelDocument::settingValue(OVDocumentSetting setting) const
{
    return OVDocumentSettingCommand::of(setting).get(*this);
}

void PDFOrvelDocument::undoableSetSetting(OVDocumentSetting setting, const QVariant &value)
{
    const OVDocumentSettingCommand &command = OVDocumentSettingCommand::of(setting);
    // Read through the same command that writes, and before the write, so the undo action holds
    // the value being replaced.
    const QVariant old = command.get(*this);
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, setting, old] { undoableSetSetting(setting, old); });
    command.set(*this, value);
    switch (command.followUp) {
    case OVDocumentSettingCommand::FollowUp::None:
        break;
    case OVDocumentSettingCommand::FollowUp::Redisplay:
        // The sheets' marks are laid out with them, once for many changes.
        if (m_imposed)
            refreshLayouts();
        setEditingViewNeedsDisplay();
        break;
    case OVDocumentSettingCommand::FollowUp::ReimposeWhenImposed:
        reimpose();
        break;
    // Views are told to lay out only after the sheets have been imposed again.
    case OVDocumentSettingCommand::FollowUp::ReimposeAndRelayout:
        reimpose();
        emit m_signals.editingViewNeedsLayout();
        break;
    }
}

void PDFOrvelDocument::undoableSetFixedPageSize(const QSizeF &size, const QString &paperName)
{
    // Size and paper name are saved and restored together, so an undo can't leave a name beside
    // the wrong size.
    const QSizeF oldSize = m_settings.fixedPageSize;
    const QString oldName = m_settings.fixedPageSizePaperName;
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, oldSize, oldName] { undoableSetFixedPageSize(oldSize, oldName); });
    m_settings.fixedPageSize = size;
    m_settings.fixedPageSizePaperName = paperName;
}

void PDFOrvelDocument::undoableSetColorBarColor(int index, const QColor &color)
{
    replaceBarColor(&PDFOrvelDocumentSettings::colorBarColors, index, color);
}

void PDFOrvelDocument::undoableSetGrayBarColor(int index, const QColor &color)
{
    replaceBarColor(&PDFOrvelDocumentSettings::grayBarColors, index, color);
}

// The pointer to member lets one body serve both color lists, and the undo action keeps it to find
// the right list again. An index outside the list changes nothing and registers nothing.
void PDFOrvelDocument::replaceBarColor(QList<QColor> PDFOrvelDocumentSettings::*bar, int index, const QColor &color)
{
    QList<QColor> &colors = m_settings.*bar;
    if (index < 0 || index >= colors.size())
        return;
    const QColor old = colors.at(index);
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, bar, index, old] { replaceBarColor(bar, index, old); });
    colors.replace(index, color);
    setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::undoableReimpose()
{
    // No state is saved: undoing imposes again from whatever the settings are at that moment.
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this] { undoableReimpose(); });
    reimpose();
}

void PDFOrvelDocument::undoableReplaceWatermarks(std::vector<std::shared_ptr<OVWatermark>> replacement,
                                                 std::vector<std::shared_ptr<OVWatermark>> previous)
{
    // The roles swap on undo: the previous watermarks become the replacement, and the copies
    // become what a redo brings back. The deep copy is made here, before the replacement is moved
    // from below, and keeps later edits to the live watermarks out of the redo.
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, previous, copies = OVWatermarks::deepCopy(replacement)] {
                                   undoableReplaceWatermarks(previous, copies);
                               });
    setWatermarks(std::move(replacement));
    setEditingViewNeedsDisplay();
}
