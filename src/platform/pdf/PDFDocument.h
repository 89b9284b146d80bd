#pragma once

#include "PDFFindOptions.h"
#include "PDFPageLabels.h"
#include "PDFPageWriteOverride.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class PDFFindWorker;
class PDFOutline;
class PDFDestination;
class PDFPage;
class PDFPageReplacement;
class PDFSelection;
class PDFSource;
class PDFWriteJob;

// Keys of documentAttributes(): strings, except the dates (QDateTime) and the
// keywords (QStringList).
inline const QString PDFDocumentTitleAttribute = QStringLiteral("Title");
inline const QString PDFDocumentAuthorAttribute = QStringLiteral("Author");
inline const QString PDFDocumentSubjectAttribute = QStringLiteral("Subject");
inline const QString PDFDocumentCreatorAttribute = QStringLiteral("Creator");
inline const QString PDFDocumentProducerAttribute = QStringLiteral("Producer");
inline const QString PDFDocumentKeywordsAttribute = QStringLiteral("Keywords");
inline const QString PDFDocumentCreationDateAttribute = QStringLiteral("CreationDate");
inline const QString PDFDocumentModificationDateAttribute = QStringLiteral("ModDate");

// Keys of the options of writeToFile() and dataRepresentationWithOptions().
// Passwords are strings; the permissions booleans (allowed when absent); the
// key length 128 (AES-128) or 256 (AES-256, the default); title and creator
// strings that replace the document's attributes in the written file.
inline const QString PDFDocumentOwnerPasswordOption = QStringLiteral("kCGPDFContextOwnerPassword");
inline const QString PDFDocumentUserPasswordOption = QStringLiteral("kCGPDFContextUserPassword");
inline const QString PDFDocumentAllowsPrintingOption = QStringLiteral("kCGPDFContextAllowsPrinting");
inline const QString PDFDocumentAllowsCopyingOption = QStringLiteral("kCGPDFContextAllowsCopying");
inline const QString PDFDocumentEncryptionKeyLengthOption = QStringLiteral("kCGPDFContextEncryptionKeyLength");
inline const QString PDFDocumentTitleOption = QStringLiteral("kCGPDFContextTitle");
inline const QString PDFDocumentCreatorOption = QStringLiteral("kCGPDFContextCreator");
// true: a document written as its file was read, unencrypted, is that file's
// bytes as stored, earlier revisions included, instead of a rewrite. For the
// editor's own storage; a file handed to others is always written anew.
inline const QString PDFDocumentKeepStoredFileOption = QStringLiteral("PDFOrvelKeepStoredFile");

// Notifications posted through the NotificationCenter with the document as
// object. The page ones carry PDFDocumentPageIndex in their user info.
inline const QString PDFDocumentDidUnlockNotification = QStringLiteral("PDFDocumentDidUnlockNotification");
inline const QString PDFDocumentDidBeginWriteNotification = QStringLiteral("PDFDocumentDidBeginWriteNotification");
inline const QString PDFDocumentDidEndWriteNotification = QStringLiteral("PDFDocumentDidEndWriteNotification");
inline const QString PDFDocumentDidBeginPageWriteNotification =
    QStringLiteral("PDFDocumentDidBeginPageWriteNotification");
inline const QString PDFDocumentDidEndPageWriteNotification = QStringLiteral("PDFDocumentDidEndPageWriteNotification");
inline const QString PDFDocumentPageIndexKey = QStringLiteral("PDFDocumentPageIndex");

// A PDF document: its pages, attributes, outline and page labels, its
// encryption, and writing it to a file or to bytes.
//
// Built for subclassing: construct, then load with loadData() or loadFile();
// pages are made through the virtual makePage(), and the page operations are
// virtual so a subclass can add to them.
class PDFDocument : public QObject
{
    Q_OBJECT
public:
    explicit PDFDocument(QObject *parent = nullptr);
    ~PDFDocument() override;

    // A document of type T read from a file or from bytes; null, with the
    // reason in *errorMessage, when it cannot be read. An encrypted file whose
    // password is needed opens locked.
    template <class T = PDFDocument>
    static std::unique_ptr<T> makeWithURL(const QString &path, QString *errorMessage = nullptr)
    {
        auto document = std::make_unique<T>();
        if (!document->loadFile(path, errorMessage))
            return nullptr;
        return document;
    }
    template <class T = PDFDocument>
    static std::unique_ptr<T> makeWithData(const QByteArray &data, QString *errorMessage = nullptr)
    {
        auto document = std::make_unique<T>();
        if (!document->loadData(data, errorMessage))
            return nullptr;
        return document;
    }

    // Replace the document's contents by a PDF read from a file or bytes.
    bool loadFile(const QString &path, QString *errorMessage = nullptr);
    bool loadData(const QByteArray &data, QString *errorMessage = nullptr);
    // The same for data the caller read from the file at path.
    bool loadDataOfFile(const QByteArray &data, const QString &path, QString *errorMessage = nullptr);

    // The file the document was read from, if any.
    QString documentURL() const;

    // Encryption and permissions. A locked document has no pages until it is
    // unlocked with its user or owner password.
    bool isEncrypted() const;
    bool isLocked() const;
    bool unlockWithPassword(const QString &password);
    bool allowsPrinting() const;
    bool allowsCopying() const;
    bool allowsDocumentAssembly() const;

    // What reading the file had to repair or guess, in the user's words
    // (empty for a sound file); see PDFSource::repairs.
    QStringList openingWarnings() const;

    QVariantMap documentAttributes() const;
    virtual void setDocumentAttributes(const QVariantMap &attributes);

    // Pages. Out-of-range indexes are ignored (or give null).
    int pageCount() const;
    std::shared_ptr<PDFPage> pageAtIndex(int index) const;
    int indexForPage(const PDFPage *page) const;
    virtual void insertPageAtIndex(const std::shared_ptr<PDFPage> &page, int index);
    virtual void removePageAtIndex(int index);
    // The page at index becomes page: as removing and inserting it, without
    // looking up every other page's index again.
    virtual void replacePageAtIndex(int index, const std::shared_ptr<PDFPage> &page);
    virtual void exchangePageAtIndexWithPageAtIndex(int first, int second);
    // Copies of the pages of from at indexes, added at the end in that
    // order. Links and actions of the copies that lead to one of those pages
    // lead to its copy; those leading to another page of from lead to none
    // of this document.
    void appendCopiesOfPages(const PDFDocument &from, const QList<int> &indexes);
    // While a replacement holds, destinations read from the file that name
    // its former page lead where it says, through the replacements of the
    // pages it leads to as well. Added while the former page is still in the
    // document, before new pages that show the same file page go in; the
    // destinations held already are the caller's to lead. Withdrawing it
    // leads back every destination it led.
    void addPageReplacement(const std::shared_ptr<PDFPageReplacement> &replacement);
    void withdrawPageReplacement(const std::shared_ptr<PDFPageReplacement> &replacement);

    // The page labels read from the file, by page index. A file is written
    // with the labels its pages show (PDFPage::label()).
    const PDFPageLabels &pageLabels() const { return m_pageLabels; }
    void setPageLabels(const PDFPageLabels &labels) { m_pageLabels = labels; }
    // The label of the page at index; null when the document has no labels.
    QString pageLabelAtIndex(int index) const { return m_pageLabels.labelAtIndex(index); }

    std::shared_ptr<PDFOutline> outlineRoot() const;
    // Whether the document has an outline, without reading it: as cheap for
    // a long outline as for none.
    bool hasOutlineRoot() const;
    virtual void setOutlineRoot(const std::shared_ptr<PDFOutline> &root);

    // Writing. The file is replaced only once the new one is complete.
    // A write job is what writing needs, taken now, for running on any
    // thread (null, with the reason, when the document is locked).
    // overrides say what to write of some pages in place of what they hold.
    std::unique_ptr<PDFWriteJob> writeJob(const QVariantMap &options = {}, QString *errorMessage = nullptr,
                                          const PDFPageWriteOverrides &overrides = {}) const;
    // Reads the boxes and rotation of every page that has not read them
    // yet, in one pass over each file's pages: for work that needs them all
    // (saving, exporting), far cheaper than reading them page by page.
    void readGeometryOfEveryPage() const; // in PDFDocument_Write.cpp
    bool writeToFile(const QString &path, const QVariantMap &options = {}, QString *errorMessage = nullptr);
    QByteArray dataRepresentation() const;
    QByteArray dataRepresentationWithOptions(const QVariantMap &options, QString *errorMessage = nullptr) const;

    // Finding text (defined with the text layer). Once *cancelled turns true
    // (asked between pages and while a page is read), findString stops and
    // answers nothing.
    std::optional<QList<std::shared_ptr<PDFSelection>>> findString(const QString &text, PDFFindOptions options,
                                                                   const std::atomic_bool &cancelled) const;
    QList<std::shared_ptr<PDFSelection>> findString(const QString &text, PDFFindOptions options) const;
    std::shared_ptr<PDFSelection> findStringFromSelection(const QString &text,
                                                          const std::shared_ptr<PDFSelection> &from,
                                                          PDFFindOptions options) const;
    void beginFindString(const QString &text, PDFFindOptions options);
    void cancelFindString();
    bool isFinding() const;
    // The text from one point to another, character by character across the
    // pages between, whichever comes first; null when no text lies between.
    std::shared_ptr<PDFSelection> selectionFromPageAtPointToPageAtPoint(const std::shared_ptr<PDFPage> &startPage,
                                                                        const QPointF &startPoint,
                                                                        const std::shared_ptr<PDFPage> &endPage,
                                                                        const QPointF &endPoint) const;
    // All the text of every page, without reading it yet; null without pages.
    std::shared_ptr<PDFSelection> selectionForEntireDocument() const;

protected:
    // The page factory: the page showing page sourceIndex of source.
    virtual std::shared_ptr<PDFPage> makePage(const std::shared_ptr<PDFSource> &source, int sourceIndex);
    // Called once the document has read its file or bytes, and again when
    // unlocking gives a locked document its pages.
    virtual void didLoad() {}

private:
    friend class PDFPage;
    struct Permissions {
        bool printing = true, copying = true, assembly = true;
    };

    void reset();
    void adoptSource(const std::shared_ptr<PDFSource> &source);
    // Notes what qpdf repaired while it opened source.
    static void noteStructureRepairs(const PDFSource &source);
    QVariantMap attributesInSource() const;
    // True when the document is its source's file as read: its pages in
    // their order, each as the file has it, and the outline and labels
    // unchanged.
    bool isSourceAsRead(const PDFPageWriteOverrides &overrides) const; // in PDFDocument_Write.cpp
    // Each page's label() in order.
    QStringList shownLabels() const; // in PDFDocument_Write.cpp
    // True when info is the information of the source's file as read.
    bool isSourceInfo(const QVariantMap &info) const; // in PDFDocument_Write.cpp
    // Captures a write job and runs it with run, between the notifications
    // of a write.
    bool runWriteJob(const QVariantMap &options, const std::function<bool(PDFWriteJob &)> &run,
                     QString *errorMessage) const;
    void readOutline(); // in PDFDocument_Outline.cpp
    // The page showing page sourceIndex of source; null when no page does.
    std::shared_ptr<PDFPage> pageShowingSourcePage(const PDFSource &source, int sourceIndex) const;
    // What a destination read from source stands for in the document: read,
    // which names no page yet, on the page that showed page sourceIndex of
    // source, led through the replacements since; null when it leads to no
    // page of the document.
    std::shared_ptr<PDFDestination> destinationOnSourcePage(const PDFSource &source, int sourceIndex,
                                                            const PDFDestination &read) const;
    void adoptOutlineRoot(const std::shared_ptr<PDFOutline> &root);
    void forgetPageIndexes();
    void post(const QString &name, const QVariantMap &userInfo = {}) const;

    QString m_url;
    QByteArray m_data;
    std::shared_ptr<PDFSource> m_source;
    bool m_encrypted = false;
    bool m_locked = false;
    bool m_ownerUnlocked = false;
    Permissions m_permissions;
    std::vector<std::shared_ptr<PDFPage>> m_pages;
    QVariantMap m_attributes;
    PDFPageLabels m_pageLabels;
    std::shared_ptr<PDFOutline> m_outlineRoot;
    mutable bool m_outlineRead = true; // the file's outline is read when first asked for
    mutable std::map<std::pair<const PDFSource *, int>, int> m_pageOfSourcePage; // made when first needed
    // The first index of each page, made when first asked for: every page
    // of a long export asks for its own.
    mutable std::mutex m_indexOfPageLock;
    mutable std::unordered_map<const PDFPage *, int> m_indexOfPage; // under m_indexOfPageLock
    std::shared_ptr<PDFFindWorker> m_findWorker;
    std::unordered_map<const PDFPage *, std::shared_ptr<PDFPageReplacement>> m_replacements; // by former page
    // The former page that destinations naming a file page start from, once
    // the page that showed it was replaced.
    std::map<std::pair<const PDFSource *, int>, std::shared_ptr<PDFPage>> m_replacedSourcePages;
};
