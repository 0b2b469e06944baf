// Test 3: steer our ship onto the alien. Both ships wear the same image, so where their dark red
// ships stand apart the difference of their boxes is the exact distance to cover; where they
// overlap, the box around both is wider than one ship by that distance. The ship follows only the
// direction the pointer moved since the last step, so the hand moves one pixel that way, or jumps
// back to the middle of the screen when the direction turns, and never runs out of room.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "autoplay/strategies.h"

namespace zorbles::autoplay {
namespace {

constexpr int kW = kPlayArea.maxX - kPlayArea.minX + 1;
constexpr int kH = kPlayArea.maxY - kPlayArea.minY + 1;
// A blob this small is a red star, not a ship; boxes this close belong to one ship.
constexpr int kLeastShipPixels = 6;
constexpr int kSameShipGap = 1;
constexpr Rgb kStarGrey = 0xAAAAAA;

// Everything but the black sky and the grey stars is a ship.
bool ShipPixel(const Screen& screen, int x, int y) {
  const Rgb colour = screen.At(kPlayArea.minX + x, kPlayArea.minY + y);
  return colour != kBlack && colour != kStarGrey;
}

using Blob = SteeringStrategy::Blob;

int Sign(int v) { return (v > 0) - (v < 0); }

std::vector<Blob> FindShips(const Screen& screen) {
  std::vector<char> seen(kW * kH, 0);
  std::vector<Blob> blobs;
  std::vector<int> stack;
  // A ship is wider and taller than two pixels everywhere but its antennae: every other pixel of
  // every other row finds it, and the fill takes in the rest.
  for (int y = 0; y < kH; y += 2)
    for (int x = 0; x < kW; x += 2) {
      if (seen[y * kW + x] || !ShipPixel(screen, x, y)) continue;
      Blob blob{x, x, y, y, 0};
      seen[y * kW + x] = 1;
      stack.assign(1, y * kW + x);
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int px = at % kW, py = at / kW;
        blob = {std::min(blob.minX, px), std::max(blob.maxX, px), std::min(blob.minY, py), std::max(blob.maxY, py),
                blob.pixels + 1};
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= kW || ny >= kH || seen[ny * kW + nx]) continue;
            if (!ShipPixel(screen, nx, ny)) continue;
            seen[ny * kW + nx] = 1;
            stack.push_back(ny * kW + nx);
          }
      }
      blobs.push_back(blob);
    }
  // Parts of one ship that the grey cuts apart are joined again.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < blobs.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < blobs.size() && !joined; ++j) {
        Blob& a = blobs[i];
        const Blob& b = blobs[j];
        if (b.minX > a.maxX + kSameShipGap || a.minX > b.maxX + kSameShipGap || b.minY > a.maxY + kSameShipGap ||
            a.minY > b.maxY + kSameShipGap)
          continue;
        a = {std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minY, b.minY), std::max(a.maxY, b.maxY),
             a.pixels + b.pixels};
        blobs.erase(blobs.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
  }
  std::erase_if(blobs, [](const Blob& b) { return b.pixels < kLeastShipPixels; });
  std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.pixels > b.pixels; });
  return blobs;
}

int Distance(const Blob& blob, int minX, int minY) { return std::abs(blob.minX - minX) + std::abs(blob.minY - minY); }

// How well a ship's move along one axis matches the hand's: ours stands still without one.
int Agreement(int moved, int commanded) {
  if (commanded == 0) return moved == 0 ? 1 : -1;
  return Sign(moved) == commanded ? 1 : Sign(moved) == -commanded ? -1 : 0;
}

}  // namespace

bool SteeringStrategy::Mistaken(const Blob& mine, const Blob& theirs) {
  // Only two whole ships, seen whole the frame before too, show how each moved.
  const bool whole = mine.pixels == theirs.pixels;
  const bool judged = whole && wholeBefore_ && player_ && alien_;
  wholeBefore_ = whole;
  if (!judged) return false;
  const int dmx = mine.minX - player_->x, dmy = mine.minY - player_->y;
  const int dtx = theirs.minX - alien_->x, dty = theirs.minY - alien_->y;
  if (dmx == 0 && dmy == 0 && dtx == 0 && dty == 0) return false;  // no step since the last look
  // Our ship that does not follow the hand stands against the edge: no use pushing it there.
  wallX_ = commandX_ != 0 && dmx == 0 ? commandX_ : 0;
  wallY_ = commandY_ != 0 && dmy == 0 ? commandY_ : 0;
  evidence_ += Agreement(dmx, commandX_) + Agreement(dmy, commandY_) - Agreement(dtx, commandX_) -
               Agreement(dty, commandY_);
  evidence_ = std::clamp(evidence_, -kEvidenceCap, kEvidenceCap);
  if (evidence_ > -kEvidenceToSwap) return false;
  evidence_ = 0;
  return true;
}

void SteeringStrategy::Look(std::int64_t, const Screen& screen, Hand& hand) {
  const std::vector<Blob> ships = FindShips(screen);
  if (ships.empty()) return;
  if (ships.size() >= 2) {
    const Blob* mine = &ships[0];
    const Blob* theirs = &ships[1];
    const bool swap = player_ ? Distance(*mine, player_->x, player_->y) + Distance(*theirs, alien_->x, alien_->y) >
                                    Distance(*theirs, player_->x, player_->y) + Distance(*mine, alien_->x, alien_->y)
                              : mine->maxY < theirs->maxY;  // ours starts at the bottom
    if (swap) std::swap(mine, theirs);
    if (Mistaken(*mine, *theirs)) std::swap(mine, theirs);
    sizeX_ = mine->maxX - mine->minX;
    sizeY_ = mine->maxY - mine->minY;
    // Two whole ships alike: what one ship of this image looks like.
    if (mine->pixels == theirs->pixels && theirs->maxX - theirs->minX == sizeX_ && theirs->maxY - theirs->minY == sizeY_ &&
        std::none_of(images_.begin(), images_.end(), [&](const Blob& b) { return b.maxX == sizeX_ && b.maxY == sizeY_; }))
      images_.push_back({0, sizeX_, 0, sizeY_, mine->pixels});
    // Where the boxes overlap the alien loses pixels to our ship's old box: its far edges stay.
    const int alienX = theirs->maxX + theirs->minX > mine->maxX + mine->minX ? theirs->maxX - sizeX_ : theirs->minX;
    const int alienY = theirs->maxY + theirs->minY > mine->maxY + mine->minY ? theirs->maxY - sizeY_ : theirs->minY;
    player_ = Corner{mine->minX, mine->minY};
    alien_ = Corner{alienX, alienY};
    const int dx = alienX - mine->minX, dy = alienY - mine->minY;
    Steer(dx, dy, hand);
    return;
  }
  // One blob: our ship, whole, with what is left of the alien beside it, or alone where the
  // alien is hidden under our ship's old box this frame: then it is where it was seen last.
  const Blob& both = ships[0];
  const int w = both.maxX - both.minX, h = both.maxY - both.minY;
  if (!player_ || w < sizeX_ || h < sizeY_) {
    // A new image: the largest ship seen before that fits, or one ship's box until the two part.
    sizeX_ = w;
    sizeY_ = h;
    int area = -1;
    for (const Blob& image : images_)
      if (image.maxX <= w && image.maxY <= h && image.pixels <= both.pixels && image.maxX * image.maxY > area) {
        sizeX_ = image.maxX;
        sizeY_ = image.maxY;
        area = image.maxX * image.maxY;
      }
  }
  const auto nearer = [](int a, int b, int to) { return std::abs(a - to) <= std::abs(b - to) ? a : b; };
  const int mineX = nearer(both.minX, both.maxX - sizeX_, player_ ? player_->x : both.minX);
  const int mineY = nearer(both.minY, both.maxY - sizeY_, player_ ? player_->y : both.minY);
  const int otherX = mineX == both.minX ? both.maxX - sizeX_ : both.minX;
  const int otherY = mineY == both.minY ? both.maxY - sizeY_ : both.minY;
  const bool alienSeen = otherX != mineX || otherY != mineY;
  player_ = Corner{mineX, mineY};
  if (alienSeen || !alien_) alien_ = Corner{otherX, otherY};
  Steer(alien_->x - mineX, alien_->y - mineY, hand);
}

void SteeringStrategy::Steer(int dx, int dy, Hand& hand) {
  constexpr int kMiddleX = 160, kMiddleY = 100;
  const int sx = Sign(dx) == wallX_ ? 0 : Sign(dx), sy = Sign(dy) == wallY_ ? 0 : Sign(dy);
  const int x = sx > 0 ? std::max(hand.x() + 1, kMiddleX) : sx < 0 ? std::min(hand.x() - 1, kMiddleX) : hand.x();
  const int y = sy > 0 ? std::max(hand.y() + 1, kMiddleY) : sy < 0 ? std::min(hand.y() - 1, kMiddleY) : hand.y();
  commandX_ = Sign(x - hand.x());
  commandY_ = Sign(y - hand.y());
  if (commandX_ != 0 || commandY_ != 0) hand.MoveTo(x, y);
}

}  // namespace zorbles::autoplay
