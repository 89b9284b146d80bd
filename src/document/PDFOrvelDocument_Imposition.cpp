#include "document/DocumentPrompt.h"
#include "document/OVImposedDocument.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVObjectNotifications.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/NotificationCenter.h"

#include <QTimer>

namespace {

// Display boxes as scripts pass them: four-character codes.
constexpr unsigned fourCharCode(const char (&code)[5])
{
    return unsigned(code[0]) << 24 | unsigned(code[1]) << 16 | unsigned(code[2]) << 8 | unsigned(code[3]);
}

int displayBoxFromCode(int value)
{
    switch (unsigned(value)) {
    case fourCharCode("embx"): return int(PDFDisplayBox::Media);
    case fourCharCode("ecbx"): return int(PDFDisplayBox::Crop);
    case fourCharCode("ebbx"): return int(PDFDisplayBox::Bleed);
    case fourCharCode("etbx"): return int(PDFDisplayBox::Trim);
    case fourCharCode("eabx"): return int(PDFDisplayBox::Art);
    default: return value;
    }
}

} // namespace

bool PDFOrvelDocument::setImpositionMode(int mode)
{
    const int templateCount = m_imposer ? m_imposer->templateCount() : 0;
    if (mode < 0 || mode > templateCount)
        return false;
    if (m_impositionMode != 0 && m_imposed && m_imposed->hasModifiedSecondaryDisplayBoxes()) {
        const int answer = prompt().ask(tr("At least one sheet has a secondary display box defined. Switching "
                                           "imposition mode will discard all secondary display box settings "
                                           "for imposed sheets."),
                                        {tr("Cancel"), tr("Switch")});
        if (answer != 1)
            return false;
    }
    m_impositionMode = mode;
    if (mode != 0)
        imposeWithTemplate(mode);
    else
        showMaster();
    announceImpositionChange();
    return true;
}

void PDFOrvelDocument::imposeWithTemplate(int mode)
{
    const OVImpositionTemplateSummary summary = m_imposer->templateAt(mode - 1);
    m_activeTemplate = summary;
    if (summary.rows * summary.columns < 2)
        m_settings.sheetsPerSignature = 1;
    else if (!isReadingFromURL())
        m_settings.sheetsPerSignature = summary.suggestedSheetsPerSignature;
    const int box = summary.displayBoxForDrawingPages;
    const PDFDisplayBox pagesBox = box >= 0 && box <= int(PDFDisplayBox::Art) ? PDFDisplayBox(box) : displayBox();
    m_imposed.reset();
    m_imposed = m_imposer->impose(*m_master, mode - 1, *this, pagesBox);
    m_imposedDisplayBox = pagesBox;
}

void PDFOrvelDocument::showMaster()
{
    m_imposed.reset();
    if (!isReadingFromURL())
        m_settings.sheetsPerSignature = 1;
}

void PDFOrvelDocument::announceImpositionChange()
{
    NotificationCenter::defaultCenter().post(OVObjectAttributesChangedNotification, this,
                                             {{QStringLiteral("object"), QVariant::fromValue<QObject *>(this)}});
    emit impositionModeChanged(m_impositionMode);
}

void PDFOrvelDocument::undoableSetImpositionMode(int mode)
{
    const int old = m_impositionMode;
    const QString name = mode == 0 || !m_imposer || mode > m_imposer->templateCount()
                             ? tr("Remove imposition")
                             : tr("Activate imposition template \"%1\"").arg(m_imposer->templateAt(mode - 1).name);
    if (!setImpositionMode(mode))
        return;
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, old] { undoableSetImpositionMode(old); });
    if (!m_undoManager.isUndoing() && !m_undoManager.isRedoing())
        m_undoManager.setActionName(name);
}

PDFDisplayBox PDFOrvelDocument::displayBox() const
{
    return m_master->displayBox();
}

void PDFOrvelDocument::setDisplayBox(int box)
{
    if (box >= 5)
        box = displayBoxFromCode(box);
    if (box < 0 || box > int(PDFDisplayBox::Art) || m_imposed)
        return;
    m_master->setDisplayBox(PDFDisplayBox(box));
    setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::refreshLayouts()
{
    if (m_layoutRefreshPending)
        return;
    m_layoutRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_layoutRefreshPending = false;
        reimpose();
        emit editingViewNeedsLayout();
    });
}

void PDFOrvelDocument::reimpose()
{
    if (m_imposed)
        m_imposed->imposeMaster();
}
