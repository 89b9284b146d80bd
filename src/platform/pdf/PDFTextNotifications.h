#pragma once

#include <QString>

// Notifications of a document's find (PDFDocument::beginFindString), posted
// through the NotificationCenter on the main thread with the document as
// object. The page ones carry the page's index under PDFDocumentPageIndex;
// a match carries its PDFSelection (std::shared_ptr) under
// PDFDocumentFoundSelectionKey.
inline const QString PDFDocumentDidBeginFindNotification = QStringLiteral("PDFDocumentDidBeginFindNotification");
inline const QString PDFDocumentDidEndFindNotification = QStringLiteral("PDFDocumentDidEndFindNotification");
inline const QString PDFDocumentDidBeginPageFindNotification =
    QStringLiteral("PDFDocumentDidBeginPageFindNotification");
inline const QString PDFDocumentDidEndPageFindNotification = QStringLiteral("PDFDocumentDidEndPageFindNotification");
inline const QString PDFDocumentDidFindMatchNotification = QStringLiteral("PDFDocumentDidFindMatchNotification");
inline const QString PDFDocumentFoundSelectionKey = QStringLiteral("PDFDocumentFoundSelection");
