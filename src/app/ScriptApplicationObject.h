#pragma once

#include <QJSValue>
#include <QObject>

class ApplicationImpositionTemplates;
class ScriptDocuments;

// The application as scripts see it, the global `app`:
//   app.open(path)      the document of path, opened when it is not open
//   app.documents       the open documents
//   app.activeDocument  the document in front, or null
//   app.impositionTemplates  the imposition library's templates, in menu
//                       order (OVImpositionTemplateScriptObject)
//   app.saveImpositionTemplates([path])  writes the library to path (as a
//                       .plist), or to its own file
class ScriptApplicationObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QJSValue documents READ documents)
    Q_PROPERTY(QJSValue activeDocument READ activeDocument)
    Q_PROPERTY(QJSValue impositionTemplates READ impositionTemplates)
public:
    // documents and impositions must outlive the object; impositions are the
    // application's when not given.
    explicit ScriptApplicationObject(ScriptDocuments &documents, ApplicationImpositionTemplates *impositions = nullptr);

    Q_INVOKABLE QJSValue open(const QString &path);
    QJSValue documents() const;
    QJSValue activeDocument() const;
    QJSValue impositionTemplates() const;
    Q_INVOKABLE void saveImpositionTemplates(const QJSValue &path = QJSValue());

private:
    ScriptDocuments &m_documents;
    ApplicationImpositionTemplates &m_impositions;
};
