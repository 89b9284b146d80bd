#include "PDFPaperLayout.h"

#include "private/PDFDevicePipeline.h"
#include "private/PDFObjects.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTransform>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <map>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFPaperLayout", text);
}

bool landscape(const QSizeF &size)
{
    return size.width() > size.height();
}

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
    PageBox box{rectOf(page.getCropBox(false)), 0};
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    if (rotate.isInteger())
        box.rotation = ((rotate.getIntValueAsInt() % 360) + 360) % 360 / 90 * 90;
    return box;
}

QByteArray placementContent(const QTransform &t)
{
    using PDFObjects::numberText;
    return "q " + numberText(t.m11()) + ' ' + numberText(t.m12()) + ' ' + numberText(t.m21()) + ' '
           + numberText(t.m22()) + ' ' + numberText(t.dx()) + ' ' + numberText(t.dy()) + " cm /Page Do Q\n";
}

} // namespace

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

bool PDFPaperLayout::write(const QString &inputPath, const QString &outputPath, const PageDone &pageDone,
                           QString *errorMessage) const
{
    const auto fail = [&](const QString &why) {
        if (errorMessage)
            *errorMessage = why;
        return false;
    };
    if (paper.width() <= 0 || paper.height() <= 0)
        return fail(tr("The paper has no size."));
    try {
        QPDF in;
        in.setSuppressWarnings(true);
        in.processFile(QFile::encodeName(inputPath).constData());
        // What prints of form fields and annotations becomes page content.
        QPDFAcroFormDocumentHelper(in).generateAppearancesIfNeeded();
        QPDFPageDocumentHelper(in).flattenAnnotations(an_print);
        std::vector<QPDFPageObjectHelper> sourcePages = QPDFPageDocumentHelper(in).getAllPages();
        QList<int> order = pages;
        if (order.isEmpty()) {
            for (int index = 0; index < int(sourcePages.size()); ++index)
                order.append(index);
        }

        QPDF out;
        out.emptyPDF();
        QPDFPageDocumentHelper outPages(out);
        // Each page's form once, however many copies print it.
        std::map<int, QPDFObjectHandle> forms;
        int done = 0;
        for (int index : std::as_const(order)) {
            if (index < 0 || index >= int(sourcePages.size()))
                return fail(tr("A page to print is not in the document."));
            QPDFPageObjectHelper &source = sourcePages[std::size_t(index)];
            const PageBox box = boxOf(source);
            auto form = forms.find(index);
            if (form == forms.end()) {
                QPDFObjectHandle made = source.getFormXObjectForPage(false);
                made.getDict().replaceKey("/BBox", PDFObjects::rectangleArray(box.crop));
                form = forms.emplace(index, out.copyForeignObject(made)).first;
            }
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
            outPages.addPage(QPDFPageObjectHelper(page), false);
            if (pageDone && !pageDone(++done, int(order.size())))
                return fail(QString());
        }

        QSaveFile file(outputPath);
        if (!file.open(QIODevice::WriteOnly))
            return fail(tr("The file “%1” could not be written. %2").arg(outputPath, file.errorString()));
        PDFDevicePipeline pipe(file);
        QPDFWriter writer(out);
        writer.setOutputPipeline(&pipe);
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
        if (!file.flush() || file.size() != file.pos() || !file.commit())
            return fail(tr("The file “%1” could not be written. %2").arg(outputPath, file.errorString()));
        return true;
    } catch (const std::exception &error) {
        return fail(tr("The pages could not be laid out for printing. %1").arg(QString::fromLocal8Bit(error.what())));
    }
}
