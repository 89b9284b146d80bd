/*
 * Holds the application's templates in memory and keeps them in a file in the support folder.
 * Loading makes that file from a default when it is absent, reads it, and if the read fails moves
 * it aside and tries once more with a fresh default. Saving turns the list into bytes and replaces
 * the target in one step. The flag m_fileIsUnreadable ties the two together: a failed read sets
 * it, moving the file aside clears it, and while it stands a save to the library file must first
 * move the old file away.
 */
#include "imposition/OVImpositionTemplateLibrary.h"

#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVImpositionTemplateFileFormat.h"
#include "platform/core/XmlPropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

const QString OVImpositionTemplateLibrary::fileName = QStringLiteral("PDFOrvelPro Impositions.plist");
const QString OVImpositionTemplateLibrary::defaultFileName = QStringLiteral("Impositions.plist");

namespace {

// A data file: the owner writes it, everyone reads it.
constexpr QFile::Permissions kFilePermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// Replaces the text and does not add to it, so load joins several reasons before it calls this.
void setMessage(QString *message, const QString &text)
{
    if (message)
        *message = text;
}

} // namespace

// With no support folder the path stays empty. QDir would otherwise give the bare file name, which
// means a file in the current directory; load and save both test for the empty value.
OVImpositionTemplateLibrary::OVImpositionTemplateLibrary(const QString &supportFolder)
    : m_supportFolder(supportFolder), m_path(supportFolder.isEmpty() ? QString() : QDir(supportFolder).filePath(fileName))
{
}

// Copies the default's bytes without parsing them, so bad contents show up in the read that
// follows. When the support folder has its own default but it cannot be read, the built-in one is
// not tried and the call fails.
bool OVImpositionTemplateLibrary::makeFromDefault(QString *message) const
{
    const QString ownDefault = QDir(m_supportFolder).filePath(defaultFileName);
    std::optional<QByteArray> data;
    if (QFile::exists(ownDefault)) {
        // Put there by the user: what is no ordinary file, or is far too
        // large for a list of templates, is not read.
        data = XmlPropertyList::readFileBytes(ownDefault);
    } else {
        QFile factory(QStringLiteral(":/imposition/Impositions.plist"));
        if (factory.open(QIODevice::ReadOnly))
            data = factory.readAll();
    }
    QSaveFile output(m_path);
    // The chain stops at the first failure. Without commit() QSaveFile drops its temporary file,
    // so m_path appears complete or not at all.
    if (data && output.open(QIODevice::WriteOnly) && output.write(*data) == data->size() && output.commit()) {
        QFile::setPermissions(m_path, kFilePermissions);
        return true;
    }
    setMessage(message, localized("Error: Could not initialize impositions file"));
    return false;
}

bool OVImpositionTemplateLibrary::load(QString *message)
{
    if (m_supportFolder.isEmpty()) {
        setMessage(message, localized("The PDFOrvel Support folder is missing"));
        return false;
    }
    // makeFromDefault has already set the message when it fails.
    if (!QFile::exists(m_path) && !makeFromDefault(message))
        return false;
    QString reason;
    if (read(&reason))
        return true;
    // Set before the attempt to move the file. If that fails the flag stays, and a later save
    // knows that the file still holds something to keep.
    m_fileIsUnreadable = true;
    const QString invalid = localized("The imposition templates file is invalid.\n") + reason;
    QString notKept;
    if (!keepUnreadableFile(&notKept)) {
        setMessage(message, invalid + QLatin1Char('\n') + notKept);
        return false;
    }
    const QString setAside =
        invalid + QLatin1Char('\n')
        + localized("It was set aside as \"%1\"; the factory templates are used in its place.")
              .arg(m_path + QStringLiteral(".bak"));
    // One retry and no more: if the default cannot be read either, m_templates keeps what it held.
    // Success leaves a message too, so callers must go by the result and not by the message.
    QString factory;
    const bool loaded = makeFromDefault(&factory) && read(&factory);
    setMessage(message, loaded ? setAside : setAside + QLatin1Char('\n') + factory);
    return loaded;
}

// Replaces m_templates as the last step, so a failure leaves the old list. A dictionary without
// templates counts as readable and gives an empty list.
bool OVImpositionTemplateLibrary::read(QString *reason)
{
    const std::optional<QVariant> root = XmlPropertyList::readFile(m_path, reason);
    if (!root)
        return false;
    if (root->typeId() != QMetaType::QVariantMap) {
        setMessage(reason, localized("It holds no list of templates."));
        return false;
    }
    m_templates = OVImpositionTemplateFileFormat::templatesFromPropertyList(*root);
    return true;
}

bool OVImpositionTemplateLibrary::keepUnreadableFile(QString *message)
{
    const QString backup = m_path + QStringLiteral(".bak");
    // QFile::rename does not overwrite an existing file, so an earlier backup has to go first. One
    // backup exists at a time, the latest.
    if (QFile::exists(backup))
        QFile::remove(backup);
    if (QFile::rename(m_path, backup)) {
        m_fileIsUnreadable = false;
        return true;
    }
    setMessage(message, localized("The imposition templates file that could not be read was not kept as \"%1\"; "
                                  "nothing was saved over it.")
                            .arg(backup));
    return false;
}

bool OVImpositionTemplateLibrary::save(const QString &path, QString *message)
{
    const QString target = path.isEmpty() ? m_path : path;
    if (target.isEmpty())
        return false;
    // Compares through QFileInfo and not as text, so another spelling of the path of the existing
    // library file is still recognised. Saving elsewhere leaves the unreadable file and its flag
    // alone.
    const bool overLibraryFile = QFileInfo(target) == QFileInfo(m_path);
    if (overLibraryFile && m_fileIsUnreadable && QFile::exists(m_path) && !keepUnreadableFile(message))
        return false;
    const QByteArray data =
        XmlPropertyList::write(OVImpositionTemplateFileFormat::propertyListForTemplates(m_templates));
    // Empty data means that nothing could be written out. Checking before the target is opened
    // leaves the file there untouched.
    if (data.isEmpty()) {
        setMessage(message, localized("Failed to serialize imposition templates while trying to save them."));
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        setMessage(message, localized("Failed to save the imposition templates."));
        return false;
    }
    QFile::setPermissions(target, kFilePermissions);
    return true;
}

bool OVImpositionTemplateLibrary::hasTemplateWithUniqueID(const QString &uniqueID) const
{
    return templateWithUniqueID(uniqueID) != nullptr;
}

// The result is the library's own object, so a change made through it changes the library.
std::shared_ptr<OVImpositionTemplate> OVImpositionTemplateLibrary::templateWithUniqueID(const QString &uniqueID) const
{
    for (const auto &imposition : m_templates) {
        if (imposition->uniqueID() == uniqueID)
            return imposition;
    }
    return nullptr;
}

// Takes over the object itself and not a copy, so the caller sees its new ID and number. The
// pointer must not be null. The ID check has to come before the append: afterwards the template
// would find itself and the loop would not end. With four templates present, the new one gets sort
// ID 5 and the answer is 5.
int OVImpositionTemplateLibrary::importTemplate(const std::shared_ptr<OVImpositionTemplate> &imposition)
{
    while (hasTemplateWithUniqueID(imposition->uniqueID()))
        imposition->resetUniqueID();
    m_templates.append(imposition);
    imposition->setSortID(unsigned(m_templates.size()));
    return int(m_templates.size());
}

// "a" and "a.txt" both give "a.plist", while "a.plist" stays. The comparison minds case, so
// "a.PLIST" loses its extension and becomes "a.plist".
QString OVImpositionTemplateLibrary::scriptSavePath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("plist"))
        return path;
    // Another extension is replaced, once: "a.b.c" is saved as "a.b".
    const QString stem = suffix.isEmpty() ? path : path.chopped(suffix.size() + 1);
    return QFileInfo(stem).suffix().isEmpty() ? stem + QStringLiteral(".plist") : stem;
}
