#include "PDFAnnotationOrigin.h"

#include "PDFAnnotationSnapshot.h"
#include "PDFSource.h"

#include <qpdf/QPDF.hh>

namespace {

bool isPage(QPDFObjectHandle object)
{
    return object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page");
}

} // namespace

PDFAnnotationOrigin::PDFAnnotationOrigin(std::shared_ptr<PDFSource> source, QPDFObjectHandle dictionary)
    : m_source(std::move(source)), m_dictionary(dictionary)
{
    QPDFObjectHandle appearance = normalAppearance();
    m_hasAppearance = appearance.isStream();
    m_snapshot = PDFAnnotationSnapshot::make(m_dictionary, appearance);
}

QPDFObjectHandle PDFAnnotationOrigin::normalAppearance() const
{
    QPDFObjectHandle ap = m_dictionary.getKey("/AP");
    QPDFObjectHandle normal = ap.isDictionary() ? ap.getKey("/N") : QPDFObjectHandle::newNull();
    if (normal.isDictionary() && !normal.isStream()) {
        QPDFObjectHandle state = m_dictionary.getKey("/AS");
        normal = state.isName() ? normal.getKey(state.getName()) : QPDFObjectHandle::newNull();
    }
    return normal.isStream() ? normal : QPDFObjectHandle::newNull();
}

void PDFAnnotationOrigin::drawAnnotation(QPainter *painter, const QRectF &rect) const
{
    if (m_snapshot)
        m_snapshot->draw(painter, rect);
}

std::map<std::string, QPDFObjectHandle> PDFAnnotationOrigin::copiedEntries(QPDF &target,
                                                                           const std::set<std::string> &excluded) const
{
    std::map<std::string, QPDFObjectHandle> entries;
    for (const std::string &key : m_dictionary.getKeys()) {
        if (excluded.count(key))
            continue;
        QPDFObjectHandle value = copyValue(target, m_dictionary.getKey(key));
        if (!value.isNull())
            entries.emplace(key, value);
    }
    return entries;
}

QPDFObjectHandle PDFAnnotationOrigin::copyValue(QPDF &target, QPDFObjectHandle value)
{
    if (value.isIndirect()) {
        // Pages are never copied along: they belong to the document they are in.
        if (isPage(value))
            return QPDFObjectHandle::newNull();
        return target.copyForeignObject(value);
    }
    if (value.isArray()) {
        QPDFObjectHandle array = QPDFObjectHandle::newArray();
        for (int index = 0; index < value.getArrayNItems(); ++index)
            array.appendItem(copyValue(target, value.getArrayItem(index)));
        return array;
    }
    if (value.isDictionary()) {
        QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
        for (const std::string &key : value.getKeys()) {
            QPDFObjectHandle item = copyValue(target, value.getKey(key));
            if (!item.isNull())
                dictionary.replaceKey(key, item);
        }
        return dictionary;
    }
    return value.shallowCopy();
}
