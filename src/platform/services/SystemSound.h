#pragma once

// Short sounds of the desktop's sound theme, played without waiting.
namespace SystemSound {

// The sound a volume change makes; silent where the theme or a player is
// missing.
void playVolumeChanged();
// The short sound of a point picked with the mouse.
void playPicked();

} // namespace SystemSound
