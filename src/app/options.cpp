/*
 * Turns the argument list into one Options value. Each argument that starts with two dashes is
 * split into a name and perhaps a value, then matched against the flags or the setters; the rest
 * is joined into the command line the game reads itself. A setter checks its own value as it
 * arrives, while the rules that tie two options together wait until the whole list is read. A
 * refusal leaves as an OptionError whose message names the option.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>

namespace zorbles::app {
namespace {

// from_chars skips no blanks and stops at the first character that does not fit, so the check on
// the end is what refuses '12x'. Empty text and a number too big for long long come back as
// errors. Both limits are allowed: for 1..16, 16 passes and 17 throws.
long long ParseInteger(const std::string& name, const std::string& text, long long lo, long long hi) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < lo || value > hi)
    throw OptionError{"--" + name + " needs a whole number " + std::to_string(lo) + ".." + std::to_string(hi) +
                      ", not '" + text + "'"};
  return value;
}

// An empty value would read as the option not given: a script of nothing runs for ever.
std::string NotEmpty(const std::string& name, const std::string& value) {
  if (value.empty()) throw OptionError{"--" + name + " needs a value, not ''"};
  return value;
}

}  // namespace

// The first line has to make sense alone: the web page shows only the text up to the first line
// break with an option error. Ranges and defaults are typed in by hand, so a new limit in
// ParseOptions or a new default in Options has to be repeated here.
std::string UsageText() {
  return "Usage: zorbles [options] [*N] [=N] [#N]\n"
         "Space Zorble Skill Test: six skill tests, a name board and a high score table.\n"
         "\n"
         "Game switches (anywhere, any order):\n"
         "  *N  points needed to be offered the next test (0..100, default 50)\n"
         "  =N  test to start with (1..6)\n"
         "  #N  chances per test (1..100, default 100)\n"
         "\n"
         "Window:\n"
         "  --scale N        window scale (default: the largest that fits)\n"
         "  --no-aspect      square pixels instead of the 4:3 picture\n"
         "  --fullscreen     start in full screen (Alt+Enter toggles)\n"
         "  --renderer surface|gpu  frames scaled by the processor (default) or by SDL's renderer\n"
         "  --volume N       loudness of the speaker, 0..100 percent (default 100)\n"
         "  --mute           no sound at all\n"
         "  F12 in the window saves the screen as a PNG in the data folder\n"
         "\n"
         "  --data-dir DIR   play in DIR, made if need be (an installed game plays in\n"
         "                   $XDG_DATA_HOME/zorbles or ~/.local/share/zorbles)\n"
         "\n"
         "The computer player (window or headless):\n"
         "  --autoplay       the computer plays, from what the screen shows\n"
         "  --autoplay-runs N  it plays N test runs, then quits through the quit box\n"
         "\n"
         "Headless runs (tests):\n"
         "  --headless       no window or sound device; a virtual clock\n"
         "  --seed N         random seed (default: from the clock)\n"
         "  --start-time HH:MM:SS, --date MM-DD-YYYY   where the virtual clock starts\n"
         "  --script FILE    scripted input (at T move|click|rclick|press|release|key|type|snap|quit ...)\n"
         "  --trace FILE     one line per observable event\n"
         "  --wav FILE       what the speaker played, 48 kHz mono\n"
         "  --mouse-buttons N  buttons of the mouse driver (0: none)\n"
         "  --page-memory N  virtual pages that can be allocated\n"
         "\n"
         "Journals:\n"
         "  --record FILE    write what the session took from the machine, window or headless\n"
         "  --replay FILE    repeat a recorded session exactly, headless (with --trace, --wav)\n"
         "  --watch FILE     play a recorded session in a window as it was played (Space pauses,\n"
         "                   + and - change the speed, Esc ends)\n"
         "  --speed N        watch at N times the recorded speed (1 to 64; sound only at 1)\n"
         "\n"
         "The hall of fame:\n"
         "  --hall URL       record the session and send every run's score to the hall at URL\n"
         "                   in the background (unsent ones wait in the data folder's hall/outbox)\n"
         "  --daily          with --hall: play the day's challenge, on the seed the hall drew for\n"
         "                   this UTC day\n"
         "\n"
         "  --help, --version\n";
}

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options o;
  using Setter = std::function<void(const std::string&)>;
  // The setters write into o by reference, so the table serves this call only. Names are kept
  // without their dashes.
  const std::map<std::string, Setter> valued = {
      {"seed", [&](const std::string& v) { o.seed = static_cast<std::uint32_t>(ParseInteger("seed", v, 0, 4294967295LL)); }},
      {"scale", [&](const std::string& v) { o.scale = static_cast<int>(ParseInteger("scale", v, 1, 16)); }},
      {"renderer", [&](const std::string& v) {
         if (v != "surface" && v != "gpu") throw OptionError{"--renderer needs surface or gpu, not '" + v + "'"};
         o.gpu = v == "gpu";
       }},
      {"volume", [&](const std::string& v) { o.volume = static_cast<int>(ParseInteger("volume", v, 0, 100)); }},
      {"data-dir", [&](const std::string& v) {
         if (v.empty()) throw OptionError{"--data-dir needs a folder"};
         o.dataDir = v;
       }},
      {"start-time", [&](const std::string& v) { o.startTime = NotEmpty("start-time", v); }},
      {"date", [&](const std::string& v) { o.date = NotEmpty("date", v); }},
      {"script", [&](const std::string& v) { o.script = NotEmpty("script", v); }},
      {"trace", [&](const std::string& v) { o.trace = NotEmpty("trace", v); }},
      {"wav", [&](const std::string& v) { o.wav = NotEmpty("wav", v); }},
      {"record", [&](const std::string& v) { o.record = NotEmpty("record", v); }},
      {"replay", [&](const std::string& v) { o.replay = NotEmpty("replay", v); }},
      {"watch", [&](const std::string& v) { o.watch = NotEmpty("watch", v); }},
      {"speed", [&](const std::string& v) { o.watchSpeed = static_cast<int>(ParseInteger("speed", v, 1, 64)); }},
      {"hall", [&](const std::string& v) { o.hall = NotEmpty("hall", v); }},
      {"mouse-buttons", [&](const std::string& v) { o.mouseButtons = static_cast<int>(ParseInteger("mouse-buttons", v, 0, 3)); }},
      {"autoplay-runs", [&](const std::string& v) {
         // A number of runs switches the computer player on by itself; --autoplay need not be
         // given as well.
         o.autoplay = true;
         o.autoplayRuns = static_cast<int>(ParseInteger("autoplay-runs", v, 1, 1000000));
       }},
      {"page-memory", [&](const std::string& v) { o.pageMemory = static_cast<int>(ParseInteger("page-memory", v, 0, 63)); }},
  };
  // These can only be switched on; no-aspect switches its field off, so the loop handles it apart.
  const std::map<std::string, bool*> flags = {
      {"help", &o.help}, {"version", &o.version}, {"headless", &o.headless}, {"fullscreen", &o.fullscreen},
      {"mute", &o.mute}, {"daily", &o.daily},
      {"autoplay", &o.autoplay}};

  std::string game;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A bare -- has no name to look up and goes to the game too. The arguments *50 and =3 become
    // '*50 =3'.
    if (argument.rfind("--", 0) != 0 || argument.size() == 2) {
      game += (game.empty() ? "" : " ") + argument;
      continue;
    }
    std::string name = argument.substr(2);
    // No value differs from an empty one: '--trace=' holds '', which NotEmpty refuses, while
    // '--trace' takes the next argument.
    std::optional<std::string> value;
    // Only the first equals sign splits: --trace=a=b gives the name trace and the value a=b.
    if (const auto equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.erase(equals);
    }
    // A flag given a value, such as --mute=1, fits neither flag branch nor a setter and ends as an
    // unknown option.
    if (name == "no-aspect" && !value) {
      o.aspect = false;
    } else if (const auto flag = flags.find(name); flag != flags.end() && !value) {
      *flag->second = true;
    } else if (const auto setter = valued.find(name); setter != valued.end()) {
      if (!value) {
        if (i + 1 >= arguments.size()) throw OptionError{"--" + name + " needs a value"};
        // Steps the loop past the value as well. Whatever comes next is taken, dashes or not: in
        // '--seed --mute' the seed gets '--mute', which ParseInteger refuses.
        value = arguments[++i];
      }
      // A repeated option runs its setter again, so '--scale 2 --scale 3' leaves 3.
      setter->second(*value);
    } else {
      throw OptionError{"unknown option '" + argument + "' (see --help)"};
    }
  }
  // Checked after the loop because --daily may stand before its --hall.
  if (o.daily && o.hall.empty()) throw OptionError{"--daily needs --hall URL, the hall that draws the day's seed"};
  // Tests whether a seed was given, not its value, so --seed 0 is refused too.
  if (o.daily && o.seed) throw OptionError{"--daily plays the hall's seed; leave out --seed"};
  if (o.daily && !o.replay.empty()) throw OptionError{"--daily starts a new session; it cannot replay one"};
  o.commandLine = game;
  return o;
}

}  // namespace zorbles::app
