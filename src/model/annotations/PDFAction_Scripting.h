#pragma once

#include <QPointF>
#include <QString>
#include <QUrl>

class PDFActionRemoteGoTo;
class PDFActionURL;

// The values scripts read and set of actions, without undo.
//
// A remote go-to's point coordinate that the action leaves unspecified reads
// as 0, and 0 given is stored unspecified: the other file then opens where
// its viewer chooses rather than scrolled to the page's bottom or left edge.

// The URL's absolute string.
QString scriptingURL(const PDFActionURL &action);
QString scriptingURL(const PDFActionRemoteGoTo &action);
// Text with a scheme is a URL; anything else a file's path.
QUrl urlFromScriptText(const QString &text);
// Takes a URL or a file's path.
void setScriptingURL(PDFActionRemoteGoTo &action, const QString &text);
QPointF scriptingPoint(const PDFActionRemoteGoTo &action);
void setScriptingPoint(PDFActionRemoteGoTo &action, const QPointF &point);
// A point a script gives a remote go-to, as the action stores it.
QPointF storedScriptingPoint(const QPointF &point);
// A point for a field or a script: the unspecified coordinate shown as 0.
QPointF shownPoint(const QPointF &point);
