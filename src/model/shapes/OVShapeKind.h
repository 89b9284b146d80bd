#pragma once

#include <QRectF>
#include <QString>

#include <memory>
#include <typeindex>
#include <vector>

class ArchiveClassRegistry;
class OVPDFPage;
class OVShape;
class QJSValue;

// One kind of drawing object, with every name it goes by: each kind is
// listed once, in OVShapeKind::all(), and archives, undo steps and scripts
// look it up there. A new kind is a row of that list.
struct OVShapeKind {
    // Makes a shape of the kind for a script, reading the properties only it
    // has ("numberOfSides", "text"); null, with the script error reported,
    // when one of them is wrong.
    using ScriptMaker = std::shared_ptr<OVShape> (*)(const QJSValue &properties, OVPDFPage *page,
                                                     const QRectF &bounds);

    std::type_index type;
    bool (*isOfKind)(const OVShape &shape); // the kind or one derived from it
    void (*allowInArchives)(ArchiveClassRegistry &registry, const QString &className);
    const char *archiveClassName;
    // What scripts call it ("rectangle").
    const char *scriptName;
    // Names one shape of the kind in its add and remove steps ("Localizable"
    // context); null for none.
    const char *word;
    // Null when scripts cannot make one.
    ScriptMaker makeForScript;

    static const std::vector<OVShapeKind> &all();
    // The first kind shape is of, derived kinds counting; null for none.
    static const OVShapeKind *of(const OVShape &shape);
    static const OVShapeKind *withScriptName(const QString &name);
};
