#pragma once

#include <QList>

#include <memory>

class OVImposingPDFDocument;
class PDFPage;

// The "sheets" collection of a document: the sheet sides of its imposed
// document, with no undo and no upkeep. Without an imposition it is empty
// and changes nothing.
class OVSheetsCollection
{
public:
    explicit OVSheetsCollection(OVImposingPDFDocument *imposed) : m_imposed(imposed) {}

    QList<std::shared_ptr<PDFPage>> sheetSides() const;
    int countOfSheets() const;
    // Null for OVNotFound and past the end.
    std::shared_ptr<PDFPage> objectInSheetsAtIndex(int index) const;
    void insertObjectInSheetsAtIndex(const std::shared_ptr<PDFPage> &sheet, int index);
    void removeObjectFromSheetsAtIndex(int index);

private:
    OVImposingPDFDocument *m_imposed; // not owned
};
