#include "app/FirstRun.h"

#include "foundation/OVDefaultsKeys.h"
#include "platform/core/UserDefaults.h"

FirstRun::State FirstRun::stateFrom(const UserDefaults &defaults, bool updatesOffered)
{
    namespace Keys = OVDefaultsKeys;
    State state;
    state.hasRunBefore = defaults.objectForKey(Keys::FirstRun).isValid();
    state.agreed = defaults.boolForKey(Keys::HasAgreedToEULA);
    state.checkAtStartup = defaults.boolForKey(Keys::SUCheckAtStartup);
    state.automaticChecks = defaults.boolForKey(Keys::SUEnableAutomaticChecks);
    state.askAgain = defaults.boolForKey(Keys::ShowAskAutoUpdateDialog);
    state.updatesOffered = updatesOffered;
    return state;
}

bool FirstRun::showsSheet(const State &state)
{
    // Until the agreement is given, whatever ended the launch that asked for
    // it: declining quits, and the next launch must not skip it.
    return !state.hasRunBefore || !state.agreed || (state.updatesOffered && !state.automaticChecks && state.askAgain);
}

FirstRun::Page FirstRun::openingPage(const State &state)
{
    if (!state.agreed)
        return Page::Agreement;
    if (state.checkAtStartup || !state.updatesOffered)
        return Page::None;
    // Agreed but not to be asked again: the sheet only shows then when
    // "FirstRun" went missing, and opens where it always starts.
    if (!state.askAgain)
        return Page::Agreement;
    return Page::UpdateQuestion;
}

void FirstRun::adoptEarlierAnswer(UserDefaults &defaults)
{
    namespace Keys = OVDefaultsKeys;
    if (defaults.objectForKey(Keys::SUCheckAtStartup).isValid()
        && !defaults.objectForKey(Keys::SUEnableAutomaticChecks).isValid())
        defaults.setObjectForKey(defaults.boolForKey(Keys::SUCheckAtStartup), Keys::SUEnableAutomaticChecks);
}
