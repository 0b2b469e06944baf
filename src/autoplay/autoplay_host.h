#pragma once
// A host around another one that lets the computer play: after every pump it looks at the frame
// the host presents and gives its input where the host gives the devices' input, so the game
// cannot tell it from a person.
#include <memory>

#include "autoplay/hand.h"
#include "autoplay/player.h"
#include "platform/kit/host.h"

namespace zorbles::autoplay {

class AutoplayHost : public kit::Host {
 public:
  AutoplayHost(std::unique_ptr<kit::Host> inner, PlayerOptions options);

  std::int64_t NowMicros() override { return inner_->NowMicros(); }
  kit::CalendarStart Start() const override { return inner_->Start(); }
  void Pump() override;
  // Input the hand still has to give is due at once.
  void Idle(std::int64_t dueMicros) override { inner_->Idle(hand_.Busy() ? 0 : dueMicros); }
  void Sleep(std::int64_t micros) override { inner_->Sleep(micros); }
  bool DisplayAvailable() override { return inner_->DisplayAvailable(); }
  bool OpenDisplay() override { return inner_->OpenDisplay(); }
  void CloseDisplay() override { inner_->CloseDisplay(); }
  void WarpPointer(int x, int y) override;
  int MouseButtons() override { return inner_->MouseButtons(); }
  std::int64_t PageMemory() override { return inner_->PageMemory(); }

 private:
  std::unique_ptr<kit::Host> inner_;
  Player player_;
  Hand hand_;
  std::uint64_t lastVersion_ = 0;
  bool unseen_ = false;  // the frame changed since the player last looked
  std::int64_t lastLookMicros_ = 0;
};

}  // namespace zorbles::autoplay
