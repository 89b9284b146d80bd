#pragma once

#include "PDFPaperLayout.h"

#include "PDFComposerItem.h"
#include "PDFContentPlacement.h"
#include "PDFPageLabels.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PDFAnnotation;
class PDFOutline;
class PDFPage;
class PDFSource;
class QIODevice;
class QPDFWriter;

// Writing a document as a snapshot the job owns, so that it can run on any
// thread while the main thread goes on using the document.
//
// The document captures the job on the main thread (PDFDocument::writeJob):
// each page's source, geometry, composed layers and copies of its
// annotations, a copy of the outline, the labels and the info. Running it
// opens its own qpdf objects from the sources' bytes and never reads the
// model or a source's main-thread QPDF.
//
// The file is the primary source's own file with its pages replaced, as
// `qpdf --pages` makes it: every catalogue entry stays (optional content,
// names, metadata, structure…), references to pages not written become null
// instead of dragging those pages in, and object streams are kept.
class PDFWriteJob
{
public:
    struct AnnotationOrigin {
        std::shared_ptr<PDFAnnotation> annotation;
        std::shared_ptr<PDFSource> source;
        int object = 0, generation = 0;
        std::string direct; // the dictionary's text when it is no object of its own
    };
    struct Page {
        // Who links and outline items name; never locked by the job, and
        // known even once the page is gone.
        std::weak_ptr<PDFPage> identity;
        std::shared_ptr<PDFSource> source;
        int sourceIndex = 0;
        std::array<QRectF, 5> boxes; // by PDFDisplayBox
        int rotation = 0;
        PDFComposerItems below, above;
        PDFContentPlacement contentPlacement;
        // The job's own copies; popups that are not on the list come
        // through their parents.
        QList<std::shared_ptr<PDFAnnotation>> annotations;
        // The page keeps the annotations of its source page as they are: the
        // model never read them, and no form needs its field tree rebuilt.
        bool keepsSourceAnnotations = false;
        // Where each copy's dictionary is in its source, read again from
        // the job's own qpdf objects when it runs.
        std::vector<AnnotationOrigin> origins;
    };
    struct Contents {
        // The source whose catalogue the file keeps; null for none. Its
        // pages that are not written become null.
        std::shared_ptr<PDFSource> primary;
        std::vector<Page> pages;
        std::shared_ptr<PDFOutline> outline; // the job's own copy, or null
        PDFPageLabels labels;
        QVariantMap info; // document attributes
        // Sets what the options ask of the writer (encryption).
        std::function<void(QPDFWriter &)> configureWriter;
        // The document is the primary source's file as read (see
        // PDFDocument): the file is written as it is, pages stays empty,
        // and the progress counts the primary source's pages.
        bool primaryAsRead = false;
        // With primaryAsRead: info is the file's own, so the file is
        // written as it is; else it gets info and nothing else changes.
        bool primaryInfoAsRead = true;
        // With primaryAsRead and primaryInfoAsRead: the file is the primary
        // source's bytes as stored, copied without reading them.
        bool primaryAsStored = false;
        // The pages laid out on this paper for printing, in place of the
        // file itself.
        std::optional<PDFPaperLayout> paper;
    };

    explicit PDFWriteJob(Contents contents);
    ~PDFWriteJob();

    PDFWriteJob(const PDFWriteJob &) = delete;
    PDFWriteJob &operator=(const PDFWriteJob &) = delete;

    // Called on the running thread before (done false) and after each page.
    void setPageProgress(std::function<void(int index, bool done)> progress);
    // Called on the running thread as the pages' annotations and then the
    // file's objects are written after the pages, with how much of them is
    // written, from 0 to 100: in a long file, or on a page of many
    // annotations, that takes longer than the pages.
    void setWriteProgress(std::function<void(int percent)> progress);
    // How many pages the progress counts.
    int pageCount() const;
    // Writes the pages laid out on paper for printing instead of the file.
    void layOutOnPaper(const PDFPaperLayout &layout) { m_contents.paper = layout; }

    // The files pages are read from, kept open from one job to the next, so
    // that jobs writing pages of the same files one after another (the files
    // of an explode) read each file once. A job that writes its primary
    // source's file as it was read shares that file too, so that a later job
    // taking pages from it finds it read. For jobs that run one at a time.
    class OpenedSources;
    static std::shared_ptr<OpenedSources> makeOpenedSources();
    void setOpenedSources(std::shared_ptr<OpenedSources> sources);

    // The PDF; empty, with what failed in *errorMessage, when it cannot be
    // written. Runs once.
    QByteArray run(QString *errorMessage = nullptr);
    // Runs the job into a file, replaced only once the new one is complete.
    // The bytes go to the file as they are made, never all held in memory.
    bool runToFile(const QString &path, QString *errorMessage = nullptr);
    // Writes data to path, replacing the file only once the new one is
    // complete.
    static bool saveData(const QByteArray &data, const QString &path, QString *errorMessage = nullptr);

private:
    class Run;
    bool runInto(QIODevice &device, QString *errorMessage);
    bool copyPrimaryInto(QIODevice &device, QString *errorMessage);
    Contents m_contents;
    std::function<void(int, bool)> m_progress;
    std::function<void(int)> m_writeProgress;
    std::shared_ptr<OpenedSources> m_openedSources;
};
