/*
 * Reads one user default in two ways, as a number for the whole document and as yes or no for the
 * other kinds, and passes each written file to the opener accordingly.
 */
#include "ExportPreview.h"

#include "ExportedFileOpener.h"
#include "platform/core/UserDefaults.h"

namespace {

const QString key = QStringLiteral("AutoPreviewGeneratedPDFs");

} // namespace

ExportPreview::ExportPreview(const UserDefaults &defaults, ExportedFileOpener &opener)
    : m_defaults(defaults), m_opener(opener)
{
}

void ExportPreview::showWrittenFiles(Export kind, const QStringList &files) const
{
    if (kind != Export::WholeDocument) {
        if (m_defaults.boolForKey(key)) {
            for (const QString &file : files)
                m_opener.openAsDocument(file);
        }
        return;
    }
    // Values outside 1 to 3, 0 included, open nothing.
    const qint64 choice = m_defaults.integerForKey(key);
    for (const QString &file : files) {
        if (choice == 1)
            m_opener.openAsDocument(file);
        else if (choice == 2 || choice == 3)
            m_opener.openInViewer(file);
    }
}
