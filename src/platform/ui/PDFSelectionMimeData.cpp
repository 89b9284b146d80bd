/*
 * Offers a selection as plain text, building the text at the first retrieval and keeping it for
 * later ones.
 */
#include "PDFSelectionMimeData.h"

#include "platform/pdf/PDFSelection.h"

namespace {

const QString plainText = QStringLiteral("text/plain");

} // namespace

PDFSelectionMimeData::PDFSelectionMimeData(std::shared_ptr<const PDFSelection> selection)
    : m_selection(std::move(selection))
{
}

QStringList PDFSelectionMimeData::formats() const
{
    return {plainText};
}

bool PDFSelectionMimeData::hasFormat(const QString &mimeType) const
{
    return mimeType == plainText;
}

QVariant PDFSelectionMimeData::retrieveData(const QString &mimeType, QMetaType) const
{
    if (mimeType != plainText || !m_selection)
        return {};
    // Tested for null rather than emptiness, so that a text that is empty but not null is kept
    // too.
    if (m_text.isNull())
        m_text = m_selection->string();
    return m_text;
}
