#pragma once

#include <QList>
#include <QVariant>

#include <memory>

class OVImpositionTemplate;

// The library file's contents as a property list: a dictionary with the
// format "version" and the "impositions", one dictionary per template.
namespace OVImpositionTemplateFileFormat {

// The format this version writes. Files before 2.5 stored the box bounds with
// their bottom and top margins exchanged.
inline constexpr const char *currentVersion = "3.0";

// The templates of a library file, ordered by their sort IDs (ties in file
// order) and numbered again from 1. Anything of the wrong type counts as
// missing, so any list gives templates; a unique ID met before is replaced.
QList<std::shared_ptr<OVImpositionTemplate>> templatesFromPropertyList(const QVariant &root);
QVariantMap propertyListForTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates);

} // namespace OVImpositionTemplateFileFormat
