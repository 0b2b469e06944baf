// Test 4: the pods leave a trail of discs, so what changed since the last frame, where it did not
// turn back into the backdrop, is where each pod stands now. A torpedo from the launcher in the
// lower left corner flies on through the aimed point, so the aim is the pod itself (or a point on
// the way to it, near enough that the torpedo's steps stay shorter than a pod's hit box), along
// the line that passes the most pods. After a shot the player waits for the screen to be cleaned.
#include <algorithm>
#include <cmath>
#include <vector>

#include "autoplay/strategies.h"

namespace zorbles::autoplay {
namespace {

constexpr int kStride = 2;  // every other pixel of every other row: a pod is at least 3 wide
constexpr int kSampleW = kit::kScreenW / kStride, kSampleH = kit::kScreenH / kStride;
constexpr double kLauncherX = 3, kLauncherY = 196;
// The status numbers at the top left change too; they are no pod.
constexpr kit::Rect kStatus{0, 100, 0, 12};
// A frame where this many samples changed is the backdrop coming back (or the first one).
constexpr int kCleaning = 400;
constexpr int kSamePod = 6;  // changes this close together are one pod
constexpr double kNearLine = 3;
constexpr double kLongestAim = 150;  // the torpedo takes 30..50 steps to the aimed point
constexpr std::int64_t kGiveUpWaitingMicros = 4'000'000;

struct Spot {
  double x, y;
};

}  // namespace

void TorpedoStrategy::Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) {
  if (waiting_ && !cleaned_) {
    // While the torpedo flies, a glance at a few rows is enough to see the screen cleaned.
    int changes = 0;
    const bool first = glance_.empty();
    glance_.resize(kSampleW * ((kSampleH + 3) / 4));
    for (int y = 0; y < kSampleH; y += 4)
      for (int x = 0; x < kSampleW; ++x) {
        Rgb& seen = glance_[y / 4 * kSampleW + x];
        const Rgb now = screen.At(x * kStride, y * kStride);
        changes += !first && seen != now;
        seen = now;
      }
    if (changes * 4 < kCleaning && nowMicros - firedMicros_ < kGiveUpWaitingMicros) return;
    cleaned_ = true;
  }
  std::vector<Rgb> frame(kSampleW * kSampleH);
  for (int y = 0; y < kSampleH; ++y)
    for (int x = 0; x < kSampleW; ++x) frame[y * kSampleW + x] = screen.At(x * kStride, y * kStride);
  std::vector<Spot> changed;
  if (!before_.empty())
    for (int i = 0; i < kSampleW * kSampleH; ++i)
      if (frame[i] != before_[i]) changed.push_back({double(i % kSampleW * kStride), double(i / kSampleW * kStride)});
  before_ = std::move(frame);
  if (changed.size() >= kCleaning || changed.empty()) {
    if (changed.size() >= kCleaning) cleaned_ = true;
    return;
  }
  if (waiting_) {
    // The frame after the cleaning shows only the pods that are left.
    waiting_ = false;
    return;
  }
  std::vector<Spot> pods;
  std::vector<int> counts;
  for (const Spot& s : changed) {
    if (kit::Contains(kStatus, int(s.x), int(s.y))) continue;
    std::size_t k = 0;
    while (k < pods.size() &&
           (std::abs(pods[k].x / counts[k] - s.x) > kSamePod || std::abs(pods[k].y / counts[k] - s.y) > kSamePod))
      ++k;
    if (k == pods.size()) {
      pods.push_back({0, 0});
      counts.push_back(0);
    }
    pods[k].x += s.x;
    pods[k].y += s.y;
    ++counts[k];
  }
  for (std::size_t k = 0; k < pods.size(); ++k) pods[k] = {pods[k].x / counts[k], pods[k].y / counts[k]};
  std::erase_if(pods, [](const Spot& p) { return p.x <= kLauncherX + 1 || p.y >= kLauncherY - 1; });
  if (pods.empty()) return;
  // The line through the most pods.
  const Spot* best = nullptr;
  int bestCount = 0;
  for (const Spot& target : pods) {
    const double dx = target.x - kLauncherX, dy = target.y - kLauncherY, length = std::hypot(dx, dy);
    int count = 0;
    for (const Spot& other : pods) {
      const double along = ((other.x - kLauncherX) * dx + (other.y - kLauncherY) * dy) / length;
      const double off = std::abs((other.x - kLauncherX) * dy - (other.y - kLauncherY) * dx) / length;
      count += along > 0 && off <= kNearLine;
    }
    if (count > bestCount) {
      bestCount = count;
      best = &target;
    }
  }
  const double dx = best->x - kLauncherX, dy = best->y - kLauncherY;
  const double scale = std::min(1.0, kLongestAim / std::hypot(dx, dy));
  hand.Click(static_cast<int>(std::lround(kLauncherX + dx * scale)), static_cast<int>(std::lround(kLauncherY + dy * scale)));
  waiting_ = true;
  cleaned_ = false;
  glance_.clear();
  firedMicros_ = nowMicros;
}

}  // namespace zorbles::autoplay
