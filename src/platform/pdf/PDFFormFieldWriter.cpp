/*
 * Builds the AcroForm of a PDF being written from widgets already written into it. Widgets are
 * grouped by full field name, the dotted names are turned into a tree of parent fields, and the
 * result is set in the document's root with what is kept of the original form. The widgets'
 * dictionaries are changed in place on the way: each named one gets a partial name or gives its
 * field keys up to a shared parent.
 */
#include "private/PDFFormFieldWriter.h"

#include "private/PDFAnnotationOrigin.h"
#include "PDFAnnotationWidget.h"
#include "private/PDFObjects.h"

#include <QStringList>

#include <qpdf/QPDF.hh>

namespace PDFFormFieldWriter {

namespace {

// Keys of a field rather than of its widget.
const char *const fieldKeys[] = {"/T", "/FT", "/Ff", "/V", "/DV", "/Opt", "/MaxLen", "/TU", "/TM", "/TI", "/I"};

// An annotation that is a PDFAnnotationWidget decides by its own field name, even an empty one;
// the written /T is read only for others.
QString fullName(const PDFAnnotationWriter::WrittenWidget &widget)
{
    if (const PDFAnnotationWidget *field = PDFAnnotationWidget::of(*widget.annotation))
        return field->fieldName();
    return PDFObjects::text(QPDFObjectHandle(widget.object).getKey("/T"));
}

// The field's value from its widgets: the on state of the radio button that
// is on, or the first widget's value.
QPDFObjectHandle groupValue(const std::vector<QPDFObjectHandle> &kids)
{
    // With states /Off, /Yes, /Off the value is /Yes. Widgets without a state, or all off, fall
    // through to the first one's value. The list must not be empty.
    for (QPDFObjectHandle kid : kids) {
        QPDFObjectHandle state = kid.getKey("/AS");
        if (state.isName() && state.getName() != "/Off")
            return state;
    }
    return QPDFObjectHandle(kids.front()).getKey("/V");
}

// Holds the nodes made for the leading parts of dotted names, and the top-level fields. A node is
// made once and shared by the names that start with it.
class FieldTree
{
public:
    explicit FieldTree(QPDF &pdf) : m_pdf(pdf) {}

    // The node of a dotted name's parent part, made on the way.
    QPDFObjectHandle parentNode(const QStringList &parts)
    {
        // Stays uninitialized for a name without a dot, which adopt takes to mean the top level.
        QPDFObjectHandle parent;
        QString path;
        // The last part is left to the caller: "a.b.c" makes or finds "a" and "a.b" and returns
        // the latter.
        for (qsizetype index = 0; index + 1 < parts.size(); ++index) {
            // Nodes are kept by their whole path, so that the "x" of "a.x.y" and that of "b.x.y"
            // stay apart.
            path += (index ? QStringLiteral(".") : QString()) + parts[index];
            auto found = m_nodes.find(path);
            if (found == m_nodes.end()) {
                // Indirect, because parent and child refer to each other, which direct objects
                // cannot express.
                QPDFObjectHandle node = m_pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
                node.replaceKey("/T", PDFObjects::textString(parts[index]));
                node.replaceKey("/Kids", QPDFObjectHandle::newArray());
                adopt(parent, node);
                found = m_nodes.emplace(path, node).first;
            }
            parent = found->second;
        }
        return parent;
    }

    void adopt(QPDFObjectHandle parent, QPDFObjectHandle child)
    {
        if (parent.isInitialized()) {
            child.replaceKey("/Parent", parent);
            // The handle shares the parent's array, so the append changes it in place. The parent
            // must already have /Kids.
            parent.getKey("/Kids").appendItem(child);
        } else {
            m_roots.appendItem(child);
        }
    }

    QPDFObjectHandle roots() const { return m_roots; }

private:
    QPDF &m_pdf;
    std::map<QString, QPDFObjectHandle> m_nodes;
    QPDFObjectHandle m_roots = QPDFObjectHandle::newArray();
};

QPDFObjectHandle resources(QPDF &pdf, QPDFObjectHandle original, const std::map<QByteArray, QByteArray> &fonts)
{
    QPDFObjectHandle dr = original.isDictionary() && original.getKey("/DR").isDictionary()
                              ? PDFAnnotationOrigin::copyValue(pdf, original.getKey("/DR"))
                              : QPDFObjectHandle::newDictionary();
    // The copies here and of the font dictionary below keep the additions out of an object that
    // others may refer to.
    if (dr.isIndirect())
        dr = dr.shallowCopy();
    QPDFObjectHandle fontDictionary = dr.getKey("/Font");
    fontDictionary = fontDictionary.isDictionary() ? fontDictionary.shallowCopy() : QPDFObjectHandle::newDictionary();
    for (const auto &[name, base] : fonts) {
        const std::string key = "/" + name.toStdString();
        // A font of the original form wins over a standard one of the same name, as its text was
        // laid out for it.
        if (fontDictionary.hasKey(key))
            continue;
        QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
        font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
        font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
        font.replaceKey("/BaseFont", QPDFObjectHandle::newName("/" + base.toStdString()));
        font.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
        fontDictionary.replaceKey(key, pdf.makeIndirectObject(font));
    }
    dr.replaceKey("/Font", fontDictionary);
    return dr;
}

} // namespace

void writeForm(QPDF &pdf, const std::vector<PDFAnnotationWriter::WrittenWidget> &widgets, QPDFObjectHandle original,
               const std::map<QByteArray, QByteArray> &fonts)
{
    // With an original form but no widgets, a form with an empty field list is still written.
    if (widgets.empty() && !original.isDictionary())
        return;
    // Widgets by field name, in the order the fields first appear.
    std::vector<std::pair<QString, std::vector<QPDFObjectHandle>>> fields;
    std::vector<QPDFObjectHandle> unnamed;
    for (const auto &widget : widgets) {
        const QString name = fullName(widget);
        if (name.isEmpty()) {
            unnamed.push_back(widget.object);
            continue;
        }
        // A linear search over a vector keeps the order of first appearance, which a map would
        // replace by sorting.
        auto found = std::find_if(fields.begin(), fields.end(), [&name](const auto &field) { return field.first == name; });
        if (found == fields.end())
            fields.push_back({name, {widget.object}});
        else
            found->second.push_back(widget.object);
    }
    FieldTree tree(pdf);
    for (auto &[name, kids] : fields) {
        const QStringList parts = name.split(QLatin1Char('.'));
        QPDFObjectHandle parent = tree.parentNode(parts);
        const QPDFObjectHandle partial = PDFObjects::textString(parts.last());
        // A lone widget is field and widget in one dictionary: it keeps its field keys and only
        // trades its full name for the last part.
        if (kids.size() == 1) {
            kids.front().replaceKey("/T", partial);
            tree.adopt(parent, kids.front());
            continue;
        }
        // One field, several widgets: the field keys move to a parent.
        QPDFObjectHandle field = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        // The first widget speaks for the field; differing values in the others are dropped below.
        for (const char *key : fieldKeys) {
            if (kids.front().hasKey(key))
                field.replaceKey(key, kids.front().getKey(key));
        }
        field.replaceKey("/T", partial);
        // Has to come before the loop that strips the widgets, since groupValue may read /V from
        // the first one.
        if (field.hasKey("/V"))
            field.replaceKey("/V", groupValue(kids));
        field.replaceKey("/Kids", QPDFObjectHandle::newArray());
        for (QPDFObjectHandle kid : kids) {
            // Without a /T the kids are plain widgets of the field, not fields of their own.
            for (const char *key : fieldKeys)
                kid.removeKey(key);
            tree.adopt(field, kid);
        }
        tree.adopt(parent, field);
    }
    // Signature and other widgets of no known field type that have no name
    // keep their place as fields of their own.
    QPDFObjectHandle roots = tree.roots();
    // Appends to the tree's own array, which roots shares, after the named fields.
    for (const QPDFObjectHandle &widget : unnamed)
        roots.appendItem(widget);

    QPDFObjectHandle form = QPDFObjectHandle::newDictionary();
    if (original.isDictionary()) {
        for (const std::string &key : original.getKeys()) {
            // The XML form and the calculation order name fields of the file read,
            // not the ones written here.
            if (key != "/Fields" && key != "/XFA" && key != "/CO" && key != "/DR" && key != "/NeedAppearances")
                form.replaceKey(key, PDFAnnotationOrigin::copyValue(pdf, original.getKey(key)));
        }
    }
    form.replaceKey("/Fields", roots);
    form.replaceKey("/DR", resources(pdf, original, fonts));
    // Size 0 lets the reader choose the font size.
    if (!form.getKey("/DA").isString())
        form.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 0 Tf 0 g"));
    // Fields whose file left their appearances for readers to make keep
    // asking for them: their appearance streams may be empty.
    QPDFObjectHandle needsAppearances = PDFObjects::entry(original, "/NeedAppearances");
    // Written in each form, and true only when the original held a boolean true.
    form.replaceKey("/NeedAppearances",
                    QPDFObjectHandle::newBool(needsAppearances.isBool() && needsAppearances.getBoolValue()));
    pdf.getRoot().replaceKey("/AcroForm", pdf.makeIndirectObject(form));
}

} // namespace PDFFormFieldWriter
