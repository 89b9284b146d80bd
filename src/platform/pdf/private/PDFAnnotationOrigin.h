#pragma once

#include <QRectF>

#include <memory>
#include <set>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

class PDFAnnotationSnapshot;
class PDFSource;
class QPainter;
class QPDF;

// An annotation dictionary as read from a file, and the appearance stream it
// came with. The source is kept alive so that both can be copied into
// written files; nothing here changes the source. The dictionary belongs to
// the source's thread; what drawing needs is copied out when the origin is
// made, so drawing works from any thread.
class PDFAnnotationOrigin
{
public:
    // Only for writing the dictionary again: it draws nothing, so that
    // writing a page of many annotations prepares no drawing of each.
    PDFAnnotationOrigin(std::shared_ptr<PDFSource> source, QPDFObjectHandle dictionary);
    // entries: the dictionary as read, where it was read as a copy (see
    // PDFSource::readAlone), so that the file's own object stays unread.
    PDFAnnotationOrigin(std::shared_ptr<PDFSource> source, QPDFObjectHandle dictionary, QPDFObjectHandle entries);

    QPDFObjectHandle dictionary() const { return m_dictionary; }
    const std::shared_ptr<PDFSource> &source() const { return m_source; }
    bool hasAppearance() const { return m_hasAppearance; }
    // The dictionary's constant opacity /CA, from 0 to 1; 1 without one.
    double constantOpacity() const { return m_constantOpacity; }

    // True when the annotation as read shows something by itself: its
    // appearance, or what other readers draw for its kind without one.
    bool drawsAnnotation() const { return m_snapshot != nullptr; }
    // Paints the annotation as read with its rectangle placed onto rect, PDF
    // user space, y up; from any thread.
    void drawAnnotation(QPainter *painter, const QRectF &rect) const;

    // The dictionary's entries but the excluded keys, copied into target:
    // references to other objects of the source come along, except to pages.
    std::map<std::string, QPDFObjectHandle> copiedEntries(QPDF &target, const std::set<std::string> &excluded) const;
    // A copy of the value in target (direct values stay direct).
    static QPDFObjectHandle copyValue(QPDF &target, QPDFObjectHandle value);

private:
    // What the origin tells of the entries as read.
    void readEntries(QPDFObjectHandle entries);
    // The normal appearance form XObject, the one the state /AS selects when
    // there are several; null when there is none.
    static QPDFObjectHandle normalAppearance(QPDFObjectHandle dictionary);

    std::shared_ptr<PDFSource> m_source;
    mutable QPDFObjectHandle m_dictionary;
    bool m_hasAppearance = false;
    double m_constantOpacity = 1;
    std::shared_ptr<const PDFAnnotationSnapshot> m_snapshot;
};
