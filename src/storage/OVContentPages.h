#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

class OVPDFPage;
class PDFOrvelDocument;
class QTextDocument;

// Images and text as pages of a document, drawn with its settings.
class OVContentPages
{
    Q_DECLARE_TR_FUNCTIONS(OVContentPages)
public:
    // The page of the image file at path on the document's paper colour,
    // named after the file, in no document yet; null, with the reason, when
    // the image cannot be read.
    static std::shared_ptr<OVPDFPage> createPageFromImageFile(const PDFOrvelDocument &document, const QString &path,
                                                              QString *errorMessage = nullptr);

    // Inserts text at index of the document's master as pages of its sheet
    // size, each holding its part of the text in one locked text box of fixed
    // size within the odd pages' margins; empty text gives one empty page.
    // Answers the number of pages inserted; 0, with the reason, when the
    // margins leave no room for text.
    static int insertPagesFromAttributedString(PDFOrvelDocument &document, const QTextDocument &text, int index,
                                               QString *errorMessage = nullptr);
};
