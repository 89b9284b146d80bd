#include "UserDefaultsDocumentServices.h"

#include "PDFOrvelApp.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPrinterMarksSettings.h"
#include "model/pages/OVPDFPage.h"
#include "model/watermarks/OVWatermarks.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/PDFView.h"

#include <algorithm>
#include <array>

namespace {

// The settings the pages' drawing reads, which redraw the view when changed.
const QStringList kDrawingKeys = {
    "PaperColor", "MirrorPages", "DisplayBox", "ShowGrid", "GridOnTop", "GridOffset", "GridSize",
    "GridStepsHorizontal", "GridStepsVertical", "GridStepColor", "GridSizeColor", "DrawsPageBorders",
    "PageBorderWidth", "PageBorderColor", "pageLabelMode", "PageLabelEvenPagesJustification",
    "PageLabelOddPagesJustification", "PageLabelHorizontalMargin", "PageLabelVerticalMargin", "PageLabelOpacity",
    "PageLabelFontName", "PageLabelFontSize", "DrawsBleedMarks", "DrawsTrimMarks", "DrawsRegistrationMarks",
    "DrawsColorBar", "DrawsGrayBar"};

// The twelve registration-mark positions, bit 0 first.
const std::array<QString, 12> kRegistrationMarkKeys = {
    "TopLeftRegistrationMark",     "TopCenterRegistrationMark",    "TopRightRegistrationMark",
    "RightTopRegistrationMark",    "RightCenterRegistrationMark",  "RightBottomRegistrationMark",
    "BottomRightRegistrationMark", "BottomCenterRegistrationMark", "BottomLeftRegistrationMark",
    "LeftBottomRegistrationMark",  "LeftCenterRegistrationMark",   "LeftTopRegistrationMark"};

QList<QColor> colorsForNumberedKeys(const UserDefaults &defaults, const QString &prefix, int count)
{
    QList<QColor> colors;
    for (int i = 1; i <= count; ++i)
        colors.append(defaults.colorForKey(prefix + QString::number(i)));
    return colors;
}

PDFDisplayBox boxFromSetting(qint64 value)
{
    return value >= 0 && value <= qint64(PDFDisplayBox::Art) ? PDFDisplayBox(value) : PDFDisplayBox::Crop;
}

unsigned atLeastOne(qint64 value)
{
    return unsigned(std::clamp<qint64>(value, 1, 1000));
}

} // namespace

UserDefaultsDocumentServices::UserDefaultsDocumentServices(PDFView *view, QObject *parent)
    : QObject(parent), m_view(view)
{
    for (const QString &key : kDrawingKeys)
        UserDefaults::standard().observeKey(key, this, [this] { setEditingViewNeedsDisplay(); });
}

QColor UserDefaultsDocumentServices::paperColor() const
{
    const QColor color = UserDefaults::standard().colorForKey(QStringLiteral("PaperColor"));
    return color.isValid() ? color : QColor(Qt::white);
}

bool UserDefaultsDocumentServices::mirrorPrint() const
{
    return UserDefaults::standard().boolForKey(QStringLiteral("MirrorPages"));
}

PDFDisplayBox UserDefaultsDocumentServices::displayBox() const
{
    return boxFromSetting(UserDefaults::standard().integerForKey(QStringLiteral("DisplayBox")));
}

OVGridSettings UserDefaultsDocumentServices::gridSettings() const
{
    const UserDefaults &defaults = UserDefaults::standard();
    OVGridSettings grid;
    grid.showGrid = defaults.boolForKey(QStringLiteral("ShowGrid"));
    grid.gridOnTop = defaults.boolForKey(QStringLiteral("GridOnTop"));
    grid.gridOffset = defaults.pointForKey(QStringLiteral("GridOffset"));
    grid.gridSize = defaults.sizeForKey(QStringLiteral("GridSize"));
    grid.gridStepsHorizontal = atLeastOne(defaults.integerForKey(QStringLiteral("GridStepsHorizontal")));
    grid.gridStepsVertical = atLeastOne(defaults.integerForKey(QStringLiteral("GridStepsVertical")));
    grid.gridStepColor = defaults.colorForKey(QStringLiteral("GridStepColor"));
    grid.gridSizeColor = defaults.colorForKey(QStringLiteral("GridSizeColor"));
    return grid;
}

OVPageBorderSettings UserDefaultsDocumentServices::pageBorderSettings() const
{
    const UserDefaults &defaults = UserDefaults::standard();
    OVPageBorderSettings border;
    border.drawsPageBorders = defaults.boolForKey(QStringLiteral("DrawsPageBorders"));
    border.pageBorderWidth = defaults.floatForKey(QStringLiteral("PageBorderWidth"));
    const QColor color = defaults.colorForKey(QStringLiteral("PageBorderColor"));
    border.pageBorderColor = color.isValid() ? color : QColor(Qt::black);
    return border;
}

OVPageLabelSettings UserDefaultsDocumentServices::pageLabelSettings() const
{
    const UserDefaults &defaults = UserDefaults::standard();
    OVPageLabelSettings label;
    label.pageLabelMode = unsigned(defaults.integerForKey(QStringLiteral("pageLabelMode")));
    label.pageLabelFontName = defaults.stringForKey(QStringLiteral("PageLabelFontName"));
    label.pageLabelFontSize = defaults.floatForKey(QStringLiteral("PageLabelFontSize"));
    label.pageLabelHorizontalMargin = defaults.floatForKey(QStringLiteral("PageLabelHorizontalMargin"));
    label.pageLabelVerticalMargin = defaults.floatForKey(QStringLiteral("PageLabelVerticalMargin"));
    label.pageLabelOpacity = defaults.floatForKey(QStringLiteral("PageLabelOpacity"));
    label.pageLabelOddPagesJustification =
        unsigned(defaults.integerForKey(QStringLiteral("PageLabelOddPagesJustification")));
    label.pageLabelEvenPagesJustification =
        unsigned(defaults.integerForKey(QStringLiteral("PageLabelEvenPagesJustification")));
    return label;
}

int UserDefaultsDocumentServices::arrangedIndexOfPage(const OVPDFPage &page) const
{
    const int index = page.rawIndexInDocument();
    return index == OVNotFound ? -1 : index;
}

PDFDisplayBox UserDefaultsDocumentServices::editingViewDisplayBox() const
{
    return m_view->displayBox();
}

void UserDefaultsDocumentServices::setEditingViewNeedsDisplay()
{
    m_view->viewport()->update();
}

OVLastUsedDrawingAttributes &UserDefaultsDocumentServices::lastUsedDrawingAttributes()
{
    PDFOrvelApp *app = PDFOrvelApp::instance();
    return app ? app->lastUsedDrawingAttributes() : m_lastUsed;
}

OVPrinterMarksSettings UserDefaultsDocumentServices::printerMarksSettings() const
{
    const UserDefaults &d = UserDefaults::standard();
    auto number = [&d](const char *key) { return d.floatForKey(QLatin1String(key)); };
    auto flag = [&d](const char *key) { return d.boolForKey(QLatin1String(key)); };
    OVPrinterMarksSettings marks;
    marks.drawsBleedMarks = flag("DrawsBleedMarks");
    marks.drawsTrimMarks = flag("DrawsTrimMarks");
    marks.drawsRegistrationMarks = flag("DrawsRegistrationMarks");
    marks.drawsColorsBar = flag("DrawsColorBar");
    marks.drawsGraysBar = flag("DrawsGrayBar");
    marks.finishingMarksLineWidth = number("FinishingMarksLineWidth");
    marks.bleedMarkHorizontalGap = number("BleedMarkHorizontalGap");
    marks.bleedMarkHorizontalLength = number("BleedMarkHorizontalLength");
    marks.bleedMarkVerticalLength = number("BleedMarkVerticalLength");
    marks.bleedMarkColor = d.colorForKey(QStringLiteral("BleedMarkColor"));
    marks.drawsCenterBleedMarks = flag("DrawsCenterBleedMarks");
    marks.trimMarkHorizontalGap = number("TrimMarkHorizontalGap");
    marks.trimMarkHorizontalLength = number("TrimMarkHorizontalLength");
    marks.trimMarkVerticalLength = number("TrimMarkVerticalLength");
    marks.trimMarkColor = d.colorForKey(QStringLiteral("CropMarkColor"));
    marks.drawsCenterTrimMarks = flag("DrawsCenterTrimMarks");
    marks.trimMarkHorizontalInset = number("TrimMarkHorizontalInset");
    marks.trimMarkVerticalInset = number("TrimMarkVerticalInset");
    marks.registrationMarkCrosshairLength = number("RegistrationMarkCrosshairLength");
    marks.registrationMarkInnerCircleDiameter = number("RegistrationMarkInnerCircleDiameter");
    marks.registrationMarkOuterCircleDiameter = number("RegistrationMarkOuterCircleDiameter");
    marks.registrationMarkPageGap = number("registrationMarkPageGap");
    marks.registrationMarkTrimMarkGap = number("registrationMarkCropMarkGap");
    marks.fillsRegistrationMarksInnerCircle = qint64(number("RegistrationMarkFillInnerCircle")) & 1;
    marks.registrationMarkColor = d.colorForKey(QStringLiteral("RegistrationMarkColor"));
    for (size_t bit = 0; bit < kRegistrationMarkKeys.size(); ++bit)
        if (d.boolForKey(kRegistrationMarkKeys[bit]))
            marks.drawnRegistrationMarks |= 1u << bit;
    marks.tintBarSquareSize = number("TintBarSquareSize");
    marks.tintBarMarkGap = number("TintBarMarkGap");
    marks.tintBarPageGap = number("TintBarPageGap");
    marks.colorBarColors = colorsForNumberedKeys(d, QStringLiteral("ColorBarColor"), 12);
    marks.grayBarColors = colorsForNumberedKeys(d, QStringLiteral("GrayBarColor"), 11);
    return marks;
}

float UserDefaultsDocumentServices::editingViewScaleFactor() const
{
    return float(m_view->scaleFactor());
}

void UserDefaultsDocumentServices::drawWatermarksInRect(QPainter *painter, const QRectF &rect, int pageIndex,
                                                        int totalPages, OVWatermarkDrawOrder order)
{
    OVWatermarks::drawInRect(m_watermarks, painter, rect, pageIndex, totalPages, order);
}
