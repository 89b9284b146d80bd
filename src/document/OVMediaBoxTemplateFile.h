#pragma once

#include "document/OVMediaBoxTemplate.h"

#include <QList>
#include <QString>

// The user's media box templates: "MediaBoxTemplates.plist" in the
// application support folder, an XML property list whose root is an array of
// template records in menu order.
class OVMediaBoxTemplateFile
{
public:
    static const QString fileName;

    explicit OVMediaBoxTemplateFile(const QString &supportFolder);

    QString path() const { return m_path; }

    // The templates stored; none when there is no file yet. A file that
    // cannot be read or is no such list gives none too, and message (when
    // given) says so in the user's words; records that are not dictionaries
    // are passed over.
    QList<OVMediaBoxTemplate> read(QString *message = nullptr) const;
    // Replaces the file as a whole, so that a failure leaves the old one;
    // false with message (when given) when it cannot be written.
    bool write(const QList<OVMediaBoxTemplate> &templates, QString *message = nullptr) const;

private:
    QString m_path;
};
