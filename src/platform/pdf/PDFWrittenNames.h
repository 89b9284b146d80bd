#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <string>
#include <vector>

class QPDF;

// qpdf holds a name as the bytes it stands for ("/#23Accepted" in a file is
// held as "#Accepted") and escapes them as it writes, all but the number
// sign: it writes "/#Accepted", which reads back as the byte 0xAC followed
// by "cepted". Everything the kit writes goes through here, so that every
// name reads back as it was.
class PDFWrittenNames
{
public:
    // Every name of the objects pdf writes (those reachable from its
    // trailer) holds, while this lives, the form qpdf writes as the name's
    // bytes; its end puts the names back as they were.
    explicit PDFWrittenNames(QPDF &pdf);
    ~PDFWrittenNames();
    PDFWrittenNames(const PDFWrittenNames &) = delete;
    PDFWrittenNames &operator=(const PDFWrittenNames &) = delete;

    // The PDF syntax of an object, as unparse() gives it, its names written
    // so that they read back as they are.
    static std::string syntax(QPDFObjectHandle object);

private:
    void escapeDirect(QPDFObjectHandle object, std::vector<QPDFObjectHandle> &indirect);
    std::vector<std::function<void()>> m_restore;
};
