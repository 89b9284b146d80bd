#pragma once

#include "platform/pdf/PDFRenderProcess.h"

// Sets how long a page may take to draw for as long as it lives.
class RenderTimeLimit
{
public:
    explicit RenderTimeLimit(std::chrono::milliseconds limit) : m_previous(PDFRenderProcess::timeLimit())
    {
        PDFRenderProcess::setTimeLimit(limit);
    }
    ~RenderTimeLimit() { PDFRenderProcess::setTimeLimit(m_previous); }

    RenderTimeLimit(const RenderTimeLimit &) = delete;
    RenderTimeLimit &operator=(const RenderTimeLimit &) = delete;

private:
    std::chrono::milliseconds m_previous;
};
