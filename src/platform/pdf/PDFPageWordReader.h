#pragma once

#include "platform/pdf/PDFPageText.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// Reads the words of pages of one PDF through one poppler document, page
// after page, each page's objects read through the document's own tables:
// the objects a page shares with others (fonts, object streams) are read
// once for all of them. Serves one thread at a time.
class PDFPageWordReader
{
public:
    // Null when poppler cannot read bytes or password does not open them.
    static std::unique_ptr<PDFPageWordReader> open(const QByteArray &bytes, const QByteArray &password);
    ~PDFPageWordReader();

    PDFPageWordReader(const PDFPageWordReader &) = delete;
    PDFPageWordReader &operator=(const PDFPageWordReader &) = delete;

    int pageCount() const;
    // The words of the page at index, in the text engine's order, their
    // boxes in PDF user space, read upright whatever the page's rotation.
    // Nothing when there is no such page; the words read so far when
    // shouldAbort answers true.
    std::optional<std::vector<PDFPageText::Word>> words(int index, const PDFPageText::ShouldAbort &shouldAbort = {});
    // One font per entry of words, the texts of the page's words in the
    // order words() gave them: each word's font as the file names it
    // (without the subset prefix of an embedded subset), matched by text, in
    // order; a font with no name where none matches.
    std::vector<PDFTextFont> fonts(int index, const QStringList &words);

private:
    struct Private;
    struct ReadPage;
    std::optional<ReadPage> read(int index, const PDFPageText::ShouldAbort &shouldAbort);
    explicit PDFPageWordReader(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};
