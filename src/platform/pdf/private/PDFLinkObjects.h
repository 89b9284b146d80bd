#pragma once

#include <functional>
#include <memory>

#include <qpdf/QPDFObjectHandle.hh>

class PDFAction;
class PDFDestination;
class PDFNamedDestinations;
class PDFPage;

// Reading and writing the targets of outline items and links: destinations
// and actions.
namespace PDFLinkObjects {

// Gives the destination of ours that a destination read from the source
// stands for, or null: read is what it says of the view, on no page yet, and
// page the page object it names.
using DestinationForObject =
    std::function<std::shared_ptr<PDFDestination>(QPDFObjectHandle page, const PDFDestination &read)>;
// Gives the page object a page is written as, or a null object; asked with
// the page a destination names, which may be gone by the time it is written.
using ObjectForPage = std::function<QPDFObjectHandle(const std::weak_ptr<PDFPage> &)>;

// An explicit or named destination; null when it names no page of ours.
std::shared_ptr<PDFDestination> readDestination(const PDFNamedDestinations &names, QPDFObjectHandle destination,
                                                const DestinationForObject &destinationFor);
// Whether a destination names a page object, itself or through the name
// names resolve it to (a name may name no page at all): a link read with
// one whose page the document does not show leads to a page left out.
// Without names only an explicit destination is looked at.
bool namesPageObject(const PDFNamedDestinations *names, QPDFObjectHandle destination);
// An action dictionary of a kind the kit knows; null otherwise.
std::shared_ptr<PDFAction> readAction(const PDFNamedDestinations &names, QPDFObjectHandle action,
                                      const DestinationForObject &destinationFor);

// Null objects when the destination's page is not written.
QPDFObjectHandle destinationArray(const PDFDestination &destination, const ObjectForPage &objectFor);
QPDFObjectHandle actionDictionary(const PDFAction &action, const ObjectForPage &objectFor);

} // namespace PDFLinkObjects
