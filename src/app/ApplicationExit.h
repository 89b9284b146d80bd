#pragma once

// Ends the process once its windows are closed and nothing is left to save,
// without joining worker threads or running destructors: a worker may be
// waiting on a page that takes until its time limit, or be inside poppler
// where nothing can stop it, and the user who quits must not wait for
// either. Render processes end with their parent.
[[noreturn]] void exitWithoutJoiningWorkers(int status);
