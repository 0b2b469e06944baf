#pragma once
// Music and sound: tunes in the music notation and single tones, played from the speaker's queue
// behind the program. Each call is a statement boundary; a call that waits for the queue keeps
// delivering events while it waits.
#include <array>
#include <concepts>
#include <span>
#include <string_view>

namespace kit {

// Queues the tune with the current settings. In background mode it returns once the tune is queued;
// in foreground mode, once what it queued has played out. A full queue makes it wait for room.
// Each '=' after O or N takes its number from the next of `refs`: PlayMusic("n=", noteA).
// Error 5 for an argument out of range or text that is not the notation.
void PlayMusic(std::string_view tune, std::span<const int> refs);
template <std::integral... Refs>
void PlayMusic(std::string_view tune, Refs... refs) {
  const std::array<int, sizeof...(Refs)> values{static_cast<int>(refs)...};
  PlayMusic(tune, std::span<const int>(values));
}

// Queues one counted entry: a tone of `frequency` Hz (0 for silence, else 37..32767) for `ticks`
// clock ticks (0 <= ticks < 65536), as 22 units a tick to the nearest unit, an exact half to even.
// Nothing is queued when that comes to 0 units. In foreground mode it first waits until the queue
// has played out. Error 5 for an argument out of range.
void PlayTone(int frequency, double ticks);

// Counted entries queued and not yet started; the entry that is sounding is not among them.
int NotesWaiting();

// Returns once NotesWaiting() answers 0, polling it as a loop of it would, call for call; the host
// can sleep until the last counted entry starts.
void WaitNotesStarted();

// The music trap is raised when a counted entry starts while exactly n were waiting (n 1..32;
// it starts at 8). Error 5 otherwise.
void SetMusicTrapThreshold(int n);

}  // namespace kit
