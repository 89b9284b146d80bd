#pragma once

#include <qpdf/Pipeline.hh>

class QIODevice;

// The end of a qpdf pipeline that writes into a Qt device as the bytes come,
// so that a written file is never held whole in memory. A device that
// refuses bytes makes write() throw.
class PDFDevicePipeline : public Pipeline
{
public:
    explicit PDFDevicePipeline(QIODevice &device);

    void write(unsigned char const *data, size_t length) override;
    void finish() override;

private:
    QIODevice &m_device;
};
