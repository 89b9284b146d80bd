/*
 * Translates links between PDF objects and the kit's destination and action classes, in both
 * directions. Reading resolves a named destination to its array, takes the point, zoom and fit
 * kind from it, and leaves it to the caller's callback to turn the page entry into a finished
 * destination. Writing asks another callback for the page's object and builds the array or action
 * dictionary around it. A missing number travels as one unspecified value, which is written back
 * as null.
 */
#include "private/PDFLinkObjects.h"

#include "PDFActionGoTo.h"
#include "PDFActionNamed.h"
#include "PDFActionRemoteGoTo.h"
#include "PDFActionResetForm.h"
#include "PDFActionURL.h"
#include "PDFDestination.h"
#include "private/PDFNamedDestinations.h"
#include "private/PDFObjects.h"

#include <QUrl>

namespace PDFLinkObjects {

namespace {

constexpr double unspecified = kPDFDestinationUnspecifiedValue;

// Short arrays, nulls and items of another type all end as unspecified, so callers may ask for any
// index from 0 up without checking the length.
double number(QPDFObjectHandle array, int index)
{
    if (index >= array.getArrayNItems())
        return unspecified;
    QPDFObjectHandle item = array.getArrayItem(index);
    return item.isNumber() ? PDFObjects::numericValue(item) : unspecified;
}

// Used both ways: readFit looks up the kind by its name, fitArray the name by its kind.
struct FitName
{
    PDFDestinationFit fit;
    const char *name;
};
constexpr FitName fitNames[] = {
    {PDFDestinationFit::XYZ, "/XYZ"},   {PDFDestinationFit::Fit, "/Fit"},   {PDFDestinationFit::FitH, "/FitH"},
    {PDFDestinationFit::FitV, "/FitV"}, {PDFDestinationFit::FitR, "/FitR"}, {PDFDestinationFit::FitB, "/FitB"},
    {PDFDestinationFit::FitBH, "/FitBH"}, {PDFDestinationFit::FitBV, "/FitBV"},
};

// An array without a kind fits its page.
std::string kindName(QPDFObjectHandle array)
{
    QPDFObjectHandle kind = array.getArrayNItems() > 1 ? array.getArrayItem(1) : QPDFObjectHandle::newNull();
    return kind.isName() ? kind.getName() : "/Fit";
}

// The point and zoom an explicit destination array gives, by its kind.
void readView(QPDFObjectHandle array, QPointF &point, double &zoom)
{
    // Both results are set before the kind is looked at: callers pass an uninitialised zoom, and
    // kinds without a point, such as /Fit, change neither.
    point = QPointF(unspecified, unspecified);
    zoom = unspecified;
    const std::string name = kindName(array);
    if (name == "/XYZ") {
        point = QPointF(number(array, 2), number(array, 3));
        const double z = number(array, 4);
        // In a PDF a zoom of 0 means the same as null, to keep the current zoom, so it is read as
        // unspecified.
        if (z != unspecified && z > 0)
            zoom = z;
    } else if (name == "/FitH" || name == "/FitBH") {
        point.setY(number(array, 2));
    } else if (name == "/FitV" || name == "/FitBV") {
        point.setX(number(array, 2));
    } else if (name == "/FitR") {
        // The four numbers are left, bottom, right and top, so items 2 and 5 make the top left
        // corner: [page /FitR 10 20 300 400] gives (10, 400).
        point = QPointF(number(array, 2), number(array, 5));
    }
}

QUrl fileSpecificationURL(QPDFObjectHandle spec)
{
    // A file specification is either a plain string or a dictionary; in a dictionary the Unicode
    // name /UF goes before /F.
    if (spec.isDictionary()) {
        QPDFObjectHandle name = spec.getKey("/UF");
        if (!name.isString())
            name = spec.getKey("/F");
        spec = name;
    }
    const QString path = PDFObjects::text(spec);
    if (path.isEmpty())
        return {};
    // "docs/a.pdf" becomes a local file URL, whereas a text containing "://" is taken as a URL
    // already.
    return path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path);
}

QPDFObjectHandle maybeNumber(double value)
{
    // An exact comparison is enough, because the unspecified value is passed along unchanged and
    // never computed.
    return value == unspecified ? QPDFObjectHandle::newNull() : PDFObjects::number(value);
}

// The kind of a destination array the kit knows other than XYZ keeps the
// numbers after it as they are.
void readFit(QPDFObjectHandle array, PDFDestination &destination)
{
    const std::string name = kindName(array);
    for (const FitName &kind : fitNames) {
        // XYZ is left out because point and zoom already hold its numbers. An unknown name matches
        // no entry and leaves the destination's fit as it was constructed.
        if (kind.fit == PDFDestinationFit::XYZ || name != kind.name)
            continue;
        std::vector<double> values;
        // Items that are not numbers keep their place as unspecified: 10 null 300 400 gives four
        // values, and fitArray writes the null back in second position.
        for (int index = 2; index < array.getArrayNItems(); ++index)
            values.push_back(number(array, index));
        destination.setFit(kind.fit, std::move(values));
    }
}

QPDFObjectHandle viewArray(QPDFObjectHandle page, const QPointF &point, double zoom)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    array.appendItem(page);
    array.appendItem(QPDFObjectHandle::newName("/XYZ"));
    array.appendItem(maybeNumber(point.x()));
    array.appendItem(maybeNumber(point.y()));
    array.appendItem(maybeNumber(zoom));
    return array;
}

QPDFObjectHandle fitArray(QPDFObjectHandle page, const PDFDestination &destination)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    array.appendItem(page);
    for (const FitName &kind : fitNames) {
        if (kind.fit == destination.fit())
            array.appendItem(QPDFObjectHandle::newName(kind.name));
    }
    for (const double value : destination.fitValues())
        array.appendItem(maybeNumber(value));
    return array;
}

} // namespace

std::shared_ptr<PDFDestination> readDestination(const PDFNamedDestinations &names, QPDFObjectHandle destination,
                                                const DestinationForObject &destinationFor)
{
    // A name or string is only a key into the named destinations; what the lookup gives must still
    // pass the array test below.
    if (destination.isName() || destination.isString())
        destination = names.destination(destination);
    if (!destination.isArray() || destination.getArrayNItems() < 1)
        return nullptr;
    QPointF point;
    double zoom;
    readView(destination, point, zoom);
    PDFDestination read(nullptr, point);
    read.setZoom(zoom);
    readFit(destination, read);
    // The destination read so far has no page. The first array item goes to the callback as it
    // stands, whether a page object or something else, and the callback's result is returned
    // unchanged.
    return destinationFor(destination.getArrayItem(0), read);
}

// Tells a destination that holds a page object from one that holds, say, a page number. Without
// names a named destination is not looked up and gives false.
bool namesPageObject(const PDFNamedDestinations *names, QPDFObjectHandle destination)
{
    if (names && (destination.isName() || destination.isString()))
        destination = names->destination(destination);
    return destination.isArray() && destination.getArrayNItems() > 0 && destination.getArrayItem(0).isDictionary();
}

std::shared_ptr<PDFAction> readAction(const PDFNamedDestinations &names, QPDFObjectHandle action,
                                      const DestinationForObject &destinationFor)
{
    if (!action.isDictionary())
        return nullptr;
    QPDFObjectHandle kind = PDFObjects::entry(action, "/S");
    const std::string type = kind.isName() ? kind.getName() : std::string();
    if (type == "/GoTo") {
        auto destination = readDestination(names, PDFObjects::entry(action, "/D"), destinationFor);
        // A jump whose destination cannot be read gives no action at all, rather than one without
        // a target.
        return destination ? std::make_shared<PDFActionGoTo>(destination) : nullptr;
    }
    if (type == "/URI")
        return std::make_shared<PDFActionURL>(QUrl(PDFObjects::text(PDFObjects::entry(action, "/URI")).trimmed()));
    if (type == "/Named") {
        QPDFObjectHandle name = PDFObjects::entry(action, "/N");
        // qpdf names include their slash, so "/NextPage" is passed on as "NextPage".
        const auto named = PDFActionNamed::fromPdfName(
            name.isName() ? QString::fromStdString(name.getName().substr(1)) : QString());
        return named == kPDFActionNamedNone ? nullptr : std::make_shared<PDFActionNamed>(named);
    }
    if (type == "/GoToR") {
        QPDFObjectHandle destination = PDFObjects::entry(action, "/D");
        int pageIndex = 0;
        QPointF point(unspecified, unspecified);
        // Anything but a filled array, for instance a name defined in the other file, is not
        // looked up here and leaves page 0 with no point.
        if (destination.isArray() && destination.getArrayNItems() > 0) {
            QPDFObjectHandle page = destination.getArrayItem(0);
            // The page is a number, counted from 0. It is clamped before narrowing to int: -5
            // becomes 0, and a huge value becomes 2 to the power of 30.
            if (page.isInteger())
                pageIndex = int(std::max<long long>(0, std::min<long long>(page.getIntValue(), 1 << 30)));
            double zoom;
            readView(destination, point, zoom);
        }
        return std::make_shared<PDFActionRemoteGoTo>(pageIndex, point, fileSpecificationURL(PDFObjects::entry(action, "/F")));
    }
    if (type == "/ResetForm") {
        auto reset = std::make_shared<PDFActionResetForm>();
        QStringList fields;
        QPDFObjectHandle list = PDFObjects::entry(action, "/Fields");
        // An entry may be a field dictionary, taken by its own /T, or a string holding the name.
        // The array test in the loop condition covers a missing /Fields.
        for (int index = 0; list.isArray() && index < list.getArrayNItems(); ++index) {
            QPDFObjectHandle field = list.getArrayItem(index);
            const QString name = PDFObjects::text(field.isDictionary() ? PDFObjects::entry(field, "/T") : field);
            if (!name.isEmpty())
                fields.append(name);
        }
        reset->setFields(fields);
        QPDFObjectHandle flags = PDFObjects::entry(action, "/Flags");
        // The lowest bit set means that the listed fields are the ones to leave alone. Flags of 0,
        // or none, therefore give true, and 1 or 3 gives false; actionDictionary writes the same
        // meaning back as 0 or 1.
        reset->setFieldsIncludedAreCleared(!(flags.isInteger() && (flags.getIntValue() & 1)));
        return reset;
    }
    return nullptr;
}

QPDFObjectHandle destinationArray(const PDFDestination &destination, const ObjectForPage &objectFor)
{
    QPDFObjectHandle object = objectFor(destination.namedPage());
    // Null from the callback means there is no page to point at; it is handed on, and
    // actionDictionary then returns null as well.
    if (object.isNull())
        return object;
    if (destination.fit() == PDFDestinationFit::XYZ)
        return viewArray(object, destination.point(), destination.zoom());
    return fitArray(object, destination);
}

QPDFObjectHandle actionDictionary(const PDFAction &action, const ObjectForPage &objectFor)
{
    QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/Action"));
    dictionary.replaceKey("/S", QPDFObjectHandle::newName("/" + action.type().toStdString()));
    // The static casts below rely on kind() agreeing with the object's actual class; a new action
    // class needs a kind of its own.
    switch (action.kind()) {
    case PDFAction::Kind::GoTo: {
        const auto destination = static_cast<const PDFActionGoTo &>(action).destination();
        QPDFObjectHandle array = destination ? destinationArray(*destination, objectFor) : QPDFObjectHandle::newNull();
        // Null takes the place of the whole dictionary here, so callers must test for it before
        // storing the result.
        if (array.isNull())
            return array;
        dictionary.replaceKey("/D", array);
        break;
    }
    case PDFAction::Kind::URL:
        // The encoded form has special characters percent-escaped, so it fits a plain byte string
        // and needs no text encoding.
        dictionary.replaceKey("/URI", QPDFObjectHandle::newString(
                                          static_cast<const PDFActionURL &>(action).URL().toEncoded().toStdString()));
        break;
    case PDFAction::Kind::Named:
        dictionary.replaceKey(
            "/N", QPDFObjectHandle::newName(
                      "/" + PDFActionNamed::pdfName(static_cast<const PDFActionNamed &>(action).name()).toStdString()));
        break;
    case PDFAction::Kind::RemoteGoTo: {
        const auto &remote = static_cast<const PDFActionRemoteGoTo &>(action);
        const QUrl url = remote.URL();
        const QString file = url.isLocalFile() ? url.toLocalFile() : url.toString();
        dictionary.replaceKey("/F", PDFObjects::textString(file));
        // Page objects of another file cannot be referred to, so the page goes in as its number,
        // with no zoom: page 3 at (10, 700) gives [3 /XYZ 10 700 null].
        dictionary.replaceKey("/D", viewArray(QPDFObjectHandle::newInteger(remote.pageIndex()), remote.point(),
                                              unspecified));
        break;
    }
    case PDFAction::Kind::ResetForm: {
        const auto &reset = static_cast<const PDFActionResetForm &>(action);
        // With no names /Fields is left out, which in a PDF means that all fields of the form are
        // reset.
        if (!reset.fields().isEmpty()) {
            QPDFObjectHandle fields = QPDFObjectHandle::newArray();
            for (const QString &field : reset.fields())
                fields.appendItem(PDFObjects::textString(field));
            dictionary.replaceKey("/Fields", fields);
        }
        dictionary.replaceKey("/Flags", QPDFObjectHandle::newInteger(reset.fieldsIncludedAreCleared() ? 0 : 1));
        break;
    }
    }
    return dictionary;
}

} // namespace PDFLinkObjects
