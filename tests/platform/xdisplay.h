// The X display of the layer's tests on a window system: an Xvfb of their own, a window
// manager on it when asked for, the stacking order as the server keeps it, and a user's input
// through the server (xdotool).
#pragma once

#include "win16.h"

#include <functional>
#include <string>
#include <vector>

namespace xdisplay {

// Starts Xvfb on a free display and sets DISPLAY to it; with a window manager, starts openbox
// and waits until it manages the screen. False, with the reason in *why, when either fails.
bool Start(bool withWindowManager, std::string *why);
void Stop();
bool HasWindowManager();

// Lets the server, the window manager and the layer handle everything sent so far.
void Settle();
// Settles until the condition holds, or a few seconds have passed; returns the condition.
bool SettleUntil(const std::function<bool()> &done);

// True when the first window is stacked above the second one (each by its frame, if any).
bool IsAbove(HWND upper, HWND lower);

// A user's input, given to the server as from the pointer and the keyboard.
void ClickAt(int x, int y);         // a left click at a point of the screen
void ClickClientArea(HWND hWnd);    // at the middle of the window's client area
void PressKeys(const char *keys);   // xdotool's names: "alt+F4", "Escape"

}  // namespace xdisplay
