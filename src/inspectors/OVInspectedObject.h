#pragma once

#include "document/OVSelectableObject.h"

#include <QVariant>

#include <memory>

class PDFOutline;
class PDFPage;

// What the inspector shows: a drawing object, an annotation, a page, an
// outline item, or nothing. At most one of the pointers is set.
struct OVInspectedObject
{
    OVSelectableObject pageObject;
    std::shared_ptr<PDFPage> page;
    std::shared_ptr<PDFOutline> outline;

    static OVInspectedObject of(const OVSelectableObject &object) { return {object, nullptr, nullptr}; }
    static OVInspectedObject of(std::shared_ptr<PDFPage> page) { return {{}, std::move(page), nullptr}; }
    static OVInspectedObject of(std::shared_ptr<PDFOutline> outline) { return {{}, nullptr, std::move(outline)}; }
    // A notification's "object" entry: a shape, an annotation, a page of the
    // document or an outline item; nothing for anything else.
    static OVInspectedObject fromVariant(const QVariant &object);

    bool isNull() const { return pageObject.isNull() && !page && !outline; }
    const std::shared_ptr<OVShape> &shape() const { return pageObject.shape; }
    const std::shared_ptr<PDFAnnotation> &annotation() const { return pageObject.annotation; }
    bool operator==(const OVInspectedObject &other) const = default;

    // Whether a notification's "object" entry names this object.
    bool isNamedBy(const QVariant &object) const;
};
