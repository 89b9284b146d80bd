#pragma once

#include <QByteArray>
#include <QList>

// FDF files made by the tests.
namespace FDFTestFiles {

// An FDF file of annotation objects numbered from 1, each the text between
// "<<" and ">>", written as the export frames them, then the catalogue and a
// cross-reference table.
inline QByteArray fdfFile(const QList<QByteArray> &annotations)
{
    QByteArray file("%FDF-1.2\n");
    QList<qsizetype> offsets;
    QByteArray references;
    for (qsizetype index = 0; index < annotations.size(); ++index) {
        offsets.append(file.size());
        file += QByteArray::number(index + 1) + " 0 obj<<" + annotations[index] + ">>\nendobj\n";
        references += ' ' + QByteArray::number(index + 1) + " 0 R";
    }
    const qsizetype catalogue = annotations.size() + 1;
    offsets.append(file.size());
    file += QByteArray::number(catalogue) + " 0 obj<</FDF<</Annots[" + references + "]>>>>\nendobj\n";
    const qsizetype table = file.size();
    file += "xref\n0 " + QByteArray::number(catalogue + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        file += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    file += "trailer\n<</Size " + QByteArray::number(catalogue + 1) + "/Root " + QByteArray::number(catalogue)
            + " 0 R>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return file;
}

} // namespace FDFTestFiles
