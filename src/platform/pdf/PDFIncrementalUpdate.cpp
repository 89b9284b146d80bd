/*
 * Appends changed objects to a PDF while leaving its existing bytes as they are. The constructor
 * finds the previous cross-reference offset, replaceObject collects object texts with their places
 * in the finished file, and updatedFile closes them with a table and a trailer whose /Prev leads
 * back to the older table.
 */
#include "private/PDFIncrementalUpdate.h"

#include <cctype>

namespace {

// Where the last cross-reference section starts, from the file's last
// "startxref"; -1 when it cannot be found.
qint64 lastStartXref(const QByteArray &bytes)
{
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0)
        return -1;
    qsizetype position = at + 9;
    while (position < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[position])))
        ++position;
    qsizetype end = position;
    while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])))
        ++end;
    bool ok = false;
    const qint64 offset = bytes.mid(position, end - position).toLongLong(&ok);
    return ok ? offset : -1;
}

} // namespace

PDFIncrementalUpdate::PDFIncrementalUpdate(QByteArray file) : m_file(std::move(file))
{
    m_previous = lastStartXref(m_file);
    if (!m_file.endsWith('\n'))
        m_objects = "\n";
}

void PDFIncrementalUpdate::replaceObject(QPDFObjGen id, const QByteArray &object)
{
    // The offset must be taken before the text is appended. It counts the newline the constructor
    // may have put first: a 1000 byte file without a final newline has its first object at 1001.
    m_offsets.emplace_back(id, m_file.size() + m_objects.size());
    m_objects +=
        QByteArray::number(id.getObj()) + ' ' + QByteArray::number(id.getGen()) + " obj\n" + object + "\nendobj\n";
}

QByteArray PDFIncrementalUpdate::updatedFile(const QByteArray &trailerEntries) const
{
    if (!isValid())
        return {};
    QByteArray update = m_objects;
    const qint64 xref = m_file.size() + update.size();
    update += "xref\n";
    for (const auto &[id, offset] : m_offsets) {
        update += QByteArray::number(id.getObj()) + " 1\n";
        // A table entry is exactly 20 bytes: 10 digits, a space, 5 digits and the four characters
        // " n \n".
        update += QByteArray::number(offset).rightJustified(10, '0') + ' '
            + QByteArray::number(id.getGen()).rightJustified(5, '0') + " n \n";
    }
    update += "trailer\n<< " + trailerEntries + " /Prev " + QByteArray::number(m_previous) + " >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return m_file + update;
}
