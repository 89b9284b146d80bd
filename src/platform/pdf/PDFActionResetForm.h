#pragma once

#include "PDFAction.h"

#include <QStringList>

// Resets form fields: the fields named, or all but them when
// fieldsIncludedAreCleared is false.
class PDFActionResetForm : public PDFAction
{
public:
    PDFActionResetForm() = default;

    Kind kind() const override { return Kind::ResetForm; }
    std::shared_ptr<PDFAction> copy() const override;

    QStringList fields() const { return m_fields; }
    void setFields(const QStringList &fields) { m_fields = fields; }
    bool fieldsIncludedAreCleared() const { return m_fieldsIncludedAreCleared; }
    void setFieldsIncludedAreCleared(bool cleared) { m_fieldsIncludedAreCleared = cleared; }

private:
    QStringList m_fields;
    bool m_fieldsIncludedAreCleared = true;
};
