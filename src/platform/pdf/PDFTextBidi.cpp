#include "platform/pdf/PDFTextBidi.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <memory>
#include <numeric>

namespace {

bool isRightToLeft(UCharDirection direction)
{
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

// Calls visit with the direction of each character of text that could be
// strong (no ASCII digit, space or punctuation is) until it answers false.
template<typename Visit>
void forEachDirection(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (character < 0x41)
            continue;
        if (!visit(u_charDirection(UChar32(character))))
            return;
    }
}

struct BidiCloser {
    void operator()(UBiDi *bidi) const { ubidi_close(bidi); }
};

// ICU reverses right-to-left runs unit by unit, which splits a surrogate
// pair into a low and a high half; put each pair back in order.
void keepSurrogatePairs(QStringView drawn, std::vector<int> &order)
{
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        if (drawn[order[i]].isLowSurrogate() && drawn[order[i + 1]].isHighSurrogate()) {
            std::swap(order[i], order[i + 1]);
            ++i;
        }
    }
}

} // namespace

namespace PDFTextBidi {

bool containsRightToLeft(QStringView text)
{
    bool found = false;
    forEachDirection(text, [&found](UCharDirection direction) {
        found = isRightToLeft(direction);
        return !found;
    });
    return found;
}

int directionBalance(QStringView text)
{
    int balance = 0;
    forEachDirection(text, [&balance](UCharDirection direction) {
        if (direction == U_LEFT_TO_RIGHT)
            ++balance;
        else if (isRightToLeft(direction))
            --balance;
        return true;
    });
    return balance;
}

std::vector<int> logicalOrder(QStringView drawn, bool rightToLeft)
{
    std::vector<int> order(size_t(drawn.size()));
    std::iota(order.begin(), order.end(), 0);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(int32_t(drawn.size()), 0, &status));
    if (U_FAILURE(status))
        return order;
    // The inverse algorithm: the text is in display order, and what the
    // algorithm would display is the order it is read in.
    ubidi_setReorderingMode(bidi.get(), UBIDI_REORDER_INVERSE_NUMBERS_AS_L);
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar *>(drawn.utf16()), int32_t(drawn.size()),
                  rightToLeft ? 1 : 0, nullptr, &status);
    if (U_FAILURE(status) || ubidi_getResultLength(bidi.get()) != int32_t(drawn.size()))
        return order;
    std::vector<int32_t> map(order.size());
    ubidi_getVisualMap(bidi.get(), map.data(), &status);
    if (U_FAILURE(status))
        return order;
    order.assign(map.begin(), map.end());
    keepSurrogatePairs(drawn, order);
    return order;
}

} // namespace PDFTextBidi
