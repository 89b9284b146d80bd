#pragma once

#include "platform/scripting/ScriptHost.h"

#include <QStringList>

#include <memory>

class ScriptDocuments;
class ScriptDocumentFiles;

// One script run against documents: the host with `app`, `args` and
// `console`, and document storage answering the documents' save, export
// and import commands while it runs.
class ScriptSession
{
public:
    // documents must outlive the session.
    ScriptSession(ScriptDocuments &documents, ScriptHost::Sink output);
    ~ScriptSession();

    ScriptOutcome run(const QString &source, const QString &fileName, const QStringList &arguments,
                      const ScriptStops &stops = {});

private:
    ScriptHost m_host;
    std::unique_ptr<ScriptDocumentFiles> m_files;
};
