/*
 * Tests the watermark object by itself, without drawing: variable substitution, defaults and
 * measuring, archiving, copying, watching of a source file, and the mappings used by scripting and
 * by the controls. Archive tests set values away from their defaults, pass the watermark through
 * the round trip helper and compare the getters. Where files matter, a temporary directory holds
 * them for the length of the test. A fake owner is passed in some tests and null in others, as a
 * watermark can be made without one.
 */
#include "WatermarkTestSupport.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkArchiveClasses.h"
#include "model/watermarks/OVWatermarkScriptingCodes.h"
#include "model/watermarks/OVWatermarkSizingModeTransformers.h"
#include "foundation/InternalInconsistencyException.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "support/TestFiles.h"

#include <QFont>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QString plainText(const QTextDocumentFragment &text)
{
    return text.toPlainText();
}

QTextDocumentFragment fragment(const QString &text)
{
    return QTextDocumentFragment::fromPlainText(text);
}

// Decoding looks classes up in the registry, so they are registered before the data is read. Each
// call fills a registry of its own and leaves nothing behind for the next test.
std::shared_ptr<OVWatermark> roundTrip(const std::shared_ptr<OVWatermark> &watermark)
{
    ArchiveClassRegistry registry;
    OVRegisterWatermarkArchiveClasses(registry);
    return KeyedUnarchiver::unarchiveObjectOfClassWithData<OVWatermark>(
        KeyedArchiver::archivedDataWithRootObject(watermark), registry);
}

TEST(WatermarkModelVariables, EveryOccurrenceOfEachVariableIsReplaced)
{
    OVWatermarkVariables values;
    values.title = QStringLiteral("T");
    values.author = QString();
    values.subject = QStringLiteral("S");
    values.pageNumber = 3;
    values.totalPages = 9;
    struct Case
    {
        QString text;
        QString expected;
    };
    // "$title-$subject-$title" covers a variable that appears twice with another between.
    // "$pageNumbers" gives "3s" because a name is matched without regard to the letters that
    // follow it.
    const Case cases[] = {
        {"$pageNumber / $pageNumber", "3 / 3"},
        {"Page $pageNumber of $totalPages", "Page 3 of 9"},
        {"$title-$subject-$title", "T-S-T"},
        // A missing attribute leaves nothing, not a placeholder.
        {"by $author.", "by ."},
        {"$pageNumbers", "3s"},
        {"no variables", "no variables"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plainText(OVWatermark::textByParsingVariables(fragment(c.text), values)), c.expected)
            << c.text.toStdString();
    // The page number is optional. When unset, its variable is removed just as that of a missing
    // attribute is, leaving the brackets with nothing between them.
    values.pageNumber.reset();
    EXPECT_EQ(plainText(OVWatermark::textByParsingVariables(fragment("[$pageNumber]"), values)), "[]");
}

TEST(WatermarkModelCreation, ATextWatermarkIsItsNameCentredAndOpaque)
{
    FakeWatermarkOwner owner;
    // An empty source makes the name serve as the text, and the size is then measured from that
    // name in the default 24 point font.
    OVWatermark watermark(QStringLiteral("DRAFT"), {}, QString(), &owner);
    EXPECT_TRUE(watermark.useNameAsSource());
    EXPECT_EQ(watermark.fontAttributes().value("NSFont").value<QFont>().pointSizeF(), 24);
    EXPECT_EQ(watermark.alignment(), OVWatermarkAlignment::Center);
    EXPECT_EQ(watermark.opacity(), 1.0f);
    EXPECT_EQ(watermark.previewPageNumber(), 1);
    EXPECT_EQ(watermark.drawOrder(), OVWatermarkDrawOrder::OverContent);
    EXPECT_GT(watermark.width(), 10);
    EXPECT_GT(watermark.height(), 0);
    // Right after creation the current size is the original size; the two part when a test or a
    // user sets a width.
    EXPECT_EQ(watermark.originalSize(), QSizeF(watermark.width(), watermark.height()));

    // Empty text has only the 10 points of room.
    OVWatermark empty(QString(), {}, QString(), &owner);
    // The width is the text's plus 10 points, so with no text only the 10 remain. The height has
    // no such addition and is 0.
    EXPECT_EQ(empty.width(), 10);
    EXPECT_EQ(empty.height(), 0);

    // An image measures in points at its resolution, here 144 dpi.
    QImage image(40, 30, QImage::Format_RGB32);
    // 144 dpi is 144 / 0.0254 = 5669.29 dots per metre, which QImage holds as a whole number. 40
    // pixels then measure 20.001 points and not 20, hence the tolerance below.
    image.setDotsPerMeterX(5669);
    image.setDotsPerMeterY(5669);
    OVWatermark picture(QStringLiteral("logo"), OVWatermarkSource::image(image), QString(), &owner);
    EXPECT_FALSE(picture.useNameAsSource());
    EXPECT_NEAR(picture.originalSize().width(), 20, 0.01);
    EXPECT_NEAR(picture.originalSize().height(), 15, 0.01);
}

TEST(WatermarkModel, AScreenshotWithoutAResolutionMeasuresOnePointAPixel)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QTemporaryDir dir;
    // PNG and JPEG record resolution in different ways, so a file that lacks it is tried in both
    // formats.
    for (const char *format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        const QString path = writeTestFile(dir, QStringLiteral("shot.") + QString::fromLatin1(format).toLower(),
                                           imageFileWithoutResolution(image, format));
        const QSizeF size = OVWatermark::sourceFromFile(path).pictureSize();
        // One point a pixel gives 200 × 100. Measured at 96 dpi the same picture would come to 150
        // × 75.
        EXPECT_NEAR(size.width(), 200, 0.01);
        EXPECT_NEAR(size.height(), 100, 0.01);
    }
}

TEST(WatermarkModelArchive, EveryKeySurvivesARoundTrip)
{
    FakeWatermarkOwner owner;
    // The source text differs from the name, so the test can tell whether each one came back from
    // its own key.
    auto watermark = std::make_shared<OVWatermark>(
        QStringLiteral("Confidential"), OVWatermarkSource::text(fragment("Secret $title")), QString(), &owner);
    watermark->setPageDistribution(OVWatermarkPageDistribution::FromList);
    watermark->setPageExclusion(OVWatermarkPageExclusion::Last);
    watermark->setPageRanges({"2", "4-6"});
    watermark->setAlignment(OVWatermarkAlignment::BottomRight);
    watermark->setDrawOrder(OVWatermarkDrawOrder::UnderContent);
    watermark->setLayer(4);
    // This and the other fractions, such as 0.25 and 120.25, are exact in binary, so the decoded
    // numbers can be compared for equality.
    watermark->setRotation(-33.5f);
    watermark->setIsTilingRotation(true);
    watermark->setOpacity(0.25f);
    watermark->setGutters({1.5f, 2.5f, 3.5f, 4.5f});
    watermark->setSizingMode(OVWatermarkSizingMode::ManualTiled);
    watermark->setWidth(120.25f);
    watermark->setHeight(60.75f);
    // Set apart from the width and height above, so that neither pair can stand in for the other
    // after decoding.
    watermark->setOriginalSize(QSizeF(80, 20));
    watermark->setPreviewPageNumber(3);
    // Using the name does not discard the source: both the flag and the source text are expected
    // back.
    watermark->setUseNameAsSource(true);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(31);
    watermark->setFontAttributes({{"NSFont", font}, {"NSColor", QColor(Qt::red)}});

    const auto decoded = roundTrip(watermark);
    ASSERT_TRUE(decoded);
    // The variable comes back unexpanded, as substitution belongs to drawing a page and not to
    // storing the watermark.
    EXPECT_EQ(plainText(decoded->source().textValue()), "Secret $title");
    EXPECT_EQ(decoded->name(), "Confidential");
    EXPECT_TRUE(decoded->pathToSource().isEmpty());
    EXPECT_EQ(decoded->pageDistribution(), OVWatermarkPageDistribution::FromList);
    EXPECT_EQ(decoded->pageExclusion(), OVWatermarkPageExclusion::Last);
    EXPECT_EQ(decoded->pageRanges(), QStringList({"2", "4-6"}));
    EXPECT_EQ(decoded->alignment(), OVWatermarkAlignment::BottomRight);
    EXPECT_EQ(decoded->drawOrder(), OVWatermarkDrawOrder::UnderContent);
    EXPECT_EQ(decoded->layer(), 4u);
    EXPECT_EQ(decoded->rotation(), -33.5f);
    EXPECT_TRUE(decoded->isTilingRotation());
    EXPECT_EQ(decoded->opacity(), 0.25f);
    EXPECT_EQ(decoded->gutters(), (OVWatermarkGutters{1.5f, 2.5f, 3.5f, 4.5f}));
    EXPECT_EQ(decoded->sizingMode(), OVWatermarkSizingMode::ManualTiled);
    EXPECT_EQ(decoded->width(), 120.25f);
    EXPECT_EQ(decoded->height(), 60.75f);
    EXPECT_EQ(decoded->originalSize(), QSizeF(80, 20));
    EXPECT_EQ(decoded->previewPageNumber(), 3);
    // Syncing was never turned on here, so this checks that the value stays off.
    EXPECT_FALSE(decoded->syncedToSource());
    EXPECT_TRUE(decoded->useNameAsSource());
    EXPECT_EQ(decoded->fontAttributes().value("NSFont").value<QFont>().family(), "DejaVu Serif");
    EXPECT_EQ(decoded->fontAttributes().value("NSFont").value<QFont>().pointSizeF(), 31);
    EXPECT_EQ(decoded->fontAttributes().value("NSColor").value<QColor>(), QColor(Qt::red));
}

TEST(WatermarkModelArchive, PicturesSurviveARoundTrip)
{
    // Unequal sides show up a swap of width and height. With no path given, the picture can come
    // from nowhere but the archive.
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    auto imageWatermark = std::make_shared<OVWatermark>("image", OVWatermarkSource::image(image), QString(), nullptr);
    const auto decodedImage = roundTrip(imageWatermark);
    ASSERT_TRUE(decodedImage);
    EXPECT_EQ(decodedImage->source().kind(), OVWatermarkSource::Kind::Image);
    EXPECT_EQ(decodedImage->source().imageValue().size(), QSize(7, 5));
    EXPECT_EQ(decodedImage->source().imageValue().pixelColor(3, 2), QColor(Qt::blue));
}

TEST(WatermarkModelArchive, AMissingSourceFileKeepsItsPathAndIsNotWatched)
{
    QTemporaryDir dir;
    const QString path = writeTestFile(dir, "logo.png", pngOfColor(Qt::green));
    auto watermark = std::make_shared<OVWatermark>("logo", OVWatermark::sourceFromFile(path), path, nullptr);
    // Turning syncing on is what starts the watching, and it needs the path given above.
    watermark->setSyncedToSource(true);
    EXPECT_TRUE(watermark->isWatchingSourceFile());
    const QByteArray archive = KeyedArchiver::archivedDataWithRootObject(watermark);
    // The watermark goes before its file does, so no live watcher sees the removal. The archive
    // was made while the file was still there.
    watermark.reset();
    ASSERT_TRUE(QFile::remove(path));

    ArchiveClassRegistry registry;
    OVRegisterWatermarkArchiveClasses(registry);
    const auto decoded = KeyedUnarchiver::unarchiveObjectOfClassWithData<OVWatermark>(archive, registry);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pathToSource(), path);
    // With the file gone there is nothing to watch, but decoding still succeeds: the path is kept
    // for reference and the picture comes from the archived data.
    EXPECT_FALSE(decoded->isWatchingSourceFile());
    EXPECT_EQ(decoded->source().imageValue().pixelColor(1, 1), QColor(Qt::green));
}

TEST(WatermarkModelCopy, ACopyOfAWatchedWatermarkWatchesOnItsOwn)
{
    QTemporaryDir dir;
    const QString path = writeTestFile(dir, "logo.png", pngOfColor(Qt::green));
    OVWatermark original("logo", OVWatermark::sourceFromFile(path), path, nullptr);
    original.setRotation(12);
    original.setPageRanges({"1-2"});
    original.setSyncedToSource(true);
    const auto copy = original.copy();
    EXPECT_EQ(copy->rotation(), 12);
    EXPECT_EQ(copy->pageRanges(), QStringList{"1-2"});
    EXPECT_TRUE(copy->isWatchingSourceFile());
    // Syncing is switched off in the copy alone. The original must keep watching, which it could
    // not if both shared one watcher.
    copy->setSyncedToSource(false);
    EXPECT_FALSE(copy->isWatchingSourceFile());
    EXPECT_TRUE(original.isWatchingSourceFile());
}

TEST(WatermarkModelScripting, CodesMapBothWaysAndUnknownCodesChangeNothing)
{
    using namespace OVWatermarkScriptingCodes;
    // The same code serves two settings, so its meaning depends on which lookup it is handed to.
    const quint32 first = fourCharCode("fsPg");
    EXPECT_EQ(pageExclusionForCode(first), OVWatermarkPageExclusion::First);
    EXPECT_EQ(pageDistributionForCode(first), OVWatermarkPageDistribution::FirstPage);
    // Codes are four characters long; shorter words are padded with spaces, and the space is part
    // of the code.
    EXPECT_EQ(codeForAlignment(OVWatermarkAlignment::TopCenter), fourCharCode("Top "));
    EXPECT_EQ(alignmentForCode(fourCharCode("ACtr")), OVWatermarkAlignment::Center);
    EXPECT_EQ(codeForSizingMode(OVWatermarkSizingMode::ManualTiled), fourCharCode("ManT"));
    EXPECT_EQ(codeForPageExclusion(OVWatermarkPageExclusion::None), fourCharCode("no  "));
    // 42 is no alignment. A value without a code gives 0, and a code without a value gives an
    // empty result, so the caller can tell that there is nothing to set.
    EXPECT_EQ(codeForAlignment(OVWatermarkAlignment(42)), 0u);
    EXPECT_FALSE(sizingModeForCode(fourCharCode("xxxx")));
}

TEST(WatermarkModelTransformers, SizingModesEnableTheirControls)
{
    const OVIsManuallySizedWatermarkTransformer manual;
    const OVIsNotTilingWatermarkTransformer notTiling;
    // The modes are raw numbers, as the transformers receive them. The expected pairs read: 5 is
    // manual and tiles, 6 is manual without tiling, 0 is neither.
    const std::pair<int, std::pair<bool, bool>> cases[] = {{5, {true, false}}, {6, {true, true}}, {0, {false, true}}};
    for (const auto &[mode, expected] : cases) {
        EXPECT_EQ(manual.transformedValue(mode).toBool(), expected.first) << mode;
        EXPECT_EQ(notTiling.transformedValue(mode).toBool(), expected.second) << mode;
    }
    // An invalid value passes through as invalid, while a value that is not a number, such as a
    // list, is treated as a programming error and throws.
    EXPECT_FALSE(manual.transformedValue(QVariant()).isValid());
    EXPECT_THROW(notTiling.transformedValue(QVariant(QVariantList{})), InternalInconsistencyException);
}

} // namespace
