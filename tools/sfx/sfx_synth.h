#pragma once
// The sound descriptions behind the build-time clips (content/sounds/*.sfx): parsed, checked and
// synthesised here, written as WAV by the gloom_sfx tool.
//
// A description is a list of lines; '#' starts a comment.
//   length <seconds>            total length (required, up to 120)
//   rate <hz>                   sample rate (default 22050)
//   peak <0..1>                 the loudest sample after mixing is scaled to this (default 0.8)
//   seed <n>                    noise seed (default 1), so a build is repeatable
//   voice <shape> [key value]...
// Shapes: sine, square, saw, triangle, noise. Keys of a voice:
//   at, for          start and duration in seconds (default: whole sound)
//   freq, to         start frequency and the frequency it glides to (exponentially) over the voice
//   amp              gain of the voice (default 0.5)
//   attack, release  linear fade in / out in seconds; decay <rate> multiplies by exp(-rate * t)
//   vib_rate, vib_depth      frequency wobble (Hz, fraction of the frequency)
//   trem_rate, trem_depth    amplitude wobble (Hz, 0..1)
//   lowpass, highpass        one-pole filters in Hz; poles <1..4> applies them several times
//   duty             pulse width of square (default 0.5)
//   repeat, every    play the voice <repeat> times, one start every <every> seconds
//   jitter           random spread (fraction) of each repeat's frequency and timing
//   notes            a melody "C4:0.5 E4:0.25 -:0.25 ..." (note or '-' for a rest, length in seconds);
//                    each note gets the attack/release/decay envelope of its own
// Every number is checked against the range it can sensibly take, and the whole description against
// the work it would take to render, so that no description can hang the build or write a clip of
// noise or silence; an error names the file and the line.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace sfx {

struct Note {
  double freq = 0;  // 0 = rest
  double length = 0;
};

struct Voice {
  std::string shape;
  double at = 0, dur = -1;
  double freq = 440, to = -1;
  double amp = 0.5;
  double attack = 0.005, release = 0.01, decay = 0;
  double vibRate = 0, vibDepth = 0, tremRate = 0, tremDepth = 0;
  double lowpass = 0, highpass = 0;
  int poles = 1;
  double duty = 0.5;
  int repeat = 1;
  double every = 0;
  double jitter = 0;
  std::vector<Note> notes;
};

struct Description {
  double length = -1;
  int rate = 22050;
  double peak = 0.8;
  uint32_t seed = 1;
  std::vector<Voice> voices;
};

struct ParseError {
  std::string message;
};

// Throws ParseError with "<file>:<line>: ..." on the first problem.
Description parse(std::istream& in, const std::string& file);
Description parseText(const std::string& text, const std::string& file);
// Mixed and scaled samples in -1..1. Throws ParseError when the mix is silent.
std::vector<double> synthesize(const Description& d, const std::string& file);
bool writeWav(const std::string& path, const std::vector<double>& samples, int rate);

}  // namespace sfx
