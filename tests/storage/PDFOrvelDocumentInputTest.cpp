/*
 * Opens files of several kinds through PDFOrvelDocumentInput and checks the document and the
 * result it returns. PDFs, images, texts and older documents become edited documents under a free
 * package name, while a package opens in place under its own. The fixture writes its files into a
 * temporary folder, and its input asks the fixture for the Ctrl key and for a password prompt. The
 * later tests cover defaults that act on the opened pages, and damaged packages, which must be
 * refused and left untouched.
 */
#include "storage/PDFOrvelDocumentInput.h"
#include "storage/OVUnlockPrompt.h"

#include "document/DocumentTestFixtures.h"

#include "document/PDFOrvelDocument.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVPersistentPageState.h"
#include "model/shapes/OVTextBox.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "support/PDFFixtures.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// An object of a class no archive of ours may hold.
class ForeignObject : public ArchiveCoding
{
public:
    // Both names go into the archive as the object's classes. Neither is a shape class, and a
    // package holding such an object has to be refused.
    QStringList archiveClassNames() const override { return {QStringLiteral("NSTask"), QStringLiteral("NSObject")}; }
    void encodeWithCoder(KeyedArchiver &coder) const override
    {
        coder.encodeStringForKey(QStringLiteral("/bin/sh"), QStringLiteral("launchPath"));
    }
    void initWithCoder(KeyedUnarchiver &) override {}
};

class RefusingUnlockPrompt : public OVUnlockPrompt
{
public:
    // The count lives with the caller, because the prompt itself is handed over as a unique_ptr
    // and may be gone when the test looks.
    explicit RefusingUnlockPrompt(int &asked) : m_asked(asked) {}
    std::optional<QString> nextPassword(const QString &) override
    {
        ++m_asked;
        return std::nullopt;
    }
    void showProgress(int, int, const QString &) override {}
    void finish() override {}

private:
    int &m_asked;
};

QByteArray pdfTitled(const QString &title, int pageCount = 2)
{
    // A null title leaves the fixture's attributes as they are. An empty but non-null title would
    // be set.
    const auto document = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(pageCount));
    if (!title.isNull())
        document->setDocumentAttributes({{PDFDocumentTitleAttribute, title}});
    return document->dataRepresentation();
}

// Every file under path with a digest of its bytes, to see that nothing changed.
QMap<QString, QByteArray> contentsOf(const QString &path)
{
    QMap<QString, QByteArray> contents;
    // The paths are the keys of the map, so a file added, removed or renamed shows up just as a
    // changed one does. Hidden files and subfolders are included.
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        contents.insert(file, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return contents;
}

class StorageDocumentInput : public ::testing::Test
{
protected:
    StorageDocumentInput()
    {
        OVRegisterShapeArchiveClasses(ArchiveClassRegistry::shared());
        // Reads ctrlHeld at the time of the call, so a test can change the key between two reads
        // of the same input.
        input.setInvertsSourceNameRule([this] { return ctrlHeld; });
        // Each request gets a prompt of its own, and they share one counter, so passwordsAsked is
        // the total over the test.
        input.setUnlockPromptFactory(
            [this](const QString &) { return std::make_unique<RefusingUnlockPrompt>(passwordsAsked); });
        document.setPrompt(&prompt);
    }

    QString file(const QString &name, const QByteArray &bytes) { return writeTestFile(dir, name, bytes); }

    // A package holding master.pdf with two pages, and an archive whose
    // first page record names its page "Chapter One", with extra records added.
    QString package(const QString &name, const QList<std::pair<QString, std::shared_ptr<ArchiveCoding>>> &extra = {})
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        const QByteArray master = PDFFixtures::textPDF(2);
        writeTestFile(dir, name + QStringLiteral("/master.pdf"), master);
        // The name is set on a live page and then saved through OVPersistentPageState, so the
        // record has the form the program itself writes. master.pdf is written before this and
        // does not contain the name, which can thus reach a reopened document through the archive
        // alone.
        const auto pages = PDFDocument::makeWithData<OVPDFDocument>(master);
        pages->orvelPageAtIndex(0)->setSourceName(QStringLiteral("Chapter One"));
        KeyedArchiver archiver;
        // Version 1 is accepted in a package, although the reader of older single-file documents
        // refuses that number.
        archiver.encodeIntForKey(1, QStringLiteral("FileVersion"));
        archiver.encodeObjectForKey(std::make_shared<OVPersistentPageState>(*pages->orvelPageAtIndex(0)),
                                    QStringLiteral("sourcePageData:0"));
        // Records of a package count from 0, so an extra one under sourcePageData:1 belongs to the
        // second page, which has none by default.
        for (const auto &[key, object] : extra)
            archiver.encodeObjectForKey(object, key);
        writeTestFile(dir, name + QStringLiteral("/main.orveldata"), archiver.encodedData());
        return path;
    }

    QTemporaryDir dir;
    // Stands before document and input, which are both built from its defaults. prompt also
    // precedes document, which keeps a pointer to it, and so is destroyed after it.
    TestDefaults test;
    AnsweringPrompt prompt;
    PDFOrvelDocument document{test.defaults};
    PDFOrvelDocumentInput input{test.defaults};
    bool ctrlHeld = false;
    int passwordsAsked = 0;
};

} // namespace

TEST_F(StorageDocumentInput, aPDFOpensAsAnEditedUnsavedPackageBesideItWithAnEmptyUndoHistory)
{
    const QString path = file(QStringLiteral("Report.pdf"), pdfTitled(QString(), 3));
    // Occupies the name the package would get, so the result has to move on to "Report 1.pdfw".
    file(QStringLiteral("Report.pdfw"), "taken");
    UndoManager &undo = document.undoManager();
    // With grouping by event off, the group opened and closed by hand gives canUndo at once,
    // without an event loop. The action does nothing; it just has to be there for opening the file
    // to remove it.
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    undo.registerUndo(static_cast<const void *>(this), [] {});
    undo.endUndoGrouping();
    ASSERT_TRUE(undo.canUndo());

    const OVOpenResult result = input.readFromURL(document, path);

    ASSERT_EQ(result.status, OVOpenResult::Status::Opened) << result.errorMessage.toStdString();
    EXPECT_EQ(result.fileURL, dir.filePath(QStringLiteral("Report 1.pdfw")));
    EXPECT_TRUE(result.edited);
    EXPECT_EQ(document.masterPDFDocument().pageCount(), 3);
    EXPECT_TRUE(document.masterPDFDocument().isDirty());
    EXPECT_EQ(document.masterPDFDocument().delegate(), &document);
    EXPECT_FALSE(document.undoManager().canUndo());
    // A plain PDF sets neither flag: it is not a foreign format that was converted, nor a document
    // of the program's own.
    EXPECT_FALSE(document.runtimeFlag(OVRuntimeFlag::OpenedFromNonPDFFile));
    EXPECT_FALSE(document.runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile));
    EXPECT_FALSE(document.isReadingFromURL());
    // This is static state that keeps its value after the read, whereas isReadingFromURL is
    // already false again.
    EXPECT_TRUE(PDFOrvelDocumentInput::loadingNonPDFOrvelDocument());
    EXPECT_EQ(document.masterPDFDocument().orvelPageAtIndex(2)->sourceName(), QStringLiteral("Report"));
}

TEST_F(StorageDocumentInput, pagesAreNamedAfterTheTitleOrTheFileAsTheRuleAndTheCtrlKeySay)
{
    // The title ends in .doc on purpose: a file ending in the title must not get into the page
    // names, so "Annual Report" is expected.
    const QString path = file(QStringLiteral("scan-0042.pdf"), pdfTitled(QStringLiteral("Annual Report.doc")));
    const QString untitled = file(QStringLiteral("untitled.pdf"), pdfTitled(QString()));
    struct Case
    {
        qint64 rule;
        bool ctrl;
        QString path;
        QString name;
    };
    // Rule 0 prefers the title and rule 1 the file name, and Ctrl turns either one round: rule 1
    // with Ctrl gives "Annual Report" again. The last case prefers a title that is not there and
    // falls back to the file name.
    for (const Case &c : {Case{0, false, path, QStringLiteral("Annual Report")},
                          Case{0, true, path, QStringLiteral("scan-0042")},
                          Case{1, false, path, QStringLiteral("scan-0042")},
                          Case{1, true, path, QStringLiteral("Annual Report")},
                          Case{0, false, untitled, QStringLiteral("untitled")}}) {
        SCOPED_TRACE(c.name.toStdString() + (c.ctrl ? " with Ctrl" : ""));
        // The same input reads each case, so the rule has to be looked up at each read and not
        // once when the input is made.
        test.defaults.setObjectForKey(c.rule, OVDefaultsKeys::SourceNameSource);
        ctrlHeld = c.ctrl;
        PDFOrvelDocument opened(test.defaults);
        ASSERT_EQ(input.readFromURL(opened, c.path).status, OVOpenResult::Status::Opened);
        for (int i = 0; i < opened.masterPDFDocument().pageCount(); ++i)
            EXPECT_EQ(opened.masterPDFDocument().orvelPageAtIndex(i)->sourceName(), c.name);
    }
}

TEST_F(StorageDocumentInput, filesThatCannotBeReadDoNotOpenAndSayWhy)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The three fail at different points: a PDF header with no document after it, a format that
    // cannot be opened at all, and a PNG signature without image data.
    for (const Case &c : {Case{"Broken.pdf", "%PDF-1.4 nothing more"}, Case{"Song.mp3", "ID3\x03 not a document"},
                          Case{"Broken.png", QByteArray("\x89PNG\r\n\x1a\n broken", 16)}}) {
        SCOPED_TRACE(c.name);
        const OVOpenResult result = input.readFromURL(document, file(QString::fromLatin1(c.name), c.bytes));
        EXPECT_EQ(result.status, OVOpenResult::Status::Failed);
        EXPECT_TRUE(result.errorMessage.contains(QString::fromLatin1(c.name))) << result.errorMessage.toStdString();
        // The reading flag has to be taken down on the way out of a failure too, or the document
        // would seem to be loading for good.
        EXPECT_FALSE(document.isReadingFromURL());
    }
}

TEST_F(StorageDocumentInput, cancellingThePasswordLeavesTheDocumentUnopenedWithoutAnError)
{
    QProcess qpdf;
    const QString plain = file(QStringLiteral("plain.pdf"), PDFFixtures::textPDF(1));
    const QString locked = dir.filePath(QStringLiteral("Locked.pdf"));
    // The arguments after --encrypt are the user password, the owner password and the key length;
    // -- ends them, and input and output file follow.
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"),
                                        QStringLiteral("256"), QStringLiteral("--"), plain, locked});
    // This is false as well if qpdf could not be started, so a machine without it fails here and
    // not at the checks below.
    ASSERT_TRUE(qpdf.waitForFinished());

    const OVOpenResult result = input.readFromURL(document, locked);

    // Cancelled is a status of its own, apart from Failed, and carries no message. The single
    // request shows that a refusal is not followed by another try.
    EXPECT_EQ(result.status, OVOpenResult::Status::Cancelled);
    EXPECT_TRUE(result.errorMessage.isEmpty());
    EXPECT_EQ(passwordsAsked, 1);
}

TEST_F(StorageDocumentInput, imagesTextsAndOlderDocumentsOpenAsEditedDocumentsUnderAFreePackageName)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    // An older document with nothing but its version is complete enough to open, with 0 pages.
    KeyedArchiver older;
    older.encodeIntForKey(9, QStringLiteral("FileVersion"));
    // With the plain names taken, each file has to go to the next free one: Scan.png finds
    // Scan.pdfw in use and becomes "Scan 1.pdfw".
    file(QStringLiteral("Scan.pdfw"), "taken");
    file(QStringLiteral("Notes.pdfw"), "taken");
    file(QStringLiteral("Old.pdfw"), "taken");
    struct Case
    {
        QString name;
        QByteArray bytes;
        int pageCount;
        // Differs from the OpenedFromNonPDFFile flag, which is set in each of the three cases: the
        // older document has that flag too, but is still one of the program's own and gives false
        // here.
        bool nonPDFOrvelDocument;
    };
    for (const Case &c : {Case{QStringLiteral("Scan.png"), pngFileBytes(image), 1, true},
                          Case{QStringLiteral("Notes.txt"), "Some notes\nand more\n", 1, true},
                          Case{QStringLiteral("Old.pdfq"), older.encodedData(), 0, false}}) {
        SCOPED_TRACE(c.name.toStdString());
        PDFOrvelDocument opened(test.defaults);
        const OVOpenResult result = input.readFromURL(opened, file(c.name, c.bytes));
        ASSERT_EQ(result.status, OVOpenResult::Status::Opened) << result.errorMessage.toStdString();
        EXPECT_EQ(QFileInfo(result.fileURL).fileName(), QFileInfo(c.name).completeBaseName() + QStringLiteral(" 1.pdfw"));
        EXPECT_TRUE(result.edited);
        EXPECT_EQ(opened.masterPDFDocument().pageCount(), c.pageCount);
        EXPECT_TRUE(opened.runtimeFlag(OVRuntimeFlag::OpenedFromNonPDFFile));
        EXPECT_FALSE(opened.runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile));
        EXPECT_EQ(PDFOrvelDocumentInput::loadingNonPDFOrvelDocument(), c.nonPDFOrvelDocument);
    }
}

// Qt reads and lays out a table in time growing faster than its cells: a
// table of 1000 rows of 200 cells, or of 10 000 rows of 10, opens as its
// rows in lines of text, cells apart by tabs, in the pages that text fills,
// and says so.
TEST_F(StorageDocumentInput, aTableOfHundredsOfThousandsOfCellsOpensAsLinesOfTextWithinItsPages)
{
    // 1000 rows of 200 make 200 000 cells and 10 000 rows of 10 make 100 000. The first has few
    // but long rows that wrap, the second many short ones.
    const struct {
        int rows, columns;
        int maxPages; // the text at a row a line or a few
    } cases[] = {{1000, 200, 400}, {10000, 10, 250}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        QString html = QStringLiteral("<html><body><table border=1>\n");
        for (int row = 0; row < c.rows; ++row) {
            html += QStringLiteral("<tr>");
            for (int column = 0; column < c.columns; ++column)
                html += QStringLiteral("<td>r%1c%2</td>").arg(row).arg(column);
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table></body></html>\n");
        int pagesMade = 0;
        // Counts its own calls and answers false once they pass the limit: with 400 pages allowed,
        // the 401st call gets false. The lambda refers to variables of this pass of the loop, so
        // it must be replaced before input reads another text.
        input.setTextProgress([&](double) { return ++pagesMade <= c.maxPages; });
        PDFOrvelDocument opened(test.defaults);
        const OVOpenResult result = input.readFromURL(opened, file(QStringLiteral("table.html"), html.toUtf8()));
        ASSERT_EQ(result.status, OVOpenResult::Status::Opened) << result.errorMessage.toStdString();
        const int pageCount = opened.masterPDFDocument().pageCount();
        EXPECT_GE(pageCount, 1);
        EXPECT_LE(pageCount, c.maxPages);
        EXPECT_TRUE(result.notice.contains(QStringLiteral("%1 of their rows").arg(c.rows)))
            << result.notice.toStdString();
        // Takes the first object of a page as its text box. An object of another kind gives an
        // empty string, so the checks below fail with a message instead of reading through a null
        // pointer.
        const auto text = [&](int index) {
            const auto page = opened.masterPDFDocument().orvelPageAtIndex(index);
            const auto box = std::dynamic_pointer_cast<OVTextBox>(page->pageObjects().front());
            return box ? box->text().toPlainText() : QString();
        };
        // The first cells and the last one together show that the text was cut off at neither end.
        // For 1000 rows of 200 columns the last cell is r999c199. The tabs show that cells became
        // text and not a table.
        EXPECT_TRUE(text(0).startsWith(QStringLiteral("r0c0\tr0c1\t"))) << text(0).left(40).toStdString();
        const QString lastRow = QStringLiteral("r%1c%2").arg(c.rows - 1).arg(c.columns - 1);
        EXPECT_TRUE(text(pageCount - 1).trimmed().endsWith(lastRow)) << text(pageCount - 1).right(40).toStdString();
    }
}

TEST_F(StorageDocumentInput, theDefaultImpositionModeImposesTheOpenedPages)
{
    FakeImposer imposer;
    imposer.templates = {grid(QStringLiteral("Single"), 1, 1), grid(QStringLiteral("2-up"), 1, 2)};
    // The mode counts templates from 1, so 2 is the 2-up grid, while the imposer's indexes count
    // from 0, which is why 1 is expected below.
    test.defaults.setObjectForKey(2, OVDefaultsKeys::ImpositionMode);
    // Keeps a pointer to the imposer, which is declared first so that it outlives the document.
    PDFOrvelDocument opened(test.defaults, &imposer);

    ASSERT_EQ(input.readFromURL(opened, file(QStringLiteral("Report.pdf"), PDFFixtures::textPDF(3))).status,
              OVOpenResult::Status::Opened);

    EXPECT_EQ(opened.impositionMode(), 2);
    ASSERT_TRUE(opened.imposedDocument());
    EXPECT_EQ(imposer.imposedIndexes.last(), 1);
    EXPECT_FALSE(opened.undoManager().canUndo());
}

TEST_F(StorageDocumentInput, thePageSizingOfTheDefaultsSizesTheOpenedPagesWithoutAnUndoStep)
{
    // Mode 2 gives the pages the fixed size set on the next line, whatever size they had in the
    // file.
    test.defaults.setObjectForKey(2, OVDefaultsKeys::PageSizingMode);
    test.defaults.setSizeForKey(QSizeF(300, 400), OVDefaultsKeys::PageSizingFixedSize);
    test.defaults.setObjectForKey(3, OVDefaultsKeys::PageSizingContentAlignment);
    PDFOrvelDocument opened(test.defaults);
    opened.setPrompt(&prompt);

    ASSERT_EQ(input.readFromURL(opened, file(QStringLiteral("Report.pdf"), PDFFixtures::textPDF(2))).status,
              OVOpenResult::Status::Opened);

    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(opened.masterPDFDocument().orvelPageAtIndex(index)->boundsForBox(PDFDisplayBox::Media),
                  QRectF(0, 0, 300, 400));
    // The sizing is part of opening. Were it an undo step, the first Undo would bring back pages
    // the user never saw.
    EXPECT_FALSE(opened.undoManager().canUndo());
}

TEST_F(StorageDocumentInput, aPackageOpensInPlaceWithItsPageRecords)
{
    const QString path = package(QStringLiteral("Book.pdfw"));

    const OVOpenResult result = input.readFromURL(document, path);

    ASSERT_EQ(result.status, OVOpenResult::Status::Opened) << result.errorMessage.toStdString();
    // The URL is the package's own path and edited is false, unlike with the other kinds of file:
    // nothing was converted, so saving can go back to the same place.
    EXPECT_EQ(result.fileURL, path);
    EXPECT_FALSE(result.edited);
    EXPECT_TRUE(document.runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile));
    EXPECT_FALSE(document.runtimeFlag(OVRuntimeFlag::OpenedFromNonPDFFile));
    EXPECT_FALSE(PDFOrvelDocumentInput::loadingNonPDFOrvelDocument());
    // The archive has a record for the first page alone, so a page without one is taken from
    // master.pdf and does not keep the package from opening.
    ASSERT_EQ(document.masterPDFDocument().pageCount(), 2);
    EXPECT_EQ(document.masterPDFDocument().orvelPageAtIndex(0)->sourceName(), QStringLiteral("Chapter One"));
}

TEST_F(StorageDocumentInput, aDamagedPackageDoesNotOpenSaysWhichPartAndIsLeftAsItWas)
{
    struct Case
    {
        const char *what;
        // A function, so that the package is made inside the loop, just before it is read. Each
        // starts from the complete package and spoils one part, so that the part named in the
        // message can be told for certain.
        std::function<QString()> make;
        const char *namedEntry;
    };
    const QList<Case> cases = {
        {"archive of garbage",
         [&] {
             const QString path = package(QStringLiteral("Garbage.pdfw"));
             writeTestFile(dir, QStringLiteral("Garbage.pdfw/main.orveldata"), "bplist00 garbage");
             return path;
         },
         "main.orveldata"},
        {"archive missing",
         [&] {
             const QString path = package(QStringLiteral("NoArchive.pdfw"));
             QFile::remove(path + QStringLiteral("/main.orveldata"));
             return path;
         },
         "main.orveldata"},
        {"archive holding an object of a foreign class",
         [&] {
             return package(QStringLiteral("Foreign.pdfw"),
                            {{QStringLiteral("sourcePageData:1"), std::make_shared<ForeignObject>()}});
         },
         "main.orveldata"},
        {"master cut short",
         [&] {
             const QString path = package(QStringLiteral("Truncated.pdfw"));
             const QByteArray master = PDFFixtures::textPDF(2);
             // Keeps the first two thirds of the bytes, so the end of the file is lost, where a
             // PDF has its trailer and the pointer to its cross-reference table.
             writeTestFile(dir, QStringLiteral("Truncated.pdfw/master.pdf"), master.left(master.size() * 2 / 3));
             return path;
         },
         "master.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        // Taken after the package has been damaged and before it is read, over the whole folder. A
        // repair, a backup or a file written beside the package would all show as a difference.
        const QMap<QString, QByteArray> before = contentsOf(dir.path());
        PDFOrvelDocument opened(test.defaults);

        const OVOpenResult result = input.readFromURL(opened, path);

        EXPECT_EQ(result.status, OVOpenResult::Status::Failed);
        // The message has to name both the damaged part inside the package and, in the next check,
        // the package itself.
        EXPECT_TRUE(result.errorMessage.contains(QString::fromLatin1(c.namedEntry))) << result.errorMessage.toStdString();
        EXPECT_TRUE(result.errorMessage.contains(QFileInfo(path).fileName()));
        EXPECT_FALSE(opened.runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile)) << "never saved in place";
        EXPECT_EQ(contentsOf(dir.path()), before);
    }
}
