#pragma once

#include "platform/core/ArchiveCoding.h"

#include <QString>

#include <memory>

// A position in a grid of slots (imposition templates keep one per slot, as
// the creep multipliers of the front and back sides). Its string form is
// "{x, y}"; archived as the class "OVIntegerPoint" with the integers "x" and "y".
class OVIntegerPoint : public ArchiveCoding
{
public:
    OVIntegerPoint() = default;
    OVIntegerPoint(qint32 x, qint32 y) : m_x(x), m_y(y) {}
    // Reads a string form: the braces removed, the rest split at the first
    // comma, each fragment's leading integer taken (blanks around it ignored).
    // A text without a comma gives y 0; a fragment without a number gives 0.
    explicit OVIntegerPoint(const QString &string);

    qint32 x() const { return m_x; }
    void setX(qint32 x) { m_x = x; }
    qint32 y() const { return m_y; }
    void setY(qint32 y) { m_y = y; }

    // "{2, 3}"
    QString string() const;
    QString description() const { return string(); }

    std::shared_ptr<OVIntegerPoint> copy() const { return std::make_shared<OVIntegerPoint>(*this); }

    friend bool operator==(const OVIntegerPoint &a, const OVIntegerPoint &b) { return a.m_x == b.m_x && a.m_y == b.m_y; }

    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

private:
    qint32 m_x = 0;
    qint32 m_y = 0;
};
