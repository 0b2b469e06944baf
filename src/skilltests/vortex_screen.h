#pragma once
// What tests 4 and 5 share: the ring backdrop, the pod discs, the swirling music, the closing
// dissolve, and the pointer hidden or shown without exception.
#include <string>

namespace zorbles {

enum class RingShape { kEllipse, kCircle };

// Rings of radius r0 down to 1 around the centre on the active page. The first two keep the
// colour current on entry; ring r (r <= r0 - 2) has colour r0 - r.
void DrawVortexRings(int centreX, int centreY, int r0, RingShape shape);
// A colour-0 circle of radius size around discs of radius size - 1 down to 0 in `colour`.
void DrawPodDisc(int x, int y, int size, int colour);
// While fewer than 8 notes wait: an octave change with each probability in turn, then `run`.
void QueueVortexTune(float p1, float p2, float p3, const std::string& run);
// Pointer hidden, display origin home, palette saved, the screen dissolved to black.
void CloseVortexScreen();

// The vortex screens hide and show the pointer wherever it is, top bar or not.
void PointerOff();
void PointerOn();

}  // namespace zorbles
