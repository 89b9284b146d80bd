/*
 * Answers the pages' questions from the user defaults and the window's view. Most settings come
 * from a copy taken at construction and renewed on each change of the defaults; a mutex guards it
 * because it is read from several threads. The display box is read straight from the defaults, and
 * the view's box and scale from the view itself. Watermarks are drawn from the object's own list.
 */
#include "UserDefaultsDocumentServices.h"

#include "PDFOrvelApp.h"
#include "document/PDFOrvelDocumentDefaults.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPrinterMarksSettings.h"
#include "model/pages/OVPDFPage.h"
#include "model/watermarks/OVWatermarks.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/PDFView.h"

namespace {

PDFDisplayBox boxFromSetting(qint64 value)
{
    // Casting a number outside the enumeration would give a box no code expects, so negative
    // values and those above Art fall back to Crop.
    return value >= 0 && value <= qint64(PDFDisplayBox::Art) ? PDFDisplayBox(value) : PDFDisplayBox::Crop;
}

} // namespace

UserDefaultsDocumentServices::UserDefaultsDocumentServices(PDFView *view, QObject *parent)
    : QObject(parent), m_view(view)
{
    // Fills the copy before the first question can come; later only valueChanged renews it.
    reloadSettings();
    connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this] {
        // The copy must be new before the redraw is asked for, or the view could paint the old
        // settings.
        reloadSettings();
        setEditingViewNeedsDisplay();
    });
}

void UserDefaultsDocumentServices::reloadSettings()
{
    // The defaults are read before the lock is taken, so drawing threads wait only for the move.
    PDFOrvelDocumentSettings settings = documentSettingsFromDefaults(UserDefaults::standard());
    const QMutexLocker lock(&m_settingsMutex);
    m_settings = std::move(settings);
}

PDFOrvelDocumentSettings UserDefaultsDocumentServices::settings() const
{
    // The lock covers the copying of the return value. Each call copies afresh, so two calls in a
    // row may see different settings if a change falls between them.
    const QMutexLocker lock(&m_settingsMutex);
    return m_settings;
}

QColor UserDefaultsDocumentServices::paperColor() const
{
    return settings().paperColor;
}

bool UserDefaultsDocumentServices::mirrorPrint() const
{
    return settings().flags.isSet(OVPersistentFlag::MirrorPrint);
}

PDFDisplayBox UserDefaultsDocumentServices::displayBox() const
{
    return boxFromSetting(UserDefaults::standard().integerForKey(QStringLiteral("DisplayBox")));
}

OVGridSettings UserDefaultsDocumentServices::gridSettings() const
{
    return settings().grid();
}

OVPageBorderSettings UserDefaultsDocumentServices::pageBorderSettings() const
{
    return settings().pageBorder();
}

OVPageLabelSettings UserDefaultsDocumentServices::pageLabelSettings() const
{
    return settings().pageLabel();
}

int UserDefaultsDocumentServices::arrangedIndexOfPage(const OVPDFPage &page) const
{
    const int index = page.rawIndexInDocument();
    // Translates the model's OVNotFound into the -1 this interface uses for a page without an
    // index.
    return index == OVNotFound ? -1 : index;
}

PDFDisplayBox UserDefaultsDocumentServices::editingViewDisplayBox() const
{
    return m_view->displayBox();
}

void UserDefaultsDocumentServices::setEditingViewNeedsDisplay()
{
    // The viewport is what gets painted in a scrolling view; update only schedules the repaint, so
    // several calls in a row can merge into one.
    m_view->viewport()->update();
}

OVLastUsedDrawingAttributes &UserDefaultsDocumentServices::lastUsedDrawingAttributes()
{
    PDFOrvelApp *app = PDFOrvelApp::instance();
    // With an application object, every window shares its attributes; the result is a reference,
    // so callers change the shared ones.
    return app ? app->lastUsedDrawingAttributes() : m_lastUsed;
}

OVPrinterMarksSettings UserDefaultsDocumentServices::printerMarksSettings() const
{
    return settings().printerMarks();
}

float UserDefaultsDocumentServices::editingViewScaleFactor() const
{
    return float(m_view->scaleFactor());
}

std::vector<OVOutputPiece> UserDefaultsDocumentServices::watermarkOutputPiecesInRect(const QRectF &rect,
                                                                                     int pageIndex, int totalPages,
                                                                                     OVWatermarkDrawOrder order)
{
    return OVWatermarks::outputPiecesInRect(m_watermarks, rect, pageIndex, totalPages, order);
}

void UserDefaultsDocumentServices::drawWatermarksInRect(QPainter *painter, const QRectF &rect, int pageIndex,
                                                        int totalPages, OVWatermarkDrawOrder order)
{
    OVWatermarks::drawInRect(m_watermarks, painter, rect, pageIndex, totalPages, order);
}
