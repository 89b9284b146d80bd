/*
 * Reads a file through a document of its own and hands over its pages and outline items, detached
 * from that document. A Reading carries the state between the steps: open fills it, readPages may
 * be called repeatedly to move it forward in portions, and finish empties the reader and gives the
 * file away. load runs all three at once. Failures come back as a message in Loaded, with a flag
 * for locked files, and no password is asked for.
 */
#include "storage/import/OVImportLoader.h"

#include "document/ConsoleDocumentPrompt.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFOutline.h"
#include "storage/OVUnlockPrompt.h"
#include "storage/PDFOrvelDocumentInput.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Answers every request for a password with none, so that a locked file fails to open instead of
// waiting for the user.
class RefusingUnlockPrompt : public OVUnlockPrompt
{
public:
    std::optional<QString> nextPassword(const QString &) override { return std::nullopt; }
    void showProgress(int, int, const QString &) override {}
    void finish() override {}
};

// The outline's top-level items taken out of it, read before the pages
// leave their document so that their destinations find them.
QList<std::shared_ptr<PDFOutline>> takeOutlineItems(OVPDFDocument &document)
{
    QList<std::shared_ptr<PDFOutline>> items;
    const std::shared_ptr<PDFOutline> root = document.outlineRoot();
    // Removing the first child moves the next one to index 0, so the items keep their order. Each
    // is put in the list before its removal, which keeps it alive.
    while (root && root->numberOfChildren() > 0) {
        items.append(root->childAtIndex(0));
        items.last()->removeFromParent();
    }
    return items;
}

} // namespace

OVImportLoader::Reading::Reading()
    // A file read only for its pages takes every default answer, silently.
    : m_prompt(std::make_unique<ConsoleDocumentPrompt>([](const QString &) {})),
      m_file(std::make_shared<OVImportedFile>())
{
}

OVImportLoader::Reading::~Reading() = default;

int OVImportLoader::Reading::pageCount() const
{
    // The reader's count, not that of the pages taken so far; it drops to 0 once finish has
    // removed the pages.
    return m_reader->masterPDFDocument().pageCount();
}

OVImportLoader::OVImportLoader(const DocumentSettingsContext &settings, const DocumentImposition &imposition,
                               const UserDefaults &defaults, bool invertsSourceNameRule)
    : m_settings(settings), m_imposition(imposition), m_defaults(defaults),
      m_invertsSourceNameRule(invertsSourceNameRule)
{
}

OVImportLoader::Loaded OVImportLoader::load(const QString &path) const
{
    Loaded loaded;
    const std::unique_ptr<Reading> reading = open(path, &loaded);
    if (!reading)
        return loaded;
    // Asking for the full count makes one call enough, so the answer of readPages is not needed.
    readPages(*reading, reading->pageCount());
    return finish(*reading);
}

std::unique_ptr<OVImportLoader::Reading> OVImportLoader::open(const QString &path, Loaded *failure) const
{
    std::unique_ptr<Reading> reading(new Reading);
    reading->m_file->path = path;
    reading->m_reader = std::make_unique<PDFOrvelDocument>(m_defaults);
    PDFOrvelDocument &reader = *reading->m_reader;
    // The reader gets a bare pointer, so the prompt belongs to the Reading that also owns the
    // reader.
    reader.setPrompt(reading->m_prompt.get());
    // Settings and paper size of the importing document are set before the file is read.
    reader.settings() = m_settings.settings();
    reader.setPaperSize(m_imposition.paperSize());

    PDFOrvelDocumentInput input(m_defaults);
    bool locked = false;
    // Being asked for a prompt at all marks the file as locked. The flag is caught by reference,
    // so it must last until readFromURL returns.
    input.setUnlockPromptFactory([&locked](const QString &) {
        locked = true;
        return std::make_unique<RefusingUnlockPrompt>();
    });
    const bool inverts = m_invertsSourceNameRule;
    input.setInvertsSourceNameRule([inverts] { return inverts; });
    const OVOpenResult opened = input.readFromURL(reader, path);
    if (opened.status == OVOpenResult::Status::Opened)
        return reading;
    // Written only on failure, where the caller must have passed a valid pointer.
    failure->locked = locked;
    failure->errorMessage = locked
        ? tr("“%1”: Locked PDF documents cannot be imported.").arg(QFileInfo(path).fileName())
        : opened.errorMessage;
    return nullptr;
}

bool OVImportLoader::readPages(Reading &reading, int count) const
{
    OVPDFDocument &pages = reading.m_reader->masterPDFDocument();
    // With 10 pages, 8 of them read, a count of 5 ends at 10. A negative count counts as 0 and
    // reads nothing.
    const int end = std::min(pages.pageCount(), reading.m_next + std::max(count, 0));
    for (; reading.m_next < end; ++reading.m_next) {
        // Called for its effect alone: the annotations are read while the page is still in its
        // document, before finish takes it out.
        if (m_readsAnnotations)
            pages.pageAtIndex(reading.m_next)->annotations();
        if (std::shared_ptr<OVPDFPage> page = pages.orvelPageAtIndex(reading.m_next))
            reading.m_file->pages.append(std::move(page));
    }
    // True once no page is left to read, which tells a caller reading in portions that finish can
    // follow.
    return reading.m_next >= pages.pageCount();
}

OVImportLoader::Loaded OVImportLoader::finish(Reading &reading) const
{
    Loaded loaded;
    OVPDFDocument &pages = reading.m_reader->masterPDFDocument();
    reading.m_file->outlineItems = takeOutlineItems(pages);
    // From the end, so that no page before moves.
    for (int index = pages.pageCount() - 1; index >= 0; --index)
        pages.removePageAtIndex(index);
    // A file that gave no pages is reported as an error, so a Loaded with a file has at least one
    // page.
    if (reading.m_file->pages.isEmpty()) {
        loaded.errorMessage = tr("The document “%1” has no pages.").arg(QFileInfo(reading.m_file->path).fileName());
        return loaded;
    }
    // The file is moved out and the Reading keeps none, so finish can be called just once for each
    // Reading.
    loaded.file = std::move(reading.m_file);
    return loaded;
}
