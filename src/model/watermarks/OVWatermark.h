#pragma once

#include "OVWatermarkEnums.h"
#include "OVWatermarkSource.h"
#include "foundation/OVZTFileWatcherDelegate.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/ArchiveCoding.h"

#include <QSizeF>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class OVWatermarkOwner;
class PDFComposerItem;
class OVZTKQueue;
class QPainter;
class QTextDocument;

// Posted (object: the watermark) when a watermark's source was reloaded from
// its file, so that whatever shows it redraws.
inline const QString OVWatermarkReloadedNotification = QStringLiteral("OVWatermarkReloadedNotification");

// The values of a watermark's text variables on one page.
struct OVWatermarkVariables
{
    QString title;
    QString author;
    QString subject;
    // Empty for a page without a number.
    std::optional<int> pageNumber;
    int totalPages = 0;
};

// One watermark of a document: a text, image or PDF source drawn on selected
// pages, under or over the PDF content. Its text may hold the variables
// "$title", "$author", "$subject", "$pageNumber" and "$totalPages".
class OVWatermark : public ArchiveCoding, public OVZTFileWatcherDelegate
{
public:
    // A watermark for decoding to fill.
    OVWatermark();
    // Without a source the name is the text drawn, in the user font at 24
    // points. Centred, opaque, on every page, over the content.
    OVWatermark(const QString &name, const OVWatermarkSource &source, const QString &sourcePath,
                OVWatermarkOwner *owner);
    ~OVWatermark() override;
    OVWatermark(const OVWatermark &) = delete;
    OVWatermark &operator=(const OVWatermark &) = delete;

    // A copy with every setting, watching its source on its own when this one
    // does.
    std::shared_ptr<OVWatermark> copy() const;

    OVWatermarkOwner *owner() const { return m_owner; }
    void setOwner(OVWatermarkOwner *owner) { m_owner = owner; }

    const OVWatermarkSource &source() const { return m_source; }
    void setSource(const OVWatermarkSource &source) { m_source = source; }
    QString pathToSource() const { return m_pathToSource; }
    void setPathToSource(const QString &path) { m_pathToSource = path; }
    // Sets the path and the natural size; a watched watermark watches the new
    // path and reloads from it.
    void forcePathToSource(const QString &path);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool useNameAsSource() const { return m_useNameAsSource; }
    void setUseNameAsSource(bool flag) { m_useNameAsSource = flag; }
    // The text attributes of the name: "NSFont" (QFont) and optionally
    // "NSColor" (QColor).
    QVariantMap fontAttributes() const { return m_fontAttributes; }
    void setFontAttributes(const QVariantMap &attributes) { m_fontAttributes = attributes; }

    OVWatermarkPageDistribution pageDistribution() const { return m_pageDistribution; }
    void setPageDistribution(OVWatermarkPageDistribution value) { m_pageDistribution = value; }
    OVWatermarkPageExclusion pageExclusion() const { return m_pageExclusion; }
    void setPageExclusion(OVWatermarkPageExclusion value) { m_pageExclusion = value; }
    QStringList pageRanges() const { return m_pageRanges; }
    void setPageRanges(const QStringList &ranges) { m_pageRanges = ranges; }
    OVWatermarkAlignment alignment() const { return m_alignment; }
    void setAlignment(OVWatermarkAlignment value) { m_alignment = value; }
    OVWatermarkDrawOrder drawOrder() const { return m_drawOrder; }
    void setDrawOrder(OVWatermarkDrawOrder value) { m_drawOrder = value; }
    unsigned layer() const { return m_layer; }
    void setLayer(unsigned layer) { m_layer = layer; }
    // Degrees, clockwise.
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }
    // When tiled: true turns every tile about its own centre, false the
    // whole grid.
    bool isTilingRotation() const { return m_isTilingRotation; }
    void setIsTilingRotation(bool flag) { m_isTilingRotation = flag; }
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity) { m_opacity = opacity; }
    OVWatermarkGutters gutters() const { return m_gutters; }
    void setGutters(const OVWatermarkGutters &gutters) { m_gutters = gutters; }
    OVWatermarkSizingMode sizingMode() const { return m_sizingMode; }
    void setSizingMode(OVWatermarkSizingMode mode) { m_sizingMode = mode; }
    // The natural size in the fitted modes, the user's size in the manual ones.
    float width() const { return m_width; }
    void setWidth(float width) { m_width = width; }
    float height() const { return m_height; }
    void setHeight(float height) { m_height = height; }
    QSizeF originalSize() const { return m_originalSize; }
    void setOriginalSize(const QSizeF &size) { m_originalSize = size; }
    int previewPageNumber() const { return m_previewPageNumber; }
    void setPreviewPageNumber(int number) { m_previewPageNumber = number; }

    // The text variables as the owner gives them, on the preview page.
    OVWatermarkVariables variables() const;
    // text with every occurrence of each variable replaced.
    static QTextDocumentFragment textByParsingVariables(const QTextDocumentFragment &text,
                                                        const OVWatermarkVariables &variables);
    // The text drawn: the name in its attributes, or the text source; empty
    // for a picture.
    QTextDocumentFragment drawnText(const OVWatermarkVariables &variables) const;

    // Measures the natural size (a picture's own size, the text's extent
    // plus 10 points of width) into width, height and originalSize.
    void resetSize();
    void resetSizeWithVariables(const OVWatermarkVariables &variables);

    // Draws the watermark into rect when it lies at order on the page at
    // pageIndex (from 0) of totalPages; rect's lower-left corner is the
    // origin of the placement, y up, one unit a point. Fitted modes measure
    // the natural size again for the page.
    void drawInRect(QPainter *painter, const QRectF &rect, int pageIndex, int totalPages,
                    OVWatermarkDrawOrder order);
    // The same for a written page: a picture source placed as it is (a PDF
    // page as a form, an image once per file) with the same placement,
    // clip, turn and opacity; text as painting.
    OVOutputFragment outputFragmentInRect(const QRectF &rect, int pageIndex, int totalPages, OVWatermarkDrawOrder order);

    // Watching the source file. A decoded watermark keeps the flag but reads
    // and watches its file only once startWatching() is called.
    bool syncedToSource() const { return m_syncToSourcePath; }
    void setSyncedToSource(bool flag);
    // True while the source file itself is being watched.
    bool isWatchingSourceFile() const;
    void startWatching();
    void stopWatching();
    void watcherReceivedNotificationForPath(QObject *watcher, const QString &notificationName,
                                            const QString &path) override;

    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    // The source a file holds, as a watermark draws it; nothing when the file
    // does not load or holds nothing drawable.
    static OVWatermarkSource sourceFromFile(const QString &path);

private:
    // Draws a picture source into a rectangle of the painter's space.
    using PictureDrawer = std::function<void(QPainter *, const QRectF &)>;
    void place(QPainter *painter, const QRectF &rect, int pageIndex, int totalPages, OVWatermarkDrawOrder order,
               const PictureDrawer &drawPicture);
    void drawPicture(QPainter *painter, const QRectF &target) const;
    std::shared_ptr<PDFComposerItem> pictureItem(QPainter *painter, const QRectF &target) const;
    void drawTiles(QPainter *painter, const QRectF &tile, const QRectF &area, const QTextDocumentFragment &text,
                   const PictureDrawer &drawPicture) const;
    bool reloadSource();
    void watchFolderUntilSourceReturns();
    void sourceWentMissing();

    OVWatermarkOwner *m_owner = nullptr;
    OVWatermarkSource m_source;
    QString m_pathToSource;
    QString m_name;
    OVWatermarkPageDistribution m_pageDistribution = OVWatermarkPageDistribution::AllPages;
    OVWatermarkPageExclusion m_pageExclusion = OVWatermarkPageExclusion::None;
    QStringList m_pageRanges;
    OVWatermarkAlignment m_alignment = OVWatermarkAlignment::None;
    OVWatermarkDrawOrder m_drawOrder = OVWatermarkDrawOrder::OverContent;
    unsigned m_layer = 0;
    float m_rotation = 0;
    bool m_isTilingRotation = false;
    float m_opacity = 0;
    OVWatermarkGutters m_gutters;
    OVWatermarkSizingMode m_sizingMode = OVWatermarkSizingMode::Original;
    float m_width = 0;
    float m_height = 0;
    QSizeF m_originalSize;
    int m_previewPageNumber = 0;
    bool m_syncToSourcePath = false;
    std::unique_ptr<OVZTKQueue> m_fileWatcher;
    // Watches the source's folder while the source file is missing.
    bool m_awaitingSource = false;
    bool m_useNameAsSource = false;
    QVariantMap m_fontAttributes;
};
