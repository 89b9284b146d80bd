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

// Gives the page a page object of the source stands for, or null.
using PageForObject = std::function<std::shared_ptr<PDFPage>(QPDFObjectHandle)>;
// Gives the page object a page is written as, or a null object; asked with
// the page a destination names, which may be gone by the time it is written.
using ObjectForPage = std::function<QPDFObjectHandle(const std::weak_ptr<PDFPage> &)>;

// An explicit or named destination; null when it names no page of ours.
std::shared_ptr<PDFDestination> readDestination(const PDFNamedDestinations &names, QPDFObjectHandle destination,
                                                const PageForObject &pageFor);
// Whether a destination names a page object, itself or through the name
// names resolve it to (a name may name no page at all): a link read with
// one whose page the document does not show leads to a page left out.
// Without names only an explicit destination is looked at.
bool namesPageObject(const PDFNamedDestinations *names, QPDFObjectHandle destination);
// An action dictionary of a kind the kit knows; null otherwise.
std::shared_ptr<PDFAction> readAction(const PDFNamedDestinations &names, QPDFObjectHandle action,
                                      const PageForObject &pageFor);

// Null objects when the destination's page is not written.
QPDFObjectHandle destinationArray(const PDFDestination &destination, const ObjectForPage &objectFor);
QPDFObjectHandle actionDictionary(const PDFAction &action, const ObjectForPage &objectFor);

} // namespace PDFLinkObjects
