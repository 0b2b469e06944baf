#pragma once
// Waits, mouse polling, range tests and key-trap control.
#include <cstdint>

namespace zorbles {

void PollMouse();
void WaitClickOrKey(double seconds);
void WaitMusicDone();
void FlushKeys();
std::int16_t InRange(int value, int lo, int hi);
void ClampValue(std::int16_t& value, int lo, int hi);
std::int16_t PointInRect(int x, int y, int minX, int maxX, int minY, int maxY);
void KeysOff(int first, int last);
void KeysOn(int first, int last);
void ShowMouseReadout(int x, int y, int leftCount, int rightCount);

// |start - now| of the seconds-since-midnight clock: a wait running at midnight ends at once.
double SecondsSince(double start);

}  // namespace zorbles
