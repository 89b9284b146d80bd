/*
 * Converts the URLs and points of link actions to and from the forms that scripts and fields use.
 * URLs go out as fully percent-encoded strings and come back in through urlFromScriptText. Points
 * pass through two mirrored conversions, so an unspecified coordinate stays unspecified when a
 * script reads a point and sets it back.
 */
#include "PDFAction_Scripting.h"

#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFDestination.h"

namespace {

double shownCoordinate(double value)
{
    return value == kPDFDestinationUnspecifiedValue ? 0 : value;
}

double storedCoordinate(double value)
{
    return value == 0 ? kPDFDestinationUnspecifiedValue : value;
}

} // namespace

QString scriptingURL(const PDFActionURL &action)
{
    return action.URL().toString(QUrl::FullyEncoded);
}

QString scriptingURL(const PDFActionRemoteGoTo &action)
{
    return action.URL().toString(QUrl::FullyEncoded);
}

QUrl urlFromScriptText(const QString &text)
{
    // "/tmp/a.pdf" has no scheme and becomes a file URL, as does text that strict parsing rejects.
    // Empty text gives an empty QUrl.
    const QUrl url(text, QUrl::StrictMode);
    // A one-letter scheme is a drive letter of a path written the Windows way.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return text.isEmpty() ? QUrl() : QUrl::fromLocalFile(text);
}

void setScriptingURL(PDFActionRemoteGoTo &action, const QString &text)
{
    action.setURL(urlFromScriptText(text));
}

QPointF scriptingPoint(const PDFActionRemoteGoTo &action)
{
    return shownPoint(action.point());
}

void setScriptingPoint(PDFActionRemoteGoTo &action, const QPointF &point)
{
    action.setPoint(storedScriptingPoint(point));
}

QPointF storedScriptingPoint(const QPointF &point)
{
    return QPointF(storedCoordinate(point.x()), storedCoordinate(point.y()));
}

QPointF shownPoint(const QPointF &point)
{
    return QPointF(shownCoordinate(point.x()), shownCoordinate(point.y()));
}
