/*
 * Drives PDFDocument from opening to writing, mostly on PDFs that PDFFixtures builds in memory.
 * The usual path is that fixture bytes become a document, the test changes its pages or
 * attributes, dataRepresentation or writeToFile serializes it, and the result is opened again and
 * inspected. Pages are shared pointers, so a test can keep one after its document has dropped it
 * and ask where it now belongs. Tests on real files work in a temporary directory and check both
 * the bytes left there and the list of files. Small subclasses near the end check that a document
 * type can supply its own page type.
 */
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSource.h"
#include "support/OpenedDocument.h"
#include "support/PDFFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace {

// Files written while it lives may not grow beyond bytes: a write past that
// fails, as on a full disk, instead of ending the process.
class FileSizeLimit
{
public:
    // Both settings belong to the whole process, so the limit also holds for files other threads
    // write while the object lives.
    explicit FileSizeLimit(qsizetype bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Exceeding the limit raises SIGXFSZ, whose default action ends the process. Ignored, it
        // lets the write return an error instead, so it has to be ignored before the limit is
        // lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays as it was, which is what lets an
        // unprivileged process raise the soft one again in the destructor.
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse: the limit is lifted while the signal is still ignored, so no write in
        // between can end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the old settings when it dies, while the first object is still meant to
    // hold the limit.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The "Page n" number each page of a fixture document shows, read back
// through the page's position in its source.
QList<int> sourceNumbers(const PDFDocument &document)
{
    QList<int> numbers;
    // sourcePageIndex counts from 0 and the printed numbers from 1. An untouched document of four
    // pages gives 1, 2, 3, 4, and exchanging its ends gives 4, 2, 3, 1.
    for (int index = 0; index < document.pageCount(); ++index)
        numbers.append(document.pageAtIndex(index)->sourcePageIndex() + 1);
    return numbers;
}

TEST(Document, UnreadableBytesGiveAnErrorInTheUsersWords)
{
    // The first two inputs have no PDF header at all. The third has a header and an end marker but
    // no objects between them, so it counts as a damaged PDF and gets the other message.
    const struct {
        QByteArray data;
        QString error;
    } cases[] = {
        {QByteArray(), QStringLiteral("The file is not a PDF document.")},
        {QByteArray("hello, world"), QStringLiteral("The file is not a PDF document.")},
        {QByteArray("%PDF-1.4\n%%EOF"), QStringLiteral("The file is damaged and could not be repaired.")},
    };
    for (const auto &unreadable : cases) {
        // A new string for each case, so a message left by the case before cannot satisfy the
        // comparison.
        QString error;
        EXPECT_FALSE(PDFDocument::makeWithData(unreadable.data, &error)) << unreadable.data.toStdString();
        EXPECT_EQ(error, unreadable.error) << unreadable.data.toStdString();
    }
    QString error;
    EXPECT_FALSE(PDFDocument::makeWithURL(QStringLiteral("/nonexistent/file.pdf"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("file.pdf"))) << error.toStdString();
}

// A pipe would keep the open waiting for a writer, a device would be read
// for ever.
TEST(Document, APipeOrADeviceIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {pipe, QStringLiteral("/dev/zero")}) {
        QString error;
        EXPECT_FALSE(PDFDocument::makeWithURL(path, &error));
        EXPECT_TRUE(error.contains(QLatin1String("not an ordinary file"))) << error.toStdString();
    }
}

TEST(Document, OpensFromAFileAndRemembersIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PDFFixtures::textPDF(3));
    // QFile buffers what it is given; closing flushes it, so the document opened next by path sees
    // the whole file.
    file.close();
    auto document = PDFDocument::makeWithURL(path);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 3);
    EXPECT_EQ(document->documentURL(), path);
    EXPECT_FALSE(document->isEncrypted());
    EXPECT_FALSE(document->isLocked());
    EXPECT_TRUE(document->allowsPrinting());
    EXPECT_TRUE(document->allowsCopying());
}

// Every page is found at its own index, however the pages were moved.
void expectIndexesOfPages(const PDFDocument &document)
{
    // Only valid while no page is held twice, because indexForPage answers the first place. With
    // pages 4, 2, 3, 1, 2 the lookup for the last place would give 1, not 4.
    for (int index = 0; index < document.pageCount(); ++index)
        EXPECT_EQ(document.indexForPage(document.pageAtIndex(index).get()), index);
}

TEST(Document, PageOperationsKeepIndexesAndOwnership)
{
    auto document = openedDocument(PDFFixtures::textPDF(4));
    // This shared pointer keeps the page alive after its removal below, so it can be queried while
    // detached and then inserted again.
    auto second = document->pageAtIndex(1);
    EXPECT_EQ(document->indexForPage(second.get()), 1);
    // Four pages have the indexes 0 to 3, so 4 and -1 are the nearest misses on either side.
    EXPECT_EQ(document->pageAtIndex(4), nullptr);
    EXPECT_EQ(document->pageAtIndex(-1), nullptr);

    document->exchangePageAtIndexWithPageAtIndex(0, 3);
    EXPECT_EQ(sourceNumbers(*document), (QList<int>{4, 2, 3, 1}));
    expectIndexesOfPages(*document);
    document->removePageAtIndex(1);
    EXPECT_EQ(sourceNumbers(*document), (QList<int>{4, 3, 1}));
    expectIndexesOfPages(*document);
    EXPECT_EQ(second->document(), nullptr);
    EXPECT_EQ(document->indexForPage(second.get()), -1);
    // Three pages are left, so index 3 is one past the last: insertion takes it and appends.
    document->insertPageAtIndex(second, 3);
    EXPECT_EQ(sourceNumbers(*document), (QList<int>{4, 3, 1, 2}));
    EXPECT_EQ(second->document(), document.get());
    expectIndexesOfPages(*document);
    // A page held twice is found where it comes first, then where it stays.
    document->insertPageAtIndex(second, 1);
    EXPECT_EQ(document->indexForPage(second.get()), 1);
    // The order was 4, 2, 3, 1, 2 with the same page at 1 and 4. Dropping the first place shifts
    // the other to 3, and the page keeps its document because one place remains.
    document->removePageAtIndex(1);
    EXPECT_EQ(document->indexForPage(second.get()), 3);
    EXPECT_EQ(second->document(), document.get());
    // Out-of-range operations change nothing.
    document->insertPageAtIndex(second->copy(), 9);
    document->removePageAtIndex(7);
    // Index 4 equals the page count. An insertion may go there, but an exchange needs a page at
    // both indexes.
    document->exchangePageAtIndexWithPageAtIndex(0, 4);
    EXPECT_EQ(sourceNumbers(*document), (QList<int>{4, 3, 1, 2}));

    auto reopened = openedDocument(document->dataRepresentation());
    ASSERT_EQ(reopened->pageCount(), 4);
}

// Replacing keeps every index right once they were looked up, also where a
// page is held twice; the page replaced leaves unless it is held elsewhere.
TEST(Document, ReplacingAPageKeepsIndexesAndOwnership)
{
    // One replacement: the arrangement to set up, the place to overwrite, what goes there, and
    // where the overwritten page should be found afterwards.
    struct Case {
        const char *name;
        QList<int> before; // source numbers, a page of the same number held twice
        int replaced;
        int newcomer; // 0: a new page; else the page of that source number already held
        int firstIndexOfReplaced; // -1 once gone
    };
    // In the second case 1, 2, 3, 2 has its index 1 overwritten by a new page, so page 2 is next
    // found at 3. In the last, 1, 2, 3, 4 becomes 4, 2, 3, 4: page 1 is gone and the first place
    // of page 4 moves from 3 to 0.
    const Case cases[] = {
        {"a new page", {1, 2, 3, 4}, 1, 0, -1},
        {"a page held twice, its first", {1, 2, 3, 2}, 1, 0, 3},
        {"a page held twice, its last", {1, 2, 3, 2}, 3, 0, 1},
        {"by a page held before it", {1, 2, 3, 4}, 2, 1, -1},
        {"by a page held after it", {1, 2, 3, 4}, 0, 4, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto document = openedDocument(PDFFixtures::textPDF(4));
        // Keyed by source number, from 1. It also keeps alive the pages that the setup below
        // pushes out of the document.
        std::map<int, std::shared_ptr<PDFPage>> pages;
        for (int index = 0; index < 4; ++index)
            pages[index + 1] = document->pageAtIndex(index);
        // Each page is found where it comes first.
        const auto expectFirstIndexes = [&document] {
            // The expected index comes from a plain scan that uses pageAtIndex alone, so it does
            // not lean on the lookup being tested. The scan ends at index at the latest, where the
            // page meets itself.
            for (int index = 0; index < document->pageCount(); ++index) {
                int first = 0;
                while (document->pageAtIndex(first) != document->pageAtIndex(index))
                    ++first;
                EXPECT_EQ(document->indexForPage(document->pageAtIndex(index).get()), first) << index;
            }
        };
        // The arrangement is itself made by replacing. For 1, 2, 3, 2 the first three places
        // receive the page they already hold, and only the last changes, from page 4 to page 2.
        for (int index = 0; index < 4; ++index)
            document->replacePageAtIndex(index, pages[c.before[index]]);
        // Looks up every index before the replacement, so that any index remembered from here
        // would be caught if it went stale.
        expectFirstIndexes();
        const std::shared_ptr<PDFPage> replaced = document->pageAtIndex(c.replaced);
        // A copy belongs to no document yet, which makes it a new page. Otherwise the newcomer is
        // one the document already holds and will then hold twice.
        const std::shared_ptr<PDFPage> newcomer = c.newcomer ? pages[c.newcomer] : replaced->copy();
        document->replacePageAtIndex(c.replaced, newcomer);

        EXPECT_EQ(document->pageAtIndex(c.replaced), newcomer);
        expectFirstIndexes();
        EXPECT_EQ(document->indexForPage(replaced.get()), c.firstIndexOfReplaced);
        // The page loses its document only when its last place is gone.
        EXPECT_EQ(replaced->document(), c.firstIndexOfReplaced < 0 ? nullptr : document.get());
        EXPECT_EQ(newcomer->document(), document.get());
        EXPECT_EQ(document->pageCount(), 4);
    }
}

TEST(Document, PagesCopiedBetweenDocumentsShareTheirSource)
{
    auto first = openedDocument(PDFFixtures::textPDF(2, QSizeF(300, 300)));
    auto second = openedDocument(PDFFixtures::textPDF(3, QSizeF(400, 500)));
    auto copy = first->pageAtIndex(1)->copy();
    EXPECT_EQ(copy->document(), nullptr);
    EXPECT_EQ(copy->source(), first->pageAtIndex(1)->source());
    copy->setRotation(90);
    EXPECT_EQ(first->pageAtIndex(1)->rotation(), 0); // the copy's geometry is its own
    // Starting from second's 1, 2, 3, this gives s1, f2, s2, s3, where s and f mark second and
    // first. The next insertion gives f1, s1, f2, s2, s3. Index 1 is then s1, whose copy goes to
    // the front: s1, f1, s1, f2, s2, s3.
    second->insertPageAtIndex(copy, 1);
    second->insertPageAtIndex(first->pageAtIndex(0)->copy(), 0);
    second->insertPageAtIndex(second->pageAtIndex(1)->copy(), 0); // the same source page twice
    second->pageAtIndex(0)->setRotation(180);
    // Now: second's page 1 (upside down), first's 1, second's 1, first's 2 (turned), second's 2 and 3.

    auto merged = openedDocument(second->dataRepresentation());
    ASSERT_EQ(merged->pageCount(), 6);
    // The two sources differ in page size, so the sizes alone show which source each merged page
    // came from.
    const QList<QSizeF> sizes{{400, 500}, {300, 300}, {400, 500}, {300, 300}, {400, 500}, {400, 500}};
    for (int index = 0; index < merged->pageCount(); ++index)
        EXPECT_EQ(merged->pageAtIndex(index)->boundsForBox(PDFDisplayBox::Media).size(), sizes[index]) << index;
    EXPECT_EQ(merged->pageAtIndex(3)->rotation(), 90);
    // Each of the two pages from one source page keeps its own geometry.
    EXPECT_EQ(merged->pageAtIndex(0)->rotation(), 180);
    EXPECT_EQ(merged->pageAtIndex(2)->rotation(), 0);
    // Content of both sources was copied: every page draws its corner square.
    merged->pageAtIndex(0)->setRotation(0);
    // The two turned pages are set upright again, so that one pixel position finds the corner
    // square on every page.
    merged->pageAtIndex(3)->setRotation(0);
    for (int index = 0; index < merged->pageCount(); ++index) {
        const QImage image = merged->pageAtIndex(index)->imageForBox(PDFDisplayBox::Media, 36);
        // Looks near the bottom left corner, at the third column and third row from the edges. A
        // gray value below 64 is dark, while an empty page would be light.
        EXPECT_LT(qGray(image.pixel(2, image.height() - 3)), 64) << index;
    }
}

TEST(Document, AttributesRoundTrip)
{
    auto document = openedDocument(PDFFixtures::textPDF(1));
    // Dates compare as moments: this one is 03:06:07 UTC, so an offset lost or applied with the
    // wrong sign would make the values differ.
    const QDateTime created(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone(2 * 3600));
    // A negative offset with a half hour tests sign and minutes together. 23:59 at -05:30 is 05:29
    // UTC on the first day of the next year.
    const QDateTime modified(QDate(2024, 12, 31), QTime(23, 59, 0), QTimeZone(-(5 * 3600 + 30 * 60)));
    const QVariantMap attributes{{PDFDocumentTitleAttribute, QStringLiteral("Ünïcode title – 漢字")},
                                 {PDFDocumentAuthorAttribute, QStringLiteral("An Author")},
                                 {PDFDocumentSubjectAttribute, QStringLiteral("A subject")},
                                 {PDFDocumentCreatorAttribute, QStringLiteral("PDFOrvel Pro")},
                                 {PDFDocumentProducerAttribute, QStringLiteral("The kit")},
                                 {PDFDocumentKeywordsAttribute, QStringList{"one", "two words", "three"}},
                                 {PDFDocumentCreationDateAttribute, created},
                                 {PDFDocumentModificationDateAttribute, modified}};
    document->setDocumentAttributes(attributes);
    EXPECT_EQ(document->documentAttributes(), attributes);
    auto reopened = openedDocument(document->dataRepresentation());
    const QVariantMap read = reopened->documentAttributes();
    // Goes through the attributes that were set, so any further ones the written file carries do
    // not matter.
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        EXPECT_EQ(read.value(it.key()), it.value()) << it.key().toStdString();

    // The write options' title and creator win over the attributes.
    auto optioned = openedDocument(document->dataRepresentationWithOptions(
        {{PDFDocumentTitleOption, QStringLiteral("Other")}, {PDFDocumentCreatorOption, QStringLiteral("Maker")}}));
    EXPECT_EQ(optioned->documentAttributes().value(PDFDocumentTitleAttribute), QStringLiteral("Other"));
    EXPECT_EQ(optioned->documentAttributes().value(PDFDocumentCreatorAttribute), QStringLiteral("Maker"));
}

TEST(Document, WritingPostsItsNotifications)
{
    auto document = openedDocument(PDFFixtures::textPDF(3));
    QStringList seen;
    auto observer = NotificationCenter::defaultCenter().observe(QString(), document.get(), [&](const Notification &n) {
        // Only the page notifications carry an index. Their lines read as the name, a space and
        // the index, and the others as the bare name.
        const QVariant index = n.userInfo.value(PDFDocumentPageIndexKey);
        seen.append(n.name + (index.isValid() ? QLatin1Char(' ') + index.toString() : QString()));
    });
    QTemporaryDir dir;
    ASSERT_TRUE(document->writeToFile(dir.filePath(QStringLiteral("out.pdf"))));
    const QStringList expected{PDFDocumentDidBeginWriteNotification,
                               PDFDocumentDidBeginPageWriteNotification + " 0",
                               PDFDocumentDidEndPageWriteNotification + " 0",
                               PDFDocumentDidBeginPageWriteNotification + " 1",
                               PDFDocumentDidEndPageWriteNotification + " 1",
                               PDFDocumentDidBeginPageWriteNotification + " 2",
                               PDFDocumentDidEndPageWriteNotification + " 2",
                               PDFDocumentDidEndWriteNotification};
    // The test runs no event loop between the write and this check, so the notifications have to
    // arrive during writeToFile itself.
    EXPECT_EQ(seen, expected);
}

TEST(Document, AFailedWriteLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray old = PDFFixtures::textPDF(1);
    file.write(old);
    file.close();

    auto document = openedDocument(PDFFixtures::textPDF(2));
    QString error;
    // A path whose parent is a file.
    EXPECT_FALSE(document->writeToFile(path + QStringLiteral("/inside.pdf"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder nobody may add a file to, root included.
    error.clear();
    // The message was cleared first, so the one checked next can only come from this call.
    EXPECT_FALSE(document->writeToFile(QStringLiteral("/proc/self/kept.pdf"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), old);
    // The listing shows that neither failed write left a partial or temporary file beside the old
    // one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});

    // A locked document writes nothing.
    ASSERT_TRUE(document->writeToFile(path, {{PDFDocumentUserPasswordOption, QStringLiteral("pw")}}));
    // The encrypted file has just replaced kept.pdf, which is why this part comes after the
    // comparison with the old bytes. Opened without a password, it stays locked.
    auto locked = PDFDocument::makeWithURL(path);
    ASSERT_TRUE(locked && locked->isLocked());
    EXPECT_FALSE(locked->writeToFile(dir.filePath(QStringLiteral("other.pdf")), {}, &error));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.pdf"))));
}

// The file is written as it is made: a disk that fills up midway makes the
// write fail, and the file that was there stays.
TEST(Document, AWriteCutShortLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.pdf"));
    const QByteArray old = PDFFixtures::textPDF(1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    auto document = openedDocument(PDFFixtures::textPDF(20));
    const qsizetype whole = document->dataRepresentation().size();
    // Makes sure the new file is far larger than the old one, so a limit between the two sizes
    // leaves clear room on both sides.
    ASSERT_GT(whole, old.size() * 2);

    QString error;
    {
        // The limit lies halfway between the sizes. With 1000 bytes before and 5000 to write it
        // would be 3000, so the write gets well under way and then fails. The enclosing block
        // lifts the limit before anything else is written.
        const FileSizeLimit limit(old.size() + (whole - old.size()) / 2);
        EXPECT_FALSE(document->writeToFile(path, {}, &error));
    }
    // The message has to name the file the caller asked for.
    EXPECT_TRUE(error.contains(QStringLiteral("kept.pdf"))) << error.toStdString();
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});
}

TEST(Document, SavingOverItsOwnFileKeepsEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("self.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PDFFixtures::textPDF(5));
    file.close();
    auto document = PDFDocument::makeWithURL(path);
    ASSERT_TRUE(document);
    // Four pages are left, and the last of them, at index 3, is the fifth page of the source.
    document->removePageAtIndex(0);
    ASSERT_TRUE(document->writeToFile(path));
    // The pages still draw from what was read, and the new file is whole.
    EXPECT_LT(qGray(document->pageAtIndex(3)->imageForBox(PDFDisplayBox::Media, 36).pixel(2, 418)), 64);
    // The second save happens after the first has replaced the file the document was opened from,
    // so the pages must not depend on what is at that path now.
    ASSERT_TRUE(document->writeToFile(path));
    auto reopened = PDFDocument::makeWithURL(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->pageCount(), 4);
}

// The content streams of a page's first page, as stored (still encoded).
std::vector<std::string> rawContents(const QByteArray &pdf)
{
    // The reader works on the caller's bytes without copying them, so pdf has to outlive it. The
    // PDF needs at least one page, since front is taken unchecked.
    QPDF reader;
    reader.processMemoryFile("pdf", pdf.constData(), size_t(pdf.size()));
    std::vector<std::string> streams;
    for (QPDFObjectHandle stream : QPDFPageObjectHelper(reader.getAllPages().front()).getPageContents()) {
        // Raw data is what the file stores, before any filter is undone. Compressing the same
        // content anew could change these bytes though the decoded text stayed equal.
        const auto data = stream.getRawStreamData();
        streams.emplace_back(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
    }
    return streams;
}

TEST(Document, UnchangedContentIsCopiedWithoutReencoding)
{
    const QByteArray original = PDFFixtures::densePDF(1);
    auto document = openedDocument(original);
    document->pageAtIndex(0)->setRotation(90); // geometry changes; content does not
    const QByteArray written = document->dataRepresentation();
    const auto before = rawContents(original);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(rawContents(written), before);
}

// A page subclass made by a document subclass's factory.
class TaggedPage : public PDFPage
{
public:
    using PDFPage::PDFPage;
    std::shared_ptr<PDFPage> copy() const override
    {
        // The new page shares the source and index, and copyPropertiesTo then brings over the
        // rest. Without this override a copy would not be sure to remain a TaggedPage, which the
        // last test checks.
        auto page = std::make_shared<TaggedPage>(source(), sourcePageIndex());
        copyPropertiesTo(*page);
        return page;
    }
};

class TaggedDocument : public PDFDocument
{
public:
    int loads = 0;

protected:
    // A virtual call made while the PDFDocument part is being constructed would not reach this
    // override, so pages have to be made after construction. The same holds for didLoad.
    std::shared_ptr<PDFPage> makePage(const std::shared_ptr<PDFSource> &source, int index) override
    {
        return std::make_shared<TaggedPage>(source, index);
    }
    void didLoad() override { ++loads; }
};

TEST(Document, SubclassesMakeThePages)
{
    auto document = PDFDocument::makeWithData<TaggedDocument>(PDFFixtures::textPDF(2));
    ASSERT_TRUE(document);
    // Loading is reported exactly once for a document that opens without a password.
    EXPECT_EQ(document->loads, 1);
    for (int index = 0; index < document->pageCount(); ++index)
        EXPECT_TRUE(dynamic_cast<TaggedPage *>(document->pageAtIndex(index).get()));
    EXPECT_TRUE(dynamic_cast<TaggedPage *>(document->pageAtIndex(0)->copy().get()));
}

} // namespace
