/*
 * Loads files of many kinds through OVContentFromURL and checks what comes back: the kind of
 * content, its text, picture or bytes, or the message shown when nothing could be loaded. The
 * fixture's helpers put each sample into a temporary directory, load it by path and reduce the
 * result to something easy to compare. Word-processing samples go through OVOfficeConverter, which
 * needs LibreOffice, so those tests either skip without it or change PATH to control which program
 * is found. PATH is shared by the whole process and has to be put back before a test ends. The
 * last two tests need no fixture and call their helper functions directly.
 */
#include "foundation/OVContentHelpers.h"
#include "foundation/OVOfficeConverter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include "support/QtPrinters.h"

namespace {

// A new fixture object is made for each test, so a name such as "letter.rtf" can be used in
// several tests without one seeing another's file.
class ContentHelpersTest : public ::testing::Test
{
protected:
    // Puts the bytes under the test's directory and returns the full path. The file is closed when
    // the local QFile goes out of scope, so the content is on disk by the time the caller loads
    // it. An existing file of that name is emptied first, which the test of aborted conversions
    // uses to reset its counter.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        // A name may contain a folder: "bundle.rtfd/TXT.rtf" creates bundle.rtfd first, since
        // opening a file does not create its parent. For a folder that is already there this does
        // nothing.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so works only in
        // functions that return void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The painter is declared after the writer and therefore destroyed before it. That ends the
    // painting while the device still exists, and the PDF is complete when the caller receives the
    // path.
    QString writePdf(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Hello"));
        return path;
    }

    static OVLoadedContent load(const QString &path) { return OVContentFromURL(QUrl::fromLocalFile(path)); }

    // Trimming removes the line ends at both ends of the text, so the expected strings in the
    // tests are written without a final newline.
    static QString plainText(const OVLoadedContent &content)
    {
        return content.attributedString().toPlainText().trimmed();
    }

    // Looks for the text inside a single run of equal formatting. Words split over two formats are
    // not found, so callers pass one word that is bold as a whole.
    static bool hasBoldText(const QTextDocumentFragment &fragment, const QString &text)
    {
        // A fragment offers no way to walk its blocks, so it is inserted into an empty document
        // and read there.
        QTextDocument document;
        QTextCursor(&document).insertFragment(fragment);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(text) && it.fragment().charFormat().fontWeight() >= QFont::Bold)
                    return true;
        return false;
    }

    // Creates the directory together with the fixture and deletes it with its contents when the
    // test is over.
    QTemporaryDir m_dir;
};

// Reads as "Hello bold world." with one bold word. It serves the tests in which no picture is
// needed.
constexpr char rtfSource[] = "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\pard Hello {\\b bold} world.\\par}";

// Rich text with a picture after the words.
QByteArray rtfWithPicture()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into png, so the array holds the whole encoded picture as soon as
    // save returns.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // RTF carries the picture bytes as hexadecimal digits, hence toHex. The goal sizes are in
    // twips, 1440 to the inch: at 96 pixels to the inch one pixel is 15 twips, so 600 by 450 is
    // the same 40 by 30 as the image above.
    return "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\pard Hello {\\b bold} world."
           "{\\pict\\pngblip\\picw40\\pich30\\picwgoal600\\pichgoal450 "
           + png.toHex() + "}\\par}";
}

// The size of the first picture the text holds, as a document shows it.
QSize pictureSize(const QTextDocumentFragment &fragment)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(fragment);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                // The run holds only the picture's name; the pixels are a resource of the
                // document. If the resource did not come along with the fragment, the lookup gives
                // a null image, whose size differs from that of a real picture.
                const QString name = it.fragment().charFormat().toImageFormat().name();
                return document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
            }
    // A default QSize is -1 by -1, so text without a picture cannot pass for one of a real size.
    return {};
}

// Report.PDF, archive.tar.gz and old.pdfq are never created, so their types can come from the name
// alone: lower-cased, and only what follows the last dot. The two files without an extension do
// exist and are told apart by content. A missing file without an extension gives an empty type
// instead of an error.
TEST_F(ContentHelpersTest, PathTypeComesFromTheExtensionElseFromPdfContent)
{
    const QString extensionlessPdf = writePdf(QStringLiteral("scan"));
    const QString extensionlessText = write(QStringLiteral("notes"), "just words\n");
    const struct {
        QString path;
        QString type;
    } cases[] = {
        {m_dir.filePath(QStringLiteral("Report.PDF")), QStringLiteral("pdf")},
        {m_dir.filePath(QStringLiteral("archive.tar.gz")), QStringLiteral("gz")},
        {m_dir.filePath(QStringLiteral("old.pdfq")), QStringLiteral("pdfq")},
        {extensionlessPdf, QStringLiteral("pdf")},
        {extensionlessText, QString()},
        {m_dir.filePath(QStringLiteral("missing")), QString()},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(OVPathTypeString(testCase.path), testCase.type) << qPrintable(testCase.path);
}

// The name "doc.png" claims an image, yet the bytes decide. Comparing with the file shows that the
// PDF is handed on byte for byte.
TEST_F(ContentHelpersTest, PdfContentLoadsAsAPdfDocumentWhateverItsName)
{
    for (const QString &name : {QStringLiteral("doc.pdf"), QStringLiteral("doc.png"), QStringLiteral("doc")}) {
        const QString path = writePdf(name);
        const OVLoadedContent content = load(path);
        ASSERT_EQ(content.kind(), OVLoadedContent::Kind::PDFDocument) << qPrintable(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(content.data(), file.readAll());
    }
}

// The list of formats comes from the Qt image plugins present on the machine, so the number of
// files tried can differ between machines.
TEST_F(ContentHelpersTest, EveryImageFormatQtWritesLoadsAsAnImage)
{
    // Width and height differ so that swapping them would show up in the size check.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (const QByteArray &format : QImageWriter::supportedImageFormats()) {
        // Named with another format's extension too: the content decides.
        for (const QString &name : {QStringLiteral("picture.") + QString::fromLatin1(format),
                                    QStringLiteral("picture-") + QString::fromLatin1(format) + QStringLiteral(".img")}) {
            const QString path = m_dir.filePath(name);
            ASSERT_TRUE(image.save(path, format.constData())) << format.constData();
            const OVLoadedContent content = load(path);
            ASSERT_EQ(content.kind(), OVLoadedContent::Kind::Image) << qPrintable(name);
            // Icon formats store their own sizes: compare with what Qt reads.
            EXPECT_EQ(content.image().size(), QImage(path, format.constData()).size()) << qPrintable(name);
            // The size check alone would also pass if both reads failed, as two null images have
            // equal sizes.
            EXPECT_FALSE(content.image().isNull()) << qPrintable(name);
        }
    }
}

// An empty file counts as text, not as a failure, and a header or a CSV file is loaded as its
// plain characters.
TEST_F(ContentHelpersTest, PlainTextLoadsInItsEncoding)
{
    // In latin1.txt the bytes fc and df are not valid UTF-8, so the loader has to fall back to
    // another encoding. That literal is split before the "e", which would otherwise be read as one
    // more hexadecimal digit. The UTF-16 sample is a little-endian byte order mark followed by
    // five characters of two bytes, hence the length 10.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"utf8.txt", QStringLiteral("Gr\u00fc\u00dfe \u20ac").toUtf8()},
        {"latin1.txt", QByteArray("Gr\xfc\xdf" "e")},
        {"utf16.txt", QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char *>(u"Gr\u00fc\u00dfe"), 10)},
        {"source.h", QByteArray("#define PAGE_WIDTH 16\nint x;\n")},
        {"table.csv", QByteArray("a,b\n1,2\n")},
        {"empty.txt", QByteArray()},
    };
    // Entry i belongs to case i above, so a new case needs its expected text at the same position.
    const QString expected[] = {QStringLiteral("Gr\u00fc\u00dfe \u20ac"), QStringLiteral("Gr\u00fc\u00dfe"),
                                QStringLiteral("Gr\u00fc\u00dfe"), QStringLiteral("#define PAGE_WIDTH 16\nint x;"),
                                QStringLiteral("a,b\n1,2"), QString()};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const OVLoadedContent content = load(write(QString::fromLatin1(cases[i].name), cases[i].bytes));
        ASSERT_EQ(content.kind(), OVLoadedContent::Kind::AttributedString) << cases[i].name;
        EXPECT_EQ(plainText(content), expected[i]) << cases[i].name;
    }
}

// The two bytes c3 b6 must come out as the single character U+00F6, and the tags must turn into
// formatting rather than remain as text.
TEST_F(ContentHelpersTest, HtmlLoadsAsRichText)
{
    const OVLoadedContent content = load(write(
        QStringLiteral("page.html"),
        "<html><head><meta charset=\"utf-8\"></head><body><p>Hello <b>bold</b> w\xc3\xb6rld</p></body></html>"));
    ASSERT_EQ(content.kind(), OVLoadedContent::Kind::AttributedString);
    EXPECT_EQ(plainText(content), QStringLiteral("Hello bold w\u00f6rld"));
    EXPECT_TRUE(hasBoldText(content.attributedString(), QStringLiteral("bold")));
}

TEST_F(ContentHelpersTest, WordProcessingDocumentsLoadThroughLibreOffice)
{
    // An empty path means that the converter found no LibreOffice, and there is nothing to test
    // the conversion with.
    if (OVOfficeConverter::executable().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString rtf = write(QStringLiteral("letter.rtf"), rtfWithPicture());
    // An RTFD document is a folder with its text in TXT.rtf. The folder itself, not the file
    // inside, is what gets loaded below.
    write(QStringLiteral("bundle.rtfd/TXT.rtf"), rtfSource);
    // OpenDocument text as another program writes it.
    QTextDocument odf;
    odf.setHtml(QStringLiteral("<p>Hello <b>bold</b> world.</p>"));
    const QString odt = m_dir.filePath(QStringLiteral("letter.odt"));
    ASSERT_TRUE(QTextDocumentWriter(odt, "odf").write(&odf));
    // The RTF has to stay first, because the picture check at the end looks at the front of the
    // loaded contents.
    QStringList paths = {rtf, m_dir.filePath(QStringLiteral("bundle.rtfd")), odt};
    // The Word fixtures are made by LibreOffice itself.
    for (const char *format : {"docx", "doc"}) {
        // Both are converted from the RTF with the picture, so they are expected to yield the same
        // words as the source.
        const OVOfficeConverter::Result converted = OVOfficeConverter().convert(rtf, QString::fromLatin1(format));
        ASSERT_TRUE(converted.succeeded()) << format << ": " << qPrintable(converted.errorString);
        paths << write(QStringLiteral("letter.") + QString::fromLatin1(format), converted.output);
    }
    std::vector<OVLoadedContent> contents;
    for (const QString &path : paths) {
        const OVLoadedContent content = contents.emplace_back(load(path));
        ASSERT_EQ(content.kind(), OVLoadedContent::Kind::AttributedString)
            << qPrintable(path) << qPrintable(content.errorString());
        // A picture appears in the plain text as the object replacement character. Taking it out
        // and collapsing the white space lets the samples with and without a picture share one
        // expected sentence.
        EXPECT_EQ(plainText(content).remove(QChar::ObjectReplacementCharacter).simplified(),
                  QStringLiteral("Hello bold world."))
            << qPrintable(path);
        EXPECT_TRUE(hasBoldText(content.attributedString(), QStringLiteral("bold"))) << qPrintable(path);
    }
    // The picture travels with the text.
    EXPECT_EQ(pictureSize(contents.front().attributedString()), QSize(40, 30));
}

// A pdfq file is returned as archive data with its bytes unchanged. A text clipping gives null
// content although its bytes are ordinary text, so here the extension wins over the content.
TEST_F(ContentHelpersTest, OwnDocumentsAndClippingsFollowTheirType)
{
    const QByteArray archive("bplist00 older document");
    const OVLoadedContent old = load(write(QStringLiteral("old.pdfq"), archive));
    EXPECT_EQ(old.kind(), OVLoadedContent::Kind::ArchiveData);
    EXPECT_EQ(old.data(), archive);

    EXPECT_TRUE(load(write(QStringLiteral("note.textclipping"), "text")).isNull());
}

TEST_F(ContentHelpersTest, WhatCannotLoadSaysWhyInTheUsersWords)
{
    const QString unreadable = write(QStringLiteral("secret.txt"), "hidden");
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    // The root user can read a file even without permission bits, so the permission message cannot
    // be provoked then. The case gets a null message and the loop passes over it.
    const bool runsAsRoot = QFileInfo(unreadable).isReadable();
    // Two messages are kept apart. Content that cannot be read under a png, jpg or pdf name is
    // called possibly damaged, while data.bin, which has no such name, is refused because of its
    // type. The data.bin bytes begin with a zero, so their length is given; without it the array
    // would end before the first byte.
    const struct {
        QString path;
        const char *message;
    } cases[] = {
        {m_dir.filePath(QStringLiteral("gone.pdf")),
         "The file \u201cgone.pdf\u201d couldn\u2019t be opened because there is no such file."},
        {write(QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\n this is not the rest of a PNG"),
         "The file \u201cbroken.png\u201d couldn\u2019t be opened. It may be damaged or use a format PDFOrvel Pro "
         "doesn\u2019t recognise."},
        {write(QStringLiteral("truncated.jpg"), QByteArray("\xff\xd8\xff\xe0", 4)),
         "The file \u201ctruncated.jpg\u201d couldn\u2019t be opened. It may be damaged or use a format PDFOrvel Pro "
         "doesn\u2019t recognise."},
        {write(QStringLiteral("fake.pdf"), QByteArray("\x01\x02\x03\x04 not a pdf", 15)),
         "The file \u201cfake.pdf\u201d couldn\u2019t be opened. It may be damaged or use a format PDFOrvel Pro "
         "doesn\u2019t recognise."},
        {write(QStringLiteral("data.bin"), QByteArray("\x00\x01\x02\x03\xfe\xff", 6)),
         "The file \u201cdata.bin\u201d couldn\u2019t be opened because PDFOrvel Pro can\u2019t read files of this "
         "type."},
        {unreadable, runsAsRoot ? nullptr
                                : "The file \u201csecret.txt\u201d couldn\u2019t be opened because you don\u2019t have "
                                  "permission to view it."},
    };
    for (const auto &testCase : cases) {
        if (!testCase.message)
            continue;
        const OVLoadedContent content = load(testCase.path);
        EXPECT_TRUE(content.isNull()) << qPrintable(testCase.path);
        // The expected messages are narrow literals with curly quotes in UTF-8, so they have to be
        // decoded as such before comparing.
        EXPECT_EQ(content.errorString(), QString::fromUtf8(testCase.message));
    }
}

// Opening a pipe for reading waits until someone writes to it, and /dev/zero never comes to an
// end. If the loader opened either one like a regular file, this test would hang or use up memory
// instead of failing.
TEST_F(ContentHelpersTest, PipesAndDevicesDroppedAsFilesAreRefusedNotWaitedOnOrReadWithoutEnd)
{
    // The extension suggests an image, so the refusal has to come from what the path is, not from
    // its name.
    const QString pipe = m_dir.filePath(QStringLiteral("dropped.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A link to the device checks that the loader looks at the target and not at the link.
    const QString zeros = m_dir.filePath(QStringLiteral("zeros.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeros));
    for (const QString &path : {pipe, zeros}) {
        const OVLoadedContent content = load(path);
        EXPECT_TRUE(content.isNull()) << qPrintable(path);
        EXPECT_EQ(content.errorString(),
                  QStringLiteral("The file \u201c%1\u201d couldn\u2019t be opened because PDFOrvel Pro can\u2019t "
                                 "read files of this type.")
                      .arg(QFileInfo(path).fileName()));
    }
}

TEST_F(ContentHelpersTest, MissingLibreOfficeIsReportedNotHidden)
{
    const QString rtf = write(QStringLiteral("letter.rtf"), rtfSource);
    write(QStringLiteral("bundle.rtfd/TXT.rtf"), rtfSource);
    const QByteArray path = qgetenv("PATH");
    // The temporary directory contains no soffice, so the search for LibreOffice finds nothing
    // even where it is installed.
    qputenv("PATH", m_dir.path().toLocal8Bit());
    const OVLoadedContent fromRtf = load(rtf);
    // For a bundle the message is expected to name the folder the user picked, bundle.rtfd, rather
    // than the TXT.rtf inside it.
    const OVLoadedContent fromRtfd = load(m_dir.filePath(QStringLiteral("bundle.rtfd")));
    // Both loads are done by now. Restoring PATH ahead of the checks keeps the change away from
    // whatever runs later in this process.
    qputenv("PATH", path);
    const QString message = QStringLiteral("The file \u201c%1\u201d couldn\u2019t be opened because LibreOffice, which "
                                           "PDFOrvel Pro uses to read this kind of document, is not installed.");
    EXPECT_TRUE(fromRtf.isNull());
    EXPECT_EQ(fromRtf.errorString(), message.arg(QStringLiteral("letter.rtf")));
    EXPECT_TRUE(fromRtfd.isNull());
    EXPECT_EQ(fromRtfd.errorString(), message.arg(QStringLiteral("bundle.rtfd")));
}

TEST_F(ContentHelpersTest, ConversionFailuresAndTimeOutsAreReported)
{
    if (OVOfficeConverter::executable().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString rtf = write(QStringLiteral("letter.rtf"), rtfSource);
    // With a limit of 1 the converter gives up before LibreOffice can finish, so the time-out
    // message is reached without a slow document.
    const OVOfficeConverter::Result late = OVOfficeConverter(1).convert(rtf, QStringLiteral("html"));
    EXPECT_FALSE(late.succeeded());
    EXPECT_EQ(late.errorString,
              QStringLiteral("LibreOffice took too long to convert the file \u201cletter.rtf\u201d, so PDFOrvel Pro "
                             "stopped it."));

    // The bytes start with the signature of a zip file, the container of docx, but no archive
    // follows. Only the presence of a message is checked, not its wording.
    const OVLoadedContent broken = load(write(QStringLiteral("broken.docx"), "PK\x03\x04 not really a zip"));
    EXPECT_TRUE(broken.isNull());
    EXPECT_FALSE(broken.errorString().isEmpty());
}

// A stand-in for LibreOffice that aborts as often as it is told to (as
// LibreOffice now and then does while making a fresh profile), then writes
// the converted file.
TEST_F(ContentHelpersTest, OneAbortedConversionIsTriedAgainNotTwo)
{
    const QString rtf = write(QStringLiteral("letter.rtf"), rtfSource);
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    // The count lives in a file because each attempt is a new process. With 1, the first run
    // writes 0 and fails and the second converts; with 2, both runs fail and leave 0, and no third
    // is made. A run that converts skips its arguments up to --outdir and writes letter.html
    // there, the name that belongs to letter.rtf.
    const QString soffice = write(QStringLiteral("bin/soffice"),
                                  "#!/bin/sh\n"
                                  "count=$(cat \"$ABORTS\")\n"
                                  "if [ \"$count\" -gt 0 ]; then echo $((count - 1)) >\"$ABORTS\"; exit 134; fi\n"
                                  "while [ \"$1\" != --outdir ]; do shift; done\n"
                                  "mkdir -p \"$2\" && echo converted >\"$2/letter.html\"\n");
    // A newly written file is not executable, and without this bit the script could not be
    // started.
    QFile::setPermissions(soffice, QFile::permissions(soffice) | QFileDevice::ExeOwner);
    const QString aborts = m_dir.filePath(QStringLiteral("aborts"));
    const QByteArray path = qgetenv("PATH");
    // The script's folder comes first so that it is found before an installed LibreOffice. The
    // system folders are still needed for cat and mkdir.
    qputenv("PATH", QFile::encodeName(bin) + ":/usr/bin:/bin");
    qputenv("ABORTS", QFile::encodeName(aborts));
    for (const int abortCount : {0, 1, 2}) {
        write(QStringLiteral("aborts"), QByteArray::number(abortCount));
        const OVOfficeConverter::Result result = OVOfficeConverter().convert(rtf, QStringLiteral("html"));
        EXPECT_EQ(result.succeeded(), abortCount < 2) << abortCount;
        EXPECT_EQ(result.output, abortCount < 2 ? QByteArray("converted\n") : QByteArray()) << abortCount;
    }
    qputenv("PATH", path);
    qunsetenv("ABORTS");
}

// An empty fragment and a width of zero both give a height of 0. Otherwise the height follows from
// wrapping at the given width, so a narrower width makes the same text taller.
TEST(TextHeightForWidth, MeasuresTheLaidOutHeight)
{
    // The same font is used for the text and for the metrics. If it is missing, Qt substitutes
    // another in both places and the comparison still holds.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    QTextCharFormat format;
    format.setFont(font);
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("One line"), format);
    const QTextDocumentFragment oneLine(&document);
    QTextDocument longDocument;
    // Sixty times five characters make 300, far more than fits on five lines of width 100.
    QTextCursor(&longDocument).insertText(QString(QStringLiteral("word ")).repeated(60), format);
    const QTextDocumentFragment longText(&longDocument);

    const float lineHeight = float(QFontMetricsF(font).height());
    EXPECT_FLOAT_EQ(OVTextHeightForWidth(QTextDocumentFragment(), 200), 0);
    EXPECT_NEAR(OVTextHeightForWidth(oneLine, 200), lineHeight, 1.0);
    EXPECT_GT(OVTextHeightForWidth(longText, 100), 5 * lineHeight);
    EXPECT_GT(OVTextHeightForWidth(longText, 100), OVTextHeightForWidth(longText, 400));
    EXPECT_FLOAT_EQ(OVTextHeightForWidth(oneLine, 0), 0);
}

// A missing path gives the file-not-found status, while an existing directory gives 0 both for
// setting the bit and for clearing it.
TEST(SetHasBundleBit, AnswersFileNotFoundForAMissingPath)
{
    QTemporaryDir dir;
    EXPECT_EQ(OVSetHasBundleBit(dir.filePath(QStringLiteral("missing.pdfw")), true), OVFileNotFoundStatus);
    EXPECT_EQ(OVSetHasBundleBit(dir.path(), true), 0);
    EXPECT_EQ(OVSetHasBundleBit(dir.path(), false), 0);
}

} // namespace
