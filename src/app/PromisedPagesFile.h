#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

class DocumentPagesContext;
class DocumentSettingsContext;

// The PDF file of pages dragged out of a pages list to a file manager.
class PromisedPagesFile
{
    Q_DECLARE_TR_FUNCTIONS(PromisedPagesFile)
public:
    // The file's name: the source name of the first page and its number,
    // and for several pages an ellipsis and the last number ("Report 3…7.pdf").
    static QString fileName(DocumentPagesContext &document, const QList<int> &rows);
    // The pages at rows (ascending) written, whole, into folder with the
    // document's settings; the path written, or an empty one with the reason
    // in *errorMessage.
    static QString write(DocumentSettingsContext &settings, DocumentPagesContext &document, const QList<int> &rows,
                         const QString &folder, QString *errorMessage = nullptr);
    // A private folder of the running application for files given away by
    // drags, removed when it quits.
    static QString dragFolder();
};
