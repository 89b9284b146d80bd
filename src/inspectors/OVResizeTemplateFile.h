#pragma once

#include "inspectors/OVResizeTemplate.h"

#include <QList>

// The user's size templates: "ShapeSizeTemplates.plist" in the application
// support folder, an XML property list whose root is an array of template
// records in menu order.
class OVResizeTemplateFile
{
public:
    static const QString fileName;

    explicit OVResizeTemplateFile(const QString &supportFolder);
    QString path() const { return m_path; }

    // The templates stored; none when there is no folder, no file, or a file
    // that is no such list. Records that are not dictionaries are passed over.
    QList<OVResizeTemplate> read() const;
    // Replaces the file as a whole, so that a failure leaves the old one;
    // false when there is no folder or the file cannot be written.
    bool write(const QList<OVResizeTemplate> &templates) const;

private:
    QString m_path;
};
