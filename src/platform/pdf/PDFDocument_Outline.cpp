#include "PDFDocument.h"

#include "private/PDFLinkObjects.h"
#include "private/PDFNamedDestinations.h"
#include "private/PDFObjects.h"
#include "PDFDestination.h"
#include "PDFOutline.h"
#include "PDFPage.h"
#include "PDFSource.h"

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Outline trees deeper than this are cut: no reader shows them, and a
// damaged file could recurse without end.
constexpr int maximumDepth = 64;

// What the items of one outline share to read the rest of it on demand: the
// file, and the document's pages as they were when the outline was first
// asked for, so that an item read after pages moved or went still leads
// where it led then.
struct OutlineFile {
    std::shared_ptr<PDFSource> source;
    std::vector<std::shared_ptr<PDFPage>> pageOfSourcePage;
    std::set<QPDFObjGen> seen; // items read, against loops in damaged files

    std::shared_ptr<PDFPage> pageForObject(QPDFObjectHandle object) const
    {
        const int index = source->pageIndexOfObject(object);
        return index >= 0 && size_t(index) < pageOfSourcePage.size() ? pageOfSourcePage[size_t(index)] : nullptr;
    }

    // Said once for the document however many items fail.
    void noteUnreadPart() const
    {
        source->noteRepair(PDFDocument::tr("Part of the document’s outline could not be read and is left out."));
    }
};

void readTarget(const OutlineFile &file, QPDFObjectHandle entry, PDFOutline &item)
{
    try {
        const PDFNamedDestinations &names = file.source->namedDestinations();
        const auto destinationFor = [&file](QPDFObjectHandle object, const PDFDestination &read) {
            const std::shared_ptr<PDFPage> page = file.pageForObject(object);
            return page ? read.copyOnPage(page) : nullptr;
        };
        item.setDestination(PDFLinkObjects::readDestination(names, entry.getKey("/Dest"), destinationFor));
        item.setAction(PDFLinkObjects::readAction(names, entry.getKey("/A"), destinationFor));
    } catch (const std::exception &) {
        file.noteUnreadPart(); // the item keeps its label and leads nowhere
    }
}

// The items under parent's /First, each reading its own children and target
// when they are first needed.
void readChildren(const std::shared_ptr<OutlineFile> &file, QPDFObjectHandle parent, PDFOutline &into, int depth)
{
    try {
        for (QPDFObjectHandle entry = parent.getKey("/First"); entry.isDictionary(); entry = entry.getKey("/Next")) {
            if (entry.isIndirect() && !file->seen.insert(entry.getObjGen()).second)
                break; // a loop
            auto item = std::make_shared<PDFOutline>();
            item->setLabel(PDFObjects::text(entry.getKey("/Title")));
            QPDFObjectHandle count = entry.getKey("/Count");
            item->setIsOpen(count.isInteger() && count.getIntValue() > 0);
            item->setTargetReading([file, entry](PDFOutline &read) { readTarget(*file, entry, read); });
            if (depth < maximumDepth && entry.hasKey("/First")) {
                item->setChildrenReading(
                    [file, entry, depth](PDFOutline &read) { readChildren(file, entry, read, depth + 1); });
            }
            into.insertChildAtIndex(item, into.numberOfChildren());
        }
    } catch (const std::exception &) {
        file->noteUnreadPart(); // the items read before stay
    }
}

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
    QPDFObjectHandle outlines = m_source->qpdf().getRoot().getKey("/Outlines");
    if (!outlines.isDictionary())
        return;
    auto file = std::make_shared<OutlineFile>();
    file->source = m_source;
    file->pageOfSourcePage.resize(size_t(std::max(0, m_source->pageCount())));
    // Where a page shows twice, the first one counts.
    for (auto page = m_pages.crbegin(); page != m_pages.crend(); ++page) {
        const int index = (*page)->sourcePageIndex();
        if ((*page)->source() == m_source && index >= 0 && size_t(index) < file->pageOfSourcePage.size())
            file->pageOfSourcePage[size_t(index)] = *page;
    }
    auto root = std::make_shared<PDFOutline>();
    readChildren(file, outlines, *root, 0);
    adoptOutlineRoot(root);
}
