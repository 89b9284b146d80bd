#pragma once

#include "platform/core/ArchiveCoding.h"

#include <QList>
#include <QString>

#include <memory>

// A word that changes how a table-of-contents line is read ("Chapter",
// "Table of Contents"). Its text goes into a regular expression as it is, so
// a user may write a pattern.
class OVOutlineGenerationSpecialTerm : public ArchiveCoding
{
public:
    OVOutlineGenerationSpecialTerm() = default;

    // The terms a document starts with: "Table of Contents", leading to the
    // page it stands on, and "Chapter", whose number follows it.
    static QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> defaultTerms();
    static QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>>
    copies(const QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> &terms);

    // Whether the text compiles as a pattern; a run never uses a term that
    // does not.
    bool isValidPattern() const;

    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    QString string;
    bool hasPageLabel = false;   // a line with the term carries a page reference
    bool hideTerm = false;       // the label leaves the term out
    bool hasTrailer = false;     // the word after the term (a chapter number) belongs to it
    bool hideTrailer = false;    // the label leaves that word out
    bool hasHierarchicalIndex = false;
    bool linkLineToPageItAppearsOn = false; // a heading leads to its own page
    bool matchCase = false;
    bool outdent = false;        // the line goes one level up, the next one down
    bool indentNext = false;
};
