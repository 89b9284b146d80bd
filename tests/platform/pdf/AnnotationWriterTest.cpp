/*
 * Checks what becomes of annotations when a document that was read is written again, with qpdf
 * reading the result independently. A handmade page lists the same annotation objects repeatedly;
 * a test changes at most one listing, has the document written and compares the object numbers in
 * the new /Annots array. Two tests go through writtenAfter, which applies an edit passed as a
 * function and condenses the output into a Written; the link test takes the same steps by hand on
 * a smaller page.
 */
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QColor>
#include <QUrl>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include <functional>
#include <set>

namespace {

// One page listing three squares, each drawn by an appearance of its own,
// ten times over, and a note without an appearance.
QByteArray repeatedListings()
{
    // The references in the dictionaries take object numbers to be list positions counted from
    // one: the catalog is 1, the page 3, its content 4 and the note 5. The empty third entry keeps
    // the page's place until the annotation list is known.
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        {},
        PDFFixtures::stream("0 0 0 rg 10 10 60 60 re f"),
        "<< /Type /Annot /Subtype /Text /Rect [300 300 320 320] /Contents (A note) /C [1 1 0] "
        "/M (D:20240506070809Z) >>",
    };
    QByteArray list = "5 0 R ";
    for (int square = 0; square < 3; ++square) {
        const QByteArray x = QByteArray::number(100 + square * 40);
        // The two spaces after f bring the stream to the 25 bytes that /Length states.
        objects.append("<< /Type /XObject /Subtype /Form /BBox [0 0 30 30] /Length 25 >>\nstream\n"
                       "1 0 0 rg 0 0 30 30 re f  \nendstream");
        // The form was appended just before, so the size of the list is its object number: 6 for
        // the first square, whose own annotation then becomes object 7.
        objects.append("<< /Type /Annot /Subtype /Square /Rect [" + x + " 100 " + QByteArray::number(x.toInt() + 30)
                       + " 130] /C [1 0 0] /AP << /N " + QByteArray::number(objects.size()) + " 0 R >> >>");
    }
    // The remainder cycles through objects 7, 9 and 11 behind the note at index 0, so indexes 1
    // and 4 of the page's annotations are both listings of object 7. With the note that makes 31
    // entries.
    for (int listing = 0; listing < 30; ++listing)
        list += QByteArray::number(7 + 2 * (listing % 3)) + " 0 R ";
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Contents 4 0 R /Annots [" + list + "] >>";
    return PDFFixtures::rawPDF(objects);
}

struct Written {
    int listed = 0;
    // A set, so listings that still share an object count once; the note is left out.
    std::set<QPDFObjGen> objects;
    int noteAppearances = 0;
    std::string noteDate;
};

using Edit = std::function<void(PDFPage &, const QList<std::shared_ptr<PDFAnnotation>> &)>;

// The page's annotations read, changed by edit, and the document written.
Written writtenAfter(const Edit &edit)
{
    auto document = PDFDocument::makeWithData(repeatedListings());
    EXPECT_TRUE(document);
    PDFPage &page = *document->pageAtIndex(0);
    const auto annotations = page.annotations();
    // Each listing is read as an annotation of its own, even where several name one object, which
    // is what lets an edit touch just one of them.
    EXPECT_EQ(annotations.size(), 31);
    edit(page, annotations);
    const QByteArray data = document->dataRepresentation();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(data).exitCode, 0);
    QPDF pdf;
    // processMemoryFile works on the caller's buffer without copying it, so the string needs a
    // name that keeps it alive while objects are read below.
    const std::string bytes = data.toStdString();
    pdf.processMemoryFile("written", bytes.data(), bytes.size());
    Written written;
    QPDFObjectHandle writtenPage = pdf.getAllPages().front();
    QPDFObjectHandle list = writtenPage.getKey("/Annots");
    for (int index = 0; index < list.getArrayNItems(); ++index) {
        QPDFObjectHandle annotation = list.getArrayItem(index);
        ++written.listed;
        if (annotation.getKey("/Subtype").isNameAndEquals("/Text")) {
            written.noteAppearances += annotation.hasKey("/AP") ? 1 : 0;
            written.noteDate = annotation.getKey("/M").getStringValue();
        } else {
            written.objects.insert(annotation.getObjGen());
        }
    }
    return written;
}

} // namespace

// Listings of one object that were not changed since they were read stay
// listings of one object, the first one changed or not; one that was moved,
// changed or copied gets one of its own.
TEST(AnnotationWriter, AnObjectListedAgainIsWrittenOnceWhileItsListingsAreAsRead)
{
    // Unchanged, the squares are three objects. Editing one of the ten listings of object 7 splits
    // it off: the other nine still share one object, 9 and 11 stay, and the edited one makes four.
    // Only the copy adds an entry, from 31 to 32.
    const struct {
        const char *name;
        Edit edit;
        int listed;
        size_t objects;
    } cases[] = {
        {"unchanged", [](PDFPage &, const auto &) {}, 31, 3},
        {"one moved", [](PDFPage &, const auto &annotations) { annotations[4]->setBounds(QRectF(10, 300, 30, 30)); },
         31, 4},
        {"the first moved",
         [](PDFPage &, const auto &annotations) { annotations[1]->setBounds(QRectF(10, 300, 30, 30)); }, 31, 4},
        {"one recoloured", [](PDFPage &, const auto &annotations) { annotations[4]->setColor(Qt::blue); }, 31, 4},
        {"one signed", [](PDFPage &, const auto &annotations) { annotations[4]->setUserName(QStringLiteral("Ann")); },
         31, 4},
        {"one hidden", [](PDFPage &, const auto &annotations) { annotations[4]->setShouldDisplay(false); }, 31, 4},
        {"one copied onto the page",
         [](PDFPage &page, const auto &annotations) { page.addAnnotation(annotations[4]->copy()); }, 32, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Written written = writtenAfter(c.edit);
        EXPECT_EQ(written.listed, c.listed);
        EXPECT_EQ(written.objects.size(), c.objects);
    }
}

// A link's action can be changed in place, through the action itself: its
// listing is then written as an object of its own, the others still as one.
TEST(AnnotationWriter, ALinkListedAgainIsWrittenOnceUntilItsActionChanges)
{
    const QByteArray link = "<< /Type /Annot /Subtype /Link /Rect [10 10 90 30] /Border [0 0 0] "
                            "/A << /S /URI /URI (https://example.org/a) >> >>";
    const QByteArray file = PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [4 0 R 4 0 R 4 0 R] >>",
        link,
    });
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "one action changed" : "unchanged");
        auto document = PDFDocument::makeWithData(file);
        ASSERT_TRUE(document);
        const auto annotations = document->pageAtIndex(0)->annotations();
        ASSERT_EQ(annotations.size(), 3);
        // The cast gives access to setURL, which is called on the action itself. No setter of the
        // annotation runs, so the change has to be noticed without one.
        const auto action = std::dynamic_pointer_cast<PDFActionURL>(annotations[2]->mouseUpAction());
        ASSERT_TRUE(action);
        if (changed)
            action->setURL(QUrl(QStringLiteral("https://example.org/b")));
        QPDF pdf;
        const std::string bytes = document->dataRepresentation().toStdString();
        pdf.processMemoryFile("written", bytes.data(), bytes.size());
        QPDFObjectHandle writtenPage = pdf.getAllPages().front();
        QPDFObjectHandle list = writtenPage.getKey("/Annots");
        ASSERT_EQ(list.getArrayNItems(), 3);
        // Index 1 is not edited and has to share with index 0 in both rounds; index 2 shares only
        // while its action is unchanged.
        EXPECT_EQ(list.getArrayItem(1).getObjGen(), list.getArrayItem(0).getObjGen());
        EXPECT_EQ(list.getArrayItem(2).getObjGen() == list.getArrayItem(0).getObjGen(), !changed);
        EXPECT_EQ(list.getArrayItem(2).getKey("/A").getKey("/URI").getStringValue(),
                  changed ? "https://example.org/b" : "https://example.org/a");
    }
}

// Other readers draw a note that came without an appearance as they always
// did; one the user changed shows the change through an appearance.
TEST(AnnotationWriter, AnUnchangedAnnotationReadWithoutAnAppearanceIsWrittenWithout)
{
    const Written unchanged = writtenAfter([](PDFPage &, const auto &) {});
    EXPECT_EQ(unchanged.noteAppearances, 0);
    EXPECT_EQ(unchanged.noteDate, "D:20240506070809Z");
    // Moving the note leaves it without an appearance, while the recolouring below gives it one.
    EXPECT_EQ(writtenAfter([](PDFPage &, const auto &annotations) {
                  annotations[0]->setBounds(QRectF(20, 20, 20, 20));
              }).noteAppearances,
              0);
    EXPECT_EQ(
        writtenAfter([](PDFPage &, const auto &annotations) { annotations[0]->setColor(Qt::green); }).noteAppearances,
        1);
}
