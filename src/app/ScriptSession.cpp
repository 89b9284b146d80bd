/*
 * Sets up a script host and the file services behind it, then passes the run on to the host. The
 * file services are installed globally for as long as the session lives, not just during run.
 * Their callbacks keep a reference to documents.
 */
#include "ScriptSession.h"

#include "ScriptApplicationObject.h"
#include "ScriptDocuments.h"
#include "storage/ScriptDocumentFiles.h"

ScriptSession::ScriptSession(ScriptDocuments &documents, ScriptHost::Sink output)
    : m_host(std::move(output)),
      m_files(std::make_unique<ScriptDocumentFiles>(
          [&documents](const PDFOrvelDocument &document) { return documents.filePath(document); },
          [&documents](PDFOrvelDocument &document, const QString &path) { documents.moveTo(document, path); }))
{
    m_host.setGlobal(QStringLiteral("app"), m_host.engine().newQObject(new ScriptApplicationObject(documents)));
    // The global holds a bare pointer while m_files keeps ownership, so the destructor has to take
    // it out again.
    PDFOrvelDocumentScriptFiles::install(m_files.get());
}

ScriptSession::~ScriptSession()
{
    // Clears the global only if it is still this session's; services installed since by another
    // session stay.
    if (PDFOrvelDocumentScriptFiles::installed() == m_files.get())
        PDFOrvelDocumentScriptFiles::install(nullptr);
}

ScriptOutcome ScriptSession::run(const QString &source, const QString &fileName, const QStringList &arguments,
                                 const ScriptStops &stops)
{
    return m_host.run(source, fileName, arguments, stops);
}
