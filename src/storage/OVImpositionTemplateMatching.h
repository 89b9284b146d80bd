#pragma once

#include <QCoreApplication>

#include <memory>

class DocumentPrompt;
class OVImposer;
class OVImpositionTemplate;

// Finds the application's equal of the imposition template a package was
// saved with, asking the user through the document's prompt when the names
// differ or none is equal, and answers the imposition mode to open with.
class OVImpositionTemplateMatching
{
    Q_DECLARE_TR_FUNCTIONS(OVImpositionTemplateMatching)
public:
    struct Choice
    {
        int mode = 0;
        // The archived template the user chose to import; the library takes
        // it only once the package has opened, and its mode is then the one
        // to open with.
        std::shared_ptr<OVImpositionTemplate> imported;
    };

    // The mode of the last template that lays pages out as archived (the
    // application's sort number of a template is its mode): archivedMode when
    // it is the same template under the same number, its mode under another
    // number. A match of another name asks to switch to it or import the
    // archived template; no match asks to import it or open unimposed (0).
    static Choice choose(const std::shared_ptr<OVImpositionTemplate> &archived, int archivedMode,
                         const OVImposer &imposer, DocumentPrompt &prompt);
};
