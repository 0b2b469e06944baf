// Test 5: turn the guard to a pod and zap. The backdrop stands still and the pods move, so the
// player learns the backdrop pixel by pixel as what stays the same for a few frames, and a pod
// is what differs from it. Each pod circles the centre at its own pace: two frames give its pace,
// and the guard is turned to where the pod will be when the zap goes (the guard follows the
// pointer a frame late, and the click is seen a frame after that). The zap runs from the guard,
// on a circle squeezed to 0.85 of its height, straight to the centre. The screen may pan; the
// player finds how far by matching the backdrop.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "autoplay/strategies.h"

namespace zorbles::autoplay {
namespace {

constexpr int kW = kit::kScreenW, kH = kit::kScreenH;
constexpr double kCentreX = 158, kCentreY = 98;
constexpr double kSqueeze = 0.85;
constexpr double kPointerReach = 95;  // from the centre: far enough to aim finely, still on screen
constexpr int kStride = 2;
constexpr int kStableLooks = 3;
constexpr double kFarthestPod = 112;
constexpr kit::Rect kStatus{0, 100, 0, 20};
constexpr Rgb kWhite = 0xFFFFFF;  // the guard
constexpr int kSamePod = 6;
constexpr int kLeadFrames = 2;
constexpr std::int64_t kGiveUpWaitingMicros = 2'000'000;

double Wrap(double degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

GuardStrategy::GuardStrategy() : backdrop_(kW * kH, kBlack), last_(kW * kH, kBlack), stable_(kW * kH, 0) {}

int GuardStrategy::PageIndex(int x, int y) const {
  const int i = y * kW + x + pan_;
  return i < kW * kH ? i : -1;
}

void GuardStrategy::FindPan(const Screen& screen) {
  const auto mismatches = [&](int pan) {
    int bad = 0;
    for (int x = 0; x < kW; x += 4) {
      const int i = static_cast<int>(kCentreY) * kW + x + pan;
      bad += i < kW * kH && stable_[i] >= kStableLooks && backdrop_[i] != screen.At(x, static_cast<int>(kCentreY));
    }
    return bad;
  };
  constexpr int kFewMismatches = 12;
  if (mismatches(pan_) <= kFewMismatches) return;
  int best = pan_, fewest = mismatches(pan_);
  for (int pan = 0; pan < kW; pan += 4)
    if (const int bad = mismatches(pan); bad < fewest) {
      fewest = bad;
      best = pan;
    }
  pan_ = best;
}

void GuardStrategy::Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) {
  if (phase_ == Phase::kWaitForThrow) {
    // The zap throws the pointer somewhere else; until then the zap is all there is to see.
    if (hand.x() == aimX_ && hand.y() == aimY_ && nowMicros - firedMicros_ <= kGiveUpWaitingMicros) return;
    phase_ = Phase::kAim;
    before_.clear();
  }
  FindPan(screen);
  std::vector<Pod> pods;
  std::vector<int> counts;
  bool anyChange = false;
  for (int y = 0; y < kH; y += kStride)
    for (int x = 0; x < kW; x += kStride) {
      const int i = PageIndex(x, y);
      if (i < 0) continue;
      const Rgb colour = screen.At(x, y);
      if (colour != last_[i]) {
        anyChange = true;
        last_[i] = colour;
        stable_[i] = 0;
      } else if (stable_[i] < kStableLooks) {
        ++stable_[i];
      } else {
        backdrop_[i] = colour;
      }
      const double px = i % kW - kCentreX, py = i / kW - kCentreY;
      if (colour == backdrop_[i] || colour == kWhite || std::hypot(px, py) > kFarthestPod ||
          kit::Contains(kStatus, i % kW, i / kW))
        continue;
      std::size_t k = 0;
      while (k < pods.size() && (std::abs(pods[k].x / counts[k] - px) > kSamePod || std::abs(pods[k].y / counts[k] - py) > kSamePod))
        ++k;
      if (k == pods.size()) {
        pods.push_back({});
        counts.push_back(0);
      }
      pods[k].x += px;
      pods[k].y += py;
      ++counts[k];
    }
  if (!anyChange) return;  // the same frame again: nothing moved
  for (std::size_t k = 0; k < pods.size(); ++k) {
    Pod& pod = pods[k];
    pod.x /= counts[k];
    pod.y /= counts[k];
    pod.radius = std::hypot(pod.x, pod.y);
    pod.angle = std::atan2(pod.y, pod.x) * 180 / std::numbers::pi;
    // The same pod a frame ago: on about the same circle, a little way round.
    for (const Pod& old : before_)
      if (std::abs(old.radius - pod.radius) < 4 && std::abs(Wrap(pod.angle - old.angle)) < 30) {
        pod.pace = Wrap(pod.angle - old.angle);
        pod.paced = true;
      }
  }
  before_ = pods;
  switch (phase_) {
    case Phase::kAim: Aim(nowMicros, pods, hand); break;
    case Phase::kFire:
      hand.Click(hand.x(), hand.y());
      phase_ = Phase::kWaitForThrow;
      firedMicros_ = nowMicros;
      break;
    case Phase::kWaitForThrow: break;
  }
}

void GuardStrategy::Aim(std::int64_t, const std::vector<Pod>& pods, Hand& hand) {
  // The pod nearest to escaping, of those whose pace is known.
  const Pod* target = nullptr;
  for (const Pod& pod : pods)
    if (pod.paced && (!target || pod.radius > target->radius)) target = &pod;
  if (!target) return;
  const double zap = (target->angle + kLeadFrames * target->pace) * std::numbers::pi / 180;
  // The guard's middle lies on the squeezed circle: the direction that puts it on the zap's line.
  const double guard = std::atan2(std::sin(zap) / kSqueeze, std::cos(zap));
  aimX_ = static_cast<int>(std::lround(kCentreX + kPointerReach * std::cos(guard)));
  aimY_ = static_cast<int>(std::lround(kCentreY + kPointerReach * std::sin(guard)));
  hand.MoveTo(aimX_, aimY_);
  phase_ = Phase::kFire;
}

}  // namespace zorbles::autoplay
