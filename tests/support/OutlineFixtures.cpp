#include "support/OutlineFixtures.h"

#include "platform/pdf/PDFOutline.h"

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
    for (int index = 0; parent && index < parent->numberOfChildren(); ++index) {
        all << indent + parent->childAtIndex(index)->label();
        all << labels(parent->childAtIndex(index), indent + QLatin1Char('.'));
    }
    return all;
}

} // namespace OutlineFixtures
