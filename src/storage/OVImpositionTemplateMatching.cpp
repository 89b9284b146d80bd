/*
 * Compares the archived template with each of the application's by layout, then settles the mode
 * from the match's position and name. Equal names need no question; otherwise the user's answer
 * picks between a mode and an import. The archived template is dereferenced throughout, so it must
 * not be null.
 */
#include "storage/OVImpositionTemplateMatching.h"

#include "document/DocumentPrompt.h"
#include "document/OVImposer.h"
#include "imposition/OVImpositionTemplate.h"

OVImpositionTemplateMatching::Choice OVImpositionTemplateMatching::choose(
    const std::shared_ptr<OVImpositionTemplate> &archived, int archivedMode, const OVImposer &imposer,
    DocumentPrompt &prompt)
{
    int matchMode = 0;
    QString matchName;
    // The loop runs on after a match, so the last one wins: matches at index 1 and 3 give mode 4.
    // Modes start at 1 because 0 means no match here.
    for (int index = 0; index < imposer.templateCount(); ++index) {
        const std::shared_ptr<OVImpositionTemplate> candidate = imposer.templateAt(index);
        if (candidate->layoutIsEqualToTemplate(*archived)) {
            matchMode = index + 1;
            matchName = candidate->name();
        }
    }
    if (matchMode == 0) {
        const int answer = prompt.ask(tr("This document has an active layout template that has no equivalent on "
                                         "this system.\n\nIf you do not import the template the document will open "
                                         "with no imposition set."),
                                      {tr("Import template"), tr("Don't import template")});
        return answer == 0 ? Choice{0, archived} : Choice{};
    }
    if (matchName == archived->name())
        return {matchMode == int(archived->sortID()) ? archivedMode : matchMode, nullptr};
    const int answer = prompt.ask(tr("This document has an active layout template (%1) that has an equivalent with a "
                                     "different name on this system (%2).\n\nDo you want to import the file's "
                                     "template, or switch to the system's equivalent template?")
                                      .arg(archived->name(), matchName),
                                  {tr("Switch"), tr("Import template")});
    // The button order is the reverse of the question above: here answer 0 switches and the other
    // imports.
    return answer == 0 ? Choice{matchMode, nullptr} : Choice{0, archived};
}
