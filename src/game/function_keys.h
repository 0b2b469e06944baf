#pragma once
// The function keys, the one-second timer and the handlers behind them.

namespace zorbles {

// The help picture until a click or key; the screen, colours and drawing state come back after.
void ShowHelpScreen();
// The same for the how-to picture.
void ShowHowToScreen();
// Sound on or off, with a beep when it comes on.
void ToggleSound();
void ToggleReadout();
// Once a second while the timer is on: a point off the current test (never below 0) and a tick.
void TimerTick();
// The key-trap handlers for F1, F2, F5, F7, F9, F10 with F2 on, the pointer readout off, sound
// on, and the timer's handler installed with the timer off.
void InstallEventTraps();

}  // namespace zorbles
