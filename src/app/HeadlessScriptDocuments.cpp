/*
 * Reads documents for a script through the document controller and owns them, in the order of
 * opening, until this object is destroyed. The constructor first replaces the controller's ways of
 * reaching a user: errors are kept as text, a password request gets no answer and questions go to
 * a silent prompt. Callers get bare pointers, and the other methods find a document's record by
 * its address.
 */
#include "HeadlessScriptDocuments.h"

#include "DocumentController.h"
#include "document/PDFOrvelDocument.h"

#include <QFileInfo>

HeadlessScriptDocuments::HeadlessScriptDocuments(DocumentController &controller) : m_controller(controller)
{
    m_controller.opener().setErrorReporter([this](const QString &message) { m_lastError = message; });
    m_controller.opener().setPasswordPrompt([](const QString &, bool) { return std::optional<QString>(); });
    m_controller.setPrompt(&m_prompt);
}

HeadlessScriptDocuments::~HeadlessScriptDocuments() = default;

PDFOrvelDocument *HeadlessScriptDocuments::open(const QString &path, QString *errorMessage)
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    // A file already open gives the same document again, not a second copy. Only the text of the
    // absolute paths is compared: in /work, a.pdf matches /work/a.pdf, but a symbolic link to it
    // does not.
    for (const auto &open : m_open)
        if (!open->filePath.isEmpty() && open->filePath == wanted)
            return open->document.get();
    // Set before reading, so that a failure reported without a message does not show the text of
    // an earlier one. The error reporter replaces it when it is called.
    m_lastError = QObject::tr("The file \"%1\" could not be opened.").arg(path);
    QString filePath;
    std::unique_ptr<PDFOrvelDocument> document = m_controller.readDocument(path, &filePath);
    if (!document) {
        *errorMessage = m_lastError;
        return nullptr;
    }
    // Each record is allocated separately, so pointers from find stay valid when the vector grows.
    m_open.push_back(std::make_unique<Open>(Open{std::move(document), filePath}));
    return m_open.back()->document.get();
}

QList<PDFOrvelDocument *> HeadlessScriptDocuments::documents() const
{
    QList<PDFOrvelDocument *> documents;
    for (const auto &open : m_open)
        documents.append(open->document.get());
    return documents;
}

PDFOrvelDocument *HeadlessScriptDocuments::activeDocument() const
{
    // The last one read is active. Opening A, B and then A again leaves B active, as the second
    // request for A adds no record.
    return m_open.empty() ? nullptr : m_open.back()->document.get();
}

QString HeadlessScriptDocuments::filePath(const PDFOrvelDocument &document) const
{
    const Open *open = find(document);
    return open ? open->filePath : QString();
}

void HeadlessScriptDocuments::moveTo(PDFOrvelDocument &document, const QString &path)
{
    // Only the record changes, no file is touched here. A later open of the new path finds this
    // document, while the old path is read afresh.
    if (Open *open = find(document))
        open->filePath = QFileInfo(path).absoluteFilePath();
}

HeadlessScriptDocuments::Open *HeadlessScriptDocuments::find(const PDFOrvelDocument &document) const
{
    for (const auto &open : m_open)
        if (open->document.get() == &document)
            return open.get();
    return nullptr;
}
