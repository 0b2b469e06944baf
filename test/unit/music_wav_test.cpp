// The captured sound, measured from the samples: every boundary on its count of periods, every
// pitch on the table, silence between entries, phase kept through a run of one frequency.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <unistd.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "music_fixture.h"
#include "platform/headless/wav_capture.h"
#include "platform/music/music_synth.h"
#include "platform/music/music_timing.h"
#include "platform/music/sound.h"

namespace {

constexpr int kRate = 48000;
// About 24.86 counts to a sample, not a whole number, so the edges of a tone generally fall
// between two samples.
constexpr double kCountsPerSample = 1193182.0 / kRate;

// The zeros are also what ReadWav returns for a file it rejects, so a bad header shows up as a
// failed check of the rate or format.
struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<double> samples;
};

std::uint32_t Little(const std::vector<char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Goes from the highest byte down. The cast to an unsigned byte matters where char is signed: 80
  // BB must give hex BB80, which is 48000, and not have its upper bits filled with ones.
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

Wav ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra brackets around the first iterator keep this from being read as a function
  // declaration.
  const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  // Accepts just the plain layout with a 44-byte header and the samples straight after it. Both
  // size fields must match the real length of the file, so a header that lags behind the data is
  // rejected.
  if (b.size() < 44 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 8) != "WAVEfmt " ||
      std::string(b.data() + 36, 4) != "data" || Little(b, 4, 4) != b.size() - 8 || Little(b, 40, 4) != b.size() - 44)
    return wav;
  wav.format = static_cast<int>(Little(b, 20, 2));
  wav.channels = static_cast<int>(Little(b, 22, 2));
  wav.rate = static_cast<int>(Little(b, 24, 4));
  wav.bits = static_cast<int>(Little(b, 34, 2));
  for (std::size_t at = 44; at + 1 < b.size(); at += 2)
    wav.samples.push_back(static_cast<std::int16_t>(Little(b, at, 2)));
  return wav;
}

// Where the signal passes `level`, between samples by straight-line interpolation.
std::vector<double> Crossings(const std::vector<double>& x, double level) {
  std::vector<double> at;
  for (std::size_t i = 0; i + 1 < x.size(); ++i) {
    const double a = x[i] - level, b = x[i + 1] - level;
    // A sample exactly on the level counts as below it, so the signal cannot cross twice there.
    // The two sides differ, so a - b is never zero. From -100 to 300 at level 0 this adds 100 /
    // 400, a quarter of a sample.
    if ((a <= 0) != (b <= 0)) at.push_back(static_cast<double>(i) + a / (a - b));
  }
  return at;
}

// Distance from t to the closest entry. The list must be sorted for the binary search, and an
// empty one gives 1e9, which fails any sensible limit.
double Nearest(const std::vector<double>& sorted, double t) {
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), t);
  double best = 1e9;
  if (it != sorted.end()) best = *it - t;
  if (it != sorted.begin()) best = std::min(best, t - *std::prev(it));
  return best;
}

// Keeps the fraction of a sample, since the checks below work to a quarter of one.
double SampleAt(std::int64_t counts) { return static_cast<double>(counts) / kCountsPerSample; }

class WavCaptureTest : public music_testing::MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    // The process number keeps test processes that run at the same time from writing to one file.
    path_ = testing::TempDir() + "music_wav_test-" + std::to_string(::getpid()) + ".wav";
    capture_ = std::make_unique<kit::WavCapture>(path_, [this] { return host().NowMicros(); });
    // Puts the recorder in front again, now ahead of the capture. The capture must hold the
    // listener's place by this point: if the recorder were still there, its next would be itself
    // and Scheduled would call itself without end.
    Listen();
  }
  // Ends the capture and reads back what it wrote.
  Wav Finish() {
    endCounts_ = kit::MicrosToCounts(Now());
    // Destroying the capture completes the file, so this has to come before the reading. The end
    // time is noted first and tells how many samples there must be.
    capture_.reset();
    return ReadWav(path_);
  }

  std::string path_;
  std::unique_ptr<kit::WavCapture> capture_;
  std::int64_t endCounts_ = 0;
};

TEST_F(WavCaptureTest, BoundariesAndPitchesAreWhereTheQueuePutThem) {
  kit::PlayMusic("mbmnt200o2l8ccccg2.p8");             // notes with rests and a pause
  kit::PlayMusic("mlt255l64o3cc#deff#gg#abo4gfedc");   // back to back, each a new pitch
  RunUntilPlayedOut();
  RunUntil(Now() + 40'000);
  kit::PlayTone(1000, 1);  // after a stretch of silence, at the time it is queued
  RunUntilPlayedOut();
  RunUntil(Now() + 5'000);
  const Wav wav = Finish();
  ASSERT_EQ(wav.format, 1);
  ASSERT_EQ(wav.channels, 1);
  ASSERT_EQ(wav.rate, kRate);
  ASSERT_EQ(wav.bits, 16);
  ASSERT_EQ(static_cast<std::int64_t>(wav.samples.size()), kit::CountsToSample(endCounts_, kRate));

  const std::vector<double>& x = wav.samples;
  double amplitude = 0;
  for (const double v : x) amplitude = std::max(amplitude, std::abs(v));
  // A jump from one side of the wave to the other has its middle at zero, but a tone that starts
  // from or ends in silence jumps half as far and has its middle at half the amplitude. Edges of
  // both kinds are collected.
  std::vector<double> edges = Crossings(x, 0);
  for (const double level : {amplitude / 2, -amplitude / 2}) {
    const std::vector<double> more = Crossings(x, level);
    edges.insert(edges.end(), more.begin(), more.end());
  }
  // Three sorted lists were put end to end, and Nearest needs them as one sorted list.
  std::sort(edges.begin(), edges.end());
  const std::vector<double> zeros = Crossings(x, 0);

  std::vector<bool> near(x.size(), false);
  int tonesChecked = 0;
  for (const kit::ScheduledTone& tone : recorder_.tones) {
    if (tone.entry.frequency == 0) continue;
    const double from = SampleAt(tone.start), to = SampleAt(tone.start + tone.length);
    EXPECT_LT(Nearest(edges, from), 0.25) << tone.entry.frequency << " Hz starting at sample " << from;
    EXPECT_LT(Nearest(edges, to), 0.25) << tone.entry.frequency << " Hz ending at sample " << to;
    std::vector<double> inside;
    for (const double z : zeros)
      if (z > from + 1.5 && z < to - 1.5) inside.push_back(z);
    ASSERT_GE(inside.size(), 2u);
    // Neighbouring crossings are half a wave apart, hence the division by 2. At 1000 Hz they lie
    // 24 samples apart, and 48000 / 24 / 2 is 1000 again.
    const double hz = static_cast<double>(inside.size() - 1) / (inside.back() - inside.front()) * kRate / 2;
    EXPECT_NEAR(hz, tone.entry.frequency, 1.0) << "tone starting at sample " << from;
    // Marks the tone with a small margin at both ends. The max keeps a tone near the start of the
    // file from giving a negative index.
    for (auto i = static_cast<std::size_t>(std::max(0.0, from - 2)); i < std::min(x.size(), static_cast<std::size_t>(to + 3)); ++i)
      near[i] = true;
    ++tonesChecked;
  }
  // Five notes from the first tune, fifteen from the second and the single tone. Without this
  // count a loop that skipped everything would pass.
  EXPECT_EQ(tonesChecked, 21);
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!near[i]) {
      ASSERT_EQ(x[i], 0) << "sound at sample " << i << " outside every tone";
    }
  }
}

TEST_F(WavCaptureTest, ARunOfOnePitchKeepsItsPhase) {
  kit::PlayMusic("mbmlt255l16o2cc");
  RunUntilPlayedOut();
  const Wav wav = Finish();
  ASSERT_EQ(recorder_.tones.size(), 2u);
  const double joint = SampleAt(recorder_.tones[1].start);
  // About 91.6 samples, half a wave of the 262 Hz C.
  const double half = kRate / (2.0 * 262);
  const std::vector<double> zeros = Crossings(wav.samples, 0);
  int spaced = 0;
  for (std::size_t i = 1; i < zeros.size(); ++i) {
    // Looks at the gaps within three half waves of the joint. If the second note began a new wave,
    // the gap across the joint would be too short or too long.
    if (zeros[i] < joint - 3 * half || zeros[i - 1] > joint + 3 * half) continue;
    EXPECT_NEAR(zeros[i] - zeros[i - 1], half, 0.25) << "around sample " << zeros[i];
    ++spaced;
  }
  // Guards against a window that holds no crossings, where the loop would check nothing.
  EXPECT_GE(spaced, 5);
}

TEST_F(WavCaptureTest, TheFileIsPlayableAtEveryMomentOfTheRun) {
  kit::PlayMusic("mbmlt255l16o2cdefgab");
  RunUntilPlayedOut();
  RunUntil(Now() + 300'000);
  kit::PlayTone(1000, 1);  // settles everything before it
  const Wav during = ReadWav(path_);  // the header counts exactly what the file holds
  EXPECT_EQ(during.rate, kRate);
  // Seven notes of 34 periods last about 0.41 s, and with the 0.3 s of silence that makes some 0.7
  // s. Over half a second in the file shows that samples are written during the run and not at its
  // end.
  EXPECT_GT(during.samples.size(), static_cast<std::size_t>(kRate / 2));
  RunUntilPlayedOut();
  EXPECT_GT(Finish().samples.size(), during.samples.size());
}

TEST(WavCaptureFile, AFullDiskStopsTheCaptureAndTheRunGoesOn) {
  testing::internal::CaptureStderr();
  {
    std::int64_t now = 0;
    // On Linux /dev/full can be opened, but each write to it fails for lack of space. That gives a
    // full disk without filling one.
    kit::WavCapture capture("/dev/full", [&now] { return now; });
    EXPECT_FALSE(capture.ok());
    // Ten seconds pass before the capture is destroyed at the end of the block, so it has more
    // sound to account for after the failure.
    now = 10'000'000;
  }
  // Compares the whole text, so a second message from a later write or from the destructor would
  // fail the test.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "zorbles: cannot write WAV /dev/full: No space left on device\n");
}

TEST(SquareSynth, ALateStartRendersWhatAPromptOneWould) {
  // Queued and started at 0 and lasting about 5 s, so it still sounds throughout the 512 samples
  // compared from sample 10000 on.
  const kit::ScheduledTone tone{{440, 2000, true}, 0, 0, kit::UnitsToCounts(2000)};
  kit::SquareSynth prompt(kRate, 0.5), late(kRate, 0.5);
  prompt.Add(tone);
  late.Add(tone);
  // 10000 lies well between two edges of 440 Hz (every 54.5 samples), so no edge is cut in half.
  std::vector<std::int16_t> lead(10000), expected(512), actual(512);
  // Brings this synth to sample 10000 step by step. The other one starts there directly, so it
  // must work out its phase from the start of the tone and not from its first call.
  prompt.Render(0, kCountsPerSample, lead);
  prompt.Render(10000 * kCountsPerSample, kCountsPerSample, expected);
  late.Render(10000 * kCountsPerSample, kCountsPerSample, actual);
  EXPECT_EQ(actual, expected);
}

}  // namespace
