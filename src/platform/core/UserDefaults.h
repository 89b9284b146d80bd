#pragma once

#include <QColor>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSettings>
#include <QSizeF>
#include <QVariant>

#include <functional>

// The application's configuration: values the user has set, in front of the
// factory values registered at start-up. Removing a value the user set makes
// the registered one visible again.
//
// Stored values persist through QSettings in a file of their own format (a
// versioned QDataStream of the values), which keeps every value's exact type:
// numbers, booleans, strings, data, dates, arrays and dictionaries read back
// as they were set. Sizes, points and rectangles are kept in their string
// forms (GeometryStrings.h); colours as data (dataFromColor).
//
// The typed getters convert as the rest of the application expects: a
// missing key or a value of another kind reads as 0, false, an empty value or
// an invalid colour; numbers read from strings when the whole string is a
// number.
//
// All members may be called from any thread; valueChanged is emitted on the
// thread that made the change.
class UserDefaults : public QObject {
    Q_OBJECT

public:
    // Defaults kept in the given file (created when first written).
    explicit UserDefaults(const QString &fileName, QObject *parent = nullptr);
    ~UserDefaults() override;

    // The application's defaults, in ~/.config/PDFOrvel/PDFOrvel.defaults (the
    // XDG configuration folder); it lives as long as the process and writes
    // its changes back before the application object goes.
    static UserDefaults &standard();

    QString fileName() const;

    // Adds factory values; a key registered again takes the newer value.
    void registerDefaults(const QVariantMap &values);

    // The stored value, else the registered one, else an invalid QVariant.
    QVariant objectForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    float floatForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    QVariantList arrayForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;
    QByteArray dataForKey(const QString &key) const;
    QColor colorForKey(const QString &key) const;
    QSizeF sizeForKey(const QString &key) const;
    QPointF pointForKey(const QString &key) const;
    QRectF rectForKey(const QString &key) const;
    // The values the user has set, without the registered ones.
    QVariantMap persistentDomain() const;

    // Storing an invalid QVariant (or an invalid colour) removes the value.
    void setObjectForKey(const QVariant &value, const QString &key);
    void setColorForKey(const QColor &color, const QString &key);
    void setSizeForKey(const QSizeF &size, const QString &key);
    void setRectForKey(const QRectF &rect, const QString &key);
    void removeObjectForKey(const QString &key);
    // Removes the stored value of every key that has a registered one, so
    // each reads its factory value again; other keys keep what is stored.
    void revertToInitialValues();

    // Writes pending changes to the file now; false when it cannot be
    // written or read.
    bool synchronize();

    // Calls handler whenever the value of key changes, for as long as context
    // lives (or until the connection is broken).
    QMetaObject::Connection observeKey(const QString &key, const QObject *context, std::function<void()> handler);

    // The form colours take in the defaults, and back; an invalid colour for
    // data that holds none.
    static QByteArray dataFromColor(const QColor &color);
    static QColor colorFromData(const QByteArray &data);

signals:
    // The value that key reads as has changed (set, removed, or newly
    // registered while no value is stored).
    void valueChanged(const QString &key);

private:
    QVariant objectForKeyLocked(const QString &key) const;
    void store(const QString &key, const QVariant &value);

    mutable QMutex m_mutex;
    QVariantMap m_registered;
    QSettings m_settings;
};
