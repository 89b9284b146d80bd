#pragma once

#include <QStringView>

#include <vector>

// Reading order for text that a PDF's text engine reports in the order it is
// drawn along the line. Right-to-left scripts (Hebrew, Arabic) are drawn from
// their last character to their first, so the drawn order is reversed
// wherever they appear; numbers and Latin within them run left to right.
namespace PDFTextBidi {

// True when text holds a strong right-to-left character.
bool containsRightToLeft(QStringView text);

// The strong left-to-right characters of text less its strong right-to-left
// ones: a page whose balance is negative reads from right to left.
int directionBalance(QStringView text);

// The reading order of one line drawn from left to right: for each position
// of the line in reading order, the index in drawn of the character there.
// rightToLeft is the direction of the paragraph the line belongs to. A
// character outside the basic plane stays one pair of code units.
std::vector<int> logicalOrder(QStringView drawn, bool rightToLeft);

} // namespace PDFTextBidi
