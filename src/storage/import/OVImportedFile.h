#pragma once

#include <QList>
#include <QString>

#include <memory>

class OVPDFPage;
class PDFOutline;

// The pages of one file read for an import, in no document yet, each named
// after its file, with the top-level items of the file's outline (their
// destinations point at these pages).
struct OVImportedFile
{
    QString path;
    QList<std::shared_ptr<OVPDFPage>> pages;
    QList<std::shared_ptr<PDFOutline>> outlineItems;
};
