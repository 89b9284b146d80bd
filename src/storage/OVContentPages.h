#pragma once

#include "storage/OVTextPagination.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class DocumentImposition;
class DocumentPagesContext;
class DocumentSettingsContext;
class OVPDFPage;
class QFont;
class QTextDocument;

// Images and text as pages of a document, drawn with its settings.
class OVContentPages
{
    Q_DECLARE_TR_FUNCTIONS(OVContentPages)
public:
    // The page of the image file at path on the document's paper colour,
    // named after the file, in no document yet; null, with the reason, when
    // the image cannot be read.
    static std::shared_ptr<OVPDFPage> createPageFromImageFile(const DocumentSettingsContext &settings,
                                                              const QString &path, QString *errorMessage = nullptr);

    // What inserting text as pages did.
    struct TextInsertion
    {
        int pageCount = 0;
        // The text went on beyond the most pages one text makes.
        bool cut = false;
        bool cancelled = false;
        // Why no page was inserted, when none was and nothing cancelled.
        QString errorMessage;
    };

    // Inserts text at index of the document's master as pages of its sheet
    // size (from its imposition), each holding its part of the text in one locked text box of fixed
    // size within the odd pages' margins; empty text gives one empty page. No
    // page is inserted when the margins leave no room for text or progress
    // cancels (see OVTextPagesForRoom).
    static TextInsertion insertPagesFromAttributedString(DocumentPagesContext &document,
                                                         const DocumentSettingsContext &settings,
                                                         const DocumentImposition &imposition,
                                                         const QTextDocument &text, int index,
                                                         const OVTextPaginationProgress &progress = {});
    // The same for plain text in font.
    static TextInsertion insertPagesFromPlainText(DocumentPagesContext &document,
                                                  const DocumentSettingsContext &settings,
                                                  const DocumentImposition &imposition, const QString &text,
                                                  const QFont &font, int index,
                                                  const OVTextPaginationProgress &progress = {});

private:
    static TextInsertion insertTextPages(DocumentPagesContext &document, const DocumentSettingsContext &settings,
                                         const DocumentImposition &imposition, int index,
                                         const std::function<OVTextPages(const QSizeF &room)> &paginate);
};
