#pragma once
// A journal watched in the page: the replay host answers the game, so the run is exactly the
// recorded one, while the canvas shows it and the speaker plays it, paced to the page's clock
// as the window's watch is. Space pauses, + and - change the speed, Esc ends; the game never
// sees these keys, nor the mouse. At the journal's end the canvas keeps its last screen. The
// player's kept files are never touched: the page does not bring them back nor keep any write.
#include <memory>
#include <string>

#include "platform/kit/host.h"

namespace kit {

std::unique_ptr<Host> MakeWebWatchHost(std::unique_ptr<Host> replay, double speed);

// The watch is over: the page says `message` beside the last screen and offers the game.
void ShowWatchOver(const std::string& message);

}  // namespace kit
