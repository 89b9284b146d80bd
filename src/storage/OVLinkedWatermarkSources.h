#pragma once

#include <QString>

#include <memory>
#include <vector>

class DocumentPrompt;
class OVWatermark;

// The files a document's watermarks were linked to, taken up once the
// document is read. A document can come from someone else, and a link may
// name any file of the reader's (a key, a password store): a file inside the
// document's own folder is read at once; any other is read only after the
// user agrees through the document's prompt, whose default declines. A
// declined watermark keeps the picture saved with it and its link, unwatched.
namespace OVLinkedWatermarkSources {

// folder is the package the document was read from; empty for a document
// of a single file, whose every link leads outside it. name is the file's
// name as the user knows it; prompt is the document's.
void startWatching(const std::vector<std::shared_ptr<OVWatermark>> &watermarks, DocumentPrompt &prompt,
                   const QString &name, const QString &folder);

} // namespace OVLinkedWatermarkSources
