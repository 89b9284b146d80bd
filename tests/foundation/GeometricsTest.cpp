/*
 * Checks the measuring of text: a string in a font, a string with a character format, and a whole
 * text document. Most expectations come from QFontMetricsF or from another measuring call, with
 * tolerances for rounding, rather than from fixed pixel counts. The last test replaces Qt's
 * process-wide message handler for a moment and collects the warnings in a shared list.
 */
#include "foundation/Geometrics.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    return font;
}

QStringList capturedWarnings;

// Qt takes a plain function pointer as handler, which can capture nothing, so the messages go to
// capturedWarnings above. Other message types are dropped.
void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        capturedWarnings << message;
}

} // namespace

TEST(Geometrics, OneLineTakesItsNaturalWidthAndOneLineHeight)
{
    const QFont font = testFont();
    const QString text = QStringLiteral("Hello world");
    const QSizeF size = OV_sizeForWidthHeightFont(text, OVUnboundedTextExtent, OVUnboundedTextExtent, font);
    const QFontMetricsF metrics(font);
    EXPECT_NEAR(size.width(), metrics.horizontalAdvance(text), 1.0);
    EXPECT_NEAR(size.height(), metrics.height(), 2.0);
}

TEST(Geometrics, NarrowWidthsWrapIntoMoreLines)
{
    const QFont font = testFont();
    const QString text = QStringLiteral("one two three four five six seven eight");
    const float oneLine = OV_heightForWidthFont(text, OVUnboundedTextExtent, font);
    const float wrapped = OV_heightForWidthFont(text, 60, font);
    EXPECT_GT(wrapped, 3 * oneLine);
    EXPECT_LE(OV_sizeForWidthHeightFont(text, 60, OVUnboundedTextExtent, font).width(), 60.0);
    EXPECT_FLOAT_EQ(OV_widthForHeightFont(text, OVUnboundedTextExtent, font),
                    float(OV_sizeForWidthHeightFont(text, OVUnboundedTextExtent, OVUnboundedTextExtent, font).width()));
}

TEST(Geometrics, LinesBeyondTheHeightAreNotCounted)
{
    const QFont font = testFont();
    const QString text = QStringLiteral("one\ntwo\nthree\nfour");
    const float lineHeight = OV_heightForWidthFont(QStringLiteral("one"), OVUnboundedTextExtent, font);
    // Room for 2.5 lines holds two whole ones, so the third and fourth add nothing and the height
    // stays near 2 * lineHeight.
    const QSizeF size = OV_sizeForWidthHeightFont(text, OVUnboundedTextExtent, 2.5f * lineHeight, font);
    EXPECT_NEAR(size.height(), 2 * lineHeight, 1.0);
}

TEST(Geometrics, RichTextAndAttributesMeasureLikeTheirFont)
{
    const QFont font = testFont();
    QTextCharFormat attributes;
    attributes.setFont(font);
    const QString text = QStringLiteral("Measured text");
    const QSizeF byFont = OV_sizeForWidthHeightFont(text, 500, 500, font);
    EXPECT_EQ(OV_sizeForWidthHeightAttributes(text, 500, 500, attributes), byFont);

    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setPlainText(text);
    EXPECT_NEAR(OV_sizeForWidthHeight(doc, 500, 500).width(), byFont.width(), 0.5);
    EXPECT_NEAR(OV_heightForWidth(doc, 500), byFont.height(), 0.5);
    // 4 is Qt's default document margin. The sizes above match the bare text, so the margin must
    // not be counted, yet the caller's document has to keep it.
    EXPECT_EQ(doc.documentMargin(), 4.0) << "the measured document is left as it was";
}

TEST(Geometrics, EmptyTextTakesNoSpace)
{
    EXPECT_EQ(OV_sizeForWidthHeightFont(QString(), 100, 100, testFont()), QSizeF(0, 0));
    EXPECT_EQ(OV_sizeForWidthHeight(QTextDocument(), 100, 100), QSizeF(0, 0));
}

TEST(Geometrics, WithoutAFontTheSizeIsZeroAndAWarningIsLogged)
{
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    const QSizeF size = OV_sizeForWidthHeightFont(QStringLiteral("text"), 100, 100, std::nullopt);
    const float height = OV_heightForWidthFont(QStringLiteral("text"), 100, std::nullopt);
    // The previous handler goes back before any check, because a failing ASSERT_EQ returns at once
    // and would leave captureWarning installed for later tests.
    qInstallMessageHandler(previous);
    EXPECT_EQ(size, QSizeF(0, 0));
    EXPECT_EQ(height, 0.0f);
    // Two calls give two warnings, one each. The assertion also guards first(), which needs a list
    // that is not empty.
    ASSERT_EQ(capturedWarnings.size(), 2);
    EXPECT_EQ(capturedWarnings.first(), QStringLiteral("[QString OV_sizeForWidthHeightFont]: Error: cannot compute size with nil font"));
}
