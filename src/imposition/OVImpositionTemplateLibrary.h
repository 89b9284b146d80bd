#pragma once

#include <QList>
#include <QString>

#include <memory>

class OVImpositionTemplate;

// The application's imposition templates, in menu order (mode n imposes with
// the n-th), kept in "PDFOrvelPro Impositions.plist" in the support folder.
class OVImpositionTemplateLibrary
{
public:
    static const QString fileName;
    // The library a new support folder starts from.
    static const QString defaultFileName;

    explicit OVImpositionTemplateLibrary(const QString &supportFolder);

    QString path() const { return m_path; }
    const QList<std::shared_ptr<OVImpositionTemplate>> &templates() const { return m_templates; }
    // The templates in menu order, each numbered by its place: the file
    // keeps the order by those numbers.
    void setTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates);

    // Replaces the templates with the file's. A missing file is first made
    // from the default library ("Impositions.plist" of the support folder,
    // else the one the application carries); so is a file that cannot be
    // read or understood, once it is set aside as "….bak", and message (when
    // given) says so. False when no templates could be read; they stay as
    // they were and message says what went wrong.
    bool load(QString *message = nullptr);
    // Writes the templates to path, or to the library file when path is
    // empty, as a whole or not at all. A library file that could not be
    // read is first kept beside it as "….bak", so that nothing the user had
    // is lost.
    bool save(const QString &path = {}, QString *message = nullptr);

    // Whether a template of the library has that template's unique ID (a
    // template of the library is its own duplicate).
    bool hasTemplateWithUniqueID(const QString &uniqueID) const;
    // The first with that ID; null when none.
    std::shared_ptr<OVImpositionTemplate> templateWithUniqueID(const QString &uniqueID) const;

    // Appends a template from elsewhere (a document's), first giving it a new
    // unique ID while a template of the library has its own, numbers it by
    // its place and answers the new count, which is the mode that selects it.
    int importTemplate(const std::shared_ptr<OVImpositionTemplate> &imposition);

    // Where a script's save command writes for the path it gave: another
    // extension than "plist" removed, then "plist" given to a path left
    // without one.
    static QString scriptSavePath(const QString &path);

private:
    bool makeFromDefault(QString *message) const;
    bool read(QString *reason);
    bool keepUnreadableFile(QString *message);

    QString m_supportFolder;
    QString m_path;
    QList<std::shared_ptr<OVImpositionTemplate>> m_templates;
    bool m_fileIsUnreadable = false;
};
