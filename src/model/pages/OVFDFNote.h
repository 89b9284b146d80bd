#pragma once

#include <QFont>
#include <QString>

#include <memory>

class PDFAnnotation;

// One annotation read from an FDF file, with what the annotation itself does
// not hold: the page it belongs on and, for a note written as a title, two
// blanks and a body, that body with the font to show it in.
struct OVFDFNote
{
    std::shared_ptr<PDFAnnotation> annotation;
    // 0 for the first page.
    int pageIndex = 0;
    // Empty when the note's contents are all title.
    QString text;
    QFont textFont;
};
