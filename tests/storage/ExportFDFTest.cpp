#include "ExportTestDocument.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentUndoContext.h"

#include "storage/export/FDFExporter.h"
#include "storage/export/FDFImporter.h"

#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationPopup.h"

namespace {

// Pages of 200 × 200 points; annots[i] is the /Annots entry of page i + 1.
// The objects of more follow the pages, numbered from 3 + the page count.
QByteArray pagesPDF(const QList<QByteArray> &annots, const QList<QByteArray> &more = {},
                    const QByteArray &trailerExtra = {})
{
    QByteArray kids;
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {}};
    for (const QByteArray &pageAnnots : annots) {
        kids += QByteArray::number(objects.size() + 1) + " 0 R ";
        objects += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [" + pageAnnots + "] >>";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(annots.size()) + " >>";
    return PDFFixtures::rawPDF(objects + more, trailerExtra);
}

// A square and a note with a title and a body.
const QByteArray squareAndNote =
    "<< /Type /Annot /Subtype /Square /Rect [10 10 50 40] /C [1 0 0] /Contents (Box) >> "
    "<< /Type /Annot /Subtype /Text /Rect [60 60 80 80] /Contents (Title  Body \\(1\\)) >>";
const QByteArray circle = "<< /Type /Annot /Subtype /Circle /Rect [5 5 25 25] /IC [0 0 1] >> ";
const QByteArray highlight = "<< /Type /Annot /Subtype /Highlight /Rect [0 100 100 120] "
                             "/QuadPoints [0 120 100 120 0 100 100 100] /C [1 1 0] >>";

// Two pages of two annotations each.
QByteArray annotatedPDF(const QByteArray &trailerExtra = {})
{
    return pagesPDF({squareAndNote, circle + highlight}, {}, trailerExtra);
}

// The same with a note and its popup between the circle and the highlight.
QByteArray annotatedWithPopupPDF()
{
    return pagesPDF({squareAndNote, circle + "5 0 R 6 0 R " + highlight},
                    {"<< /Type /Annot /Subtype /Text /Rect [100 150 120 170] /Contents (Read me) /Popup 6 0 R >>",
                     "<< /Type /Annot /Subtype /Popup /Rect [120 100 190 170] /Parent 5 0 R /Open true >>"});
}

QByteArray fdf(const QByteArray &objects, const QByteArray &catalogue, int root)
{
    return "%FDF-1.2\n%\xe2\xe3\xcf\xd3\n" + objects + catalogue + "trailer\n<</Root " + QByteArray::number(root)
           + " 0 R>>\n%%EOF\n";
}

struct Annotation
{
    int page;
    QString type;
    QRectF bounds;
    QString contents;
    QColor color;
    bool operator==(const Annotation &) const = default;
};

QList<Annotation> annotationsOf(const OVPDFDocument &document)
{
    QList<Annotation> annotations;
    for (int index = 0; index < document.pageCount(); ++index) {
        for (const auto &annotation : document.pageAtIndex(index)->annotations())
            annotations.append(Annotation{index, annotation->type(), annotation->bounds(), annotation->contents(),
                                          annotation->color()});
    }
    return annotations;
}

TEST(ExportFDFFile, IsWrittenByteForByte)
{
    const QByteArray twoByTwo =
        "1 0 obj<</Type/Annot/Subtype/Square/Page 0/Rect[10 10 50 40]/Contents(Box)/F 0/C[1 0 0]>>\nendobj\n"
        "2 0 obj<</Type/Annot/Subtype/Text/Page 0/Rect[60 60 80 80]/Contents(Title  Body \\(1\\))/F 0/Open false>>"
        "\nendobj\n"
        "3 0 obj<</Type/Annot/Subtype/Circle/Page 1/Rect[5 5 25 25]/F 0/IC[0 0 1]>>\nendobj\n"
        "4 0 obj<</Type/Annot/Subtype/Highlight/Page 1/Rect[0 100 100 120]/F 0/C[1 1 0]"
        "/QuadPoints[0 120 100 120 0 100 100 100]>>\nendobj\n";
    const QByteArray id = QByteArray::fromHex("00ff10");
    const struct {
        const char *name;
        QByteArray pdf;
        QString path;
        QList<QByteArray> fileID;
        QByteArray expected;
    } cases[] = {
        {"two pages of two annotations", annotatedPDF(), "/docs/Report.pdf", {id, "AB"},
         fdf(twoByTwo,
             "5 0 obj<</FDF<</Annots[1 0 R 2 0 R 3 0 R 4 0 R]/F(/docs/Report.pdf)/ID[<00ff10><4142>]"
             "/UF(/docs/Report.pdf)>>/Type/Catalog>>\nendobj\n",
             5)},
        {"no annotations, one identifier entry", pagesPDF({"", ""}), "/a.pdf", {id},
         fdf({}, "1 0 obj<</FDF<</Annots[]/F(/a.pdf)/UF(/a.pdf)>>/Type/Catalog>>\nendobj\n", 1)},
        {"parentheses and a backslash", pagesPDF({""}), "/x/Q(1)\\2.pdf", {},
         fdf({}, "1 0 obj<</FDF<</Annots[]/F(/x/Q\\(1\\)\\\\2.pdf)/UF(/x/Q\\(1\\)\\\\2.pdf)>>/Type/Catalog>>\nendobj\n",
             1)},
        {"beyond ASCII", pagesPDF({""}), QString::fromUtf8("/é\r€.pdf"), {},
         fdf({},
             "1 0 obj<</FDF<</Annots[]/F(/\\351\\015?.pdf)"
             "/UF(\\376\\377\\000/\\000\\351\\000\\015 \\254\\000.\\000p\\000d\\000f)>>/Type/Catalog>>\nendobj\n",
             1)},
    };
    for (const auto &test : cases) {
        ExportTestDocument document(test.pdf);
        QByteArray written = FDFExporter::FDFData(document.master(), test.path, test.fileID);
        EXPECT_EQ(written, test.expected) << test.name;
    }
}

TEST(ExportFDFSave, NamesThePackagesPDFWithTheMastersIdentifierAndReportsFailure)
{
    ExportTestDocument test(annotatedPDF("/ID [<0a0b> <0c0d>]"));
    const ExportResult result =
        FDFExporter::saveAnnotationsAsFDF(test.master(), test.path("notes.fdf"), "/docs/Report.pdfw");
    ASSERT_TRUE(result.succeeded()) << result.errorMessage.toStdString();
    EXPECT_EQ(result.writtenFiles, QStringList{test.path("notes.fdf")});
    const QByteArray written = readFile(test.path("notes.fdf"));
    EXPECT_TRUE(written.contains("/F(/docs/Report.pdf)/ID[<0a0b><0c0d>]/UF(/docs/Report.pdf)")) << written.toStdString();
    EXPECT_EQ(test.writtenNames(), QStringList{"notes.fdf"});

    // Without a file of its own the document names the PDF it was read from.
    ExportTestDocument unsaved(annotatedPDF());
    const QString source = unsaved.path("source.pdf");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(annotatedPDF());
    }
    ASSERT_TRUE(unsaved.master().loadFile(source));
    EXPECT_EQ(FDFExporter::annotatedFilePath(unsaved.master(), {}), source);
    EXPECT_EQ(FDFExporter::annotatedFilePath(unsaved.master(), "/docs/plain.pdf"), "/docs/plain.pdf");

    const ExportResult failed = FDFExporter::saveAnnotationsAsFDF(test.master(), "/nonexistent/folder/a.fdf", {});
    EXPECT_FALSE(failed.succeeded());
    EXPECT_FALSE(failed.errorMessage.isEmpty());
    EXPECT_TRUE(failed.writtenFiles.isEmpty());
}

TEST(ImportFDF, AnExportImportedIntoAFreshCopyGivesTheSameAnnotationsAsOneUndoStep)
{
    ExportTestDocument original(annotatedWithPopupPDF());
    ASSERT_TRUE(FDFExporter::saveAnnotationsAsFDF(original.master(), original.path("notes.fdf"), "/a.pdfw").succeeded());
    const QList<Annotation> expected = annotationsOf(original.master());
    ASSERT_EQ(expected.size(), 6);

    ExportTestDocument copy(pagesPDF({"", ""}));
    UndoManager &undo = copy.held.undo().undoManager();
    undo.setGroupsByEvent(false);
    const DataImportResult result = FDFImporter::importAnnotationsFromFDF(
        copy.held.pages(), copy.held.undo(), copy.held.families().objectCommands(), original.path("notes.fdf"));
    ASSERT_TRUE(result.succeeded()) << result.errorMessage.toStdString();
    EXPECT_EQ(annotationsOf(copy.master()), expected);
    EXPECT_EQ(FDFExporter::FDFData(copy.master(), "/a.pdf", {}), FDFExporter::FDFData(original.master(), "/a.pdf", {}));
    const QList<std::shared_ptr<PDFAnnotation>> second = copy.master().pageAtIndex(1)->annotations();
    ASSERT_EQ(second.size(), 4);
    EXPECT_EQ(second[1]->popup(), second[2]);

    EXPECT_EQ(undo.undoActionName(), "Import annotations");
    undo.undo();
    EXPECT_TRUE(annotationsOf(copy.master()).isEmpty());
    EXPECT_FALSE(undo.canUndo());
    undo.redo();
    EXPECT_EQ(annotationsOf(copy.master()), expected);
}

TEST(ImportFDF, AFileThatGivesNoAnnotationsChangesNothingAndSaysWhy)
{
    ExportTestDocument source(pagesPDF({"", "<< /Type /Annot /Subtype /Square /Rect [1 1 9 9] >>"}));
    const QString secondPageOnly = source.path("second.fdf");
    ASSERT_TRUE(FDFExporter::saveAnnotationsAsFDF(source.master(), secondPageOnly, {}).succeeded());
    const QString notFDF = source.path("not.fdf");
    {
        QFile file(notFDF);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    for (const QString &path : {source.path("missing.fdf"), notFDF, secondPageOnly}) {
        ExportTestDocument target(pagesPDF({"<< /Type /Annot /Subtype /Circle /Rect [1 1 9 9] >>"}));
        const QList<Annotation> before = annotationsOf(target.master());
        const DataImportResult result = FDFImporter::importAnnotationsFromFDF(
            target.held.pages(), target.held.undo(), target.held.families().objectCommands(), path);
        EXPECT_FALSE(result.succeeded()) << path.toStdString();
        EXPECT_FALSE(result.errorMessage.isEmpty());
        EXPECT_EQ(annotationsOf(target.master()), before);
        EXPECT_FALSE(target.held.undo().undoManager().canUndo());
    }
}

} // namespace
