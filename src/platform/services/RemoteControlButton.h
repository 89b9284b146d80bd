#pragma once

// The buttons of a remote control, one bit each. A button held down arrives
// as its code shifted left by 6.
namespace RemoteControlButton {

constexpr int plus = 2;
constexpr int minus = 4;
constexpr int menu = 8;
constexpr int play = 16;
constexpr int right = 32;
constexpr int left = 64;
constexpr int plusHeld = plus << 6;
constexpr int minusHeld = minus << 6;
constexpr int menuHeld = menu << 6;
constexpr int playHeld = play << 6;
constexpr int rightHeld = right << 6;
constexpr int leftHeld = left << 6;
// Another remote's identifier was seen.
constexpr int remoteSwitched = 8192;

constexpr int plainButtons = plus | minus | menu | play | right | left;

constexpr int heldCode(int code)
{
    return code << 6;
}

} // namespace RemoteControlButton
