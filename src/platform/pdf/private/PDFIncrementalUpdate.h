#pragma once

#include <QByteArray>

#include <utility>
#include <vector>

#include <qpdf/QPDFObjGen.hh>

// An update appended to a PDF file, as readers apply them: objects that
// replace the file's own, their cross-reference section, and a trailer that
// leads back to the file's last one. Nothing of the file is parsed but its
// last "startxref".
class PDFIncrementalUpdate
{
public:
    explicit PDFIncrementalUpdate(QByteArray file);

    // False when the file has no cross-reference to lead back to.
    bool isValid() const { return m_previous >= 0; }
    // object: the object's syntax, as QPDFObjectHandle::unparse() gives it.
    void replaceObject(QPDFObjGen id, const QByteArray &object);
    // The file with the update; trailerEntries holds the trailer's own
    // entries ("/Size 9 /Root 1 0 R"). Null when the update is not valid.
    QByteArray updatedFile(const QByteArray &trailerEntries) const;

private:
    QByteArray m_file;
    qint64 m_previous = -1;
    QByteArray m_objects;
    std::vector<std::pair<QPDFObjGen, qint64>> m_offsets;
};
