/*
 * Edits the document's watermarks directly, one at a time, beside a live page preview. The list's
 * current index picks the watermark, and each control's handler passes a small function to
 * change(), which applies it, redraws, fills the controls again and emits edited(). Filling sets a
 * flag that makes change() return at once, so values put into the controls are not taken for
 * edits. The list's indices must match the document's watermark order, since selectedWatermark()
 * looks the watermark up by index. Adding and removing go through the document and rebuild the
 * list before selecting.
 */
#include "app/DocumentWatermarksTab.h"

#include "platform/ui/MetricsField.h"
#include "document/DocumentWatermarkEdits.h"
#include "document/PDFOrvelDocument.h"
#include "foundation/OVContentAlignmentNames.h"
#include "foundation/OVMetricsFormatter.h"
#include "model/pages/OVPDFDocument.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFPage.h"
#include "view/OVWatermarkPreviewView.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Keys into the watermark's font attributes, whose values are read here as a QFont and a QColor.
// Reading and writing must use the same keys, or a chosen font would not be found again.
const QString fontAttribute = QStringLiteral("NSFont");
const QString colorAttribute = QStringLiteral("NSColor");
// Tell the two size fields apart; the number is also handed on to the watermark edits, so both
// sides must agree on it.
constexpr int widthTag = 1;
constexpr int heightTag = 2;
// Cast to OVWatermarkAlignment when a wide text is added, so it depends on the order of that enum.
constexpr int alignedLeft = 2;

QString watermarkFileFilter()
{
    // The image patterns come from Qt's installed readers, so the filter follows what this Qt can
    // load; the other extensions are listed by hand.
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    for (const char *extension : {"pdf", "txt", "rtf", "html", "htm", "h", "c", "m", "mm", "cp", "plist", "csv",
                                  "strings"})
        patterns << QStringLiteral("*.") + QString::fromLatin1(extension);
    // A free function has no tr() of its own, so the class is named as the translation context.
    return QCoreApplication::translate("DocumentWatermarksTab", "Images, texts and PDF documents (%1)")
        .arg(patterns.join(QLatin1Char(' ')));
}

// The default chooser. It returns an empty path when cancelled, which the callers take as no
// change.
QString chooseWatermarkFile(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QCoreApplication::translate("DocumentWatermarksTab", "Watermark"),
                                        QString(), watermarkFileFilter());
}

QWidget *row(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *line = new QWidget(parent);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding to the layout makes the new line the parent of each widget, so the parent they were
    // created with is only temporary.
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return line;
}

QFont fontOf(const OVWatermark &watermark)
{
    // Falls back to Helvetica at 24 points when the attributes hold no usable font, so the font
    // dialog and the effect boxes have something to start from.
    const QVariant font = watermark.fontAttributes().value(fontAttribute);
    return font.canConvert<QFont>() ? font.value<QFont>() : QFont(QStringLiteral("Helvetica"), 24);
}

} // namespace

DocumentWatermarksTab::DocumentWatermarksTab(PDFOrvelDocument &document, DocumentWatermarkEdits &edits,
                                             OVMetricsFormatter &lengths, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_edits(edits)
    , m_lengths(lengths)
    , m_chooseFile(chooseWatermarkFile)
{
    setObjectName(QStringLiteral("waterkmarksTabBox"));
    m_preview = new OVWatermarkPreviewView(this);
    m_preview->setObjectName(QStringLiteral("watermarkPreviewView"));
    m_preview->setController(this);
    m_preview->setMasterDocument(&document);
    m_preview->setDocument(&document.masterPDFDocument());
    // Taken once, at construction; addFileWatermark() measures the page by this same box.
    m_preview->setDisplayBox(document.editingViewDisplayBox());
    m_preview->setAutoScales(true);
    m_preview->setMinimumSize(220, 260);

    auto *controls = new QWidget(this);
    auto *column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildList());
    column->addWidget(buildPlacement());
    column->addWidget(buildSizing());
    column->addWidget(buildText());
    column->addStretch();

    m_previewPage = new QSpinBox(this);
    m_previewPage->setObjectName(QStringLiteral("watermarkPreviewPageTextField"));
    // At least one page keeps the range valid for a document without pages. Page numbers start at
    // 1 here.
    m_previewPage->setRange(1, std::max(1, document.masterPDFDocument().pageCount()));
    m_previewPage->setPrefix(tr("Page "));
    // Connected after setRange(), which moves the value from 0 to 1 and would otherwise already
    // call showPreviewPage().
    connect(m_previewPage, &QSpinBox::valueChanged, this, &DocumentWatermarksTab::showPreviewPage);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->addWidget(m_preview, 1);
    previewColumn->addWidget(m_previewPage);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(controls);
    layout->addLayout(previewColumn, 1);

    // Observed last, when all the controls that refresh() touches exist. The constructor does not
    // fill them; that waits for refresh() or selectWatermark().
    m_reloads = NotificationCenter::defaultCenter().observe(OVWatermarkReloadedNotification, nullptr,
                                                            [this](const Notification &) { refresh(); });
}

DocumentWatermarksTab::~DocumentWatermarksTab() = default;

// Builds the chooser, its buttons and the name field. The two Add buttons stay out of the
// selection controls, because they must work with an empty list.
QWidget *DocumentWatermarksTab::buildList()
{
    auto *box = new QWidget(this);
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_list = new QComboBox(box);
    m_list->setObjectName(QStringLiteral("watermarksListPopupButton"));
    // activated comes from the user's choice and not from setCurrentIndex(), so selectWatermark()
    // can set the index without calling itself again.
    connect(m_list, &QComboBox::activated, this, [this](int index) { selectWatermark(index); });
    auto *addText = new QPushButton(tr("Add Text"), box);
    addText->setObjectName(QStringLiteral("addTextWatermark"));
    auto *addFile = new QPushButton(tr("Add File…"), box);
    addFile->setObjectName(QStringLiteral("addFileWatermark"));
    auto *remove = new QPushButton(tr("Remove"), box);
    remove->setObjectName(QStringLiteral("removeWatermark"));
    auto *reconnect = new QPushButton(tr("Reconnect…"), box);
    reconnect->setObjectName(QStringLiteral("reconnectWatermarkToSource"));
    // Push buttons in a dialog are auto-default, so Return in a text field could otherwise click
    // one of them.
    for (QPushButton *button : {addText, addFile, remove, reconnect})
        button->setAutoDefault(false);
    connect(addText, &QPushButton::clicked, this, &DocumentWatermarksTab::addTextWatermark);
    connect(addFile, &QPushButton::clicked, this, &DocumentWatermarksTab::addFileWatermark);
    connect(remove, &QPushButton::clicked, this, &DocumentWatermarksTab::removeWatermark);
    connect(reconnect, &QPushButton::clicked, this, &DocumentWatermarksTab::reconnectWatermarkToSource);
    form->addRow(tr("Watermark:"), m_list);
    form->addRow(row(box, {addText, addFile, remove, reconnect}));
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("watermarkNameTextField"));
    // textEdited is sent for typing and not for setText(), so filling the field does not come back
    // here.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &name) {
        change([&name](OVWatermark &watermark) {
            watermark.setName(name);
            // The name can itself be the watermark's text, so the size is reset along with it.
            watermark.resetSize();
        });
        // refresh() rebuilds the list when the number of entries differs, which a rename does not
        // change, so the entry is renamed here.
        m_list->setItemText(m_list->currentIndex(), name);
    });
    form->addRow(tr("Name:"), m_name);
    m_selectionControls << m_name << remove << reconnect;
    return box;
}

// Builds the controls for where a watermark is drawn: pages, alignment, order, layer and gutters.
// Several popups cast their index straight to an enum.
QWidget *DocumentWatermarksTab::buildPlacement()
{
    auto *box = new QWidget(this);
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_distribution = new QComboBox(box);
    m_distribution->setObjectName(QStringLiteral("watermarkPageDistributionModePopupButton"));
    // The order must match OVWatermarkPageDistribution, since the index is cast to it here and
    // back again in refresh(). The popups below depend on their enums in the same way.
    m_distribution->addItems(
        {tr("All Pages"), tr("Even Pages"), tr("Odd Pages"), tr("First Page"), tr("Last Page"), tr("Pages Listed")});
    connect(m_distribution, &QComboBox::activated, this, [this](int index) {
        change([index](OVWatermark &watermark) {
            watermark.setPageDistribution(OVWatermarkPageDistribution(index));
        });
    });
    m_exclusion = new QComboBox(box);
    m_exclusion->setObjectName(QStringLiteral("watermarkPageDistributionExclusionModePopupButton"));
    m_exclusion->addItems({tr("Excluding None"), tr("Excluding First"), tr("Excluding Last"),
                           tr("Excluding First and Last")});
    connect(m_exclusion, &QComboBox::activated, this, [this](int index) {
        change([index](OVWatermark &watermark) { watermark.setPageExclusion(OVWatermarkPageExclusion(index)); });
    });
    form->addRow(tr("Pages:"), row(box, {m_distribution, m_exclusion}));
    m_pageList = new QLineEdit(box);
    m_pageList->setObjectName(QStringLiteral("watermarkPageDistributionPageListTextField"));
    m_pageList->setPlaceholderText(tr("1, 3-5"));
    // Parsed when editing ends, so a half-typed list does not reach the watermark.
    connect(m_pageList, &QLineEdit::editingFinished, this, [this] {
        // The hyphen is not a separator, so ranges survive: "1, 3-5;8" becomes "1", "3-5" and "8".
        // Empty parts are skipped.
        static const QRegularExpression separators(QStringLiteral("[, ;:'./\\\\|]+"));
        const QStringList ranges = m_pageList->text().split(separators, Qt::SkipEmptyParts);
        // editingFinished also comes when the field is left without an edit; the comparison keeps
        // that from being reported as a change.
        if (selectedWatermark() && selectedWatermark()->pageRanges() != ranges)
            change([&ranges](OVWatermark &watermark) { watermark.setPageRanges(ranges); });
    });
    form->addRow(tr("Page list:"), m_pageList);
    m_alignment = new QComboBox(box);
    m_alignment->setObjectName(QStringLiteral("watermarkAlginmentPopupButton"));
    m_alignment->addItems(OVContentAlignmentNames());
    connect(m_alignment, &QComboBox::activated, this, [this](int index) {
        change([index](OVWatermark &watermark) { watermark.setAlignment(OVWatermarkAlignment(index)); });
    });
    form->addRow(tr("Alignment:"), m_alignment);
    m_drawOrder = new QComboBox(box);
    m_drawOrder->setObjectName(QStringLiteral("watermarkDrawOrderPopupButton"));
    m_drawOrder->addItems({tr("Over the Content"), tr("Under the Content")});
    connect(m_drawOrder, &QComboBox::activated, this, [this](int index) {
        change([index](OVWatermark &watermark) { watermark.setDrawOrder(OVWatermarkDrawOrder(index)); });
    });
    m_layer = new QSpinBox(box);
    m_layer->setObjectName(QStringLiteral("watermarkLayerPopupButton"));
    m_layer->setRange(0, 99);
    m_layer->setPrefix(tr("Layer "));
    // valueChanged is also sent when refresh() sets the value; the filling flag in change() stops
    // it there.
    connect(m_layer, &QSpinBox::valueChanged, this, [this](int layer) {
        change([layer](OVWatermark &watermark) { watermark.setLayer(unsigned(layer)); });
    });
    form->addRow(tr("Drawn:"), row(box, {m_drawOrder, m_layer}));
    // Pointers to members let one loop make the four fields. Their order must match the row's
    // label: left, top, right, bottom.
    float OVWatermarkGutters::*sides[] = {&OVWatermarkGutters::left, &OVWatermarkGutters::top,
                                          &OVWatermarkGutters::right, &OVWatermarkGutters::bottom};
    for (float OVWatermarkGutters::*side : sides) {
        auto *field = new MetricsField(
            &m_lengths,
            [this, side] { return selectedWatermark() ? double(selectedWatermark()->gutters().*side) : 0.0; },
            [this, side](double points) {
                change([side, points](OVWatermark &watermark) {
                    // The gutters are read afresh and one side replaced, so the other three keep
                    // their values.
                    OVWatermarkGutters gutters = watermark.gutters();
                    gutters.*side = float(points);
                    watermark.setGutters(gutters);
                });
            },
            box);
        field->setMinimumWidth(60);
        m_gutters << field;
    }
    form->addRow(tr("Gutters (left, top, right, bottom):"),
                 row(box, {m_gutters[0], m_gutters[1], m_gutters[2], m_gutters[3]}));
    m_selectionControls << m_distribution << m_exclusion << m_pageList << m_alignment << m_drawOrder << m_layer;
    for (MetricsField *field : std::as_const(m_gutters))
        m_selectionControls << field;
    return box;
}

// Builds the controls for size, rotation, opacity and following the source file. Both size fields
// share one writer and tell themselves apart by tag.
QWidget *DocumentWatermarksTab::buildSizing()
{
    auto *box = new QWidget(this);
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_sizingMode = new QComboBox(box);
    m_sizingMode->setObjectName(QStringLiteral("watermarkSizingModePopupButton"));
    m_sizingMode->addItems({tr("Original Size"), tr("Fit"), tr("Fit Proportionally"), tr("Fit Width"),
                            tr("Fit Height"), tr("Tiled"), tr("Fixed Size")});
    connect(m_sizingMode, &QComboBox::activated, this, [this](int index) {
        change([this, index](OVWatermark &watermark) {
            watermark.setSizingMode(OVWatermarkSizingMode(index));
            // The first entry is Original Size: besides the mode, the watermark's size itself has
            // to be set back.
            if (index == 0)
                m_edits.resetToOriginalSize(watermark);
        });
    });
    form->addRow(tr("Size:"), m_sizingMode);
    for (const int tag : {widthTag, heightTag}) {
        auto *field = new MetricsField(
            &m_lengths,
            [this, tag] {
                // The field asks for its value through this on every refresh, so it follows the
                // selection without being bound to one watermark.
                const auto watermark = selectedWatermark();
                return !watermark ? 0.0 : tag == widthTag ? watermark->width() : watermark->height();
            },
            [this, tag](double points) { watermarkSizeChanged(tag, points); }, box);
        field->setObjectName(tag == widthTag ? QStringLiteral("watermarkFixedSizeWidthTextField")
                                             : QStringLiteral("watermarkFixedSizeHeightTextField"));
        field->setMinimumWidth(70);
        m_size << field;
    }
    m_constrained = new QCheckBox(tr("Keep proportions"), box);
    m_constrained->setObjectName(QStringLiteral("watermarkSizingConstraintCheckBox"));
    // Belongs to the tab and not to a watermark: refresh() does not set it, so the choice carries
    // over when another watermark is selected.
    m_constrained->setChecked(true);
    form->addRow(tr("Width, height:"), row(box, {m_size[0], m_size[1], m_constrained}));
    m_rotation = new QDoubleSpinBox(box);
    m_rotation->setObjectName(QStringLiteral("watermarkRotationTextField"));
    // Wider than a full circle, so the user can step past either end; redrawPreview() then
    // normalises the angle and refresh() shows the result.
    m_rotation->setRange(-360, 720);
    m_rotation->setDecimals(1);
    m_rotation->setSuffix(QStringLiteral("°"));
    // Without this, typing 45 would first apply 4, and the refresh that follows would disturb the
    // typing.
    m_rotation->setKeyboardTracking(false);
    connect(m_rotation, &QDoubleSpinBox::valueChanged, this, [this](double degrees) {
        change([degrees](OVWatermark &watermark) { watermark.setRotation(float(degrees)); });
    });
    m_opacity = new QSpinBox(box);
    m_opacity->setObjectName(QStringLiteral("watermarkOpacityTextField"));
    m_opacity->setRange(0, 100);
    m_opacity->setSuffix(QStringLiteral(" %"));
    m_opacity->setKeyboardTracking(false);
    connect(m_opacity, &QSpinBox::valueChanged, this, [this](int percent) {
        // The field shows percent while the watermark keeps a fraction: 35 is stored as 0.35.
        change([percent](OVWatermark &watermark) { watermark.setOpacity(float(percent) / 100); });
    });
    form->addRow(tr("Rotation, opacity:"), row(box, {m_rotation, m_opacity}));
    m_sync = new QCheckBox(tr("Follow changes of the source file"), box);
    m_sync->setObjectName(QStringLiteral("watermarkSyncToSourceCheckBox"));
    // clicked is not sent by setChecked(), so filling the box does not count as an edit.
    connect(m_sync, &QCheckBox::clicked, this, [this](bool on) {
        change([on](OVWatermark &watermark) { watermark.setSyncedToSource(on); });
    });
    form->addRow(m_sync);
    m_selectionControls << m_sizingMode << m_size[0] << m_size[1] << m_constrained << m_rotation << m_opacity
                        << m_sync;
    return box;
}

// Builds the font controls. Font, underline and strike-through all edit the one stored font; the
// colour is an attribute of its own.
QWidget *DocumentWatermarksTab::buildText()
{
    auto *box = new QWidget(this);
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_font = new QPushButton(tr("Font…"), box);
    m_font->setObjectName(QStringLiteral("watermarkFontButton"));
    m_color = new QPushButton(tr("Colour…"), box);
    m_color->setObjectName(QStringLiteral("watermarkColorButton"));
    m_underline = new QCheckBox(tr("Underline"), box);
    m_underline->setObjectName(QStringLiteral("watermarkUnderlineCheckBox"));
    m_strikeThrough = new QCheckBox(tr("Strike through"), box);
    m_strikeThrough->setObjectName(QStringLiteral("watermarkStrikeThroughCheckBox"));
    for (QPushButton *button : {m_font, m_color})
        button->setAutoDefault(false);
    connect(m_font, &QPushButton::clicked, this, [this] {
        const auto watermark = selectedWatermark();
        if (!watermark)
            return;
        bool accepted = false;
        const QFont font = QFontDialog::getFont(&accepted, fontOf(*watermark), this, tr("Watermark Font"));
        if (accepted)
            changeFontAttribute(fontAttribute, font);
    });
    connect(m_color, &QPushButton::clicked, this, [this] {
        const auto watermark = selectedWatermark();
        if (!watermark)
            return;
        const QVariant current = watermark->fontAttributes().value(colorAttribute);
        // Opens on black when no colour is stored. A cancelled dialog returns an invalid colour,
        // which leaves the watermark unchanged.
        const QColor chosen = QColorDialog::getColor(current.canConvert<QColor>() ? current.value<QColor>()
                                                                                  : QColor(Qt::black),
                                                     this, tr("Watermark Colour"), QColorDialog::ShowAlphaChannel);
        if (chosen.isValid())
            changeFontAttribute(colorAttribute, chosen);
    });
    for (QCheckBox *effect : {m_underline, m_strikeThrough}) {
        connect(effect, &QCheckBox::clicked, this, [this, effect](bool on) {
            const auto watermark = selectedWatermark();
            if (!watermark)
                return;
            // Starts from the stored font and changes one effect, so family, size and the other
            // effect are kept.
            QFont font = fontOf(*watermark);
            if (effect == m_underline)
                font.setUnderline(on);
            else
                font.setStrikeOut(on);
            changeFontAttribute(fontAttribute, font);
        });
    }
    // These four are not among the selection controls: refresh() enables them separately, for a
    // watermark whose text is its name.
    form->addRow(tr("Text:"), row(box, {m_font, m_color, m_underline, m_strikeThrough}));
    return box;
}

QList<MetricsField *> DocumentWatermarksTab::sizeFields() const
{
    return m_size;
}

QList<MetricsField *> DocumentWatermarksTab::gutterFields() const
{
    return m_gutters;
}

// Returns null when nothing is selected or the list has more entries than the document for the
// moment, so callers must test the result.
std::shared_ptr<OVWatermark> DocumentWatermarksTab::selectedWatermark() const
{
    const auto &watermarks = m_document.watermarks();
    const int index = m_list->currentIndex();
    return index >= 0 && index < int(watermarks.size()) ? watermarks.at(std::size_t(index)) : nullptr;
}

// The index comes first, because the steps after it work on selectedWatermark(). An index of -1 is
// allowed and leaves nothing selected.
void DocumentWatermarksTab::selectWatermark(int index)
{
    m_list->setCurrentIndex(index);
    m_edits.selectionChanged();
    redrawPreview();
    refresh();
}

int DocumentWatermarksTab::watermarkCount() const
{
    return int(m_document.watermarks().size());
}

// The list is rebuilt before selecting, or the new last index would not exist in it yet. The
// selection relies on the document adding at the end.
void DocumentWatermarksTab::addWatermark(const std::shared_ptr<OVWatermark> &watermark)
{
    m_document.addWatermark(watermark);
    refreshList();
    selectWatermark(watermarkCount() - 1);
    emit edited();
}

void DocumentWatermarksTab::addTextWatermark()
{
    addWatermark(std::make_shared<OVWatermark>(tr("Modify Me"), OVWatermarkSource(), QString(), &m_document));
}

void DocumentWatermarksTab::addFileWatermark()
{
    const QString path = m_chooseFile(this);
    if (path.isEmpty())
        return;
    // A file that yields no source adds nothing, and no message is shown here.
    const OVWatermarkSource source = OVWatermark::sourceFromFile(path);
    if (source.isNull())
        return;
    // Only the last suffix is dropped from the name: "logo.v2.png" gives "logo.v2".
    auto watermark = std::make_shared<OVWatermark>(QFileInfo(path).completeBaseName(), source, path, &m_document);
    const auto page = m_preview->currentPage();
    // A text wider than the page starts at the left, where it can be read.
    if (source.kind() == OVWatermarkSource::Kind::Text && page
        && watermark->width() > page->boundsForBox(m_preview->displayBox()).width())
        watermark->setAlignment(OVWatermarkAlignment(alignedLeft));
    addWatermark(watermark);
}

void DocumentWatermarksTab::removeWatermark()
{
    const auto watermark = selectedWatermark();
    if (!watermark)
        return;
    // Read before the removal, since rebuilding the list may move it.
    const int index = m_list->currentIndex();
    m_document.removeWatermark(watermark);
    refreshList();
    // Selects the watermark that moved into the gap, or the new last one: of three, removing index
    // 2 selects 1. Removing the only one gives -1, no selection.
    selectWatermark(std::min(index, watermarkCount() - 1));
    emit edited();
}

// Gives the selected watermark another source file and keeps its other settings. A cancelled
// chooser or an unusable file leaves it as it was.
void DocumentWatermarksTab::reconnectWatermarkToSource()
{
    const auto watermark = selectedWatermark();
    if (!watermark)
        return;
    const QString path = m_chooseFile(this);
    if (path.isEmpty())
        return;
    const OVWatermarkSource source = OVWatermark::sourceFromFile(path);
    if (source.isNull())
        return;
    change([&](OVWatermark &changed) {
        // Watching stops while the old path is still set and starts again once the new one is, so
        // the watch follows the new file.
        changed.stopWatching();
        changed.setSource(source);
        changed.forcePathToSource(path);
        changed.startWatching();
    });
    // This tab observes the same notification, so its controls are filled a second time after
    // change() has done so.
    NotificationCenter::defaultCenter().post(OVWatermarkReloadedNotification, this);
}

void DocumentWatermarksTab::watermarkSizeChanged(int tag, double value)
{
    change([this, tag, value](OVWatermark &watermark) {
        // How one length affects the other is decided by the watermark edits; the tab passes on
        // whether proportions are to be kept.
        m_edits.sizeChanged(watermark, tag, value, m_constrained->isChecked());
    });
}

// The common path of edits to the selected watermark. Redrawing comes before refreshing because it
// normalises the rotation, which the controls then show; edited() goes out last, when watermark
// and controls agree.
void DocumentWatermarksTab::change(const std::function<void(OVWatermark &)> &change)
{
    const auto watermark = selectedWatermark();
    // While refresh() fills the controls their signals arrive here too; letting them through would
    // refresh again from within and report edits nobody made.
    if (m_filling || !watermark)
        return;
    change(*watermark);
    redrawPreview();
    refresh();
    emit edited();
}

void DocumentWatermarksTab::changeFontAttribute(const QString &key, const QVariant &value)
{
    change([&key, &value](OVWatermark &watermark) {
        // The map is copied, one key replaced and the whole put back, so the other attributes
        // survive.
        QVariantMap attributes = watermark.fontAttributes();
        attributes.insert(key, value);
        watermark.setFontAttributes(attributes);
        // Another font can change how much room the text takes, so the size is reset; a colour
        // change takes this path as well.
        watermark.resetSize();
    });
}

// Not just drawing: it also writes the normalised rotation back into the selected watermark. Both
// the document's editing view and the preview are then asked to repaint.
void DocumentWatermarksTab::redrawPreview()
{
    if (const auto watermark = selectedWatermark())
        watermark->setRotation(DocumentWatermarkEdits::normalisedRotation(watermark->rotation()));
    m_document.setEditingViewNeedsDisplay();
    m_preview->viewport()->update();
}

void DocumentWatermarksTab::showPreviewPage()
{
    // The spin box counts from 1 and the document from 0, so page 1 is index 0.
    const auto page = m_document.masterPDFDocument().pageAtIndex(m_previewPage->value() - 1);
    if (page)
        m_preview->goToPage(page);
    redrawPreview();
}

// Rebuilds the names from the document and keeps the selected position where it can; the caller
// then selects or refreshes.
void DocumentWatermarksTab::refreshList()
{
    const QSignalBlocker quiet(m_list);
    // Has to be read before clear(), which resets the index to -1.
    const int current = m_list->currentIndex();
    m_list->clear();
    for (const auto &watermark : m_document.watermarks())
        m_list->addItem(watermark->name());
    // Clamps to what exists: index 4 with three entries becomes 2, and -1 becomes 0, so the first
    // watermark is selected. An empty list gives -1.
    m_list->setCurrentIndex(std::min(std::max(current, 0), m_list->count() - 1));
}

// Shows the selected watermark in all its controls. The preview is not redrawn here; callers that
// change something call redrawPreview() first.
void DocumentWatermarksTab::refresh()
{
    // Setting the spin boxes sends valueChanged, which leads to change(); the flag must be up
    // before the first control is set and come down after the last.
    m_filling = true;
    // Catches watermarks added or removed outside this tab, for instance before a reload
    // notification. Only the number is compared.
    if (m_list->count() != watermarkCount())
        refreshList();
    const auto watermark = selectedWatermark();
    for (QWidget *control : std::as_const(m_selectionControls))
        control->setEnabled(watermark != nullptr);
    // Font, colour and effects apply where the name is the text drawn, so they are disabled for a
    // watermark that comes from a file.
    const bool text = watermark && watermark->useNameAsSource();
    for (QWidget *control : {static_cast<QWidget *>(m_font), static_cast<QWidget *>(m_color),
                             static_cast<QWidget *>(m_underline), static_cast<QWidget *>(m_strikeThrough)})
        control->setEnabled(text);
    if (watermark) {
        m_name->setText(watermark->name());
        m_distribution->setCurrentIndex(int(watermark->pageDistribution()));
        m_exclusion->setCurrentIndex(int(watermark->pageExclusion()));
        // Joined with a separator that the page list's parser splits on, so the shown text reads
        // back as the same ranges.
        m_pageList->setText(watermark->pageRanges().join(QStringLiteral(", ")));
        // Must follow the loop that enables every selection control, which would otherwise switch
        // the field on for the other distributions too.
        m_pageList->setEnabled(watermark->pageDistribution() == OVWatermarkPageDistribution::FromList);
        m_alignment->setCurrentIndex(int(watermark->alignment()));
        m_drawOrder->setCurrentIndex(int(watermark->drawOrder()));
        m_layer->setValue(int(watermark->layer()));
        m_sizingMode->setCurrentIndex(int(watermark->sizingMode()));
        m_rotation->setValue(watermark->rotation());
        // Rounded and not cut off, because a stored fraction such as 0.29 may come out just below
        // 29 once multiplied.
        m_opacity->setValue(qRound(watermark->opacity() * 100));
        m_sync->setChecked(watermark->syncedToSource());
        const QFont font = fontOf(*watermark);
        m_underline->setChecked(font.underline());
        m_strikeThrough->setChecked(font.strikeOut());
    } else {
        // With nothing selected the two text fields are emptied; the popups and spin boxes keep
        // their last values but are disabled.
        m_name->clear();
        m_pageList->clear();
    }
    // These fields fetch their own values through their readers, which give 0 without a selection,
    // so they are refreshed in either case.
    for (MetricsField *field : m_gutters + m_size)
        field->refresh();
    m_filling = false;
}

#include "moc_DocumentWatermarksTab.cpp"
