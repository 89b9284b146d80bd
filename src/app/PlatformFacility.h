#pragma once

// Facilities of the desktop that some commands rely on. Where a desktop
// lacks one, its commands stay in the menus, disabled.
enum class PlatformFacility {
    MediaBrowser,   // a shared browser of the user's photos, music and films
    SoftwareUpdate, // a framework that checks for and installs new versions
};
