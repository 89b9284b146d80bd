#pragma once

#include <QByteArray>
#include <QString>

// The EPS picture converted by Ghostscript into a one-page PDF cropped to
// its bounding box, so that it can be drawn and written as vectors. Empty,
// with the reason in *errorMessage, when Ghostscript is missing, fails or
// takes too long.
QByteArray OVPDFDataFromEPSData(const QByteArray &eps, QString *errorMessage = nullptr);
