#pragma once

#include <memory>

class KeyedArchiver;
class KeyedUnarchiver;
class QTextDocument;

// Rich text as "NSString" (its plain text, what the platform's attributed
// strings hold) and "html" (the document in Qt's rich-text HTML, which keeps
// fonts, colours and paragraph formats). An archive without "html" reads as
// plain text.
void encodeTextDocument(const QTextDocument &document, KeyedArchiver &coder);
std::shared_ptr<QTextDocument> decodeTextDocument(KeyedUnarchiver &coder);
