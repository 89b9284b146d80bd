/*
 * Supplies the starting terms, copies and checks terms, and stores them in a keyed archive.
 * Encoding and decoding walk the same table of keys and member pointers, so each flag is read back
 * under the key it was written with.
 */
#include "document/OVOutlineGenerationSpecialTerm.h"

#include "foundation/NSString_OVRegexAdditions.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QCoreApplication>

namespace {

using Flag = bool OVOutlineGenerationSpecialTerm::*;

struct FlagKey {
    const char *key;
    Flag flag;
};

// The keys are the stored names, and some differ from the members: "hasPageNumber" holds
// hasPageLabel and "ignore" holds hideTerm. Changing a key would leave that flag unread in
// existing archives, and a new flag is archived only once it has a row here.
constexpr FlagKey kFlags[] = {
    {"hasPageNumber", &OVOutlineGenerationSpecialTerm::hasPageLabel},
    {"ignore", &OVOutlineGenerationSpecialTerm::hideTerm},
    {"hasTrailer", &OVOutlineGenerationSpecialTerm::hasTrailer},
    {"hideTrailer", &OVOutlineGenerationSpecialTerm::hideTrailer},
    {"hasHierarchicalIndex", &OVOutlineGenerationSpecialTerm::hasHierarchicalIndex},
    {"linkLineToPageItAppearsOn", &OVOutlineGenerationSpecialTerm::linkLineToPageItAppearsOn},
    {"matchCase", &OVOutlineGenerationSpecialTerm::matchCase},
    {"outdent", &OVOutlineGenerationSpecialTerm::outdent},
    {"indentNext", &OVOutlineGenerationSpecialTerm::indentNext},
};

const QString kString = QStringLiteral("string");

} // namespace

QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> OVOutlineGenerationSpecialTerm::defaultTerms()
{
    auto contents = std::make_shared<OVOutlineGenerationSpecialTerm>();
    contents->string = QCoreApplication::translate("Localizable", "Table of Contents");
    contents->linkLineToPageItAppearsOn = true;
    contents->matchCase = true;
    auto chapter = std::make_shared<OVOutlineGenerationSpecialTerm>();
    chapter->string = QCoreApplication::translate("Localizable", "Chapter");
    // With the term hidden and its trailer kept, a line starting "Chapter 3" loses the word
    // "Chapter" from its label but not the "3".
    chapter->hideTerm = true;
    chapter->hasTrailer = true;
    chapter->matchCase = true;
    return {contents, chapter};
}

QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>>
OVOutlineGenerationSpecialTerm::copies(const QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> &terms)
{
    QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> copied;
    // Copies are separate objects, so editing one leaves its source alone. Entries must not be
    // null, as each is dereferenced.
    for (const auto &term : terms)
        copied.append(std::make_shared<OVOutlineGenerationSpecialTerm>(*term));
    return copied;
}

bool OVOutlineGenerationSpecialTerm::isValidPattern() const
{
    // Empty text is ruled out separately because an empty pattern is a valid regular expression
    // that matches everywhere.
    return !string.isEmpty() && isRegexValid(string);
}

QStringList OVOutlineGenerationSpecialTerm::archiveClassNames() const
{
    // The class comes first and its ancestor after it, as keyed archives list a class hierarchy.
    return {QStringLiteral("OVOutlineGenerationSpecialTerm"), QStringLiteral("NSObject")};
}

void OVOutlineGenerationSpecialTerm::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeStringForKey(string, kString);
    for (const FlagKey &each : kFlags)
        coder.encodeBoolForKey(this->*each.flag, QLatin1String(each.key));
}

void OVOutlineGenerationSpecialTerm::initWithCoder(KeyedUnarchiver &coder)
{
    string = coder.decodeStringForKey(kString);
    for (const FlagKey &each : kFlags)
        this->*each.flag = coder.decodeBoolForKey(QLatin1String(each.key));
}
