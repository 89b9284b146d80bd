#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/private/PDFPageWidgets.h"
#include "platform/pdf/private/PDFStreamedObjects.h"
#include "support/PDFFixtures.h"

#include <qpdf/QPDF.hh>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

const QByteArray kDamaged = "<< /Damaged [1 2 >>";

// A link of the first page leads by name to the second page; the named
// destination shares its object stream with a damaged object, which has
// nothing to do with it and must not be read.
TEST(StreamedObjects, ANamedDestinationIsReadAloneFromItsObjectStream)
{
    const QByteArray bytes = PDFFixtures::withObjectStream(
        {
            "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 6 0 R >> >>",
            "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [5 0 R] >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 200] >>",
            "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Border [0 0 0] /Dest (there) >>",
            "<< /Names [(there) 7 0 R] >>",
        },
        {"<< /D [4 0 R /XYZ 10 150 null] >>", kDamaged});
    auto document = PDFDocument::makeWithData(bytes);
    ASSERT_TRUE(document);
    const auto annotations = document->pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), 1);
    const auto destination = std::static_pointer_cast<PDFAnnotationLink>(annotations[0])->destination();
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->page(), document->pageAtIndex(1));
    EXPECT_EQ(destination->point().y(), 150);
    EXPECT_FALSE(document->pageAtIndex(0)->source()->isRepaired());
}

// Once one pass over the tree has read every page, the page an object is
// needs no parsing of the object stream around it, where a damaged object
// lies; objects that are no page are still none.
TEST(StreamedObjects, PagesReadInOnePassAreKnownByTheirObjects)
{
    const QByteArray bytes = PDFFixtures::withObjectStream(
        {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 3 >>",
            "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R 6 0 R] /Count 3 >>",
        },
        {"<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 300] >>", "<< /Type /Page /Parent 3 0 R >>",
         "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 200] >>", kDamaged});
    const auto source = PDFSource::fromData(bytes);
    ASSERT_EQ(source->pageCount(), 3);
    ASSERT_TRUE(source->pageGeometries());
    EXPECT_EQ((*source->pageGeometries())[2].boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 100, 200));
    const auto pageOf = [&source](int object) { return source->pageIndexOfObject(source->qpdf().getObjectByID(object, 0)); };
    EXPECT_EQ(pageOf(4), 0);
    EXPECT_EQ(pageOf(5), 1);
    EXPECT_EQ(pageOf(6), 2);
    EXPECT_FALSE(source->isRepaired());
    EXPECT_EQ(pageOf(3), -1);
}

// A lazily opened file keeps its pages and their annotations in one object
// stream beside a damaged object. Reading the annotations of the first page,
// its link leading to the second page before the page tree was read, reads
// each object alone and never the damaged one.
TEST(StreamedObjects, PagesAndTheirAnnotationsAreReadAloneFromTheirObjectStream)
{
    const QByteArray bytes = PDFFixtures::withObjectStream(
        {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        },
        {"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [5 0 R 6 0 R] >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 200] >>",
         "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Border [0 0 0] /Dest [4 0 R /XYZ 10 150 null] >>",
         "<< /Type /Annot /Subtype /Text /Rect [20 20 30 30] /Contents (note) >>", kDamaged});
    auto document = PDFDocument::makeWithData(bytes);
    ASSERT_TRUE(document);
    const auto annotations = document->pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), 2);
    const auto destination = std::static_pointer_cast<PDFAnnotationLink>(annotations[0])->destination();
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->page(), document->pageAtIndex(1));
    EXPECT_EQ(annotations[1]->contents(), "note");
    EXPECT_FALSE(document->pageAtIndex(0)->source()->isRepaired());
}

// A dictionary read with only the entries named holds those as read whole
// and none of the others, whatever the syntax around the ones left out;
// nested dictionaries keep theirs. Read without one entry, it holds all the
// others. An array of references in an entry, or in an object it names, is
// counted on its text. Text that cannot be scanned is read whole.
TEST(StreamedObjects, ADictionaryIsReadWithOnlyTheEntriesNamed)
{
    const struct {
        const char *dictionary;
        bool readWhole;
        int listed; // the items of its /Annots counted on their text; -1: untold
    } cases[] = {
        {"<< /Type /Page /Annots [3 0 R 4 0 R] /Rotate 90 >>", false, 2},
        {"<</Annots 3 0 R/Rotate 90>>", false, -1},
        {"<< /Rotate 90 /Annots [3 0 R] >>", false, 1},
        {"<< /Annots[[1 2]<< /A (x) >>3 0 R] /Rotate 90 >>", false, -1},
        {"<< /T (a \\) /Annots [3 0 R] \\\\ \\( \\)) /Annots [3 0 R] /Rotate 90 >>", false, 1},
        {"<< /T (a (nested /Annots) b) /Annots [3 0 R] >>", false, 1},
        {"<< /Kind /Annots /Annots [3 0 R] /Rotate 90 >>", false, 1},
        {"<< /Kind /endobj /Annots [3 0 R] /Rotate 90 >>", false, 1},
        {"<< /T (a endobj) /Annots [3 0 R] /Rotate 90 >>", false, 1},
        {"<< /Annots [3 0 R] % endobj\n/Rotate 90 >>", false, 1},
        {"<< /Sub << /Annots [3 0 R] >> /Rotate 90 >>", false, -1},
        {"<< /Rotate 90 % /Annots [3 0 R]\n/Annots [4 0 R] >>", false, 1},
        {"<< /H <2F416E6E6F7473> /Annots [3 0 R] >>", false, 1},
        {"<< /Count 1 /Annots 3 0 R >>", false, -1},
        {"<< /N 12 /G 0 /Annots [3 0 R] /M [12 0 R 13] >>", false, 1},
        {"<< /Annotations [3 0 R] /Rotate 90 >>", false, -1},
        {"<< /Type /Page /Contents 3 0 R /Resources << /Font << /F1 4 0 R >> >> /Rotate 90 >>", false, -1},
        {"<< /Rotate 90 /Rotate 180 /Annots [3 0 R] >>", false, 1},
        {"<< /Annots [3 0 R (a ] b) 4 0 R] /Rotate 90 >>", false, -1},
        {"<< /Annots [3 0 R /Name [5]] /Rotate 90 >>", false, -1},
        {"<< /Annots [3 0 R\r\n4 0 R]/Rotate 90/M [] /N [1 2 3] >>", false, 2},
        {"<< /Annots [3 0 R 4 0 R] /Rotate 90 /Annots [3 0 R] >>", false, 1},
        {"<< /Annots 6 0 R /Rotate 90 >>", false, 2},
        {"<< /Annots [3 0 R 17 4 0 R] >>", false, 3},
        {"<< /T (unterminated /Annots [3 0 R] >>", true, -1},
        {"[/Annots 3 0 R]", true, -1},
    };
    const std::set<std::string> named{"/Type", "/Rotate", "/T", "/Kind", "/Sub", "/H", "/Count", "/N", "/G", "/M",
                                      "/Annotations"};
    const auto check = [&named](const auto &test, bool streamed) {
        const QList<QByteArray> tree{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"};
        const QList<QByteArray> annotations{"<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>",
                                            "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>", test.dictionary,
                                            "[3 0 R 4 0 R]"};
        const QByteArray bytes = streamed ? PDFFixtures::withObjectStream(tree, annotations)
                                          : PDFFixtures::rawPDF(tree + annotations);
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("test", bytes.constData(), size_t(bytes.size()));
        PDFStreamedObjects objects(pdf, &bytes);
        const auto read = [](const std::function<QPDFObjectHandle()> &reader) {
            try {
                return reader();
            } catch (const std::exception &) {
                return QPDFObjectHandle::newNull();
            }
        };
        QPDFObjectHandle whole = read([&objects] { return objects.object(QPDFObjGen(5, 0)); });
        QPDFObjectHandle only = read([&objects] {
            return objects.objectWithOnly(QPDFObjGen(5, 0), {"/Type", "/Rotate", "/T", "/Kind", "/Sub", "/H", "/Count",
                                                             "/N", "/G", "/M", "/Annotations"});
        });
        // Where the text can be read, as qpdf reads it itself.
        if (!test.readWhole) {
            EXPECT_EQ(whole.unparseResolved(), pdf.getObjectByID(5, 0).unparseResolved()) << test.dictionary << streamed;
        }
        QPDFObjectHandle without = read([&objects] { return objects.objectWithout(QPDFObjGen(5, 0), "/Annots"); });
        const std::optional<size_t> listed = objects.referencesListed(QPDFObjGen(5, 0), "/Annots");
        EXPECT_EQ(listed, test.listed < 0 ? std::nullopt : std::optional<size_t>(test.listed))
            << test.dictionary << streamed;
        if (!whole.isDictionary()) {
            EXPECT_EQ(only.unparseResolved(), whole.unparseResolved()) << test.dictionary << streamed;
            EXPECT_EQ(without.unparseResolved(), whole.unparseResolved()) << test.dictionary << streamed;
            return;
        }
        ASSERT_TRUE(without.isDictionary()) << test.dictionary << streamed;
        std::set<std::string> keptKeys;
        for (const std::string &key : whole.getKeys()) {
            if (test.readWhole || key != "/Annots")
                keptKeys.insert(key);
        }
        EXPECT_EQ(without.getKeys(), keptKeys) << test.dictionary << streamed;
        for (const std::string &key : keptKeys)
            EXPECT_EQ(without.getKey(key).unparse(), whole.getKey(key).unparse()) << test.dictionary << " " << key;
        ASSERT_TRUE(only.isDictionary()) << test.dictionary << streamed;
        std::set<std::string> expectedKeys;
        for (const std::string &key : whole.getKeys()) {
            if (test.readWhole || named.count(key))
                expectedKeys.insert(key);
        }
        EXPECT_EQ(only.getKeys(), expectedKeys) << test.dictionary << streamed;
        for (const std::string &key : expectedKeys)
            EXPECT_EQ(only.getKey(key).unparse(), whole.getKey(key).unparse()) << test.dictionary << " " << key;
    };
    // In an object stream, and standing alone in a file written without any.
    for (const bool streamed : {true, false}) {
        for (const auto &test : cases)
            check(test, streamed);
    }
}


// Each "endobj" inside an object's strings is a try at its end, each reading
// the text from its start: past a few, the object is qpdf's to read.
TEST(StreamedObjects, AnObjectWhoseStringsHoldEndobjOftenIsLeftToQpdf)
{
    for (const int words : {2, 20}) {
        const QByteArray dictionary = "<< /T (" + QByteArray(" endobj").repeated(words) + ") /Annots [3 0 R] >>";
        const QByteArray bytes = PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>",
                                                      "<< /Type /Pages /Kids [] /Count 0 >>",
                                                      "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>", "null",
                                                      dictionary});
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("test", bytes.constData(), size_t(bytes.size()));
        PDFStreamedObjects objects(pdf, &bytes);
        EXPECT_EQ(objects.text(QPDFObjGen(5, 0)).has_value(), words == 2) << words;
        EXPECT_EQ(objects.object(QPDFObjGen(5, 0)).unparseResolved(), pdf.getObjectByID(5, 0).unparseResolved());
    }
}

// A page of a file written without object streams: its annotations stand
// alone, and each is told from its text where that can tell, parsed where it
// cannot. A damaged link is never parsed.
TEST(StreamedObjects, FormFieldsAmongAnnotationsStandingAloneAreToldFromTheirText)
{
    const struct {
        const char *annotation;
        bool widget;
    } cases[] = {
        {"<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] (stray) >>", false},
        {"<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Contents (upstream) >>", false},
        {"<< /Type /Annot /Subtype /Widget /FT /Tx /Rect [0 0 10 10] /T (name) >>", true},
        {"<< /Type /Annot /Subtype /Wi#64get /FT /Tx /Rect [0 0 10 10] >>", true},
        {"<< /Type /Annot /Subtype 6 0 R /Rect [0 0 10 10] >>", true},
    };
    for (const auto &test : cases) {
        const QByteArray bytes = PDFFixtures::rawPDF(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [4 0 R 5 0 R] >>",
             "<< /Type /Annot /Subtype /Text /Rect [20 20 30 30] >>", test.annotation, "/Widget"});
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("test", bytes.constData(), size_t(bytes.size()));
        PDFStreamedObjects objects(pdf, &bytes);
        EXPECT_EQ(PDFPageWidgets::hasWidget(objects, pdf.getObjectByID(3, 0)), test.widget) << test.annotation;
        EXPECT_FALSE(pdf.anyWarnings()) << test.annotation;
    }
}
} // namespace
