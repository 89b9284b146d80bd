/*
 * start gives the pool a copy of the task, so destroying the worker neither waits nor stops it;
 * cancelling only sets flags in the shared state.
 */
#include "platform/pdf/PDFWorker.h"

#include <QThreadPool>

PDFWorker::PDFWorker(std::shared_ptr<PDFWorkerState> state, std::function<void()> task)
    : m_state(std::move(state)), m_task(std::move(task))
{
}

PDFWorker::~PDFWorker()
{
    cancel();
}

void PDFWorker::start()
{
    m_state->running = true;
    QThreadPool::globalInstance()->start(m_task);
}

void PDFWorker::cancel()
{
    m_state->cancelled = true;
    m_state->running = false;
}

bool PDFWorker::isRunning() const
{
    return m_state->running;
}
