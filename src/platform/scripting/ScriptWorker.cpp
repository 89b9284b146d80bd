/*
 * Runs scripts in an engine that lives on its own thread, while the calling thread serves what
 * they ask for. Work reaches the engine as calls invoked on m_context, which belongs to that
 * thread. evaluate queues a run and waits in a local event loop until the run posts its end or the
 * application quits.
 */
#include "platform/scripting/ScriptWorker.h"

#include "platform/scripting/ScriptConsole.h"
#include "platform/scripting/ScriptObjectProxies.h"

#include <QEventLoop>
#include <QJSEngine>

#include <chrono>
#include <future>

namespace {

// How long a quitting application waits for an interrupted script to stop.
constexpr std::chrono::seconds QuitWait{2};

} // namespace

// m_context has no parent, as moveToThread refuses objects that have one. The call below blocks,
// so the engine and proxies exist once the constructor returns.
ScriptWorker::ScriptWorker(ScriptObjectTable &table, Sink output)
    : m_channel(&m_receiver), m_table(table), m_context(new QObject)
{
    m_thread.setObjectName(QStringLiteral("Script"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_context,
        [this, output = std::move(output)] {
            m_engine = std::make_unique<QJSEngine>();
            m_proxies = new ScriptObjectProxies(*m_engine, m_channel, m_table);
            ScriptBridgeChannel &channel = m_channel;
            m_engine->globalObject().setProperty(
                QStringLiteral("console"), ScriptConsole::make(*m_engine, [&channel, output](const QString &line) {
                    channel.call([&] { output(line); });
                }));
        },
        Qt::BlockingQueuedConnection);
}

// The engine is destroyed on its own thread, which needs that thread's event loop and so comes
// before quit. m_context is deleted only once the thread has ended. An abandoned worker must not
// get here: the blocking call would wait for the script still running.
ScriptWorker::~ScriptWorker()
{
    m_channel.close();
    QMetaObject::invokeMethod(m_context, [this] { m_engine.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void ScriptWorker::setGlobal(const QString &name, const ScriptBridgeValue &value)
{
    // The blocking call below would wait behind the script that never stopped.
    if (m_abandoned)
        return;
    QMetaObject::invokeMethod(
        m_context, [&] { m_engine->globalObject().setProperty(name, m_proxies->toScript(value)); },
        Qt::BlockingQueuedConnection);
}

ScriptWorker::Completion ScriptWorker::evaluate(const QString &source, const QString &fileName)
{
    if (m_abandoned)
        return {{}, false, true, true};
    // The run may outlast this call when the application quits, so the promise is shared and the
    // texts are copied.
    auto ended = std::make_shared<std::promise<Completion>>();
    std::future<Completion> completion = ended->get_future();
    QMetaObject::invokeMethod(
        m_context,
        [this, source, fileName, ended] {
            // The result is set before the loop is told to end, so a loop ended by this task finds
            // the future ready.
            ended->set_value(run(source, fileName));
            m_channel.post([this] {
                // Null when evaluate has already stopped waiting.
                if (m_waiting)
                    m_waiting->quit();
            });
        },
        Qt::QueuedConnection);
    QEventLoop loop;
    m_waiting = &loop;
    loop.exec();
    m_waiting = nullptr;
    if (completion.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        return completion.get();
    // The loop ended before the script: the application quits, and its
    // event loops no longer run.
    m_engine->setInterrupted(true);
    m_channel.close();
    m_abandoned = completion.wait_for(QuitWait) != std::future_status::ready;
    return {{}, false, true, true};
}

ScriptWorker::Completion ScriptWorker::run(const QString &source, const QString &fileName)
{
    QStringList trace;
    // The trace tells a throw from a result: "throw 5" fills it, while a script that merely ends
    // with an Error object leaves it empty.
    const QJSValue result = m_engine->evaluate(source, fileName, 1, &trace);
    if (m_engine->isInterrupted())
        return {{}, false, true};
    return {m_proxies->toBridge(result), !trace.isEmpty()};
}
