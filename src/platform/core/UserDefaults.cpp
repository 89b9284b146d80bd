/*
 * Keeps settings in two layers, stored values in m_settings and factory values in m_registered,
 * and reads a key from the first layer that has it. The typed getters fetch through objectForKey
 * and convert the result after the lock is released. The setters for single keys meet in store,
 * which writes the value and works out whether the key now reads differently. m_mutex guards both
 * layers and is not recursive, so valueChanged is emitted after it is released and a slot may call
 * back in. On disk the values are one map behind a magic number and a version, read by
 * readDefaultsFile and written by writeDefaultsFile.
 */
#include "platform/core/UserDefaults.h"

#include "platform/core/GeometryStrings.h"
#include "platform/core/VariantNumbers.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QStandardPaths>

#include <optional>

namespace {

constexpr quint32 FileMagic = 0x4f564446; // "OVDF"
constexpr quint32 FileVersion = 1;
// Pinned so that the file and the colour bytes keep one layout whichever Qt 6 the application runs
// with.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

// Values within lists and maps within each other no deeper than this; Qt's
// own reading follows them by recursion without a bound, so that a damaged
// or hostile file would overflow the stack at every launch.
constexpr int MaximumNesting = 32;

// Declared ahead because readValue and readMap call each other.
bool readMap(QDataStream &in, QVariantMap &map, int depth);

// A value as QDataStream writes a QVariant (its type, a null flag, then the
// value), lists and maps of values read here and everything else by Qt.
bool readValue(QDataStream &in, QVariant &value, int depth)
{
    QIODevice &device = *in.device();
    // Kept because a value that is not a container is read a second time from its type on.
    const qint64 start = device.pos();
    quint32 type = 0;
    qint8 isNull = 0;
    in >> type >> isNull;
    if (in.status() != QDataStream::Ok)
        return false;
    // Pairs of values are never written here, and Qt would follow them too.
    if (type == QMetaType::QVariantPair)
        return false;
    // Both kinds are streamed as a count followed by keys and values, so readMap takes either. A
    // hash therefore comes back as a QVariantMap.
    const bool isMap = type == QMetaType::QVariantMap || type == QMetaType::QVariantHash;
    if (type != QMetaType::QVariantList && !isMap) {
        // Qt's reader expects the type and the null flag as well, so go back to where the value
        // began. QDataStream reads straight from the device, so seeking the device is enough.
        device.seek(start);
        in >> value;
        return in.status() == QDataStream::Ok;
    }
    // The file's own map is not counted: its values start at depth 0, so 32 containers may sit
    // within each other and the 33rd, met at depth 32, is refused. A plain value at depth 32 still
    // reads, having returned above.
    if (depth >= MaximumNesting)
        return false;
    if (isMap) {
        QVariantMap map;
        if (!readMap(in, map, depth + 1))
            return false;
        value = map;
        return true;
    }
    quint32 count = 0;
    in >> count;
    QVariantList list;
    // The count comes from the file, so no memory is reserved for it; a huge count with too little
    // data behind it ends at the first failed read.
    for (quint32 index = 0; index < count && in.status() == QDataStream::Ok; ++index) {
        QVariant item;
        if (!readValue(in, item, depth + 1))
            return false;
        list.append(item);
    }
    value = list;
    return in.status() == QDataStream::Ok;
}

// depth is that of the map's values, which is why readValue passes its own depth plus one. A key
// that occurs twice keeps its last value.
bool readMap(QDataStream &in, QVariantMap &map, int depth)
{
    quint32 count = 0;
    in >> count;
    for (quint32 index = 0; index < count && in.status() == QDataStream::Ok; ++index) {
        QString key;
        QVariant value;
        in >> key;
        if (!readValue(in, value, depth))
            return false;
        map.insert(key, value);
    }
    return in.status() == QDataStream::Ok;
}

bool readDefaultsFile(QIODevice &device, QSettings::SettingsMap &map)
{
    // An empty file holds no settings and is not an error.
    if (device.atEnd())
        return true;
    QDataStream in(&device);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint32 version = 0;
    // Filled apart from map, so that a file that fails halfway leaves map as it was.
    QSettings::SettingsMap values;
    in >> magic >> version;
    if (magic != FileMagic || version != FileVersion)
        return false;
    if (!readMap(in, values, 0))
        return false;
    map = values;
    return true;
}

bool writeDefaultsFile(QIODevice &device, const QSettings::SettingsMap &map)
{
    QDataStream out(&device);
    out.setVersion(StreamVersion);
    // Streaming the map writes its count, then each key and value, which is the layout readMap
    // walks.
    out << FileMagic << FileVersion << map;
    return out.status() == QDataStream::Ok;
}

QSettings::Format defaultsFormat()
{
    // Registered once per process, since each call to registerFormat takes one of the few custom
    // formats QSettings has room for.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("defaults"), readDefaultsFile, writeDefaultsFile);
    return format;
}

bool isWholeNumber(const QVariant &value)
{
    return isNumericVariant(value) && value.typeId() != QMetaType::Float && value.typeId() != QMetaType::Double;
}

// The number a value stands for: numbers themselves, and strings that are
// nothing but a number.
std::optional<double> numberFrom(const QVariant &value)
{
    if (isNumericVariant(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // Converts by the C locale: " 42 " gives 42 and "1.5" gives 1.5, while "1,5" and "42px"
        // give no number.
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

QString defaultsFileName()
{
    // The generic folder does not depend on the application's name, so the path is the same
    // whether or not that name has been set yet.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/PDFOrvel/PDFOrvel.defaults");
}

} // namespace

UserDefaults::UserDefaults(const QString &fileName, QObject *parent)
    : QObject(parent)
    , m_settings(fileName, defaultsFormat())
{
}

UserDefaults::~UserDefaults() = default;

UserDefaults &UserDefaults::standard()
{
    // Created on first use and not deleted here, so the post routine, which runs as the
    // application object is destroyed, still finds it. That routine calls standard() again, which
    // works because it runs only after this initialisation is complete.
    static UserDefaults *const defaults = [] {
        auto *created = new UserDefaults(defaultsFileName());
        qAddPostRoutine([] { standard().synchronize(); });
        return created;
    }();
    return *defaults;
}

QString UserDefaults::fileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_settings.fileName();
}

void UserDefaults::registerDefaults(const QVariantMap &values)
{
    QStringList changed;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // Compares what the key reads as, not what is registered: with 5 stored, registering 2
            // over 1 still reads 5 and is not announced.
            const QVariant before = objectForKeyLocked(it.key());
            m_registered.insert(it.key(), it.value());
            if (objectForKeyLocked(it.key()) != before)
                changed << it.key();
        }
    }
    // Emitted with the lock released; a slot that read a setting would otherwise wait for this
    // same thread forever.
    for (const QString &key : std::as_const(changed))
        emit valueChanged(key);
}

QVariantMap UserDefaults::persistentDomain() const
{
    QMutexLocker lock(&m_mutex);
    QVariantMap values;
    for (const QString &key : m_settings.allKeys())
        values.insert(key, m_settings.value(key));
    return values;
}

// The caller must hold m_mutex. Validity tells a missing key from a stored 0, false or empty
// string, which all hide the registered value.
QVariant UserDefaults::objectForKeyLocked(const QString &key) const
{
    const QVariant stored = m_settings.value(key);
    return stored.isValid() ? stored : m_registered.value(key);
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return objectForKeyLocked(key);
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    // Numbers are tried first, so the string "0" is false and "2" is true.
    if (const auto number = numberFrom(value))
        return *number != 0;
    if (value.typeId() != QMetaType::QString)
        return false;
    // Other text counts by its first letter: "YES" and "true" are true, "no", "off" and an empty
    // string are false.
    const QString text = value.toString().trimmed();
    return text.startsWith(QLatin1Char('y'), Qt::CaseInsensitive)
        || text.startsWith(QLatin1Char('t'), Qt::CaseInsensitive);
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    // Whole numbers do not pass through double, which has 53 bits of precision: 9007199254740993
    // would come back as 9007199254740992. Fractions and strings do, so "12.9" reads as 12.
    if (isWholeNumber(value))
        return value.toLongLong();
    return saturatingInt64(numberFrom(value).value_or(0));
}

float UserDefaults::floatForKey(const QString &key) const
{
    return float(doubleForKey(key));
}

double UserDefaults::doubleForKey(const QString &key) const
{
    return numberFrom(objectForKey(key)).value_or(0);
}

QString UserDefaults::stringForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // QVariant would spell a boolean "true" or "false"; "1" and "0" match how the other numbers
    // read.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isNumericVariant(value))
        return value.toString();
    return QString();
}

QVariantList UserDefaults::arrayForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    // A list made only of strings may be held as a QStringList, which toList turns into variants
    // one by one.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return value.toList();
    return QVariantList();
}

QVariantMap UserDefaults::dictionaryForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash)
        return value.toMap();
    return QVariantMap();
}

QByteArray UserDefaults::dataForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    // The type is checked first because QVariant would also turn strings and numbers into bytes.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QColor UserDefaults::colorForKey(const QString &key) const
{
    return colorFromData(dataForKey(key));
}

QSizeF UserDefaults::sizeForKey(const QString &key) const
{
    return sizeFromString(stringForKey(key));
}

QPointF UserDefaults::pointForKey(const QString &key) const
{
    return pointFromString(stringForKey(key));
}

QRectF UserDefaults::rectForKey(const QString &key) const
{
    return rectFromString(stringForKey(key));
}

void UserDefaults::setObjectForKey(const QVariant &value, const QString &key)
{
    store(key, value);
}

void UserDefaults::setColorForKey(const QColor &color, const QString &key)
{
    store(key, color.isValid() ? QVariant(dataFromColor(color)) : QVariant());
}

void UserDefaults::setSizeForKey(const QSizeF &size, const QString &key)
{
    store(key, stringFromSize(size));
}

void UserDefaults::setRectForKey(const QRectF &rect, const QString &key)
{
    store(key, stringFromRect(rect));
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    store(key, QVariant());
}

void UserDefaults::revertToInitialValues()
{
    QStringList changed;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_registered.cbegin(); it != m_registered.cend(); ++it) {
            const QVariant stored = m_settings.value(it.key());
            if (!stored.isValid())
                continue;
            m_settings.remove(it.key());
            // After the removal the key reads its factory value, so only a differing one is
            // announced: with 10 registered, a stored 12 is removed and announced, a stored 10
            // just removed.
            if (stored != it.value())
                changed << it.key();
        }
    }
    for (const QString &key : std::as_const(changed))
        emit valueChanged(key);
}

void UserDefaults::store(const QString &key, const QVariant &value)
{
    bool changed = false;
    {
        QMutexLocker lock(&m_mutex);
        // Storing what is stored already leaves the file alone: the settings
        // would otherwise be written and synced to disk again, which the
        // application does at every launch for some keys.
        const QVariant stored = m_settings.value(key);
        // The types are compared too, as QVariant finds the integer 1 equal to the double 1.0, and
        // the new type has to reach the file. Removing a key that is not stored also returns here,
        // both sides being invalid.
        if (stored.typeId() == value.typeId() && stored == value)
            return;
        // Taken with the factory value included: storing 3 over a registered 3 writes it, yet the
        // key reads the same and no signal follows.
        const QVariant before = objectForKeyLocked(key);
        if (value.isValid())
            m_settings.setValue(key, value);
        else
            m_settings.remove(key);
        changed = objectForKeyLocked(key) != before;
    }
    if (changed)
        emit valueChanged(key);
}

bool UserDefaults::synchronize()
{
    QMutexLocker lock(&m_mutex);
    // The lock is held while the file is read and written, so other threads' calls wait until that
    // is done.
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

QMetaObject::Connection UserDefaults::observeKey(const QString &key, const QObject *context,
                                                 std::function<void()> handler)
{
    // The connection hears about all keys and filters by name. With context on another thread the
    // handler runs later, in that thread, so it should read the value itself at that time.
    return connect(this, &UserDefaults::valueChanged, context, [key, handler = std::move(handler)](const QString &changed) {
        if (changed == key)
            handler();
    });
}

QByteArray UserDefaults::dataFromColor(const QColor &color)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << color;
    return data;
}

QColor UserDefaults::colorFromData(const QByteArray &data)
{
    if (data.isEmpty())
        return QColor();
    QDataStream in(data);
    in.setVersion(StreamVersion);
    QColor color;
    in >> color;
    // Short data fails the status and surplus bytes fail atEnd, so only data that is exactly one
    // colour is accepted.
    return in.status() == QDataStream::Ok && in.atEnd() ? color : QColor();
}
