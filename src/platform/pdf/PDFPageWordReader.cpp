/*
 * Reads a page's words, their character boxes and their fonts from a PDF held in memory, by
 * running poppler's text output over the page. open() makes the document; words() and fonts() then
 * both go through read(), which lays the page out and returns its word list with the transform
 * back to PDF user space. Every call lays the page out anew, so fonts() matches words by their
 * text and not by identity.
 */
#include "platform/pdf/PDFPageWordReader.h"

#include "private/PopplerSharedState.h"

#include <QHash>
#include <QRegularExpression>
#include <QTransform>

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <TextOutputDev.h>

#include <algorithm>
#include <deque>

namespace {

// Drops poppler's messages; failure is noticed through isOk() and null results.
void ignoreError(ErrorCategory, Goffset, const char *) {}

// The pointer must lead to a callback that is set, since calling an empty std::function throws;
// read() passes this function only then.
bool askedToAbort(void *shouldAbort)
{
    return (*static_cast<const PDFPageText::ShouldAbort *>(shouldAbort))();
}

// The turn that undoes the page's own rotation: text is read upright, in the
// order of the unrotated page.
int uprightTurn(int rotation)
{
    // The page's rotation and the turn add up to a full circle: 90 and 270, or 180 and 180.
    switch (rotation) {
    case 90:
        return 270;
    case 180:
        return 180;
    case 270:
        return 90;
    }
    return 0;
}

QString fileFontName(const std::string &name)
{
    // An embedded subset's name carries six capitals and a plus sign: "ABCDEF+Helvetica" becomes
    // "Helvetica".
    static const QRegularExpression subsetPrefix(QStringLiteral("^[A-Z]{6}\\+"));
    return QString::fromStdString(name).remove(subsetPrefix);
}

int codePointCount(const QString &text)
{
    // Leaving out low surrogates counts each pair once: a letter and a pair are three units but
    // two code points.
    return int(text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); }));
}

} // namespace

struct PDFPageWordReader::Private {
    // Keeps poppler's settings alive for as long as the document.
    GlobalParamsIniter initer{ignoreError};
    // Declared before document, so that it is destroyed after it.
    QByteArray bytes; // the document reads them in place
    std::unique_ptr<PDFDoc> document;
};

PDFPageWordReader::PDFPageWordReader(std::unique_ptr<Private> d) : d(std::move(d)) {}

PDFPageWordReader::~PDFPageWordReader() = default;

std::unique_ptr<PDFPageWordReader> PDFPageWordReader::open(const QByteArray &bytes, const QByteArray &password)
{
    preparePopplerSharedState();
    auto d = std::make_unique<Private>();
    d->bytes = bytes;
    std::optional<GooString> passwordString;
    if (!password.isEmpty())
        passwordString.emplace(password.constData(), int(password.size()));
    // The stream points into d->bytes, not the caller's array, so the memory lasts as long as the
    // document. The one password is tried as both owner and user password.
    d->document = std::make_unique<PDFDoc>(new MemStream(d->bytes.constData(), 0, d->bytes.size(), Object(objNull)),
                                           passwordString, passwordString);
    if (!d->document->isOk())
        return nullptr;
    return std::unique_ptr<PDFPageWordReader>(new PDFPageWordReader(std::move(d)));
}

int PDFPageWordReader::pageCount() const
{
    return d->document->getNumPages();
}

// A page as the text engine read it: its words, and the way from the
// engine's points back to PDF user space.
struct PDFPageWordReader::ReadPage {
    struct Release {
        void operator()(TextPage *page) const { page->decRefCnt(); }
    };
    std::unique_ptr<TextPage, Release> page; // owns the words of list
    // Declared after page, so that it goes before the words it points to.
    std::unique_ptr<TextWordList> list;
    QTransform userSpace;
};

std::optional<PDFPageWordReader::ReadPage> PDFPageWordReader::read(int index,
                                                                   const PDFPageText::ShouldAbort &shouldAbort)
{
    if (index < 0 || index >= pageCount())
        return std::nullopt;
    Page *page = d->document->getPage(index + 1);
    if (!page)
        return std::nullopt;
    const int turn = uprightTurn(page->getRotate());
    // From the text engine's points (y down from the top left of the crop
    // box as read with turn) to PDF user space.
    double ctm[6];
    // Resolution, turn and crop box must match the displayPageSlice() call below, or the inverse
    // would put the boxes elsewhere.
    page->getDefaultCTM(ctm, 72, 72, turn, false, true);

    TextOutputDev output(nullptr, false, 0, false, false);
    if (!output.isOk())
        return std::nullopt;
    // Poppler counts pages from 1, and the slice of -1 values means the whole page. The cast only
    // satisfies the void pointer; askedToAbort() does not change the callback.
    d->document->displayPageSlice(&output, index + 1, 72, 72, turn, false, false, false, -1, -1, -1, -1,
                                  shouldAbort ? askedToAbort : nullptr,
                                  const_cast<PDFPageText::ShouldAbort *>(&shouldAbort));
    ReadPage read{std::unique_ptr<TextPage, ReadPage::Release>(output.takeText()), nullptr,
                  QTransform(ctm[0], ctm[1], ctm[2], ctm[3], ctm[4], ctm[5]).inverted()};
    read.list = read.page->makeWordList(false);
    return read;
}

std::optional<std::vector<PDFPageText::Word>> PDFPageWordReader::words(int index,
                                                                       const PDFPageText::ShouldAbort &shouldAbort)
{
    const std::optional<ReadPage> read = this->read(index, shouldAbort);
    if (!read)
        return std::nullopt;
    std::vector<PDFPageText::Word> words;
    // After an abort the list may be cut short, so no words are given. This differs from nullopt,
    // which means that the page could not be read.
    if (shouldAbort && shouldAbort())
        return words;
    const std::unique_ptr<TextWordList> &list = read->list;
    const QTransform &userSpace = read->userSpace;
    words.reserve(size_t(list->getLength()));
    for (int i = 0; i < list->getLength(); ++i) {
        const TextWord *source = list->get(i);
        const std::unique_ptr<GooString> text(source->getText());
        PDFPageText::Word word;
        word.text = QString::fromUtf8(text->c_str());
        const int codePoints = codePointCount(word.text);
        word.characterBoxes.reserve(codePoints);
        for (int c = 0; c < codePoints; ++c) {
            QRectF box;
            // The text can hold more code points than the engine has characters; the rest get
            // boxes without size, which keeps one box per code point.
            if (c < source->getLength()) {
                double xMin, yMin, xMax, yMax;
                source->getCharBBox(c, &xMin, &yMin, &xMax, &yMax);
                box = QRectF(xMin, yMin, xMax - xMin, yMax - yMin);
            }
            word.characterBoxes.append(userSpace.mapRect(box));
        }
        word.spaceAfter = source->hasSpaceAfter();
        word.endsLine = source->nextWord() == nullptr;
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<PDFTextFont> PDFPageWordReader::fonts(int index, const QStringList &words)
{
    // Sized up front, so there is one font per given word whatever fails; words not found keep an
    // empty name.
    std::vector<PDFTextFont> fonts(size_t(words.size()));
    const std::optional<ReadPage> read = this->read(index, {});
    if (!read)
        return fonts;
    // Equal words queue up in page order: if "the" occurs in 10 and then in 12 points, the first
    // "the" asked for takes 10 and the second 12.
    QHash<QString, std::deque<PDFTextFont>> fontsByText;
    for (int i = 0; i < read->list->getLength(); ++i) {
        const TextWord *word = read->list->get(i);
        // The first character's font stands for the whole word.
        const GooString *name = word->getLength() > 0 ? word->getFontName(0) : nullptr;
        if (!name)
            continue;
        const std::unique_ptr<GooString> text(word->getText());
        fontsByText[QString::fromUtf8(text->c_str())].push_back({fileFontName(name->toStr()), word->getFontSize()});
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        std::deque<PDFTextFont> &candidates = fontsByText[words[i]];
        if (!candidates.empty()) {
            fonts[size_t(i)] = candidates.front();
            candidates.pop_front();
        }
    }
    return fonts;
}
