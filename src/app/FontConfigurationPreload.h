#pragma once

// The desktop's font configuration, read on a thread of its own while the
// application launches: the window's first text would otherwise wait for it
// on the main thread, nearly a tenth of that thread's work before the
// document's first page shows. Qt's own reading then finds it done.
namespace FontConfigurationPreload {

// Starts the reading; call once threads may be started.
void start();
// Starts building Qt's list of the desktop's fonts from that configuration,
// which the window's first text needs, while the main thread reads the
// document; call once the application exists.
void startFontList();

} // namespace FontConfigurationPreload
