#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// Adapts a model value for display and editing, and back: the bridge between
// a property and the control bound to it. Instances are registered under
// names that the interface's bindings refer to.
class ValueTransformer
{
public:
    virtual ~ValueTransformer() = default;

    // The type of the values transformedValue() answers.
    virtual QMetaType transformedValueType() const = 0;
    virtual bool allowsReverseTransformation() const { return true; }

    // A null QVariant stands for no value, both ways.
    virtual QVariant transformedValue(const QVariant &value) const = 0;
    // When reverse transformation is allowed and not overridden, the forward
    // transformation; when it is not allowed, raises InternalInconsistencyException.
    virtual QVariant reverseTransformedValue(const QVariant &value) const;

    // The registry by name. Registering a name again replaces its transformer;
    // registering nullptr removes it.
    static void setValueTransformerForName(std::shared_ptr<ValueTransformer> transformer, const QString &name);
    static std::shared_ptr<ValueTransformer> valueTransformerForName(const QString &name);
    // The registered names, in the order they were first registered.
    static QStringList valueTransformerNames();
};
