#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QRectF>

#include <memory>
#include <set>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

class PDFSource;
class QPainter;
class QPDF;

// An annotation dictionary as read from a file, and the appearance stream it
// came with. The source is kept alive so that both can be drawn and copied
// into written files; nothing here changes the source.
class PDFAnnotationOrigin
{
public:
    PDFAnnotationOrigin(std::shared_ptr<PDFSource> source, QPDFObjectHandle dictionary);

    QPDFObjectHandle dictionary() const { return m_dictionary; }
    const std::shared_ptr<PDFSource> &source() const { return m_source; }
    // The normal appearance form XObject, the one the state /AS selects when
    // there are several; null when there is none.
    QPDFObjectHandle normalAppearance() const;
    bool hasAppearance() const { return normalAppearance().isStream(); }

    // Paints the appearance stretched onto rect, PDF user space, y up.
    void drawAppearance(QPainter *painter, const QRectF &rect) const;

    // The dictionary's entries but the excluded keys, copied into target:
    // references to other objects of the source come along, except to pages.
    std::map<std::string, QPDFObjectHandle> copiedEntries(QPDF &target, const std::set<std::string> &excluded) const;
    // A copy of the value in target (direct values stay direct).
    static QPDFObjectHandle copyValue(QPDF &target, QPDFObjectHandle value);

private:
    // A one-page PDF showing only the appearance over the rect's size.
    QByteArray appearanceDocument() const;
    QImage rendering(double dotsPerInch) const;

    std::shared_ptr<PDFSource> m_source;
    mutable QPDFObjectHandle m_dictionary;
    mutable QMutex m_lock;
    mutable QByteArray m_appearanceDocument;
    // The last rendering and its resolution: redrawing at the same zoom
    // renders nothing again.
    mutable QImage m_rendering;
    mutable double m_renderingResolution = 0;
};
