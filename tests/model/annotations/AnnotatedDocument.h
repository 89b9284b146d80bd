#pragma once

// An editor document of two pages whose annotations a test changes, with the
// services a test controls, and the two stamping settings. What an object
// tells the document of its changes is caught as for drawing objects
// (PostedNotifications).

#include "../shapes/FakeShapeDocument.h"
#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotation.h"
#include "support/PDFFixtures.h"

#include <QDateTime>

namespace {

class AnnotatedDocument
{
public:
    AnnotatedDocument()
        : document(PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(2)))
    {
        services.undo.setGroupsByEvent(false);
        document->setDelegate(&services);
        page = document->orvelPageAtIndex(0);
    }

    // A new annotation of Kind on the first page, stamped long ago by
    // "Before", the document clean.
    template <class Kind>
    std::shared_ptr<Kind> add(const QRectF &bounds = QRectF(100, 100, 40, 20))
    {
        auto annotation = std::make_shared<Kind>(bounds);
        annotation->setUserName(QStringLiteral("Before"));
        annotation->setModificationDate(longAgo());
        page->addAnnotation(annotation);
        document->setDirty(false);
        return annotation;
    }

    // One undo step named name holding what change registers.
    template <class Change>
    void step(const QString &name, Change &&change)
    {
        services.undo.beginUndoGrouping();
        services.undo.setActionName(name);
        change();
        services.undo.endUndoGrouping();
    }

    static QDateTime longAgo() { return QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)); }

    FakeDocumentServices services;
    std::unique_ptr<OVPDFDocument> document;
    std::shared_ptr<OVPDFPage> page;
};

// Sets the two stamping settings while it lives.
class StampingSettings
{
public:
    StampingSettings(bool userName, bool time)
    {
        UserDefaults &defaults = UserDefaults::standard();
        defaults.setObjectForKey(userName, OVDefaultsKeys::UserNameStampAnnotationChanges);
        defaults.setObjectForKey(time, OVDefaultsKeys::TimeStampAnnotationChanges);
    }
    ~StampingSettings()
    {
        UserDefaults &defaults = UserDefaults::standard();
        defaults.removeObjectForKey(OVDefaultsKeys::UserNameStampAnnotationChanges);
        defaults.removeObjectForKey(OVDefaultsKeys::TimeStampAnnotationChanges);
    }
};

} // namespace
