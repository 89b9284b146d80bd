#include "private/PDFWrittenNames.h"

#include <qpdf/QPDF.hh>

#include <set>
#include <utility>

namespace {

// Whether this qpdf writes a number sign in a name as it is.
bool writesNumberSignsBare()
{
    static const bool bare = QPDFObjectHandle::newName("/#").unparse() == "/#";
    return bare;
}

bool needsEscape(const std::string &name)
{
    return writesNumberSignsBare() && name.find('#', 1) != std::string::npos;
}

// The name qpdf writes as name's bytes: each number sign as "#23".
std::string escaped(const std::string &name)
{
    std::string result;
    result.reserve(name.size() + 4);
    for (const char c : name)
        result += c == '#' ? std::string("#23") : std::string(1, c);
    return result;
}

std::string nameSyntax(const std::string &name)
{
    return QPDFObjectHandle::newName(needsEscape(name) ? escaped(name) : name).unparse();
}

// Writes containers itself: qpdf's own unparse reads every object a
// dictionary refers to, to leave out the null ones, and reading an object
// in an object stream parses the whole stream. Indirect objects are referred
// to as they are.
void appendSyntax(QPDFObjectHandle object, std::string &out)
{
    if (object.isIndirect()) {
        out += object.unparse();
    } else if (object.isName()) {
        out += nameSyntax(object.getName());
    } else if (object.isArray()) {
        out += "[ ";
        for (QPDFObjectHandle item : object.getArrayAsVector()) {
            appendSyntax(item, out);
            out += ' ';
        }
        out += ']';
    } else if (object.isDictionary()) {
        out += "<< ";
        for (auto [key, value] : object.getDictAsMap()) {
            if (!value.isIndirect() && value.isNull())
                continue;
            out += nameSyntax(key);
            out += ' ';
            appendSyntax(value, out);
            out += ' ';
        }
        out += ">>";
    } else {
        out += object.unparse();
    }
}

} // namespace

PDFWrittenNames::PDFWrittenNames(QPDF &pdf)
{
    if (!writesNumberSignsBare())
        return;
    // Walked object by object, not by recursion: chains of objects (an
    // outline's items, a long list of pages) run thousands deep.
    std::vector<QPDFObjectHandle> indirect;
    std::set<QPDFObjGen> seen;
    escapeDirect(pdf.getTrailer(), indirect);
    while (!indirect.empty()) {
        QPDFObjectHandle object = indirect.back();
        indirect.pop_back();
        if (!seen.insert(object.getObjGen()).second)
            continue;
        if (object.isStream())
            escapeDirect(object.getDict(), indirect);
        else
            escapeDirect(object, indirect);
    }
}

PDFWrittenNames::~PDFWrittenNames()
{
    for (auto restore = m_restore.rbegin(); restore != m_restore.rend(); ++restore)
        (*restore)();
}

void PDFWrittenNames::escapeDirect(QPDFObjectHandle object, std::vector<QPDFObjectHandle> &indirect)
{
    // Escapes what the container holds, or follows it.
    const auto visit = [&](QPDFObjectHandle value) {
        if (value.isIndirect())
            indirect.push_back(value);
        else
            escapeDirect(value, indirect);
    };
    if (object.isArray()) {
        const int count = object.getArrayNItems();
        for (int index = 0; index < count; ++index) {
            QPDFObjectHandle item = object.getArrayItem(index);
            if (!item.isIndirect() && item.isName() && needsEscape(item.getName())) {
                object.setArrayItem(index, QPDFObjectHandle::newName(escaped(item.getName())));
                m_restore.push_back([object, index, item]() mutable { object.setArrayItem(index, item); });
            } else {
                visit(item);
            }
        }
        return;
    }
    if (!object.isDictionary())
        return;
    std::vector<std::pair<std::string, QPDFObjectHandle>> values, renamed;
    for (auto [key, value] : object.ditems()) {
        if (!value.isIndirect() && value.isName() && needsEscape(value.getName())) {
            values.emplace_back(key, value);
            value = QPDFObjectHandle::newName(escaped(value.getName()));
        } else {
            visit(value);
        }
        if (needsEscape(key))
            renamed.emplace_back(key, value);
    }
    for (auto &[key, value] : values) {
        object.replaceKey(key, QPDFObjectHandle::newName(escaped(value.getName())));
        m_restore.push_back([object, key = key, value = value]() mutable { object.replaceKey(key, value); });
    }
    if (renamed.empty())
        return;
    // Every key that changes goes before any comes back escaped, both ways:
    // an escaped key may be another key as it was.
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto &[key, value] : renamed)
        object.removeKey(key);
    for (const auto &[key, value] : renamed) {
        keys.emplace_back(key, escaped(key));
        object.replaceKey(keys.back().second, value);
    }
    m_restore.push_back([object, keys]() mutable {
        std::vector<QPDFObjectHandle> values;
        for (const auto &[key, written] : keys) {
            values.push_back(object.getKey(written));
            object.removeKey(written);
        }
        for (size_t index = 0; index < keys.size(); ++index)
            object.replaceKey(keys[index].first, values[index]);
    });
}

std::string PDFWrittenNames::syntax(QPDFObjectHandle object)
{
    std::string out;
    appendSyntax(object, out);
    return out;
}
