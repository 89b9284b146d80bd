/*
 * Builds outline trees for tests, either as objects through item or as a raw file, and flattens a
 * tree to indented labels so that a test can compare it with a plain list.
 */
#include "support/OutlineFixtures.h"

#include "platform/pdf/PDFOutline.h"
#include "support/PDFFixtures.h"

namespace OutlineFixtures {

std::shared_ptr<PDFOutline> item(const QString &label, QList<std::shared_ptr<PDFOutline>> children)
{
    auto made = std::make_shared<PDFOutline>();
    made->setLabel(label);
    for (int index = 0; index < children.size(); ++index)
        made->insertChildAtIndex(children[index], index);
    return made;
}

QStringList labels(const std::shared_ptr<PDFOutline> &parent, const QString &indent)
{
    QStringList all;
    // A null parent gives an empty list. The children follow their item at once, so the file's
    // outline reads "Part", ".Second", "..Deep", ".Third".
    for (int index = 0; parent && index < parent->numberOfChildren(); ++index) {
        all << indent + parent->childAtIndex(index)->label();
        all << labels(parent->childAtIndex(index), indent + QLatin1Char('.'));
    }
    return all;
}

QByteArray fileWithOutline(bool partOpen)
{
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>";
    // Objects number from 1 in list order: outline root 6, Part 7, Second 8, Third 9, Deep 10. An
    // open item counts its visible descendants, so open Part has 3 and the root 4; closed, Part
    // has -3 and the root 1.
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R /Outlines 6 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        page,
        page,
        page,
        "<< /Type /Outlines /First 7 0 R /Last 7 0 R /Count " + QByteArray(partOpen ? "4" : "1") + " >>",
        "<< /Title (Part) /Parent 6 0 R /Dest [3 0 R /Fit] /First 8 0 R /Last 9 0 R /Count "
            + QByteArray(partOpen ? "3" : "-3") + " >>",
        "<< /Title (Second) /Parent 7 0 R /Next 9 0 R /Dest [4 0 R /XYZ 0 50 0] /First 10 0 R /Last 10 0 R "
        "/Count 1 >>",
        "<< /Title (Third) /Parent 7 0 R /Prev 8 0 R /A << /S /GoTo /D [5 0 R /Fit] >> >>",
        "<< /Title (Deep) /Parent 8 0 R /Dest [5 0 R /Fit] >>",
    });
}

} // namespace OutlineFixtures
