/*
 * Turns each source page into a form XObject and draws it on a new page of the paper's size.
 * writeInto() has layOut() build the sheets in a second QPDF and then writes that one to the
 * pipeline. For each sheet, layOut() takes the source page's crop box and rotation, makes or
 * reuses its form, and derives one matrix from placementFor(). Appearances of form fields are
 * generated first, because the annotations are drawn into the forms from those streams. The forms
 * belong to the output PDF, so copies of a page share one.
 */
#include "PDFPaperLayout.h"

#include "private/PDFObjects.h"
#include "private/PDFPageFormContents.h"

#include <QCoreApplication>
#include <QTransform>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFPaperLayout", text);
}

// A square counts as not landscape.
bool landscape(const QSizeF &size)
{
    return size.width() > size.height();
}

// A PDF box may name any two opposite corners: [612 792 0 0] becomes the rectangle from (0, 0) to
// (612, 792).
QRectF rectOf(QPDFObjectHandle box)
{
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    return QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)),
                  QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury)));
}

// A page's visible box and its quarter turns clockwise.
struct PageBox {
    QRectF crop;
    int rotation = 0;

    QSizeF shownSize() const
    {
        return rotation % 180 == 0 ? crop.size() : crop.size().transposed();
    }
};

PageBox boxOf(QPDFPageObjectHelper &page)
{
    // Without a crop box of its own or an inherited one, qpdf answers with the media box.
    PageBox box{rectOf(page.getCropBox(false)), 0};
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    // Brings the value into 0 to 270, rounding down to a quarter turn: -90 gives 270, 450 gives 90
    // and 100 gives 90. Anything but an integer leaves 0.
    if (rotate.isInteger())
        box.rotation = ((rotate.getIntValueAsInt() % 360) + 360) % 360 / 90 * 90;
    return box;
}

// The drawing of the page's annotations meant for print, in page space, with
// their appearances added to the form's resources, as flattening them into
// the page would draw them.
std::string printedAnnotations(QPDF &out, QPDFPageObjectHelper &page, QPDFObjectHandle &resources,
                               QPDFAcroFormDocumentHelper &forms)
{
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    const int rotation = rotate.isInteger() ? rotate.getIntValueAsInt() : 0;
    std::string drawn;
    int next = 1;
    for (QPDFAnnotationObjectHelper &annotation : page.getAnnotations()) {
        QPDFObjectHandle appearance = annotation.getAppearanceStream("/N");
        if (!appearance.isStream())
            continue;
        if (annotation.getSubtype() == "/Widget") {
            // A field's appearance may use fonts only the form's defaults hold.
            QPDFObjectHandle own = appearance.getDict().getKey("/Resources");
            // Merging into a copy leaves a dictionary that other objects may refer to unchanged.
            // It has to happen before the appearance is copied to out below, or the copy would
            // lack the fonts.
            QPDFObjectHandle merged = own.isDictionary() ? own.shallowCopy() : QPDFObjectHandle::newDictionary();
            merged.mergeResources(forms.getFieldForAnnotation(annotation).getDefaultResources());
            appearance.getDict().replaceKey("/Resources", merged);
        }
        // The name must not clash with any the page's content already uses. qpdf moves next on to
        // the number it settled on, so the search does not restart at 1.
        const std::string name = resources.getUniqueResourceName("/Fxo", next);
        // Comes back empty for an annotation without the print flag or with the invisible or
        // hidden one, and no resource is added for it then.
        const std::string content =
            annotation.getPageContentForAppearance(name, rotation, an_print, an_invisible | an_hidden);
        if (content.empty())
            continue;
        // The page's images may be shared with other pages; its own list is not.
        QPDFObjectHandle images = resources.getKey("/XObject");
        images = images.isDictionary() ? images.shallowCopy() : QPDFObjectHandle::newDictionary();
        // An object of out can refer only to objects of out, so the appearance is copied over from
        // the source PDF.
        images.replaceKey(name, out.copyForeignObject(appearance));
        resources.replaceKey("/XObject", images);
        drawn += content;
        ++next;
    }
    return drawn;
}

// The page as a form in `out`, cut to its crop box. It is made there rather
// than in the source because every object qpdf adds to a file it has read
// costs a pass over all of that file's objects.
QPDFObjectHandle formFor(QPDF &out, QPDFPageObjectHelper &page, const QRectF &crop,
                         const std::shared_ptr<PDFPageFormContents> &contents, QPDFAcroFormDocumentHelper &forms)
{
    // The order matters: printedAnnotations() adds to these resources the names its drawing uses,
    // and the form needs both.
    QPDFObjectHandle resources = PDFPageFormContents::resourcesOf(out, page.getObjectHandle());
    std::string annotations = printedAnnotations(out, page, resources, forms);
    return contents->makeForm(out, page.getObjectHandle(), crop, resources, std::move(annotations));
}

// The cm operator takes its six numbers in QTransform's own order, as both multiply row vectors.
// /Page is the name layOut() gives the form in each sheet's resources.
QByteArray placementContent(const QTransform &t)
{
    using PDFObjects::numberText;
    return "q " + numberText(t.m11()) + ' ' + numberText(t.m12()) + ' ' + numberText(t.m21()) + ' '
           + numberText(t.m22()) + ' ' + numberText(t.dx()) + ' ' + numberText(t.dy()) + " cm /Page Do Q\n";
}

} // namespace

// A landscape page of 842 x 595 on paper of 595 x 842 is turned when autoRotate is set, then fits
// at scale 1. A page of 1190 x 1684 gets 0.5 in both scaling modes, while one of 297.5 x 421 gets
// 2 with ScaleEachPage but stays at 1 with ScaleDownLarger. A square page is not turned, as that
// would gain nothing.
PDFPaperLayout::Placement PDFPaperLayout::placementFor(const QSizeF &pageSize) const
{
    Placement placement;
    placement.turned = autoRotate && landscape(pageSize) != landscape(paper) && pageSize.width() != pageSize.height();
    const QSizeF placed = placement.turned ? pageSize.transposed() : pageSize;
    const double fit = std::min(paper.width() / placed.width(), paper.height() / placed.height());
    if (scaling == ScaleEachPage)
        placement.scale = fit;
    else if (scaling == ScaleDownLarger)
        placement.scale = std::min(1.0, fit);
    return placement;
}

void PDFPaperLayout::layOut(QPDF &in, QPDF &out) const
{
    if (paper.width() <= 0 || paper.height() <= 0)
        throw std::runtime_error(tr("The paper has no size.").toStdString());
    // What prints of form fields and annotations becomes page content.
    QPDFAcroFormDocumentHelper forms(in);
    // This changes the source PDF itself, and only when its form asks for new appearances.
    forms.generateAppearancesIfNeeded();
    std::vector<QPDFPageObjectHelper> sourcePages = QPDFPageDocumentHelper(in).getAllPages();
    QList<int> order = pages;
    if (order.isEmpty()) {
        for (int index = 0; index < int(sourcePages.size()); ++index)
            order.append(index);
    }

    out.emptyPDF();
    QPDFPageDocumentHelper outPages(out);
    auto contents = std::make_shared<PDFPageFormContents>();
    // Each page's form once, however many copies print it.
    std::map<int, QPDFObjectHandle> placed;
    for (int index : std::as_const(order)) {
        if (index < 0 || index >= int(sourcePages.size()))
            throw std::runtime_error(tr("A page to print is not in the document.").toStdString());
        QPDFPageObjectHelper &source = sourcePages[std::size_t(index)];
        const PageBox box = boxOf(source);
        auto form = placed.find(index);
        if (form == placed.end())
            form = placed.emplace(index, formFor(out, source, box.crop, contents, forms)).first;
        // The matrix below moves the crop box's centre to the origin, turns, scales, then moves to
        // the paper's centre. Y points up here, so a clockwise page rotation is a negative angle.
        // With a 595 x 842 page rotated by 90 on 842 x 595 paper, the corner (0, 0) goes to
        // (-297.5, -421), then (-421, 297.5), and ends at (0, 595), the top left.
        const Placement placement = placementFor(box.shownSize());
        // Row vectors: each factor applies after the one before it.
        const QTransform toPaper = QTransform::fromTranslate(-box.crop.center().x(), -box.crop.center().y())
                                   * QTransform().rotate(-box.rotation)
                                   * QTransform().rotate(placement.turned ? 90 : 0)
                                   * QTransform::fromScale(placement.scale, placement.scale)
                                   * QTransform::fromTranslate(paper.width() / 2, paper.height() / 2);
        QPDFObjectHandle page = out.makeIndirectObject(QPDFObjectHandle::newDictionary());
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", PDFObjects::rectangleArray(QRectF(QPointF(0, 0), paper)));
        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        xobjects.replaceKey("/Page", form->second);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xobjects);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&out, placementContent(toPaper).toStdString()));
        // False appends the sheet at the end, which keeps the order asked for.
        outPages.addPage(QPDFPageObjectHelper(page), false);
    }
}

void PDFPaperLayout::writeInto(QPDF &composed, Pipeline &out) const
{
    QPDF laidOut;
    // Runs to its end before the writer exists, so when it throws, nothing has gone to the
    // pipeline.
    layOut(composed, laidOut);
    QPDFWriter writer(laidOut);
    writer.setOutputPipeline(&out);
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.write();
}
