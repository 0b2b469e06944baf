#pragma once
// The strategies, one per test (tests 1 and 2 share theirs), each in a file of its own.
#include <optional>
#include <vector>

#include "autoplay/strategy.h"

namespace zorbles::autoplay {

// Tests 1 and 2.
class ClickRedStrategy : public Strategy {
 public:
  void Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) override;
};

// Test 3.
class SteeringStrategy : public Strategy {
 public:
  // What looks like one ship, in play-area pixels.
  struct Blob {
    int minX, maxX, minY, maxY, pixels;
  };
  void Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) override;

 private:
  // The top left corner of a ship's box.
  struct Corner {
    int x, y;
  };
  // Whether the moves since the last frame show that we took the alien for our ship.
  bool Mistaken(const Blob& mine, const Blob& theirs);
  void Steer(int dx, int dy, Hand& hand);
  static constexpr int kEvidenceCap = 12, kEvidenceToSwap = 6;
  int evidence_ = 0;  // for the ships being who we take them for, against
  bool wholeBefore_ = false;
  int commandX_ = 0, commandY_ = 0;  // the direction the hand moved last
  int wallX_ = 0, wallY_ = 0;        // the direction our ship would not go last
  std::optional<Corner> player_, alien_;
  int sizeX_ = 0, sizeY_ = 0;  // one ship's box, seen last when the two stood apart
  std::vector<Blob> images_;   // the size and pixels of each image seen whole, from 0, 0
};

// Test 4.
class TorpedoStrategy : public Strategy {
 public:
  void Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) override;

 private:
  std::vector<Rgb> before_;  // the last frame, every other pixel of every other row
  std::vector<Rgb> glance_;  // every fourth of those rows, while a torpedo flies
  bool waiting_ = false;     // a torpedo was fired and the screen not cleaned yet
  bool cleaned_ = false;
  std::int64_t firedMicros_ = 0;
};

// Test 5.
class GuardStrategy : public Strategy {
 public:
  GuardStrategy();
  void Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) override;

  struct Pod {
    double x = 0, y = 0;  // from the centre
    double radius = 0, angle = 0;
    double pace = 0;  // degrees a frame
    bool paced = false;
  };

 private:
  // Where on the page a pixel of the screen lies, with the screen panned; -1 past the page.
  int PageIndex(int x, int y) const;
  void FindPan(const Screen& screen);
  void Aim(std::int64_t nowMicros, const std::vector<Pod>& pods, Hand& hand);

  std::vector<Rgb> backdrop_, last_;  // by page pixel
  std::vector<int> stable_;           // looks the pixel stayed the same
  int pan_ = 0;
  std::vector<Pod> before_;
  enum class Phase { kAim, kFire, kWaitForThrow } phase_ = Phase::kAim;
  int aimX_ = 0, aimY_ = 0;
  std::int64_t firedMicros_ = 0;
};

// Test 6.
class PuzzleStrategy : public Strategy {
 public:
  void Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) override;

 private:
  std::vector<Rgb> picture_;  // the whole picture, as it was shown first
  bool memorised_ = false;
  std::int64_t sinceMicros_ = 0;  // the screen has been the same since
  std::int64_t lastClickMicros_ = 0;
};

}  // namespace zorbles::autoplay
