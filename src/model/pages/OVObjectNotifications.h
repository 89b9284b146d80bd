#pragma once

#include <QString>

// Posted, in this order, on the default notification centre by a page object
// (a drawing object, an annotation) that changed, with the object as the
// notification's object and under the key "object" of the user info. The
// first also carries under "rect" the area of the page (PDF user space) to
// redraw; views redraw it, inspectors refresh on the second. Shapes changed
// together in a batch ask for their redraw with one first notification per
// page: "rect" then unites their areas, and "objects" lists them all (a
// QList<std::shared_ptr<OVShape>>), the first of them being "object".
inline const QString OVObjectNeedsRedisplayingNotification = QStringLiteral("ObjectNeedsRedisplaying");
inline const QString OVObjectAttributesChangedNotification = QStringLiteral("ObjectAttributesChanged");
