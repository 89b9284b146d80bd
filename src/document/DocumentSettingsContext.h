#pragma once

#include <memory>
#include <vector>

class OVWatermark;
class QVariant;
enum class OVDocumentSetting;
enum class OVRuntimeFlag;
struct OVGridSettings;
struct PDFOrvelDocumentSession;
struct PDFOrvelDocumentSettings;

// A document's settings, the state of its session and its watermarks, and
// the undoable commands that change a setting.
class DocumentSettingsContext
{
public:
    virtual ~DocumentSettingsContext() = default;

    virtual const PDFOrvelDocumentSettings &settings() const = 0;
    virtual PDFOrvelDocumentSettings &settings() = 0;
    virtual const PDFOrvelDocumentSession &session() const = 0;
    virtual PDFOrvelDocumentSession &session() = 0;
    virtual unsigned runtimeFlag(OVRuntimeFlag field) const = 0;
    virtual void setRuntimeFlag(OVRuntimeFlag field, unsigned value) = 0;
    // The undoable setting commands: each registers itself with the old
    // value, stores the new one and redraws or re-imposes as the setting
    // needs. None names its step; the caller does.
    virtual QVariant settingValue(OVDocumentSetting setting) const = 0;
    virtual void undoableSetSetting(OVDocumentSetting setting, const QVariant &value) = 0;
    virtual OVGridSettings gridSettings() const = 0;
    // The document's watermarks, which it owns.
    virtual const std::vector<std::shared_ptr<OVWatermark>> &watermarks() const = 0;
};
