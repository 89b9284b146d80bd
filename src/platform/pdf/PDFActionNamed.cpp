/*
 * Translates between the enum's numbers and the action names in a PDF through one table, so the
 * order of pdfNames must match the enum, and a new value needs an entry at its own index.
 */
#include "PDFActionNamed.h"

#include <array>

namespace {

// Indexed by PDFActionNamedName; the first four are PDF's own, the rest the
// names viewers agree on.
const std::array<const char *, 12> pdfNames = {"",       "NextPage", "PrevPage", "FirstPage",
                                               "LastPage", "GoBack", "GoForward", "GoToPage",
                                               "Find",   "Print",    "ZoomIn",   "ZoomOut"};

} // namespace

PDFActionNamed::PDFActionNamed(PDFActionNamedName name) : m_name(name) {}

std::shared_ptr<PDFAction> PDFActionNamed::copy() const
{
    return std::make_shared<PDFActionNamed>(*this);
}

QString PDFActionNamed::pdfName(PDFActionNamedName name)
{
    const auto index = size_t(name);
    // A value outside the table gives a null string.
    return index < pdfNames.size() ? QString::fromLatin1(pdfNames[index]) : QString();
}

PDFActionNamedName PDFActionNamed::fromPdfName(const QString &name)
{
    // Starts past index 0, which stands for no action.
    for (size_t index = 1; index < pdfNames.size(); ++index) {
        if (name == QLatin1String(pdfNames[index]))
            return PDFActionNamedName(index);
    }
    return kPDFActionNamedNone;
}
