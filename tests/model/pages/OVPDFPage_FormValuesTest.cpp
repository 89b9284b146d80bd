/*
 * Checks how form field values are read from a page as a map, written back from one, and exported
 * as comma-separated lines. Small helpers put text fields and radio buttons on a blank page, and
 * csvRecords reads exported lines independently of the code under test. The last test does the
 * same round trip on a form from the corpus and is skipped when the corpus lacks that file.
 */
#include "model/pages/OVPDFPage_FormValues.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFPage.h"
#include "support/CorpusManifest.h"
#include "support/OpenedDocument.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Values = QMap<QString, QString>;

// The records of comma-separated text as RFC 4180 reads them: fields split
// at commas and records at line breaks, outside double quotes; a doubled
// quote inside quotes is one quote.
QList<QStringList> csvRecords(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, commas and line breaks are plain text and only a quote matters: followed
        // by another it is one character, otherwise it closes. "say ""hi""" thus ends with a
        // doubled quote, then the closing one.
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record += std::exchange(field, {});
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // Only CR and LF together end a record; either one alone is kept as part of the field.
            record += std::exchange(field, {});
            records += std::exchange(record, {});
            ++i;
        } else {
            field += c;
        }
    }
    // The last record has no line break after it, so it is added here. Empty text gives one record
    // with one empty field.
    record += field;
    records += record;
    return records;
}

std::unique_ptr<PDFDocument> blankDocument()
{
    return openedDocument(PDFFixtures::textPDF(1));
}

std::shared_ptr<PDFAnnotationTextWidget> textField(PDFPage &page, const QString &name, const QString &value)
{
    auto field = std::make_shared<PDFAnnotationTextWidget>(QRectF(10, 10, 100, 20));
    field->setFieldName(name);
    field->setStringValue(value);
    page.addAnnotation(field);
    return field;
}

// Buttons of one field share the name, and the on state tells them apart. A state of 1 is on and 0
// is off.
std::shared_ptr<PDFAnnotationButtonWidget> radioButton(PDFPage &page, const QString &name, const QString &onState,
                                                       int state)
{
    auto button = std::make_shared<PDFAnnotationButtonWidget>(QRectF(10, 40, 20, 20));
    button->setControlType(PDFAnnotationButtonWidget::RadioButton);
    button->setFieldName(name);
    button->setOnStateValue(onState);
    button->setState(state);
    page.addAnnotation(button);
    return button;
}

// Stands between field name and on state in a button's map key, as in
// "Choice<<|OnStateValue|>>:A". Exported lines give the two as separate columns instead.
const QString onState = QStringLiteral("<<|OnStateValue|>>:");

} // namespace

TEST(OVPDFPageFormValuesTest, ExportQuotesWhatWouldBreakALineAndReadsBack)
{
    const auto document = blankDocument();
    PDFPage &page = *document->pageAtIndex(0);
    const QList<QStringList> fields{
        {"Total", "1,200"},
        {"Quote", "say \"hi\""},
        {"Address", "Main St\r\nApt 2"},
        {"Name, first", "Ann"},
        {"Plain", "text"},
    };
    for (const QStringList &field : fields)
        textField(page, field[0], field[1]);
    // A button with an on state exports three columns: name, on state and state. The comma in
    // "S,M" means the middle one needs quoting too.
    radioButton(page, "Size", "S,M", 1);
    radioButton(page, "Reset", QString(), 0);

    const QStringList lines = annotationWidgetFieldNamesAndUserValuesForExport(page);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Total,\"1,200\"");
    EXPECT_EQ(lines[1], "Quote,\"say \"\"hi\"\"\"");
    EXPECT_EQ(lines[4], "Plain,text");
    EXPECT_EQ(lines[6], "Reset,"); // a button without an on state has no value

    QList<QStringList> expected = fields;
    expected += QStringList{"Size", "S,M", "1"};
    expected += QStringList{"Reset", ""};
    // The address holds the same line break that joins the lines, so reading seven records back
    // proves that its quotes keep it together.
    EXPECT_EQ(csvRecords(lines.join("\r\n")), expected);
}

TEST(OVPDFPageFormValuesTest, RadioButtonsOfOneFieldKeepAValueEach)
{
    const auto document = blankDocument();
    PDFPage &page = *document->pageAtIndex(0);
    auto a = radioButton(page, "Choice", "A", 0);
    auto b = radioButton(page, "Choice", "B", 1);

    const Values values = annotationWidgetFieldNamesAndUserValues(page);
    EXPECT_EQ(values, (Values{{"Choice" + onState + "A", "0"}, {"Choice" + onState + "B", "1"}}));

    // Both buttons are reversed before the saved values go back in, so that a value that was
    // applied can be told from one that was ignored.
    a->setState(1);
    b->setState(0);
    setAnnotationWidgetFieldNamesAndUserValues(page, values);
    EXPECT_EQ(b->state(), 1);
    EXPECT_EQ(a->state(), 1) << "a zero value leaves a button as it is";
}

TEST(OVPDFPageFormValuesTest, FirstFieldOfANameWinsAndMissingValuesChangeNothing)
{
    const auto document = blankDocument();
    PDFPage &page = *document->pageAtIndex(0);
    textField(page, "Name", "first");
    auto second = textField(page, "Name", "second");
    auto other = textField(page, "Other", "kept");
    auto choice = std::make_shared<PDFAnnotationChoiceWidget>(QRectF(0, 0, 50, 20));
    choice->setFieldName("Menu");
    choice->setStringValue("two");
    page.addAnnotation(choice);
    // A field without a name is still reported, under an empty key.
    page.addAnnotation(std::make_shared<PDFAnnotationTextWidget>()); // no name, no value

    EXPECT_EQ(annotationWidgetFieldNamesAndUserValues(page),
              (Values{{"Name", "first"}, {"Other", "kept"}, {"Menu", "two"}, {"", ""}}));

    // Reading takes the first field of a name, but writing reaches the later ones as well: the
    // second "Name" field also becomes "new".
    setAnnotationWidgetFieldNamesAndUserValues(page, {{"Name", "new"}, {"Menu", "three"}});
    EXPECT_EQ(second->stringValue(), "new");
    EXPECT_EQ(choice->stringValue(), "three");
    EXPECT_EQ(other->stringValue(), "kept"); // a partial import loses no text
}

TEST(OVPDFPageFormValuesTest, CorpusFormGivesItsValuesAndTakesThemBack)
{
    const QString file = QStringLiteral("libreoffice-form-fields.pdf");
    const QList<CorpusManifest::Entry> entries = CorpusManifest::entries();
    if (std::none_of(entries.begin(), entries.end(), [&](const auto &entry) { return entry.file == file; }))
        GTEST_SKIP() << "the corpus has no " << file.toStdString();
    QFile pdf(TestEnvironment::corpusFile(file));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const auto document = openedDocument(pdf.readAll());
    ASSERT_TRUE(document);
    PDFPage &page = *document->pageAtIndex(0);

    const Values original = annotationWidgetFieldNamesAndUserValues(page);
    EXPECT_EQ(original.value("First Name"), "Alice");
    EXPECT_EQ(original.value("First Name_2"), "Bob");
    EXPECT_EQ(original.value("Last Name"), "");
    EXPECT_EQ(original.value("Nationality"), "");
    EXPECT_EQ(original.value("female" + onState + "1"), "0"); // the two radio buttons of one field
    EXPECT_EQ(original.value("female" + onState + "2"), "0");
    EXPECT_EQ(original.size(), 9);

    // Two of the nine entries are written; the comparison with the whole map shows that the other
    // seven keep their values.
    setAnnotationWidgetFieldNamesAndUserValues(page, {{"First Name", "Carol"}, {"Nationality", "French"}});
    Values changed = original;
    changed["First Name"] = "Carol";
    changed["Nationality"] = "French";
    EXPECT_EQ(annotationWidgetFieldNamesAndUserValues(page), changed);

    // An empty string is a value, unlike a missing key: "Nationality" goes from "French" back to
    // "".
    setAnnotationWidgetFieldNamesAndUserValues(page, original);
    EXPECT_EQ(annotationWidgetFieldNamesAndUserValues(page), original);
    // Field name, on state and state of the second radio button, which is off.
    EXPECT_TRUE(annotationWidgetFieldNamesAndUserValuesForExport(page).contains("female,2,0"));
}
