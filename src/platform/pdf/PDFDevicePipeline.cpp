/*
 * Ends a qpdf pipeline in a QIODevice: a short write throws the device's error text, and finish()
 * leaves the device open.
 */
#include "private/PDFDevicePipeline.h"

#include <QIODevice>

#include <stdexcept>

PDFDevicePipeline::PDFDevicePipeline(QIODevice &device) : Pipeline("device", nullptr), m_device(device) {}

void PDFDevicePipeline::write(unsigned char const *data, size_t length)
{
    if (m_device.write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        throw std::runtime_error(m_device.errorString().toStdString());
}

void PDFDevicePipeline::finish() {}
