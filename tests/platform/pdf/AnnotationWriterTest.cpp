#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QColor>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include <functional>
#include <set>

namespace {

// One page listing three squares, each drawn by an appearance of its own,
// ten times over, and a note without an appearance.
QByteArray repeatedListings()
{
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        {},
        PDFFixtures::stream("0 0 0 rg 10 10 60 60 re f"),
        "<< /Type /Annot /Subtype /Text /Rect [300 300 320 320] /Contents (A note) /C [1 1 0] >>",
    };
    QByteArray list = "5 0 R ";
    for (int square = 0; square < 3; ++square) {
        const QByteArray x = QByteArray::number(100 + square * 40);
        objects.append("<< /Type /XObject /Subtype /Form /BBox [0 0 30 30] /Length 25 >>\nstream\n"
                       "1 0 0 rg 0 0 30 30 re f  \nendstream");
        objects.append("<< /Type /Annot /Subtype /Square /Rect [" + x + " 100 " + QByteArray::number(x.toInt() + 30)
                       + " 130] /C [1 0 0] /AP << /N " + QByteArray::number(objects.size()) + " 0 R >> >>");
    }
    for (int listing = 0; listing < 30; ++listing)
        list += QByteArray::number(7 + 2 * (listing % 3)) + " 0 R ";
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Contents 4 0 R /Annots [" + list + "] >>";
    return PDFFixtures::rawPDF(objects);
}

struct Written {
    int listed = 0;
    std::set<QPDFObjGen> objects;
    int noteAppearances = 0;
};

// The page's annotations read, changed by edit, and the document written.
Written writtenAfter(const std::function<void(const QList<std::shared_ptr<PDFAnnotation>> &)> &edit)
{
    auto document = PDFDocument::makeWithData(repeatedListings());
    EXPECT_TRUE(document);
    const auto annotations = document->pageAtIndex(0)->annotations();
    EXPECT_EQ(annotations.size(), 31);
    edit(annotations);
    const QByteArray data = document->dataRepresentation();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(data).exitCode, 0);
    QPDF pdf;
    const std::string bytes = data.toStdString();
    pdf.processMemoryFile("written", bytes.data(), bytes.size());
    Written written;
    QPDFObjectHandle page = pdf.getAllPages().front();
    QPDFObjectHandle list = page.getKey("/Annots");
    for (int index = 0; index < list.getArrayNItems(); ++index) {
        QPDFObjectHandle annotation = list.getArrayItem(index);
        ++written.listed;
        if (annotation.getKey("/Subtype").isNameAndEquals("/Text"))
            written.noteAppearances += annotation.hasKey("/AP") ? 1 : 0;
        else
            written.objects.insert(annotation.getObjGen());
    }
    return written;
}

} // namespace

// Listings of one object that were not changed since they were read stay
// listings of one object; one that was moved or changed gets one of its own.
TEST(AnnotationWriter, AnObjectListedAgainIsWrittenOnceWhileItsListingsAreAlike)
{
    const struct {
        const char *name;
        std::function<void(const QList<std::shared_ptr<PDFAnnotation>> &)> edit;
        size_t objects;
    } cases[] = {
        {"unchanged", [](const auto &) {}, 3},
        {"one moved", [](const auto &annotations) { annotations[4]->setBounds(QRectF(10, 300, 30, 30)); }, 4},
        {"one recoloured", [](const auto &annotations) { annotations[4]->setColor(Qt::blue); }, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Written written = writtenAfter(c.edit);
        EXPECT_EQ(written.listed, 31);
        EXPECT_EQ(written.objects.size(), c.objects);
    }
}

// Other readers draw a note that came without an appearance as they always
// did; one the user changed shows the change through an appearance.
TEST(AnnotationWriter, AnUnchangedAnnotationReadWithoutAnAppearanceIsWrittenWithout)
{
    EXPECT_EQ(writtenAfter([](const auto &) {}).noteAppearances, 0);
    EXPECT_EQ(writtenAfter([](const auto &annotations) {
                  annotations[0]->setBounds(QRectF(20, 20, 20, 20));
              }).noteAppearances,
              0);
    EXPECT_EQ(writtenAfter([](const auto &annotations) { annotations[0]->setColor(Qt::green); }).noteAppearances, 1);
}
