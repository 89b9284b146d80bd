#include "ExportTestDocument.h"
#include "document/DocumentUndoContext.h"

#include "storage/export/FormDataCSV.h"
#include "storage/export/FormDataExporter.h"
#include "storage/export/FormDataImporter.h"

#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/pages/OVPDFPage_FormValues.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

namespace {

using Kind = PDFAnnotation::Kind;

// Six text fields (Text1 to Text6), check boxes Check Box7 to Check Box10,
// the radio buttons of Group11 (on-state values Choice1 to Choice4), a
// drop-down and a list.
QByteArray formPDF()
{
    return readFile(QStringLiteral(PDFORVEL_CORPUS_DIR "/acrobat-dc-form-reset.pdf"));
}

std::shared_ptr<PDFAnnotation> widgetNamed(const OVPDFDocument &document, const QString &name,
                                           const QString &onState = {})
{
    for (const auto &annotation : document.pageAtIndex(0)->annotations()) {
        const Kind kind = annotation->kind();
        if (kind != Kind::TextWidget && kind != Kind::ChoiceWidget && kind != Kind::ButtonWidget)
            continue;
        if (static_cast<const PDFAnnotationWidget &>(*annotation).fieldName() != name)
            continue;
        if (onState.isEmpty() || static_cast<const PDFAnnotationButtonWidget &>(*annotation).onStateValue() == onState)
            return annotation;
    }
    ADD_FAILURE() << "no field " << name.toStdString() << " " << onState.toStdString();
    return nullptr;
}

QMap<QString, QString> valuesOf(const OVPDFDocument &document)
{
    return annotationWidgetFieldNamesAndUserValues(*document.pageAtIndex(0));
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

TEST(FormDataCSVRecords, QuotedAndPlainFieldsAndLineBreaks)
{
    using Records = QList<QStringList>;
    const struct {
        QString text;
        Records expected;
    } cases[] = {
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"\n\na,b\n\n", {{"a", "b"}}},
        {"\"x,y\",\"1, 2\"", {{"x,y", "1, 2"}}},
        {"n,\"say \"\"hi\"\"\"", {{"n", "say \"hi\""}}},
        {"n,\"two\nlines\"\nm,v", {{"n", "two\nlines"}, {"m", "v"}}},
        {"n,,", {{"n", "", ""}}},
        {"n,\"\"", {{"n", ""}}},
        {"no comma", {{"no comma"}}},
        // Lines written without quoting keep their quotes.
        {"n,He said \"hi\"", {{"n", "He said \"hi\""}}},
        {"n,\"a \"b\" c\"", {{"n", "a \"b\" c"}}},
        {"Agree,Yes,1", {{"Agree", "Yes", "1"}}},
    };
    for (const auto &test : cases) {
        QString error;
        const std::optional<Records> records = FormDataCSV::records(test.text, &error);
        ASSERT_TRUE(records) << test.text.toStdString() << error.toStdString();
        EXPECT_EQ(*records, test.expected) << test.text.toStdString();
    }
    QString error;
    EXPECT_FALSE(FormDataCSV::records("a,b\nc,\"open\nd,e", &error));
    EXPECT_TRUE(error.contains("2")) << error.toStdString();
}

TEST(FormDataRoundTrip, CommasQuotesLineBreaksCheckBoxesAndRadioButtonsComeBack)
{
    ExportTestDocument original(formPDF());
    const OVPDFDocument &form = original.master();
    undoableSetStringValue(std::static_pointer_cast<PDFAnnotationTextWidget>(widgetNamed(form, "Text1")),
                           "1 Main St, Springfield");
    undoableSetStringValue(std::static_pointer_cast<PDFAnnotationTextWidget>(widgetNamed(form, "Text2")),
                           "say \"hi\"");
    undoableSetStringValue(std::static_pointer_cast<PDFAnnotationTextWidget>(widgetNamed(form, "Text3")),
                           "first\nsecond");
    undoableSetButtonWidgetState(
        std::static_pointer_cast<PDFAnnotationButtonWidget>(widgetNamed(form, "Check Box8")), 1);
    undoableSetButtonWidgetState(
        std::static_pointer_cast<PDFAnnotationButtonWidget>(widgetNamed(form, "Group11", "Choice2")), 1);
    const QMap<QString, QString> expected = valuesOf(form);

    const ExportResult exported = FormDataExporter::saveFormData(original.master(), original.path("form.csv"));
    ASSERT_TRUE(exported.succeeded()) << exported.errorMessage.toStdString();
    const QByteArray csv = readFile(original.path("form.csv"));
    EXPECT_TRUE(csv.contains("Text1,\"1 Main St, Springfield\"\n")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("Check Box8,Yes,1\n")) << csv.toStdString();
    EXPECT_FALSE(csv.endsWith('\n'));

    ExportTestDocument copy(formPDF());
    const DataImportResult imported =
        FormDataImporter::importFormData(copy.held.pages(), copy.held.undo(), original.path("form.csv"));
    ASSERT_TRUE(imported.succeeded()) << imported.errorMessage.toStdString();
    EXPECT_EQ(valuesOf(copy.master()), expected);
    EXPECT_EQ(FormDataExporter::formData(copy.master()), csv);
}

TEST(FormDataImport, EmptiesEveryFieldThenAppliesEachLineAsOneUndoStep)
{
    ExportTestDocument test(formPDF());
    const OVPDFDocument &form = test.master();
    UndoManager &undo = test.held.undo().undoManager();
    undo.setGroupsByEvent(false);
    undoableSetStringValue(std::static_pointer_cast<PDFAnnotationTextWidget>(widgetNamed(form, "Text4")), "kept?");
    undoableSetButtonWidgetState(
        std::static_pointer_cast<PDFAnnotationButtonWidget>(widgetNamed(form, "Check Box9")), 1);
    undo.removeAllActions();
    const QMap<QString, QString> before = valuesOf(form);

    // Plain lines as older files have them, a quoted name holding a comma
    // that names no field, a line without a comma, and an off check box.
    writeFile(test.path("some.csv"), "Text1,plain \"quoted\" words\n"
                                     "\"Text2,x\",nothing\n"
                                     "just a line\n"
                                     "Check Box7,Yes,0\n"
                                     "Check Box10,Yes,1\n"
                                     "Group11,Choice3,1\n"
                                     "Group11,Choice4,0\n"
                                     "Dropdown12,b\n");
    const DataImportResult result =
        FormDataImporter::importFormData(test.held.pages(), test.held.undo(), test.path("some.csv"));
    ASSERT_TRUE(result.succeeded()) << result.errorMessage.toStdString();
    const QMap<QString, QString> after = valuesOf(form);
    const QMap<QString, QString> set{{"Text1", "plain \"quoted\" words"},
                                     {"Check Box10<<|OnStateValue|>>:Yes", "1"},
                                     {"Group11<<|OnStateValue|>>:Choice3", "1"},
                                     {"Dropdown12", "b"}};
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QString fieldName = it.key().section("<<|OnStateValue|>>", 0, 0);
        const bool isButton = widgetNamed(form, fieldName)->kind() == Kind::ButtonWidget;
        EXPECT_EQ(*it, set.value(it.key(), isButton ? "0" : "")) << it.key().toStdString();
    }

    EXPECT_EQ(undo.undoActionName(), "Import form data");
    undo.undo();
    EXPECT_EQ(valuesOf(form), before);
    EXPECT_FALSE(undo.canUndo());
    undo.redo();
    EXPECT_EQ(valuesOf(form), after);
}

TEST(FormDataImport, ABadFileChangesNothingAndSaysWhy)
{
    ExportTestDocument test(formPDF());
    UndoManager &undo = test.held.undo().undoManager();
    undo.setGroupsByEvent(false);
    undoableSetStringValue(std::static_pointer_cast<PDFAnnotationTextWidget>(widgetNamed(test.master(), "Text1")),
                           "stays");
    undo.removeAllActions();
    const QMap<QString, QString> before = valuesOf(test.master());
    const struct {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"unclosed quote", "Text1,\"open\nText2,b\n"},
        {"not UTF-8", "Text1,\xff\xfe\xfd\x80"},
        {"no line with a comma", "Text1\nText2\n"},
        {"names no field of the form", "Name,Jane\nAgree,Yes,1\n"},
        {"empty", ""},
    };
    for (const auto &bad : cases) {
        writeFile(test.path("bad.csv"), bad.data);
        const DataImportResult result =
            FormDataImporter::importFormData(test.held.pages(), test.held.undo(), test.path("bad.csv"));
        EXPECT_FALSE(result.succeeded()) << bad.name;
        EXPECT_FALSE(result.errorMessage.isEmpty()) << bad.name;
    }
    EXPECT_FALSE(
        FormDataImporter::importFormData(test.held.pages(), test.held.undo(), test.path("missing.csv")).succeeded());
    EXPECT_EQ(valuesOf(test.master()), before);
    EXPECT_FALSE(undo.canUndo());
}

TEST(FormDataImport, ByteOrderMarkedTextIsRead)
{
    ExportTestDocument test(formPDF());
    QByteArray utf16("\xff\xfe");
    for (const QChar c : QStringLiteral("Text1,\u00e9t\u00e9"))
        utf16 += QByteArray(1, char(c.unicode() & 0xff)) + char(c.unicode() >> 8);
    writeFile(test.path("utf16.csv"), utf16);
    ASSERT_TRUE(
        FormDataImporter::importFormData(test.held.pages(), test.held.undo(), test.path("utf16.csv")).succeeded());
    EXPECT_EQ(valuesOf(test.master()).value("Text1"), QString::fromUtf8("été"));
}

TEST(FormDataExport, ADocumentWithoutFieldsOrAnUnwritableFileIsReported)
{
    ExportTestDocument plain(1);
    EXPECT_FALSE(FormDataExporter::saveFormData(plain.master(), plain.path("none.csv")).succeeded());
    EXPECT_TRUE(plain.writtenNames().isEmpty());
    ExportTestDocument form(formPDF());
    const ExportResult failed = FormDataExporter::saveFormData(form.master(), "/nonexistent/folder/form.csv");
    EXPECT_FALSE(failed.succeeded());
    EXPECT_FALSE(failed.errorMessage.isEmpty());
}

} // namespace
