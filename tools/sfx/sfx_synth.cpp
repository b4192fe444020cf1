/*
 * Turns a text description of a sound into a 16-bit mono WAV in three steps that run in order:
 * parse reads and range-checks the lines, synthesize mixes the voices into one buffer of doubles,
 * and writeWav stores that buffer. The later steps lean on the checks in parse, since render
 * divides by the base frequency and sizes its filter state from the pole count without testing
 * either. One random generator, seeded from the description, runs through all voices, so the order
 * of draws is part of the result. Problems in a description leave as ParseError, while a file that
 * cannot be opened comes back as false.
 */
#include "tools/sfx/sfx_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace sfx {

namespace {

constexpr double kTau = 6.283185307179586;

// Counts semitones from A4 and raises 2 to that distance over 12. C4 is s = -9 in octave 4, so 440
// * 2^(-9/12), about 261.6 Hz. Letters must be upper case, because the map has no others.
double noteFrequency(const std::string& name, const std::string& where) {
  // Letter, optional '#' or 'b', octave: A4 = 440 Hz.
  static const std::map<char, int> semis = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                            {'G', -2}, {'A', 0},  {'B', 2}};
  if (name.size() < 2 || !semis.count(name[0])) throw ParseError{where + ": bad note '" + name + "'"};
  int s = semis.at(name[0]);
  size_t i = 1;
  // The accidental only moves the semitone count, so "Cb4" gives -10, the same pitch as "B3" (2 -
  // 12). A name such as "C#" passes the size test above but leaves an empty octave, which stoi
  // rejects.
  if (name[i] == '#') { ++s; ++i; } else if (name[i] == 'b') { --s; ++i; }
  int octave = 0;
  try {
    size_t used = 0;
    octave = std::stoi(name.substr(i), &used);
    // The empty ParseError never leaves this function: the catch below takes it together with the
    // exceptions of stoi and replaces them with one message that names the note.
    if (used != name.size() - i || octave < -1 || octave > 10) throw ParseError{};
  } catch (...) {
    throw ParseError{where + ": bad octave in note '" + name + "'"};
  }
  return 440.0 * std::pow(2.0, (s + 12 * (octave - 4)) / 12.0);
}

// The longest clip, and the most samples all voices together may render (repeats and notes
// included): a few seconds of work at most.
constexpr double kMaxLength = 120;
// Equals 368,640,000 samples: 64 voices that each fill the longest clip at 48 kHz. Lower sample
// rates therefore allow more seconds in total.
constexpr double kMaxRenderedSamples = 64.0 * kMaxLength * 48000;
constexpr int kMaxRepeat = 1000;
constexpr double kMaxFrequency = 48000;

// Ten digits let the largest bound, the seed's 2147483647, print in full; the stream's default of
// six would turn it into an exponent form.
std::string shown(double v) {
  std::ostringstream s;
  s.precision(10);
  s << v;
  return s.str();
}

// The whole word has to be used up, so "0.5s" fails instead of being read as 0.5. stod also
// accepts "nan" and "inf", which is why finiteness is tested separately; a NaN would pass the
// comparisons in within.
double number(const std::string& text, const std::string& where, const std::string& key) {
  double v = 0;
  try {
    size_t used = 0;
    v = std::stod(text, &used);
    if (used != text.size()) throw 0;
  } catch (...) {
    throw ParseError{where + ": '" + key + "' needs a number, got '" + text + "'"};
  }
  if (!std::isfinite(v)) throw ParseError{where + ": '" + key + "' needs a finite number, got '" + text + "'"};
  return v;
}

// `value` must lie in [lo, hi].
double within(double value, double lo, double hi, const std::string& where, const std::string& key) {
  if (value < lo || value > hi)
    throw ParseError{where + ": '" + key + "' must be " + shown(lo) + " .. " + shown(hi) + ", got " + shown(value)};
  return value;
}
// The range test comes first because converting a double that does not fit into an int is
// undefined behaviour. Fractions are refused rather than rounded.
int whole(double value, double lo, double hi, const std::string& where, const std::string& key) {
  within(value, lo, hi, where, key);
  if (value != std::floor(value)) throw ParseError{where + ": '" + key + "' needs a whole number, got " + shown(value)};
  return static_cast<int>(value);
}

// Splits the melody at white space and each note at its first colon, so "C4:0.5 -:0.25" gives a
// half-second C4 and then a rest with frequency 0. Rests need a positive length too, as they hold
// the place of the next note.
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
    if (n.length > kMaxLength) throw ParseError{where + ": note '" + tok + "' is longer than the longest clip"};
    if (n.freq > kMaxFrequency) throw ParseError{where + ": note '" + name + "' is too high to play"};
    out.push_back(n);
  }
  if (out.empty()) throw ParseError{where + ": 'notes' is empty"};
  return out;
}

}  // namespace

// Works line by line, then checks the description as a whole. The second part has to wait for the
// end of the input because 'length' and 'rate' may follow the voices they affect.
Description parse(std::istream& in, const std::string& file) {
  Description d;
  std::vector<std::string> voiceLines;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = file + ":" + std::to_string(lineNo);
    // Quoted values (notes) may hold spaces; '#' inside quotes is not a comment.
    std::vector<std::string> words;
    std::string cur;
    // `any` records that a word has begun even when it has no characters, so a value of "" still
    // counts as a word and keeps the key and value pairs in step.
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
      if (d.length <= 0 || d.length > kMaxLength) throw ParseError{where + ": length must be in (0, 120] seconds"};
    } else if (cmd == "rate") {
      d.rate = whole(single("rate"), 8000, 96000, where, "rate");
    } else if (cmd == "peak") {
      d.peak = single("peak");
      if (d.peak <= 0 || d.peak > 1) throw ParseError{where + ": peak must be in (0, 1]"};
    } else if (cmd == "seed") {
      d.seed = static_cast<uint32_t>(whole(single("seed"), 0, 2147483647, where, "seed"));
    } else if (cmd == "voice") {
      if (words.size() < 2) throw ParseError{where + ": 'voice' needs a shape"};
      Voice v;
      v.shape = words[1];
      if (v.shape != "sine" && v.shape != "square" && v.shape != "saw" && v.shape != "triangle" &&
          v.shape != "noise")
        throw ParseError{where + ": unknown shape '" + v.shape + "' (sine, square, saw, triangle, noise)"};
      // Two words are the command and the shape; the rest must pair up. With "voice sine freq" one
      // word is left over, and it is reported as a key without a value.
      if ((words.size() - 2) % 2 != 0) throw ParseError{where + ": key '" + words.back() + "' has no value"};
      for (size_t i = 2; i + 1 < words.size(); i += 2) {
        const std::string& k = words[i];
        const std::string& val = words[i + 1];
        if (k == "notes") { v.notes = parseNotes(val, where); continue; }
        double x = number(val, where, k);
        auto in = [&](double lo, double hi) { return within(x, lo, hi, where, k); };
        if (k == "at") v.at = in(0, kMaxLength);
        else if (k == "for") v.dur = in(0, kMaxLength);
        else if (k == "freq") v.freq = in(0, kMaxFrequency);
        else if (k == "to") v.to = in(0, kMaxFrequency);
        else if (k == "amp") v.amp = in(0, 100);
        else if (k == "attack") v.attack = in(0, kMaxLength);
        else if (k == "release") v.release = in(0, kMaxLength);
        else if (k == "decay") v.decay = in(0, 10000);
        else if (k == "vib_rate") v.vibRate = in(0, kMaxFrequency);
        else if (k == "vib_depth") v.vibDepth = in(0, 1);
        else if (k == "trem_rate") v.tremRate = in(0, kMaxFrequency);
        else if (k == "trem_depth") v.tremDepth = in(0, 1);
        else if (k == "lowpass") v.lowpass = in(0, kMaxFrequency);
        else if (k == "highpass") v.highpass = in(0, kMaxFrequency);
        else if (k == "poles") v.poles = whole(x, 1, 4, where, k);
        else if (k == "duty") v.duty = in(0, 1);
        else if (k == "repeat") v.repeat = whole(x, 1, kMaxRepeat, where, k);
        else if (k == "every") v.every = in(0, kMaxLength);
        else if (k == "jitter") v.jitter = in(0, 1);
        else throw ParseError{where + ": unknown key '" + k + "'"};
      }
      // The range for 'freq' lets 0 through, but a glide computes to / freq, so zero has to be
      // refused here. The default of 440 passes when the key is absent.
      if (v.freq <= 0) throw ParseError{where + ": freq must be positive"};
      // Runs parallel to d.voices, index for index, so that the checks after the loop can still
      // name the line a voice came from.
      voiceLines.push_back(where);
      d.voices.push_back(std::move(v));
    } else {
      throw ParseError{where + ": unknown command '" + cmd + "' (length, rate, peak, seed, voice)"};
    }
  }
  // Length starts at -1 and the 'length' command accepts only positive values, so a negative one
  // here means that the command never appeared.
  if (d.length < 0) throw ParseError{file + ": missing 'length'"};
  if (d.voices.empty()) throw ParseError{file + ": no 'voice' lines"};
  // What rendering will cost: every repeat of every voice, note by note.
  double samples = 0;
  for (size_t i = 0; i < d.voices.size(); ++i) {
    const Voice& v = d.voices[i];
    if (v.at > d.length) throw ParseError{voiceLines[i] + ": 'at' lies past the end of the sound (" + shown(d.length) + " s)"};
    double one = v.dur > 0 ? v.dur : d.length;
    if (!v.notes.empty()) {
      one = 0;
      for (const Note& n : v.notes) one += n.length;
    }
    // Rendering stops at the end of the buffer, so one pass is never counted as longer than the
    // clip. Ten repeats of 0.5 s in a 3 s sound at 22050 Hz count as 110,250 samples.
    samples += static_cast<double>(v.repeat) * std::min(one, d.length) * d.rate;
    // Tested after each voice rather than once at the end, so the message points at the voice that
    // pushes the running total over the limit.
    if (samples > kMaxRenderedSamples)
      throw ParseError{voiceLines[i] + ": the voices so far render " + shown(samples / d.rate) +
                       " s of sound in all, more than " + shown(kMaxRenderedSamples / d.rate) +
                       " s (fewer repeats or shorter voices)"};
  }
  return d;
}

Description parseText(const std::string& text, const std::string& file) {
  std::istringstream in(text);
  return parse(in, file);
}

namespace {

// One pass of a voice at a start time with a base frequency, mixed into `out`.
void render(const Voice& v, double start, double dur, double f0, double f1, int rate, std::mt19937& rng,
            std::vector<double>& out) {
  // The distribution is local but the generator is the caller's: a noise voice takes one draw per
  // sample from it and so shifts the random values of whatever is rendered next.
  std::uniform_real_distribution<double> uni(-1.0, 1.0);
  // A repeat may start after the end of the sound, where nothing is left of it to play.
  if (!(dur > 0) || !(start >= 0) || start * rate >= static_cast<double>(out.size())) return;
  const size_t first = static_cast<size_t>(start * rate);
  const size_t count = static_cast<size_t>(dur * rate);
  double phase = 0;
  // One state slot per pole, starting from silence on each call, so neither repeats nor notes
  // inherit the filter tail of the one before.
  std::vector<double> lp(static_cast<size_t>(v.poles), 0.0), hpPrevIn(static_cast<size_t>(v.poles), 0.0),
      hpPrevOut(static_cast<size_t>(v.poles), 0.0);
  const double dt = 1.0 / rate;
  // Smoothing factor of the low-pass: a 1000 Hz cutoff at 22050 Hz gives 1 - exp(-0.285), about
  // 0.25, so the output moves a quarter of the way to its input per sample.
  const double aLp = v.lowpass > 0 ? 1.0 - std::exp(-kTau * v.lowpass * dt) : 1.0;
  const double rc = v.highpass > 0 ? 1.0 / (kTau * v.highpass) : 0.0;
  const double aHp = v.highpass > 0 ? rc / (rc + dt) : 1.0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    double t = i * dt;
    double u = dur > 0 ? t / dur : 0;
    // Equal times give equal frequency ratios: from 440 to 880 Hz the halfway point is about 622
    // Hz, not 660. A target of -1 means no glide.
    double f = (f1 > 0 && f1 != f0) ? f0 * std::pow(f1 / f0, u) : f0;
    if (v.vibDepth > 0) f *= 1.0 + v.vibDepth * std::sin(kTau * v.vibRate * t);
    // Phase is summed in cycles instead of being computed as f * t, because f changes during
    // glides and vibrato and a direct product would make the waveform jump. Dropping the whole
    // cycles keeps it in 0..1, as the shapes below expect.
    phase += f * dt;
    phase -= std::floor(phase);
    double s = 0;
    if (v.shape == "sine") s = std::sin(kTau * phase);
    else if (v.shape == "square") s = phase < v.duty ? 1.0 : -1.0;
    else if (v.shape == "saw") s = 2.0 * phase - 1.0;
    else if (v.shape == "triangle") s = 1.0 - 4.0 * std::fabs(phase - 0.5);
    else s = uni(rng);
    // The poles are chained, each filtering the output of the one before. With both filters on, a
    // pole runs its low-pass first and feeds the result to its high-pass.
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
    // The envelope parts multiply, so a fade in and a fade out that overlap in a short note both
    // apply. With dur 0.5 and release 0.01, the sample at t = 0.495 is at half level.
    if (v.attack > 0 && t < v.attack) env *= t / v.attack;
    if (v.release > 0 && dur - t < v.release) env *= std::max(0.0, (dur - t) / v.release);
    if (v.decay > 0) env *= std::exp(-v.decay * t);
    // The sine is mapped to 0..1 first, so tremolo only lowers the level: a depth of 0.4 swings
    // the gain between 0.6 and 1.
    if (v.tremDepth > 0) env *= 1.0 - v.tremDepth * 0.5 * (1.0 + std::sin(kTau * v.tremRate * t));
    out[first + i] += s * env * v.amp;
  }
}

}  // namespace

// Mixes without limiting and scales once at the end, so `amp` sets only the balance between voices
// and `peak` sets the final level.
std::vector<double> synthesize(const Description& d, const std::string& file) {
  std::vector<double> out(static_cast<size_t>(d.length * d.rate), 0.0);
  std::mt19937 rng(d.seed);
  std::uniform_real_distribution<double> uni(-1.0, 1.0);
  for (const Voice& v : d.voices) {
    for (int r = 0; r < v.repeat; ++r) {
      double j = v.jitter;
      // The first pass starts exactly at `at`; later ones move by up to half the interval times
      // the jitter. With every 0.2 and jitter 0.5 that is at most 0.05 s either way.
      double start = v.at + r * v.every + (r > 0 ? uni(rng) * j * v.every * 0.5 : 0.0);
      if (start < 0) start = 0;
      // Drawn even when jitter is 0, so changing the jitter of a voice does not move the random
      // sequence for the voices after it. One factor serves the whole pass, which keeps the
      // intervals of a melody and the ratio of a glide.
      double scale = 1.0 + uni(rng) * j;
      if (!v.notes.empty()) {
        double t = start;
        // Notes follow one another without gaps, and rests only advance the time. In this branch
        // the voice's own freq, to and dur play no part.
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
  // A clip of nothing is a mistake in the description (every voice muted or out of the sound).
  if (!(maxAbs > 0) || !std::isfinite(maxAbs)) throw ParseError{file + ": the sound is silent"};
  // The loudest sample lands on `peak` whether the mix was too loud or too quiet: a mix reaching
  // 0.4 is doubled for a peak of 0.8. The test above keeps this from dividing by zero.
  for (double& s : out) s *= d.peak / maxAbs;
  return out;
}

bool writeWav(const std::string& path, const std::vector<double>& samples, int rate) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  // Bytes are written one at a time, lowest first, because WAV is little-endian and the result
  // must not depend on the byte order of the build machine.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](uint16_t v) { f.put(static_cast<char>(v & 0xff)); f.put(static_cast<char>(v >> 8)); };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  // The size field leaves out its own 4 bytes and the 4 of "RIFF", so it is the 36 remaining
  // header bytes plus the data. One second at 22050 Hz has 44,100 data bytes and a field of
  // 44,136.
  f.write("RIFF", 4); u32(36 + dataBytes); f.write("WAVE", 4);
  f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2); u16(2); u16(16);
  f.write("data", 4); u32(dataBytes);
  for (double s : samples) {
    double c = std::clamp(s, -1.0, 1.0);
    // Scaling by 32767 keeps both ends within int16_t, so -1 becomes -32767. The step through
    // int16_t to uint16_t preserves the two's complement bits that u16 writes out.
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0))));
  }
  return static_cast<bool>(f);
}

}  // namespace sfx
