// gloom_sfx: turns small text descriptions of sounds into WAV files at build time, so the repository
// keeps a few lines per sound instead of binaries.
//
//   gloom_sfx <description.sfx> <out.wav>
//
// A description is a list of lines; '#' starts a comment.
//   length <seconds>            total length (required)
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

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kTau = 6.283185307179586;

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

double noteFrequency(const std::string& name, const std::string& where) {
  // Letter, optional '#' or 'b', octave: A4 = 440 Hz.
  static const std::map<char, int> semis = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                            {'G', -2}, {'A', 0},  {'B', 2}};
  if (name.size() < 2 || !semis.count(name[0])) throw ParseError{where + ": bad note '" + name + "'"};
  int s = semis.at(name[0]);
  size_t i = 1;
  if (name[i] == '#') { ++s; ++i; } else if (name[i] == 'b') { --s; ++i; }
  int octave = 0;
  try {
    size_t used = 0;
    octave = std::stoi(name.substr(i), &used);
    if (used != name.size() - i) throw ParseError{};
  } catch (...) {
    throw ParseError{where + ": bad octave in note '" + name + "'"};
  }
  return 440.0 * std::pow(2.0, (s + 12 * (octave - 4)) / 12.0);
}

double number(const std::string& text, const std::string& where, const std::string& key) {
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    if (used != text.size()) throw 0;
    return v;
  } catch (...) {
    throw ParseError{where + ": '" + key + "' needs a number, got '" + text + "'"};
  }
}

std::vector<Note> parseNotes(const std::string& text, const std::string& where) {
  std::vector<Note> out;
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    auto colon = tok.find(':');
    if (colon == std::string::npos) throw ParseError{where + ": note '" + tok + "' needs ':<seconds>'"};
    Note n;
    std::string name = tok.substr(0, colon);
    n.freq = name == "-" ? 0 : noteFrequency(name, where);
    n.length = number(tok.substr(colon + 1), where, "notes");
    if (n.length <= 0) throw ParseError{where + ": note '" + tok + "' has no length"};
    out.push_back(n);
  }
  if (out.empty()) throw ParseError{where + ": 'notes' is empty"};
  return out;
}

Description parse(std::istream& in, const std::string& file) {
  Description d;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = file + ":" + std::to_string(lineNo);
    // Quoted values (notes) may hold spaces; '#' inside quotes is not a comment.
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
      if (c == '"') { quoted = !quoted; any = true; continue; }
      if (!quoted && c == '#') break;
      if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
        if (any) words.push_back(cur);
        cur.clear();
        any = false;
        continue;
      }
      cur += c;
      any = true;
    }
    if (quoted) throw ParseError{where + ": unterminated quote"};
    if (any) words.push_back(cur);
    if (words.empty()) continue;

    const std::string& cmd = words[0];
    auto single = [&](const char* name) {
      if (words.size() != 2) throw ParseError{where + ": '" + name + "' takes one value"};
      return number(words[1], where, name);
    };
    if (cmd == "length") {
      d.length = single("length");
      if (d.length <= 0 || d.length > 120) throw ParseError{where + ": length must be in (0, 120] seconds"};
    } else if (cmd == "rate") {
      d.rate = static_cast<int>(single("rate"));
      if (d.rate < 8000 || d.rate > 96000) throw ParseError{where + ": rate must be 8000..96000"};
    } else if (cmd == "peak") {
      d.peak = single("peak");
      if (d.peak <= 0 || d.peak > 1) throw ParseError{where + ": peak must be in (0, 1]"};
    } else if (cmd == "seed") {
      d.seed = static_cast<uint32_t>(single("seed"));
    } else if (cmd == "voice") {
      if (words.size() < 2) throw ParseError{where + ": 'voice' needs a shape"};
      Voice v;
      v.shape = words[1];
      if (v.shape != "sine" && v.shape != "square" && v.shape != "saw" && v.shape != "triangle" &&
          v.shape != "noise")
        throw ParseError{where + ": unknown shape '" + v.shape + "' (sine, square, saw, triangle, noise)"};
      if ((words.size() - 2) % 2 != 0) throw ParseError{where + ": key '" + words.back() + "' has no value"};
      for (size_t i = 2; i + 1 < words.size(); i += 2) {
        const std::string& k = words[i];
        const std::string& val = words[i + 1];
        if (k == "notes") { v.notes = parseNotes(val, where); continue; }
        double x = number(val, where, k);
        if (k == "at") v.at = x;
        else if (k == "for") v.dur = x;
        else if (k == "freq") v.freq = x;
        else if (k == "to") v.to = x;
        else if (k == "amp") v.amp = x;
        else if (k == "attack") v.attack = x;
        else if (k == "release") v.release = x;
        else if (k == "decay") v.decay = x;
        else if (k == "vib_rate") v.vibRate = x;
        else if (k == "vib_depth") v.vibDepth = x;
        else if (k == "trem_rate") v.tremRate = x;
        else if (k == "trem_depth") v.tremDepth = x;
        else if (k == "lowpass") v.lowpass = x;
        else if (k == "highpass") v.highpass = x;
        else if (k == "poles") v.poles = static_cast<int>(x);
        else if (k == "duty") v.duty = x;
        else if (k == "repeat") v.repeat = static_cast<int>(x);
        else if (k == "every") v.every = x;
        else if (k == "jitter") v.jitter = x;
        else throw ParseError{where + ": unknown key '" + k + "'"};
      }
      if (v.freq <= 0) throw ParseError{where + ": freq must be positive"};
      if (v.repeat < 1) throw ParseError{where + ": repeat must be at least 1"};
      if (v.poles < 1 || v.poles > 4) throw ParseError{where + ": poles must be 1..4"};
      if (v.at < 0) throw ParseError{where + ": 'at' must not be negative"};
      d.voices.push_back(std::move(v));
    } else {
      throw ParseError{where + ": unknown command '" + cmd + "' (length, rate, peak, seed, voice)"};
    }
  }
  if (d.length < 0) throw ParseError{file + ": missing 'length'"};
  if (d.voices.empty()) throw ParseError{file + ": no 'voice' lines"};
  return d;
}

// One pass of a voice at a start time with a base frequency, mixed into `out`.
void render(const Voice& v, double start, double dur, double f0, double f1, int rate, std::mt19937& rng,
            std::vector<double>& out) {
  std::uniform_real_distribution<double> uni(-1.0, 1.0);
  const size_t first = static_cast<size_t>(start * rate);
  const size_t count = static_cast<size_t>(dur * rate);
  double phase = 0;
  std::vector<double> lp(static_cast<size_t>(v.poles), 0.0), hpPrevIn(static_cast<size_t>(v.poles), 0.0),
      hpPrevOut(static_cast<size_t>(v.poles), 0.0);
  const double dt = 1.0 / rate;
  const double aLp = v.lowpass > 0 ? 1.0 - std::exp(-kTau * v.lowpass * dt) : 1.0;
  const double rc = v.highpass > 0 ? 1.0 / (kTau * v.highpass) : 0.0;
  const double aHp = v.highpass > 0 ? rc / (rc + dt) : 1.0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    double t = i * dt;
    double u = dur > 0 ? t / dur : 0;
    double f = (f1 > 0 && f1 != f0) ? f0 * std::pow(f1 / f0, u) : f0;
    if (v.vibDepth > 0) f *= 1.0 + v.vibDepth * std::sin(kTau * v.vibRate * t);
    phase += f * dt;
    phase -= std::floor(phase);
    double s = 0;
    if (v.shape == "sine") s = std::sin(kTau * phase);
    else if (v.shape == "square") s = phase < v.duty ? 1.0 : -1.0;
    else if (v.shape == "saw") s = 2.0 * phase - 1.0;
    else if (v.shape == "triangle") s = 1.0 - 4.0 * std::fabs(phase - 0.5);
    else s = uni(rng);
    for (int p = 0; p < v.poles; ++p) {
      if (v.lowpass > 0) { lp[p] += aLp * (s - lp[p]); s = lp[p]; }
      if (v.highpass > 0) {
        double o = aHp * (hpPrevOut[p] + s - hpPrevIn[p]);
        hpPrevIn[p] = s;
        hpPrevOut[p] = o;
        s = o;
      }
    }
    double env = 1.0;
    if (v.attack > 0 && t < v.attack) env *= t / v.attack;
    if (v.release > 0 && dur - t < v.release) env *= std::max(0.0, (dur - t) / v.release);
    if (v.decay > 0) env *= std::exp(-v.decay * t);
    if (v.tremDepth > 0) env *= 1.0 - v.tremDepth * 0.5 * (1.0 + std::sin(kTau * v.tremRate * t));
    out[first + i] += s * env * v.amp;
  }
}

std::vector<double> synthesize(const Description& d) {
  std::vector<double> out(static_cast<size_t>(d.length * d.rate), 0.0);
  std::mt19937 rng(d.seed);
  std::uniform_real_distribution<double> uni(-1.0, 1.0);
  for (const Voice& v : d.voices) {
    for (int r = 0; r < v.repeat; ++r) {
      double j = v.jitter;
      double start = v.at + r * v.every + (r > 0 ? uni(rng) * j * v.every * 0.5 : 0.0);
      if (start < 0) start = 0;
      double scale = 1.0 + uni(rng) * j;
      if (!v.notes.empty()) {
        double t = start;
        for (const Note& n : v.notes) {
          if (n.freq > 0) render(v, t, n.length, n.freq * scale, -1, d.rate, rng, out);
          t += n.length;
        }
        continue;
      }
      double dur = v.dur > 0 ? v.dur : d.length - start;
      render(v, start, dur, v.freq * scale, v.to > 0 ? v.to * scale : -1, d.rate, rng, out);
    }
  }
  double maxAbs = 0;
  for (double s : out) maxAbs = std::max(maxAbs, std::fabs(s));
  if (maxAbs > 0)
    for (double& s : out) s *= d.peak / maxAbs;
  return out;
}

bool writeWav(const std::string& path, const std::vector<double>& samples, int rate) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](uint16_t v) { f.put(static_cast<char>(v & 0xff)); f.put(static_cast<char>(v >> 8)); };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4); u32(36 + dataBytes); f.write("WAVE", 4);
  f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2); u16(2); u16(16);
  f.write("data", 4); u32(dataBytes);
  for (double s : samples) {
    double c = std::clamp(s, -1.0, 1.0);
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0))));
  }
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gloom_sfx <description.sfx> <out.wav>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "gloom_sfx: cannot open '" << argv[1] << "'\n";
    return 1;
  }
  try {
    Description d = parse(in, argv[1]);
    std::vector<double> samples = synthesize(d);
    if (!writeWav(argv[2], samples, d.rate)) {
      std::cerr << "gloom_sfx: cannot write '" << argv[2] << "'\n";
      return 1;
    }
  } catch (const ParseError& e) {
    std::cerr << "gloom_sfx: " << e.message << "\n";
    return 1;
  }
  return 0;
}
