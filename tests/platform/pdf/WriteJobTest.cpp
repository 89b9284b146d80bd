/*
 * Builds small PDFs in memory, writes them through the document and write-job classes, and checks
 * the bytes that come out. Most tests go the same way: a fixture gives raw bytes, openedDocument
 * reads them, the test edits or copies pages, and the output is read back either with qpdf through
 * parse, to look at raw objects, or by opening it again as a document, to look at what a user
 * would see. The two ways catch different losses, since the kit's own reader could overlook a
 * stray object that qpdf lists. Some tests also run external tools on the result, and the thread
 * tests run a job on a worker while its document lives on the main thread.
 */
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationStamp.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFComposerPageItem.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFWriteJob.h"
#include "support/ExternalPDFTools.h"
#include "support/OpenedDocument.h"
#include "support/PDFFixtures.h"

#include <QImage>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstring>
#include <functional>
#include <memory>
#include <set>

namespace {

// qpdf reads the bytes where they are: keep them alive as long as the QPDF.
// qpdf reads objects from the bytes as they are asked for, after the
// caller's bytes (often a temporary) are gone: it reads its own copy.
std::unique_ptr<QPDF> parse(const QByteArray &data)
{
    // The buffer is a plain pointer because the input source below takes it over: the true passed
    // as its last argument makes it the owner. The QPDF then keeps the source, so the bytes live
    // as long as the returned object and must not be deleted here.
    auto *bytes = new Buffer(size_t(data.size()));
    std::memcpy(bytes->getBuffer(), data.constData(), size_t(data.size()));
    auto pdf = std::make_unique<QPDF>();
    pdf->processInputSource(std::make_shared<BufferInputSource>("written", bytes, true));
    return pdf;
}

// Three pages under a tree that gives them their media box and resources,
// and a catalogue with every kind of entry a writer must keep; page 2 is
// named by the open action, a named destination and a link on page 1.
QByteArray catalogueFixture()
{
    // Held in a variable because its size goes into the stream's /Length as well as its text into
    // the body. The objects below are numbered by their place in the list, from 1: the catalogue
    // is 1, the page tree 2, the pages 3 to 5, their shared content 6, the link 7, the layer 8,
    // the destinations 9 and this metadata 10. Putting an object in between shifts the later
    // numbers, and the references must follow.
    const QByteArray metadata = "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [8 0 R] /D << /OFF [8 0 R] /Order [8 0 R] >> >>"
        " /Names << /Dests 9 0 R >> /OpenAction [4 0 R /Fit] /Lang (de-DE) /PageMode /UseOC"
        " /ViewerPreferences << /HideToolbar true >> /MarkInfo << /Marked true >> /Metadata 10 0 R"
        " /PageLabels << /Nums [0 << /P () >> 1 << /S /D >>] >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 200 200] /Resources << /ProcSet [/PDF] >> >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R /Annots [7 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        PDFFixtures::stream("0 0 m 100 100 l S"),
        "<< /Type /Annot /Subtype /Link /Rect [10 10 50 30] /Border [0 0 0] /Dest [4 0 R /Fit] >>",
        "<< /Type /OCG /Name (Hidden layer) >>",
        "<< /Names [(second) [4 0 R /Fit]] >>",
        "<< /Type /Metadata /Subtype /XML /Length " + QByteArray::number(metadata.size()) + " >>\nstream\n"
            + metadata + "\nendstream",
    });
}

// Counts page dictionaries among all objects of the file, whether or not the page tree leads to
// them. Compared with the size of getAllPages, it shows pages that came along merely because
// something else referred to them.
int pageObjectsIn(QPDF &pdf)
{
    // An object's /Type is what counts, so the nodes of the tree, which are /Pages, are left out.
    int count = 0;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page"))
            ++count;
    }
    return count;
}

// Checks a write with no edits. Presence of a key is not enough for entries that point at pages,
// so the open action and the named destination are also followed to the page they reach.
TEST(WriteJobCatalogue, KeepsEveryEntryAndWhereItsDestinationsLead)
{
    auto document = openedDocument(catalogueFixture());
    const QByteArray written = document->dataRepresentation();
    ASSERT_FALSE(written.isEmpty());
    auto pdf = parse(written);
    QPDFObjectHandle root = pdf->getRoot();
    for (const char *key : {"/OCProperties", "/Names", "/OpenAction", "/Lang", "/PageMode", "/ViewerPreferences",
                            "/MarkInfo", "/Metadata", "/PageLabels"})
        EXPECT_TRUE(root.hasKey(key)) << key;
    // The hidden layer stays hidden.
    EXPECT_EQ(root.getKey("/OCProperties").getKey("/D").getKey("/OFF").getArrayNItems(), 1);
    // Objects may be renumbered in writing, so targets are compared with the pages of the written
    // file and not with the fixture's numbers. Object 4 was the second page, which is index 1
    // here.
    const auto pages = pdf->getAllPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(root.getKey("/OpenAction").getArrayItem(0).getObjGen(), pages[1].getObjGen());
    // Looking the name up through the tree helper leaves the writer free to lay the name tree out
    // differently, as long as the name is still found.
    QPDFNameTreeObjectHelper dests(root.getKey("/Names").getKey("/Dests"), *pdf);
    QPDFObjectHandle second;
    ASSERT_TRUE(dests.findObject("second", second));
    EXPECT_EQ(second.getArrayItem(0).getObjGen(), pages[1].getObjGen());
    // getAttribute also looks up the page tree, so the resources may sit on the page or still on
    // its parent.
    for (QPDFObjectHandle page : pages)
        EXPECT_TRUE(QPDFPageObjectHelper(page).getAttribute("/Resources", false).isDictionary());
}

// Removes the page that the open action, the named destination and the link all name. Each of
// those references could pull the page's object into the output although it is no longer in the
// page tree.
TEST(WriteJobCatalogue, PagesNotWrittenAreNotDraggedInByWhatNamesThem)
{
    auto document = openedDocument(catalogueFixture());
    // Index 1 is object 4, the target of all three references.
    document->removePageAtIndex(1);
    const QByteArray written = document->dataRepresentation();
    auto pdf = parse(written);
    EXPECT_EQ(pdf->getAllPages().size(), 2u);
    // Two pages in the tree and two page objects in the file: a third would be the removed page,
    // kept by a reference.
    EXPECT_EQ(pageObjectsIn(*pdf), 2);
    // What the page tree gave the pages is theirs now.
    for (QPDFObjectHandle page : pdf->getAllPages())
        EXPECT_TRUE(page.getKey("/Resources").isDictionary());
    QPDFObjectHandle root = pdf->getRoot();
    // The entry itself stays, with null in the place of the page: [4 0 R /Fit] becomes an array
    // whose first item is null. The name below is still found for the same reason.
    EXPECT_TRUE(root.getKey("/OpenAction").getArrayItem(0).isNull());
    QPDFNameTreeObjectHelper dests(root.getKey("/Names").getKey("/Dests"), *pdf);
    QPDFObjectHandle second;
    ASSERT_TRUE(dests.findObject("second", second));
    EXPECT_TRUE(second.getArrayItem(0).isNull());
    EXPECT_TRUE(root.hasKey("/OCProperties"));
}

// Where a link on the page leads, as written.
QPDFObjectHandle linkTarget(QPDFObjectHandle page)
{
    // A destination may be stored directly under /Dest or inside an action under /A, and both
    // forms are accepted. The caller must pass a page whose first annotation is a link; the first
    // item of the destination array is the page it leads to.
    QPDFObjectHandle link = page.getKey("/Annots").getArrayItem(0);
    QPDFObjectHandle destination = link.hasKey("/Dest") ? link.getKey("/Dest") : link.getKey("/A").getKey("/D");
    return destination.getArrayItem(0);
}

// Pages copied into another document keep the annotations of their file,
// read or not; links lead to the written pages, and to none that is not.
TEST(WriteJobCopiedPages, KeepTheirAnnotationsWithLinksToWhatIsWritten)
{
    // The first page holds a link to the second. It is copied once without its target and once
    // with it, which gives the two outcomes for the same link.
    auto source = openedDocument(catalogueFixture());
    PDFDocument alone;
    alone.insertPageAtIndex(source->pageAtIndex(0)->copy(), 0);
    auto pdf = parse(alone.dataRepresentation());
    auto pages = pdf->getAllPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pageObjectsIn(*pdf), 1);
    // Its link leads to a page left out: so is the link.
    EXPECT_FALSE(pages[0].hasKey("/Annots"));
    // Leaving the link out happens in the written file alone: the page in memory still has its
    // annotation, so a later write with the target present could include it.
    EXPECT_EQ(alone.pageAtIndex(0)->annotations().size(), 1);

    // With both pages inserted, the link must lead to the written copy of the second page, not to
    // an object brought over from the source.
    PDFDocument both;
    both.insertPageAtIndex(source->pageAtIndex(0)->copy(), 0);
    both.insertPageAtIndex(source->pageAtIndex(1)->copy(), 1);
    pdf = parse(both.dataRepresentation());
    pages = pdf->getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(linkTarget(pages[0]).getObjGen(), pages[1].getObjGen());
}

// Writes the same document from a file with object streams and from one without, and expects the
// output to follow its input in each case.
TEST(WriteJobCatalogue, ObjectStreamsOfTheFileAreKept)
{
    // qpdf packs the plain file here, so both inputs hold the same pages and differ in how their
    // objects are stored. The bytes in plain must outlive source, which reads from them while it
    // writes.
    QPDF source;
    const QByteArray plain = PDFFixtures::textPDF(3);
    source.processMemoryFile("plain", plain.constData(), size_t(plain.size()));
    QPDFWriter compress(source);
    compress.setOutputMemory();
    compress.setObjectStreamMode(qpdf_o_generate);
    compress.write();
    const auto buffer = compress.getBufferSharedPointer();
    // Makes a copy of the writer's buffer, so packed does not depend on how long that buffer
    // lives.
    const QByteArray packed(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));

    for (const QByteArray &input : {packed, plain}) {
        auto document = openedDocument(input);
        const QByteArray written = document->dataRepresentation();
        auto pdf = parse(written);
        bool compressed = false;
        // A cross-reference entry of type 2 stands for an object stored inside an object stream;
        // one such entry is enough to tell that the file uses them.
        for (const auto &[object, entry] : pdf->getXRefTable())
            compressed = compressed || entry.getType() == 2;
        // For packed both sides are true, for plain both are false, so streams that are lost and
        // streams that are added both fail.
        EXPECT_EQ(compressed, input == packed);
    }
}

// Three pages: two in a node that gives them their media box, then a wide
// one; an information dictionary with an entry the kit does not read.
QByteArray nestedTreeFixture()
{
    // Object 3 is the inner node with two pages of 200 by 200, and object 6 is the page of 300 by
    // 100 that has its own media box. The differing widths let tests tell which page landed where.
    // The last argument adds /Info to the trailer, naming object 8.
    return PDFFixtures::rawPDF(
        {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 3 >>",
            "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /MediaBox [0 0 200 200] >>",
            "<< /Type /Page /Parent 3 0 R /Contents 7 0 R >>",
            "<< /Type /Page /Parent 3 0 R /Contents 7 0 R >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Contents 7 0 R >>",
            PDFFixtures::stream("0 0 m 100 100 l S"),
            "<< /Title (Original) /Producer.Detail (kept) >>",
        },
        "/Info 8 0 R");
}

// Looks for details that rebuilding the document from its pages would lose: an unread information
// entry and the nesting of the page tree.
TEST(WriteJobUnchangedDocument, IsWrittenAsItsFileIs)
{
    auto document = openedDocument(nestedTreeFixture());
    auto pdf = parse(document->dataRepresentation());
    EXPECT_EQ(pdf->getTrailer().getKey("/Info").getKey("/Producer.Detail").getUTF8Value(), "kept");
    // The first kid of the root must still be the inner node with its two pages. In a flattened
    // tree it would be a page, which has no /Count.
    EXPECT_EQ(pdf->getRoot().getKey("/Pages").getKey("/Kids").getArrayItem(0).getKey("/Count").getIntValue(), 2);
    EXPECT_EQ(pdf->getAllPages().size(), 3u);
}

// Copied as stored only where the writer asks to keep the stored file; a
// file whose header does not open it is written anew, starting as a PDF does.
TEST(WriteJobUnchangedDocument, IsItsFileAsStoredWhereAskedAndItStartsAsAPDF)
{
    // Four combinations are tried, and one of them gives back the input byte for byte: the option
    // is on and the input begins with %PDF. Two line breaks in front are enough to force a new
    // file, and the output must begin with %PDF in every combination.
    const QByteArray stored = nestedTreeFixture();
    for (const bool keep : {false, true}) {
        for (const QByteArray &input : {stored, "\n\n" + stored}) {
            SCOPED_TRACE(std::string(keep ? "kept" : "not kept") + (input == stored ? ", at start" : ", after lines"));
            auto document = openedDocument(input);
            const QByteArray written = document->dataRepresentationWithOptions({{PDFDocumentKeepStoredFileOption, keep}});
            // Compares two truths, so a copy where none was asked for fails just as a rewrite
            // where the stored file was wanted.
            EXPECT_EQ(written == input, keep && input.startsWith("%PDF"));
            EXPECT_TRUE(written.startsWith("%PDF"));
            EXPECT_EQ(parse(written)->getAllPages().size(), 3u);
        }
    }
}

// Whatever changes right after opening, before anything else was read, is
// in the file written.
TEST(WriteJobUnchangedDocument, EditsMadeRightAfterOpeningAreWritten)
{
    // One edit and the proof that it was written. edit runs on the freshly opened document and
    // check on the document reopened from its output, so check sees nothing that lived in memory
    // alone. options go to the write itself.
    struct Case {
        const char *name;
        std::function<void(PDFDocument &)> edit;
        std::function<void(PDFDocument &)> check;
        QVariantMap options;
    };
    const auto page = [](PDFDocument &document, int index) { return document.pageAtIndex(index); };
    // The expected values follow from the fixture. Exchanging pages 0 and 2 puts the page that is
    // 300 wide first; roman labels counted from 1 give "iii" at index 2; removing one of three
    // pages leaves two. The title option has an empty edit because the write's options alone bring
    // the change.
    const Case cases[] = {
        {"rotation", [&](PDFDocument &d) { page(d, 0)->setRotation(90); },
         [&](PDFDocument &d) { EXPECT_EQ(page(d, 0)->rotation(), 90); }, {}},
        {"crop box", [&](PDFDocument &d) { page(d, 1)->setBoundsForBox(QRectF(10, 10, 50, 50), PDFDisplayBox::Crop); },
         [&](PDFDocument &d) { EXPECT_EQ(page(d, 1)->boundsForBox(PDFDisplayBox::Crop), QRectF(10, 10, 50, 50)); }, {}},
        {"order", [](PDFDocument &d) { d.exchangePageAtIndexWithPageAtIndex(0, 2); },
         [&](PDFDocument &d) { EXPECT_EQ(page(d, 0)->boundsForBox(PDFDisplayBox::Media).width(), 300); }, {}},
        {"attributes", [](PDFDocument &d) { d.setDocumentAttributes({{PDFDocumentTitleAttribute, "New"}}); },
         [](PDFDocument &d) { EXPECT_EQ(d.documentAttributes().value(PDFDocumentTitleAttribute), "New"); }, {}},
        {"title option", [](PDFDocument &) {},
         [](PDFDocument &d) { EXPECT_EQ(d.documentAttributes().value(PDFDocumentTitleAttribute), "Given"); },
         {{PDFDocumentTitleOption, "Given"}}},
        {"labels", [](PDFDocument &d) { d.setPageLabels(PDFPageLabels({{0, QLatin1Char('r'), {}, 1}})); },
         [&](PDFDocument &d) { EXPECT_EQ(page(d, 2)->label(), "iii"); }, {}},
        {"outline",
         [](PDFDocument &d) {
             // The root needs a child, since the check counts the children of the root and an
             // empty outline would give nothing to find.
             auto root = std::make_shared<PDFOutline>();
             root->insertChildAtIndex(std::make_shared<PDFOutline>(), 0);
             d.setOutlineRoot(root);
         },
         [](PDFDocument &d) { EXPECT_TRUE(d.outlineRoot() && d.outlineRoot()->numberOfChildren() == 1); }, {}},
        {"annotation",
         [&](PDFDocument &d) { page(d, 2)->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(5, 5, 10, 10))); },
         [&](PDFDocument &d) { EXPECT_EQ(page(d, 2)->annotations().size(), 1); }, {}},
        {"pages", [](PDFDocument &d) { d.removePageAtIndex(0); },
         [](PDFDocument &d) { EXPECT_EQ(d.pageCount(), 2); }, {}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case opens a document of its own, and nothing may be read from it before edit runs:
        // an earlier read could load the very state whose absence is being tested.
        auto document = openedDocument(nestedTreeFixture());
        testCase.edit(*document);
        auto reopened = openedDocument(document->dataRepresentationWithOptions(testCase.options));
        ASSERT_TRUE(reopened);
        testCase.check(*reopened);
    }
}

// A job sharing the files it read with a later one: the later job's pages
// are the file's own, whether the first job wrote the file as it was read
// or with pages left out and edits made.
TEST(WriteJobOpenedSources, LaterJobsFindTheFileAsItIs)
{
    // What is done to the first document before both jobs are made. The second document is never
    // edited, so its expected output is the same in each case.
    struct Case {
        const char *name;
        std::function<void(PDFDocument &)> edit;
    };
    const Case cases[] = {
        {"written as read", [](PDFDocument &) {}},
        {"page left out", [](PDFDocument &d) { d.removePageAtIndex(1); }},
        {"attributes", [](PDFDocument &d) { d.setDocumentAttributes({{PDFDocumentTitleAttribute, "New"}}); }},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto first = openedDocument(nestedTreeFixture());
        PDFDocument second;
        // The copies are taken before the edit, so removing a page from first does not change what
        // second holds.
        for (int index = 0; index < first->pageCount(); ++index)
            second.insertPageAtIndex(first->pageAtIndex(index)->copy(), index);
        testCase.edit(*first);
        // Both jobs get the same set of opened sources and the first runs to its end before the
        // second starts. Anything the first job changed in a shared source would therefore show in
        // the second job's pages.
        const auto opened = PDFWriteJob::makeOpenedSources();
        const std::unique_ptr<PDFWriteJob> firstJob = first->writeJob();
        const std::unique_ptr<PDFWriteJob> secondJob = second.writeJob();
        firstJob->setOpenedSources(opened);
        secondJob->setOpenedSources(opened);
        ASSERT_FALSE(firstJob->run().isEmpty());
        auto pdf = parse(secondJob->run());
        const auto pages = pdf->getAllPages();
        ASSERT_EQ(pages.size(), 3u);
        // The widths are those of the fixture in page order. The first two come from the inner
        // node's media box, yet getKey does not look up the tree, so each written page must carry
        // the box itself.
        const double widths[] = {200, 200, 300};
        for (size_t index = 0; index < pages.size(); ++index) {
            QPDFObjectHandle page = pages[index];
            EXPECT_TRUE(page.getKey("/Contents").isStream()) << index;
            EXPECT_EQ(page.getKey("/MediaBox").getArrayItem(2).getNumericValue(), widths[index]) << index;
        }
    }
}

// The fixture labels page 0 with an empty prefix and no number, and counts from 1 starting at page
// 1. An empty label differs from having no label, and that difference must survive a write.
TEST(WriteJobPageLabels, EmptyLabelsStayEmptyLabels)
{
    auto document = openedDocument(catalogueFixture());
    ASSERT_EQ(document->pageAtIndex(0)->label(), QString(""));
    auto reopened = openedDocument(document->dataRepresentation());
    EXPECT_EQ(reopened->pageAtIndex(0)->label(), QString(""));
    // QString treats a null string and an empty one as equal, so the comparison above would pass
    // for a missing label too; isNull tells them apart.
    EXPECT_FALSE(reopened->pageLabelAtIndex(0).isNull());
    EXPECT_EQ(reopened->pageAtIndex(1)->label(), QString("1"));
}

// Shows that a job holds the document as it was when writeJob was called. Changes made afterwards,
// even before the worker has begun, must not reach its output.
TEST(WriteJobThreads, WritesOnAWorkerWhileTheMainThreadChangesTheDocument)
{
    auto document = openedDocument(PDFFixtures::textPDF(12));
    auto note = std::make_shared<PDFAnnotationText>(QRectF(20, 20, 30, 30));
    note->setContents(QStringLiteral("before"));
    document->pageAtIndex(0)->addAnnotation(note);
    // The job is taken after the note says "before" and ahead of the loop; this is the moment the
    // output has to match.
    std::unique_ptr<PDFWriteJob> job = document->writeJob();
    ASSERT_TRUE(job);
    QString error;
    // The worker uses job and error through references, so this function must not return before
    // result has waited for it. That is why the loop below uses EXPECT, which goes on after a
    // failure, and not ASSERT, which would leave the function.
    QFuture<QByteArray> written = QtConcurrent::run([&job, &error] { return job->run(&error); });
    // The main thread goes on: pages go, annotations change, another write runs.
    for (int round = 0; round < 5; ++round) {
        note->setContents(QStringLiteral("after %1").arg(round));
        document->pageAtIndex(1)->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(5, 5, 10, 10)));
        // One page goes in each of the five rounds, so the document shrinks from 12 pages to 7
        // while the job still writes 12.
        document->removePageAtIndex(document->pageCount() - 1);
        EXPECT_FALSE(document->dataRepresentation().isEmpty());
    }
    const QByteArray data = written.result();
    ASSERT_FALSE(data.isEmpty()) << error.toStdString();
    auto reopened = openedDocument(data);
    ASSERT_EQ(reopened->pageCount(), 12);
    ASSERT_EQ(reopened->pageAtIndex(0)->annotations().size(), 1);
    EXPECT_EQ(reopened->pageAtIndex(0)->annotations().first()->contents(), QStringLiteral("before"));
    // Page 1 received a new note in each round, all of them after the job was made, so none may
    // appear here.
    EXPECT_TRUE(reopened->pageAtIndex(1)->annotations().isEmpty());
    EXPECT_EQ(document->pageCount(), 7);
}

// A page that places a page of a source over its content, as imposition and
// watermarks do.
class StampedPage : public PDFPage
{
public:
    // The page itself is made from the first page of source, index 0; stamp may be the same source
    // or another one.
    StampedPage(std::shared_ptr<PDFSource> source, std::shared_ptr<PDFSource> stamp)
        : PDFPage(std::move(source), 0), m_stamp(std::move(stamp))
    {
    }
    // Gives the writer something to place above the page's own content. The transform scales it to
    // a quarter, so a page of 300 by 300 covers 75 by 75.
    std::vector<std::shared_ptr<PDFComposerItem>> outputItemsAboveContent() const override
    {
        return {std::make_shared<PDFComposerPageItem>(m_stamp, 1, QTransform::fromScale(0.25, 0.25))};
    }

private:
    // Shared, so the stamp's source stays open for as long as this page exists, even when the
    // caller has let go of it.
    std::shared_ptr<PDFSource> m_stamp;
};

// Covers placing pages on a worker thread, where the placed page comes from the same file in one
// case and from a different file in the other.
TEST(WriteJobThreads, PlacesPagesOfSourcesOnAWorker)
{
    auto document = openedDocument(PDFFixtures::textPDF(2));
    auto other = PDFSource::fromData(PDFFixtures::textPDF(2, QSizeF(300, 300)));
    const auto own = document->pageAtIndex(0)->source();
    // A page of the file itself and one of another file, each placed on a page.
    document->insertPageAtIndex(std::make_shared<StampedPage>(own, own), 0);
    document->insertPageAtIndex(std::make_shared<StampedPage>(own, other), 1);
    std::unique_ptr<PDFWriteJob> job = document->writeJob();
    QString error;
    // Waiting for the result at once keeps job and error alive for the worker; what is tested is
    // running on another thread, not running beside other work.
    const QByteArray data = QtConcurrent::run([&job, &error] { return job->run(&error); }).result();
    ASSERT_FALSE(data.isEmpty()) << error.toStdString();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(data).exitCode, 0);
    auto pdf = parse(data);
    const auto pages = pdf->getAllPages();
    ASSERT_EQ(pages.size(), 4u);
    // The two stamped pages were inserted in front of the file's own two, which makes four in all,
    // with the stamped ones at 0 and 1. A placed page has to appear as an XObject in the resources
    // of the page it is placed on.
    for (size_t index : {0u, 1u}) {
        QPDFObjectHandle xobjects = QPDFObjectHandle(pages[index]).getKey("/Resources").getKey("/XObject");
        ASSERT_TRUE(xobjects.isDictionary());
        EXPECT_FALSE(xobjects.getKeys().empty());
    }
}

// Paints the annotation on a small white image. The tests ignore the picture: the call is there to
// run the drawing code of an annotation whose page or parent is gone.
QImage drawn(const PDFAnnotation &annotation)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    annotation.drawWithBox(&painter, PDFDisplayBox::Media);
    return image;
}

// What an undo step keeps alive outlives the page and the note it was on.
TEST(AnnotationBackReferences, OutliveThePageAndTheParentTheyNamed)
{
    // Takes the page away first and then the note, and looks at what the survivor says after each
    // step. A reference back to an owner has to become null, not dangle.
    auto document = openedDocument(PDFFixtures::textPDF(2));
    auto note = std::make_shared<PDFAnnotationText>(QRectF(20, 20, 30, 30));
    auto popup = std::make_shared<PDFAnnotationPopup>(QRectF(10, 10, 40, 40));
    note->setContents(QStringLiteral("kept"));
    note->setPopup(popup);
    popup->setIsOpen(true);
    document->pageAtIndex(0)->addAnnotation(note);
    ASSERT_EQ(popup->parent(), note.get());

    // The weak pointer shows that the page is really destroyed. Were the note, or anything else,
    // still holding it, the check for a null page would not test what it should.
    std::weak_ptr<PDFPage> page = document->pageAtIndex(0);
    document->removePageAtIndex(0);
    ASSERT_TRUE(page.expired());
    EXPECT_EQ(note->page(), nullptr);
    drawn(*note);

    // The same for the note: the popup must not own its parent, or resetting the last outside
    // pointer would leave both alive.
    std::weak_ptr<PDFAnnotation> parent = note;
    note.reset();
    ASSERT_TRUE(parent.expired());
    EXPECT_EQ(popup->parent(), nullptr);
    drawn(*popup);
}

// Small valid files that crashed writing: an annotation leading into the page
// tree or naming the catalogue, and popups that are their own popup.
TEST(WriteJobHostileAnnotations, WriteWithoutFollowingTheDocumentIntoItself)
{
    // annots is the text of the page's /Annots array, and annotations are the objects it may name,
    // numbered from 5. Objects 1 and 2 are the catalogue and the page tree, so a reference to
    // either leads from an annotation back to the whole document.
    const struct {
        const char *name;
        QByteArray annots;
        QList<QByteArray> annotations;
    } cases[] = {
        {"key to the page tree", "[5 0 R]", {"<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Extra 2 0 R >>"}},
        {"key to the catalogue", "[5 0 R]", {"<< /Type /Annot /Subtype /Square /Rect [10 10 30 30] /Extra 1 0 R >>"}},
        {"annots hold the catalogue", "[1 0 R]", {"<< >>"}},
        {"popup names itself", "[5 0 R]", {"<< /Type /Annot /Subtype /Popup /Rect [10 10 30 30] /Popup 5 0 R >>"}},
        {"popups name each other",
         "[5 0 R 6 0 R]",
         {"<< /Type /Annot /Subtype /Popup /Rect [10 10 30 30] /Popup 6 0 R >>",
          "<< /Type /Annot /Subtype /Popup /Rect [40 10 60 30] /Popup 5 0 R >>"}},
    };
    for (const auto &fixture : cases) {
        SCOPED_TRACE(fixture.name);
        // These four objects are the same in each case; the annotations are appended after them,
        // which is what makes the first one object 5.
        QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Annots "
                                         + fixture.annots + " >>",
                                     PDFFixtures::stream("0 0 m 50 50 l S")};
        objects += fixture.annotations;
        auto document = openedDocument(PDFFixtures::rawPDF(objects));
        ASSERT_TRUE(document);
        const auto page = document->pageAtIndex(0);
        // A popup naming itself, or two naming each other, must be read as having no popup, which
        // keeps the annotations free of ownership cycles.
        for (const auto &annotation : page->annotations())
            EXPECT_EQ(annotation->popup(), nullptr);
        // Adding a copy makes the writer handle the same annotations twice, once on the page of
        // the file and once on a copied page.
        document->insertPageAtIndex(page->copy(), 1);
        QString error;
        const QByteArray written = document->dataRepresentationWithOptions({}, &error);
        ASSERT_FALSE(written.isEmpty()) << error.toStdString();
        auto pdf = parse(written);
        EXPECT_EQ(pdf->getAllPages().size(), 2u);
        // One page object for the original and one for the copy. More would mean that a reference
        // from an annotation had brought in the page tree again.
        EXPECT_EQ(pageObjectsIn(*pdf), 2);
    }
}

// A page whose font and stamp are named with a number sign ("#23" in the
// file), its crop box inside its media box, its stamp's dictionary direct
// or an object of its own.
QByteArray numberSignNamesFixture(bool directStamp)
{
    // In a PDF name, # and two hexadecimal digits stand for one character, and 23 is the number
    // sign itself. So /#23Accepted is the name #Accepted, and /F#23A1 is F#A1. The stamp is listed
    // as object 6 in both forms, but the page refers to it there only when directStamp is false.
    const QByteArray stamp = "<< /Type /Annot /Subtype /Stamp /Rect [20 20 120 60] /Name /#23Accepted >>";
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /CropBox [0 0 250 200] /Contents 4 0 R"
        " /Resources << /Font << /F#23A1 5 0 R >> >> /Annots [" + (directStamp ? stamp : "6 0 R") + "] >>",
        PDFFixtures::stream("BT /F#23A1 24 Tf 20 100 Td (Hello) Tj ET"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        stamp,
    });
}

// Names holding a number sign keep it: the text that names its font still
// finds it, in the window and in what is written, and a stamp keeps its name.
TEST(WriteJobNames, KeepTheirNumberSigns)
{
    // Both forms must give the same name, although a direct dictionary is read as part of the page
    // and the other as an object of its own.
    for (const bool directStamp : {false, true}) {
        SCOPED_TRACE(directStamp ? "direct stamp" : "stamp of its own");
        auto document = openedDocument(numberSignNamesFixture(directStamp));
        ASSERT_TRUE(document);
        const auto page = document->pageAtIndex(0);
        // Finding the text shows that the name in the content stream and the key in the font
        // resources were decoded alike.
        EXPECT_TRUE(page->string().contains("Hello"));
        ASSERT_EQ(page->annotations().size(), 1);
        const auto stamp = std::dynamic_pointer_cast<PDFAnnotationStamp>(page->annotations()[0]);
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->name(), "#Accepted");

        const QByteArray written = document->dataRepresentation();
        auto pdf = parse(written);
        QPDFObjectHandle writtenPage = pdf->getAllPages().at(0);
        // qpdf gives names decoded, so one number sign is expected here. Escaping the sign twice,
        // or not at all, would give a different key, and the content would no longer find its
        // font.
        EXPECT_EQ(writtenPage.getKey("/Resources").getKey("/Font").getKeys(), std::set<std::string>{"/F#A1"});
        EXPECT_EQ(writtenPage.getKey("/Annots").getArrayItem(0).getKey("/Name").getName(), "/#Accepted");
        EXPECT_TRUE(openedDocument(written)->pageAtIndex(0)->string().contains("Hello"));
    }
}

// A damaged file goes out sound, a page tree and a trailer of its own,
// whether it is written as it was read, where the file could have been
// kept as stored, or with a page changed.
TEST(WriteJobDamagedFiles, AreWrittenSound)
{
    // Runs each damaged fixture twice, unchanged and with a note added, as the two may be written
    // in different ways. Each has one page with the text "Hello".
    for (const PDFFixtures::DamagedFixture &fixture : PDFFixtures::damagedPDFs()) {
        for (const bool annotated : {false, true}) {
            SCOPED_TRACE(std::string(fixture.name) + (annotated ? ", with a note" : ", as read"));
            auto document = openedDocument(fixture.pdf);
            ASSERT_TRUE(document);
            ASSERT_EQ(document->pageCount(), 1);
            if (annotated)
                document->pageAtIndex(0)->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(5, 5, 10, 10)));
            QString error;
            const QByteArray written =
                document->dataRepresentationWithOptions({{PDFDocumentKeepStoredFileOption, true}}, &error);
            ASSERT_FALSE(written.isEmpty()) << error.toStdString();
            const ExternalPDFTools::Result check = ExternalPDFTools::qpdfCheck(written);
            EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
            // A file can be sound and yet empty, so the text is looked for as well.
            EXPECT_TRUE(ExternalPDFTools::text(written).contains("Hello"));
        }
    }
}

// Compares the whole list of warnings, so a missing one, an extra one and a repeated one all fail,
// and the sound file must give none.
TEST(DocumentOpeningWarnings, SayWhatWasRepairedInTheUsersWordsOnce)
{
    // labels is put into the catalogue as it is, either as a dictionary or as a reference. Object
    // 6 is a label tree that names itself as its own kid, so "6 0 R" gives labels that can't be
    // read to an end.
    const auto threePages = [](const QByteArray &labels) {
        return PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R /PageLabels " + labels + " >>",
                                    "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 200 200] >>",
                                    "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R >>",
                                    "<< /Type /Page /Parent 2 0 R >>", "<< /Kids [6 0 R] >>"});
    };
    const QByteArray sound = threePages("<< /Nums [0 << /S /r >>] >>");
    QByteArray brokenTable = sound;
    // Puts a 9 in front of the offset of the table, so that 512, say, becomes 9512, which lies
    // beyond the end of so small a file. The objects themselves are untouched and can still be
    // found by searching.
    brokenTable.replace("startxref\n", "startxref\n9");
    const struct {
        const char *name;
        QByteArray pdf;
        QStringList warnings;
    } cases[] = {
        {"sound", sound, {}},
        {"table of objects", brokenTable,
         {"Its table of objects was missing or damaged; the objects were found by searching the file."}},
        {"page labels", threePages("6 0 R"),
         {"Its page labels were damaged; the pages show the labels that could be read."}},
    };
    for (const auto &[name, pdf, warnings] : cases) {
        SCOPED_TRACE(name);
        const auto document = openedDocument(pdf);
        ASSERT_TRUE(document);
        // All three pages must be there in spite of the damage: a warning tells of a repair, not
        // of a failure to open.
        EXPECT_EQ(document->pageCount(), 3);
        // Writing reads the labels again: still noted once.
        EXPECT_FALSE(document->dataRepresentation().isEmpty());
        EXPECT_EQ(document->openingWarnings(), warnings);
    }
}

} // namespace

namespace {

// A one-page document whose catalogue holds the metadata packet xmp, with
// the information dictionary info.
std::unique_ptr<PDFDocument> documentWithMetadata(const QByteArray &xmp, const QByteArray &info)
{
    // The metadata is object 4, with its length taken from xmp, and info becomes object 5, which
    // the trailer names. The result is null if the document can't be opened, so callers check it
    // before use.
    return PDFDocument::makeWithData(PDFFixtures::rawPDF(
        {"<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
         "<< /Type /Metadata /Subtype /XML /Length " + QByteArray::number(xmp.size()) + " >>\nstream\n" + xmp
             + "\nendstream",
         info},
        "/Info 5 0 R"));
}

} // namespace

// The title is stored in two places, the information dictionary and the XMP packet. Setting the
// attribute must change both, or readers that prefer one over the other would show different
// titles.
TEST(WriteJobInformation, ANewTitleIsTheMetadatasTitleToo)
{
    const QByteArray xmp = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                           "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Old draft</rdf:li></rdf:Alt></dc:title>"
                           "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    const auto document = documentWithMetadata(xmp, "<< /Title (Old draft) >>");
    ASSERT_TRUE(document);
    // Reads the packet with pdfinfo, so the check does not depend on the kit's own reading of
    // metadata.
    const auto metadataOf = [](const QByteArray &pdf) {
        return ExternalPDFTools::run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), QStringLiteral("%in")}, pdf)
            .output;
    };
    // Shows first that a write without changes keeps the old title. Its absence at the end is then
    // due to the new title and not to the packet being lost.
    EXPECT_TRUE(metadataOf(document->dataRepresentation()).contains(QStringLiteral("Old draft")));

    // Starts from the present attributes and replaces one entry, so the call passes the others on
    // as they were.
    QVariantMap attributes = document->documentAttributes();
    // The title holds characters that XML reserves. In the packet < and > must become &lt; and
    // &gt;, and & must become &amp;, or the packet would no longer be well formed.
    attributes.insert(PDFDocumentTitleAttribute, QStringLiteral("Final <report> & notes"));
    document->setDocumentAttributes(attributes);
    const QString metadata = metadataOf(document->dataRepresentation());
    EXPECT_TRUE(metadata.contains(QStringLiteral("Final &lt;report&gt; &amp; notes"))) << metadata.toStdString();
    EXPECT_FALSE(metadata.contains(QStringLiteral("Old draft")));
}

// A file written by a program named as its creator says that it produced
// it and when, in its information dictionary and in its metadata, whichever
// form the metadata gives them.
TEST(WriteJobInformation, AProducerWritingTheFileStampsItsNameAndTheTime)
{
    // The packet gives its properties in both forms that XMP allows: ModifyDate as an attribute of
    // the description, Producer and MetadataDate as elements. An update that knew one form would
    // leave an old value in the other.
    const QByteArray xmp = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                           "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
                           "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:ModifyDate=\"2003-02-01T10:00:00+01:00\">"
                           "<pdf:Producer>Old Distiller</pdf:Producer>"
                           "<xmp:MetadataDate>2003-02-01T10:00:00+01:00</xmp:MetadataDate>"
                           "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    const auto document =
        documentWithMetadata(xmp, "<< /Producer (Old Distiller) /ModDate (D:20030201100000+01'00') >>");
    ASSERT_TRUE(document);
    // PDF dates hold whole seconds. A time of 10:00:05.7 is written as 10:00:05, which would count
    // as earlier than the moment the test began; taking one second off allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QByteArray written =
        document->dataRepresentationWithOptions({{PDFDocumentCreatorOption, QStringLiteral("PDFOrvel 9")}});
    const auto reread = PDFDocument::makeWithData(written);
    ASSERT_TRUE(reread);
    const QVariantMap info = reread->documentAttributes();
    // The name was given as the creator option and is expected as the producer, in place of the
    // old one.
    EXPECT_EQ(info.value(PDFDocumentProducerAttribute).toString(), QStringLiteral("PDFOrvel 9"));
    EXPECT_GE(info.value(PDFDocumentModificationDateAttribute).toDateTime(), before);
    const QString metadata =
        ExternalPDFTools::run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), QStringLiteral("%in")}, written).output;
    EXPECT_TRUE(metadata.contains(QStringLiteral("<pdf:Producer>PDFOrvel 9</pdf:Producer>"))) << metadata.toStdString();
    // Both old dates are from 2003, so finding that year anywhere in the packet means that one of
    // them was not replaced.
    EXPECT_FALSE(metadata.contains(QStringLiteral("2003"))) << metadata.toStdString();
    // Only the start of the value is compared, up to the year, because the exact time of writing
    // is not known here. The attribute must still be an attribute, not turned into an element.
    EXPECT_TRUE(metadata.contains(QStringLiteral("xmp:ModifyDate=\"") + QString::number(QDate::currentDate().year())))
        << metadata.toStdString();
}
