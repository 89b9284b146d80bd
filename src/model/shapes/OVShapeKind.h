#pragma once

#include <QString>

#include <typeindex>
#include <vector>

class ArchiveClassRegistry;
class OVShape;

// One kind of drawing object, with every name it goes by: each kind is
// listed once, in OVShapeKind::all(), and archives, undo steps and scripts
// look it up there. A new kind is a row of that list (and, when scripts may
// make one, a row of the makers in OVShapeScriptMaker.cpp).
struct OVShapeKind {
    std::type_index type;
    bool (*isOfKind)(const OVShape &shape); // the kind or one derived from it
    void (*allowInArchives)(ArchiveClassRegistry &registry, const QString &className);
    const char *archiveClassName;
    // What scripts call it ("rectangle").
    const char *scriptName;
    // Names one shape of the kind in its add and remove steps ("Localizable"
    // context); null for none.
    const char *word;

    static const std::vector<OVShapeKind> &all();
    // The first kind shape is of, derived kinds counting; null for none.
    static const OVShapeKind *of(const OVShape &shape);
    static const OVShapeKind *withScriptName(const QString &name);
};
