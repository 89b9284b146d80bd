#pragma once

#include "PDFAnnotation.h"

#include <QUrl>

class PDFDestination;

// An area of the page that goes to a destination, opens a URL or runs an
// action when clicked.
class PDFAnnotationLink : public PDFAnnotation
{
public:
    // How the area shows that it is being clicked (/H).
    enum HighlightMode { None = 0, Invert = 1, Outline = 2, Push = 3 };

    explicit PDFAnnotationLink(const QRectF &bounds = {});

    Kind kind() const override { return Kind::Link; }
    QString type() const override { return QStringLiteral("Link"); }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    // Where a click leads. A go-to or URL action holds its own destination
    // or address, the one the link is written with: these read and write it
    // there, and the link's own only while it has no action. A link with an
    // action of another kind has neither.
    std::shared_ptr<PDFDestination> destination() const;
    void setDestination(std::shared_ptr<PDFDestination> destination);
    QUrl URL() const;
    void setURL(const QUrl &url);
    HighlightMode highlightMode() const { return m_highlightMode; }
    void setHighlightMode(HighlightMode mode);

    void paintAppearance(QPainter *painter) const override;
    bool paintsAppearance() const override { return borderWidth(0) > 0; }
    bool leadsToPageNotWritten(const PDFAnnotationWriteContext &context) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    std::shared_ptr<PDFDestination> m_destination;
    QUrl m_url;
    HighlightMode m_highlightMode = Invert;
    // Read with a destination on a page that its document did not show.
    bool m_leadsToPageNotShown = false;
};
