#include "ImageFormatsPreload.h"

#include <QBuffer>
#include <QImageReader>

#include <thread>

void ImageFormatsPreload::start()
{
    // Never joined: the process may end before it is done.
    std::thread([] {
        // Bytes of no known format: the reader asks every plugin whether it
        // reads them, which loads each.
        QBuffer unknown;
        unknown.setData(QByteArrayLiteral("\x01\x02\x03\x04\x05\x06\x07\x08"));
        unknown.open(QIODevice::ReadOnly);
        QImageReader::imageFormat(&unknown);
    }).detach();
}
