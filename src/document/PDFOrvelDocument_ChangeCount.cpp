/*
 * Keeps a signed count of changes, negative after undoing past a clear, and signals after every
 * call, whatever its kind.
 */
#include "document/PDFOrvelDocument.h"

void PDFOrvelDocument::updateChangeCount(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Done:
    case ChangeKind::Redone:
        ++m_changeCount;
        break;
    case ChangeKind::Undone:
        --m_changeCount;
        break;
    case ChangeKind::Cleared:
        m_changeCount = 0;
        break;
    }
    emit m_signals.changeCountChanged();
}
