#include "PDFDocument.h"

#include "private/PDFLinkObjects.h"
#include "private/PDFNamedDestinations.h"
#include "private/PDFObjects.h"
#include "PDFOutline.h"
#include "PDFPage.h"
#include "PDFSource.h"

#include <qpdf/QPDF.hh>

#include <set>

namespace {

// Outline trees deeper than this are cut: no reader shows them, and a
// damaged file could recurse without end.
constexpr int maximumDepth = 64;

struct OutlineReader {
    const PDFNamedDestinations &names;
    PDFLinkObjects::PageForObject pageFor;
    std::set<QPDFObjGen> seen;

    void readChildren(QPDFObjectHandle parent, PDFOutline &into, int depth)
    {
        if (depth > maximumDepth)
            return;
        for (QPDFObjectHandle item = parent.getKey("/First"); item.isDictionary(); item = item.getKey("/Next")) {
            if (item.isIndirect() && !seen.insert(item.getObjGen()).second)
                break; // a loop in a damaged file
            auto outline = std::make_shared<PDFOutline>();
            outline->setLabel(PDFObjects::text(item.getKey("/Title")));
            outline->setDestination(PDFLinkObjects::readDestination(names, item.getKey("/Dest"), pageFor));
            outline->setAction(PDFLinkObjects::readAction(names, item.getKey("/A"), pageFor));
            QPDFObjectHandle count = item.getKey("/Count");
            outline->setIsOpen(count.isInteger() && count.getIntValue() > 0);
            readChildren(item, *outline, depth + 1);
            into.insertChildAtIndex(outline, into.numberOfChildren());
        }
    }
};

} // namespace

bool PDFDocument::hasOutlineRoot() const
{
    if (m_outlineRead || !m_source)
        return outlineRoot() != nullptr;
    try {
        return m_source->qpdf().getRoot().getKey("/Outlines").isDictionary();
    } catch (const std::exception &) {
        return outlineRoot() != nullptr;
    }
}

void PDFDocument::readOutline()
{
    adoptOutlineRoot(nullptr);
    QPDF &pdf = m_source->qpdf();
    try {
        QPDFObjectHandle outlines = pdf.getRoot().getKey("/Outlines");
        if (!outlines.isDictionary())
            return;
        const PDFSource &source = *m_source;
        OutlineReader reader{source.namedDestinations(), [this, &source](QPDFObjectHandle object) {
                                 const int index = source.pageIndexOfObject(object);
                                 return index < 0 ? nullptr : pageShowingSourcePage(source, index);
                             }, {}};
        auto root = std::make_shared<PDFOutline>();
        reader.readChildren(outlines, *root, 0);
        adoptOutlineRoot(root);
    } catch (const std::exception &) {
        // The pages still open.
        m_source->noteRepair(tr("The document’s outline could not be read and is left out."));
    }
}
