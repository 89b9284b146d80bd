#pragma once

class UserDefaults;

// When the first-run sheet shows and where it opens. The sheet asks the user
// to accept the agreement, then, where the desktop offers software updates,
// whether updates are to be looked for automatically; the answers are kept
// in the user defaults.
namespace FirstRun {

// What the user defaults say about earlier launches and answers.
struct State {
    bool hasRunBefore = false;    // "FirstRun" holds any value
    bool agreed = false;          // "HasAgreedToEULA"
    bool checkAtStartup = false;  // "SUCheckAtStartup", an earlier version's answer
    bool automaticChecks = false; // "SUEnableAutomaticChecks"
    bool askAgain = false;        // "ShowAskAutoUpdateDialog"
    bool updatesOffered = true;   // the desktop has a way to update software
};

State stateFrom(const UserDefaults &defaults, bool updatesOffered);

// At launch: the sheet shows on the first launch and until the agreement is
// given, and later, where updates are offered, while the user has neither
// turned automatic checks on nor stopped being asked.
bool showsSheet(const State &state);

enum class Page {
    None,           // nothing left to ask: the sheet ends at once
    Agreement,
    UpdateQuestion,
};

// The page the sheet opens on.
Page openingPage(const State &state);

// An answer an earlier version kept under "SUCheckAtStartup" becomes the
// user's answer about automatic checks unless there is one already.
void adoptEarlierAnswer(UserDefaults &defaults);

} // namespace FirstRun
