/*
 * Turns a page into a form XObject of the output document whose content is supplied only when qpdf
 * asks for it. makeForm builds the dictionary and notes the page's contents under the new object's
 * id; provideStreamData finds them again by that id. Both ask passedOnAsStored, so the filters
 * declared and the bytes delivered agree.
 */
#include "private/PDFPageFormContents.h"

#include "private/PDFObjects.h"

#include <qpdf/Pl_Concatenate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace {

// One stored stream with nothing after it is passed on as it is.
bool passedOnAsStored(QPDFObjectHandle contents, const std::string &after)
{
    // A stream with /F names an external file for its data, so its own bytes are not the content.
    return after.empty() && contents.isStream() && !contents.getDict().hasKey("/F");
}

} // namespace

// True has qpdf call the provideStreamData overload that takes the warning and retry flags and
// reports success.
PDFPageFormContents::PDFPageFormContents() : StreamDataProvider(true) {}

QPDFObjectHandle PDFPageFormContents::resourcesOf(QPDF &out, QPDFObjectHandle page)
{
    QPDFObjectHandle resources = QPDFPageObjectHelper(page).getAttribute("/Resources", false);
    if (!resources.isDictionary())
        return QPDFObjectHandle::newDictionary();
    resources = PDFObjects::importedCopy(out, resources);
    // An indirect dictionary is copied one level deep, so keys added to the result do not reach
    // the imported object.
    return resources.isIndirect() ? resources.shallowCopy() : resources;
}

QPDFObjectHandle PDFPageFormContents::makeForm(QPDF &out, QPDFObjectHandle page, const QRectF &box,
                                               QPDFObjectHandle resources, std::string after)
{
    QPDFObjectHandle form = out.newStream();
    QPDFObjectHandle dictionary = form.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dictionary.replaceKey("/BBox", PDFObjects::rectangleArray(box));
    dictionary.replaceKey("/Resources", resources);
    QPDFObjectHandle group = page.getKey("/Group");
    if (group.isDictionary())
        dictionary.replaceKey("/Group", PDFObjects::importedCopy(out, group));
    QPDFObjectHandle contents = page.getKey("/Contents");
    if (passedOnAsStored(contents, after)) {
        QPDFObjectHandle stored = contents.getDict();
        // The bytes go out still encoded, so the filter and its parameters must come along for a
        // reader to decode them.
        form.replaceStreamData(shared_from_this(), PDFObjects::importedCopy(out, stored.getKey("/Filter")),
                               PDFObjects::importedCopy(out, stored.getKey("/DecodeParms")));
    } else {
        form.replaceStreamData(shared_from_this(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    }
    m_forms.emplace(form.getObjGen(), Form{contents, std::move(after)});
    return form;
}

bool PDFPageFormContents::provideStreamData(int object, int generation, Pipeline *pipeline, bool suppressWarnings,
                                            bool willRetry)
{
    Form &source = m_forms.at(QPDFObjGen(object, generation));
    if (passedOnAsStored(source.contents, source.after))
        return source.contents.pipeStreamData(pipeline, 0, qpdf_dl_none, suppressWarnings, willRetry);
    // Each stream finishes the pipeline it is given; this one holds it open.
    Pl_Concatenate all("page form", pipeline);
    // q and Q bracket the page's content, so a matrix or clip it sets does not carry over into
    // after.
    if (!source.after.empty())
        all.writeCStr("q\n");
    const std::vector<QPDFObjectHandle> streams = source.contents.isArray()
                                                      ? source.contents.getArrayAsVector()
                                                      : std::vector<QPDFObjectHandle>{source.contents};
    for (QPDFObjectHandle stream : streams) {
        if (!stream.isStream())
            continue;
        // What cannot be decoded is left out; the rest of the page is drawn.
        stream.pipeStreamData(&all, 0, qpdf_dl_specialized, true);
        // Keeps the last token of one stream apart from the first of the next: 1 and 0 would
        // otherwise read as 10.
        all.writeCStr("\n");
    }
    if (!source.after.empty())
        all.writeString("Q\n" + source.after);
    all.manualFinish();
    return true;
}
