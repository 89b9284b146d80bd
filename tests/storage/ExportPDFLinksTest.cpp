#include "ExportTestDocument.h"

#include "storage/export/PDFExporter.h"

#include "support/TestEnvironment.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>
#include <map>

namespace {

using Link = std::pair<int, int>;

// Where each link that leads into its own file goes, in page order: the
// number (from 0) of the page it is on and of the page it leads to, -1 for
// none of the file's pages; through /Dest or a go-to action, by name or not.
// A link with neither a destination nor an action leads to none.
QList<Link> internalLinks(const QByteArray &pdf)
{
    QPDF file;
    file.processMemoryFile("links", pdf.constData(), size_t(pdf.size()));
    QPDFObjectHandle root = file.getRoot();
    const auto named = [&](QPDFObjectHandle name) {
        QPDFObjectHandle found = QPDFObjectHandle::newNull();
        QPDFObjectHandle tree =
            root.getKey("/Names").isDictionary() ? root.getKey("/Names").getKey("/Dests") : QPDFObjectHandle::newNull();
        if (name.isName() && root.getKey("/Dests").isDictionary())
            found = root.getKey("/Dests").getKey(name.getName());
        else if (name.isString() && tree.isDictionary())
            QPDFNameTreeObjectHelper(tree, file).findObject(name.getUTF8Value(), found);
        return found;
    };
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(file).getAllPages();
    std::map<QPDFObjGen, int> pageNumbers;
    for (size_t index = 0; index < pages.size(); ++index)
        pageNumbers[pages[index].getObjectHandle().getObjGen()] = int(index);
    QList<Link> links;
    for (size_t index = 0; index < pages.size(); ++index) {
        for (QPDFAnnotationObjectHelper link : QPDFPageObjectHelper(pages[index]).getAnnotations("/Link")) {
            QPDFObjectHandle dictionary = link.getObjectHandle();
            QPDFObjectHandle target = dictionary.getKey("/Dest");
            QPDFObjectHandle action = dictionary.getKey("/A");
            if (target.isNull() && action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo"))
                target = action.getKey("/D");
            if (target.isNull() && action.isDictionary())
                continue;
            if (target.isName() || target.isString())
                target = named(target);
            if (target.isDictionary())
                target = target.getKey("/D");
            QPDFObjectHandle page =
                target.isArray() && target.getArrayNItems() > 0 ? target.getArrayItem(0) : QPDFObjectHandle::newNull();
            const auto found = page.isIndirect() ? pageNumbers.find(page.getObjGen()) : pageNumbers.end();
            links.append({int(index), found == pageNumbers.end() ? -1 : found->second});
        }
    }
    std::sort(links.begin(), links.end());
    return links;
}

// The links of the original that should be in the file of the pages at
// indexes: those between two of its pages, numbered as the file has them.
QList<Link> linksAmong(const QList<Link> &original, const QList<int> &indexes)
{
    QList<Link> links;
    for (const auto &[from, to] : original) {
        if (indexes.contains(from) && indexes.contains(to))
            links.append({int(indexes.indexOf(from)), int(indexes.indexOf(to))});
    }
    std::sort(links.begin(), links.end());
    return links;
}

// Three pages whose links lead by /Dest: an array, a name of the name tree,
// a name of the catalogue's dictionary; and by go-to actions, to an array
// and to a name.
QByteArray destinationsPDF()
{
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [%1] >>";
    const auto link = [](const QByteArray &target) {
        return "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Border [0 0 0] " + target + " >>";
    };
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R /Names << /Dests << /Names [(first) [3 0 R /Fit]] >> >> "
        "/Dests << /second << /D [4 0 R /XYZ 0 100 0] >> >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        QByteArray(page).replace("%1", "6 0 R 7 0 R"),
        QByteArray(page).replace("%1", "8 0 R 10 0 R"),
        QByteArray(page).replace("%1", "9 0 R"),
        link("/Dest [4 0 R /XYZ 0 100 0]"),
        link("/A << /S /GoTo /D [5 0 R /Fit] >>"),
        link("/Dest (first)"),
        link("/Dest /second"),
        link("/A << /S /GoTo /D (first) >>"),
    });
}

struct WrittenFile {
    QString path;
    QList<int> pages; // of the original, in the file's order
};

// The files of chosen pages, of the odd and of the even pages, and of two
// pages each, written from test's document.
QList<WrittenFile> writeParts(ExportTestDocument &test)
{
    const int count = test.master().pageCount();
    const PDFExporter exporter(test.held.settings(), test.master());
    QList<WrittenFile> files;
    QList<int> all;
    for (int index = 0; index < count; ++index)
        all.append(index);
    EXPECT_TRUE(run(exporter.planDocument(test.path("whole.pdf"))).succeeded());
    files.append({test.path("whole.pdf"), all});
    const QList<int> chosen{0, 1, count - 1};
    EXPECT_TRUE(run(exporter.planPages(chosen, test.path("chosen.pdf"))).succeeded());
    files.append({test.path("chosen.pdf"), chosen});
    EXPECT_TRUE(run(exporter.planEvenOdd(test.path("Split.pdf"))).succeeded());
    for (const int first : {0, 1}) {
        QList<int> indexes;
        for (int index = first; index < count; index += 2)
            indexes.append(index);
        files.append({test.path(first == 0 ? "Split [Odd Pages].pdf" : "Split [Even Pages].pdf"), indexes});
    }
    ExplodeNaming naming;
    naming.basePath = test.path("Part.pdf");
    naming.pagesPerFile = 2;
    const ExportResult exploded = run(exporter.planExplode(naming));
    EXPECT_EQ(exploded.writtenFiles.size(), (count + 1) / 2);
    for (int file = 0; file < exploded.writtenFiles.size(); ++file) {
        QList<int> indexes{2 * file};
        if (2 * file + 1 < count)
            indexes.append(2 * file + 1);
        files.append({exploded.writtenFiles[file], indexes});
    }
    return files;
}

TEST(ExportPDFLinks, LinksOfPartsOfTheDocumentLeadToPagesOfTheirOwnFileOrAreLeftOut)
{
    struct Source {
        QString name;
        QByteArray pdf;
    };
    QList<Source> sources{{"destinations", destinationsPDF()}};
    for (const char *name : {"fop-43-pages-links-page-labels.pdf", "latex-pdftex-outline.pdf"})
        sources.append({name, readFile(TestEnvironment::corpusFile(QString::fromLatin1(name)))});
    for (const Source &source : sources) {
        const QList<Link> original = internalLinks(source.pdf);
        ASSERT_FALSE(original.isEmpty()) << source.name.toStdString();
        // Links the window showed are the model's; the others are still the file's.
        for (const bool shown : {false, true}) {
            const std::string label = source.name.toStdString() + (shown ? " shown" : " unread");
            ExportTestDocument test(source.pdf);
            for (int index = 0; shown && index < test.master().pageCount(); ++index)
                test.master().pageAtIndex(index)->annotations();
            for (const auto &[path, indexes] : writeParts(test)) {
                const QByteArray written = readFile(path);
                EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0) << label << " " << path.toStdString();
                EXPECT_EQ(internalLinks(written), linksAmong(original, indexes)) << label << " " << path.toStdString();
            }
        }
    }
}

TEST(ExportPDFLinks, LinksToAPageTakenOutOfTheDocumentAreLeftOutOfItsExport)
{
    for (const char *name : {"fop-43-pages-links-page-labels.pdf", "latex-pdftex-outline.pdf"}) {
        const QByteArray pdf = readFile(TestEnvironment::corpusFile(QString::fromLatin1(name)));
        const QList<Link> original = internalLinks(pdf);
        for (const bool shown : {false, true}) {
            SCOPED_TRACE(std::string(name) + (shown ? " shown" : " unread"));
            ExportTestDocument test(pdf);
            QList<int> kept;
            for (int index = 0; index < test.master().pageCount(); ++index) {
                if (shown)
                    test.master().pageAtIndex(index)->annotations();
                if (index != 1)
                    kept.append(index);
            }
            test.master().removePageAtIndex(1);
            const PDFExporter exporter(test.held.settings(), test.master());
            ASSERT_TRUE(run(exporter.planDocument(test.path("kept.pdf"))).succeeded());
            EXPECT_EQ(internalLinks(readFile(test.path("kept.pdf"))), linksAmong(original, kept));
        }
    }
}

} // namespace
