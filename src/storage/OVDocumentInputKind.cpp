/*
 * Sorts a file into one of the input kinds by a chain of tests in which the first match ends the
 * search. The suffix tests come first and need no look at the content; a folder that passes them
 * is turned away unless it is RTFD, and what remains is judged by its MIME type. The two helpers
 * for image and text look at a type's ancestors as well as its own name, so their order decides
 * for types that fit both.
 */
#include "storage/OVDocumentInputKind.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>

#include <algorithm>

namespace {

bool conformsToAny(const QMimeType &type, const QStringList &names)
{
    return std::any_of(names.begin(), names.end(), [&](const QString &name) { return type.inherits(name); });
}

bool isImage(const QMimeType &type)
{
    // Image types share a name prefix but no common parent type, so inherits() cannot ask for them
    // all; each name in the type's ancestry is compared instead.
    const QStringList names = QStringList(type.name()) + type.allAncestors();
    return std::any_of(names.begin(), names.end(),
                       [](const QString &name) { return name.startsWith(QLatin1String("image/")); });
}

bool isText(const QFileInfo &file, const QMimeType &type)
{
    // An RTFD document is a folder, which the MIME database does not type.
    if (file.suffix().compare(QLatin1String("rtfd"), Qt::CaseInsensitive) == 0)
        return true;
    // Whatever inherits text/plain counts too, such as source code.
    return conformsToAny(type, {QStringLiteral("text/plain"), QStringLiteral("text/rtf"),
                                QStringLiteral("application/rtf"), QStringLiteral("application/msword"),
                                QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
                                QStringLiteral("application/vnd.oasis.opendocument.text")});
}

} // namespace

OVDocumentInputKind OVDocumentInputKindOfFile(const QString &path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    if (suffix == QLatin1String("pdfw"))
        return OVDocumentInputKind::Package;
    if (suffix == QLatin1String("pdfq"))
        return OVDocumentInputKind::LegacyDocument;
    // Must follow the suffix tests, so that a package that is a folder is still recognised.
    if (file.isDir() && suffix != QLatin1String("rtfd"))
        return OVDocumentInputKind::Unknown;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    if (isImage(type))
        return OVDocumentInputKind::Image;
    if (isText(file, type))
        return OVDocumentInputKind::Text;
    if (type.inherits(QStringLiteral("application/pdf")))
        return OVDocumentInputKind::PDF;
    return OVDocumentInputKind::Unknown;
}
