#pragma once

#include <QStringList>

class ExportedFileOpener;
class UserDefaults;

// Shows the PDFs an export wrote, as the user default
// "AutoPreviewGeneratedPDFs" asks. For the whole document, 1 opens the file
// in this application, 2 and 3 (which name viewers of another desktop) in
// the desktop's viewer; for chosen pages and the odd and even pages any
// value but 0 opens the files in this application. Exploded files are never
// opened.
class ExportPreview
{
public:
    enum class Export { WholeDocument, Selection, EvenOdd };

    // defaults and opener must outlive the preview.
    ExportPreview(const UserDefaults &defaults, ExportedFileOpener &opener);

    // files are those written, in the order they are to open (the odd
    // pages' file before the even pages').
    void showWrittenFiles(Export kind, const QStringList &files) const;

private:
    const UserDefaults &m_defaults;
    ExportedFileOpener &m_opener;
};
