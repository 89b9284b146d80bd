/*
 * Checks which files are opened after an export, and by which route, for each value of the
 * AutoPreviewGeneratedPDFs default. Each row of one table stores a value, hands file names to
 * ExportPreview and compares what a recording opener was asked to do with the expected list. The
 * files named are not created, since the opener here only notes the paths it gets.
 */
#include "platform/core/UserDefaults.h"
#include "storage/export/ExportPreview.h"
#include "storage/export/ExportedFileOpener.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps how each file would have been opened: "document a.pdf", "viewer a.pdf".
class RecordingOpener : public ExportedFileOpener
{
public:
    void openAsDocument(const QString &path) override { opened.append("document " + path); }
    void openInViewer(const QString &path) override { opened.append("viewer " + path); }

    QStringList opened;
};

TEST(ExportPreviewOpening, FollowsTheDefaultForEachKindOfExport)
{
    using Export = ExportPreview::Export;
    // The lists are compared in order, so the odd pages must also be opened first.
    const QStringList oddThenEven{"B [Odd Pages].pdf", "B [Even Pages].pdf"};
    // What a number does depends on the kind: 3 sends a whole document to the viewer but a
    // selection to openAsDocument. Values outside the known range, such as 4 and -1 for a whole
    // document, open nothing. The text "1" and the boolean true act as the number 1 does.
    const struct {
        const char *name;
        Export kind;
        QVariant setting;
        QStringList files;
        QStringList opened;
    } cases[] = {
        {"whole, unset", Export::WholeDocument, {}, {"a.pdf"}, {}},
        {"whole, 0", Export::WholeDocument, 0, {"a.pdf"}, {}},
        {"whole, 1", Export::WholeDocument, 1, {"a.pdf"}, {"document a.pdf"}},
        {"whole, 1 as text", Export::WholeDocument, "1", {"a.pdf"}, {"document a.pdf"}},
        {"whole, 2", Export::WholeDocument, 2, {"a.pdf"}, {"viewer a.pdf"}},
        {"whole, 3", Export::WholeDocument, 3, {"a.pdf"}, {"viewer a.pdf"}},
        {"whole, 4", Export::WholeDocument, 4, {"a.pdf"}, {}},
        {"whole, -1", Export::WholeDocument, -1, {"a.pdf"}, {}},
        {"selection, 0", Export::Selection, 0, {"s.pdf"}, {}},
        {"selection, 1", Export::Selection, 1, {"s.pdf"}, {"document s.pdf"}},
        {"selection, 3", Export::Selection, 3, {"s.pdf"}, {"document s.pdf"}},
        {"selection, true", Export::Selection, true, {"s.pdf"}, {"document s.pdf"}},
        {"even/odd, 0", Export::EvenOdd, 0, oddThenEven, {}},
        {"even/odd, 2", Export::EvenOdd, 2, oddThenEven,
         {"document B [Odd Pages].pdf", "document B [Even Pages].pdf"}},
        {"even/odd, one file written", Export::EvenOdd, 1, {"B [Odd Pages].pdf"}, {"document B [Odd Pages].pdf"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Each row has a defaults file in a folder of its own, so no setting carries over to the
        // next row.
        UserDefaults defaults(dir.filePath("preview.defaults"));
        defaults.registerDefaults({{"AutoPreviewGeneratedPDFs", 0}});
        defaults.setObjectForKey(c.setting, "AutoPreviewGeneratedPDFs");
        RecordingOpener opener;
        ExportPreview(defaults, opener).showWrittenFiles(c.kind, c.files);
        EXPECT_EQ(opener.opened, c.opened);
    }
}

} // namespace
