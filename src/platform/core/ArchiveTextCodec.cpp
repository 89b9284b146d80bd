/*
 * Writes a text document twice, as plain text and as HTML, and reads it back from one of them.
 * decodeTextDocument takes the HTML when its key is present, so a change to the stored plain text
 * alone would not show.
 */
#include "platform/core/ArchiveTextCodec.h"

#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QTextDocument>

void encodeTextDocument(const QTextDocument &document, KeyedArchiver &coder)
{
    coder.encodeStringForKey(document.toPlainText(), QStringLiteral("NSString"));
    coder.encodeStringForKey(document.toHtml(), QStringLiteral("html"));
}

std::shared_ptr<QTextDocument> decodeTextDocument(KeyedUnarchiver &coder)
{
    auto document = std::make_shared<QTextDocument>();
    if (coder.containsValueForKey(QStringLiteral("html")))
        document->setHtml(coder.decodeStringForKey(QStringLiteral("html")));
    else
        document->setPlainText(coder.decodeStringForKey(QStringLiteral("NSString")));
    return document;
}
