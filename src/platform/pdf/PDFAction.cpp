/*
 * Maps the kind an action reports to the type name a PDF stores, so URL becomes "URI" and
 * RemoteGoTo "GoToR".
 */
#include "PDFAction.h"

QString PDFAction::type() const
{
    switch (kind()) {
    case Kind::GoTo:
        return QStringLiteral("GoTo");
    case Kind::RemoteGoTo:
        return QStringLiteral("GoToR");
    case Kind::URL:
        return QStringLiteral("URI");
    case Kind::Named:
        return QStringLiteral("Named");
    case Kind::ResetForm:
        return QStringLiteral("ResetForm");
    }
    return {};
}
