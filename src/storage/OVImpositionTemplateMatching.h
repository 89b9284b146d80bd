#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class DocumentPrompt;
class OVImposer;
struct OVImpositionTemplateSummary;

// Finds the application's equal of the imposition template a package was
// saved with, asking the user through the document's prompt when the names
// differ or none is equal, and answers the imposition mode to open with.
class OVImpositionTemplateMatching
{
    Q_DECLARE_TR_FUNCTIONS(OVImpositionTemplateMatching)
public:
    struct ArchivedTemplate
    {
        QString name;
        int sortID = 0;
        // Whether a template of the application lays pages out as this one.
        std::function<bool(const OVImpositionTemplateSummary &)> hasSameLayoutAs;
    };

    // The mode of the last template with the same layout (the application's
    // sort number of a template is its mode): archivedMode when it is the
    // same template under the same number, its mode under another number.
    // A match of another name asks to switch to it or import the archived
    // template; no match asks to import it or open unimposed (0).
    // importTemplate imports the archived template and answers its mode.
    static int modeToApply(const ArchivedTemplate &archived, int archivedMode, const OVImposer &imposer,
                           DocumentPrompt &prompt, const std::function<int()> &importTemplate);
};
