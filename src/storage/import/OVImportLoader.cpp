#include "storage/import/OVImportLoader.h"

#include "document/DocumentPrompt.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFOutline.h"
#include "storage/OVUnlockPrompt.h"
#include "storage/PDFOrvelDocumentInput.h"

#include <QFileInfo>

namespace {

// Answers every question of a document read only for its pages with its
// default, silently.
class SilentPrompt : public DocumentPrompt
{
public:
    void showMessage(const QString &) override {}
    int ask(const QString &, const QStringList &) override { return 0; }
};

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
    while (root && root->numberOfChildren() > 0) {
        items.append(root->childAtIndex(0));
        items.last()->removeFromParent();
    }
    return items;
}

QList<std::shared_ptr<OVPDFPage>> takePages(OVPDFDocument &document)
{
    QList<std::shared_ptr<OVPDFPage>> pages;
    while (document.pageCount() > 0) {
        if (std::shared_ptr<OVPDFPage> page = document.orvelPageAtIndex(0))
            pages.append(std::move(page));
        document.removePageAtIndex(0);
    }
    return pages;
}

} // namespace

OVImportLoader::OVImportLoader(const PDFOrvelDocument &document, const UserDefaults &defaults,
                               bool invertsSourceNameRule)
    : m_document(document), m_defaults(defaults), m_invertsSourceNameRule(invertsSourceNameRule)
{
}

OVImportLoader::Loaded OVImportLoader::load(const QString &path) const
{
    Loaded loaded;
    const QString name = QFileInfo(path).fileName();
    PDFOrvelDocument reader(m_defaults);
    SilentPrompt prompt;
    reader.setPrompt(&prompt);
    reader.settings() = m_document.settings();
    reader.setPaperSize(m_document.paperSize());

    PDFOrvelDocumentInput input(m_defaults);
    bool locked = false;
    input.setUnlockPromptFactory([&locked](const QString &) {
        locked = true;
        return std::make_unique<RefusingUnlockPrompt>();
    });
    const bool inverts = m_invertsSourceNameRule;
    input.setInvertsSourceNameRule([inverts] { return inverts; });
    const OVOpenResult opened = input.readFromURL(reader, path);
    if (opened.status != OVOpenResult::Status::Opened) {
        loaded.locked = locked;
        loaded.errorMessage = locked ? tr("“%1”: Locked PDF documents cannot be imported.").arg(name)
                                     : opened.errorMessage;
        return loaded;
    }
    auto file = std::make_shared<OVImportedFile>();
    file->path = path;
    file->outlineItems = takeOutlineItems(reader.masterPDFDocument());
    for (int index = 0; m_readsAnnotations && index < reader.masterPDFDocument().pageCount(); ++index)
        reader.masterPDFDocument().pageAtIndex(index)->annotations();
    file->pages = takePages(reader.masterPDFDocument());
    if (file->pages.isEmpty()) {
        loaded.errorMessage = tr("The document “%1” has no pages.").arg(name);
        return loaded;
    }
    loaded.file = std::move(file);
    return loaded;
}
