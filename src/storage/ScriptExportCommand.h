#pragma once

#include "platform/pdf/PDFBitmapFormat.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class DocumentParts;

// The document's export command for scripts. Arguments: "to" (a path or
// file URL, required), "exportType" (a code: xpPD PDF, the default; xpTF,
// xpBM, xpGF, xpJP, xpPG, xpJ2 bitmaps; xpRT RTF; xpPT plain text),
// "pageRanges" (["2-4", "7"], from 1), "groupSize" (pages per file),
// "splitting" (odd and even pages apart) and "DPI" (bitmaps; 72 when 0 or
// absent). Failures go to the current script command; the answer is the
// count of files written.
class ScriptExportCommand
{
    Q_DECLARE_TR_FUNCTIONS(ScriptExportCommand)
public:
    enum Error {
        InvalidArgument = -31000,
        SaveFailed = -31001,
        NoDocument = -31002,
        ExplodeFailed = -31003,
        FolderFailed = -31004,
    };

    struct Type
    {
        quint32 code;
        QString extension;
        QStringList acceptedExtensions;
        std::optional<PDFBitmapFormat> bitmapFormat;
        bool isText;
    };
    static std::optional<Type> typeForCode(quint32 code);

    // path with the type's extension added when it has none; none when its
    // extension is not one the type accepts.
    static std::optional<QString> destinationPath(const QString &path, const Type &type);
    // Page indexes (from 0) in the order the ranges give them; numbers
    // outside 1…pageCount are left out, and "3-2" gives none. At most
    // pageCount indexes.
    static QList<int> pageIndexes(const QStringList &ranges, int pageCount);
    // The text of error for the script.
    static QString errorText(Error error, const QString &key = {});

    static int run(DocumentParts &document, const QVariantMap &arguments);
};
