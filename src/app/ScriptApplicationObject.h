#pragma once

#include <QJSValue>
#include <QObject>

class ScriptDocuments;

// The application as scripts see it, the global `app`:
//   app.open(path)      the document of path, opened when it is not open
//   app.documents       the open documents
//   app.activeDocument  the document in front, or null
class ScriptApplicationObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QJSValue documents READ documents)
    Q_PROPERTY(QJSValue activeDocument READ activeDocument)
public:
    // documents must outlive the object.
    explicit ScriptApplicationObject(ScriptDocuments &documents) : m_documents(documents) {}

    Q_INVOKABLE QJSValue open(const QString &path);
    QJSValue documents() const;
    QJSValue activeDocument() const;

private:
    ScriptDocuments &m_documents;
};
