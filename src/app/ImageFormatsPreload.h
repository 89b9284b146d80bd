#pragma once

// Qt's image format plugins, loaded on a thread of their own while the main
// thread reads the document: the window's first icon from a file (the menu
// bar's own) would otherwise load them all on the main thread before the
// document's first page shows. Qt's reader then finds them loaded.
namespace ImageFormatsPreload {

// Starts the loading; call once the application exists.
void start();

} // namespace ImageFormatsPreload
