// Synthesises the game's sounds as 16-bit mono WAV files:
//   sound_synth <out_dir>
// writes <out_dir>/<name>.wav for every sound of the game (names: the sound
// types in lower case, numbered "_1", "_2" where a type picks among several)
// and the music loops. Everything comes from fixed seeds: the same build
// writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {
// All buffers hold mono samples at this rate and are mixed sample for sample without resampling,
// so voices, filters, reverb delays and the WAV header must all agree on it. Nothing above half of
// it, 11025 Hz, can be represented.
constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;

using Buffer = std::vector<float>;

// ---------------------------------------------------------------- basics

class Noise {
 public:
  // The multiply spreads neighbouring seeds far apart, which matters because callers pass runs
  // such as 44, 45, 46. Unsigned overflow wraps by definition, so a seed gives the same sequence
  // everywhere.
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {  // [-1, 1]
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones of such a generator. The 24 left fit a float
    // exactly: 0..16777215 divided by 8388608 is 0 to just under 2, so the result runs from -1 to
    // just under 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 23) - 1.0f;
  }
  float Unit() { return (Next() + 1) / 2; }

 private:
  std::uint32_t state_;
};

// Rounds to the nearest sample: 0.25 s is 5512.5 and gives 5513. Voices cast the result to an
// unsigned size, so a duration must not be negative.
int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
// Equal temperament: note 69 is 440 Hz and 12 notes double it, so 81 is 880 Hz. Fractional notes
// work too.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// Adds b into the buffer from second `at`, growing it with silence where needed: 50 samples placed
// at sample 80 of a 100-sample buffer make it 130 long. A negative time counts as 0. The two
// buffers must be different objects, since the resize would change b as well. Sums may pass 1;
// Finish scales them back.
void Mix(Buffer& into, const Buffer& b, double at, float gain = 1) {
  const auto start = static_cast<std::size_t>(std::max(0, Samples(at)));
  if (into.size() < start + b.size()) into.resize(start + b.size(), 0);
  for (std::size_t i = 0; i < b.size(); ++i) into[start + i] += b[i] * gain;
}

// Attack then exponential decay to -60 dB over `decay` seconds.
float Env(double t, double attack, double decay) {
  // With an attack of 0 this branch is never taken, so nothing divides by zero and the sound
  // starts at full level.
  if (t < attack) return static_cast<float>(t / attack);
  // exp(-6.9) is about 0.001, which is -60 dB. The curve starts at 1 exactly where the attack
  // ends, so the two parts join without a step.
  return static_cast<float>(std::exp(-6.9 * (t - attack) / decay));
}

// A resonant state-variable filter (trapezoidal form: stable at any cutoff).
struct Svf {
  // The filter's memory between samples. Each sound needs its own Svf, fed in order; sharing one
  // would leak one signal into another.
  double ic1 = 0, ic2 = 0;
  // Filters one sample and works out the coefficients afresh each time, so the cutoff may move
  // from sample to sample, as Hiss and Voice need. In band mode the gain at the centre is about q,
  // so a high q also makes the result louder.
  float Run(float in, double cutoff, double q, int mode) {  // 0 low, 1 band, 2 high
    // The tangent shoots up as the cutoff nears half the sample rate; the clamp stops it at 9922.5
    // Hz.
    const double g = std::tan(kPi * std::clamp(cutoff, 10.0, kRate * 0.45) / kRate);
    const double k = 1 / std::max(q, 0.1);
    const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = in - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Both states are updated only after v1 and v2 are known, because those are computed from the
    // old values.
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return static_cast<float>(mode == 0 ? v2 : mode == 1 ? v1 : in - k * v1 - v2);
  }
};

// ---------------------------------------------------------------- voices

// FM bell: bright attack, clean decay.
Buffer Bell(double freq, double dur, double ratio = 3.5, double index = 2.5) {
  // One sine bends the phase of another. The bend dies away by exp(-6t), to about 5% after half a
  // second, so the tone starts bright and ends nearly pure. A ratio such as 1.41 or 3.5 gives
  // clangy partials off the harmonic series, while 2 or 3 keeps them on it. The envelope is near
  // -60 dB at the end, so no closing fade is needed.
  Buffer b(static_cast<std::size_t>(Samples(dur)));
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double idx = index * std::exp(-t * 6);
    const double mod = std::sin(2 * kPi * freq * ratio * t) * idx;
    b[i] = static_cast<float>(std::sin(2 * kPi * freq * t + mod)) * Env(t, 0.004, dur);
  }
  return b;
}

// Soft rounded tone: a few decaying harmonics.
Buffer Soft(double freq, double dur, double attack = 0.01) {
  Buffer b(static_cast<std::size_t>(Samples(dur)));
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double w = 2 * kPi * freq * t;
    // The second and third harmonics fade faster than the fundamental, on top of the common
    // envelope, so the note grows duller as it rings.
    const double v = std::sin(w) + 0.3 * std::sin(2 * w) * std::exp(-t * 8) + 0.12 * std::sin(3 * w) * std::exp(-t * 14);
    b[i] = static_cast<float>(v * 0.8) * Env(t, attack, dur);
  }
  return b;
}

// Plucked string (Karplus-Strong).
Buffer Pluck(double freq, double dur, std::uint32_t seed, double damping = 0.996) {
  Noise n(seed);
  // The ring's length sets the pitch and must be a whole number of samples, so the pitch is
  // approximate, more so for high notes: 440 Hz gives 50 samples where 50.11 would be exact. The
  // minimum of 2 keeps the ring from being empty, which the modulo below relies on.
  const auto period = static_cast<std::size_t>(std::max(2.0, kRate / freq));
  std::vector<float> ring(period);
  for (auto& v : ring) v = n.Next() * 0.5f;
  Buffer b(static_cast<std::size_t>(Samples(dur)));
  std::size_t at = 0;
  float prev = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float cur = ring[at];
    // Averaging neighbours takes off a little treble on each trip round the ring, and the damping
    // a little level. `prev` must keep the value as read, not the averaged one.
    const auto next = static_cast<float>((cur + prev) * 0.5 * damping);
    prev = cur;
    ring[at] = next;
    at = (at + 1) % period;
    b[i] = cur;
  }
  // A string may still be ringing when the buffer ends, so the last 441 samples ramp down to zero;
  // i = 0 is the final sample.
  const auto fade = static_cast<std::size_t>(Samples(0.02));
  for (std::size_t i = 0; i < fade && i < b.size(); ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fade;
  return b;
}

// Warm pad: detuned saws through a low-pass, slow swell.
Buffer Pad(double freq, double dur, double cutoff = 1200) {
  Buffer b(static_cast<std::size_t>(Samples(dur)));
  // The slight detuning makes the three saws beat slowly against each other. Their different
  // starting phases keep them from jumping at the same instant at the start.
  const double detune[3] = {0.997, 1.0, 1.004};
  double phase[3] = {0, 0.33, 0.71};
  Svf f;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int k = 0; k < 3; ++k) {
      phase[k] += freq * detune[k] / kRate;
      phase[k] -= std::floor(phase[k]);
      v += 2 * phase[k] - 1;
    }
    // Swells over 0.35 s and fades over the last 0.4 s. A pad shorter than 0.75 s never reaches
    // full level.
    const double env = std::min(1.0, t / 0.35) * std::min(1.0, (dur - t) / 0.4);
    b[i] = f.Run(static_cast<float>(v / 3), cutoff, 0.7, 0) * static_cast<float>(std::max(0.0, env));
  }
  return b;
}

// Round bass: triangle with a sine under it.
Buffer Bass(double freq, double dur) {
  Buffer b(static_cast<std::size_t>(Samples(dur)));
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double ph = std::fmod(freq * t, 1.0);
    // Runs from 1 at phase 0 down to -1 at phase 0.5 and back up.
    const double tri = 4 * std::abs(ph - 0.5) - 1;
    // The envelope decays over 1.5 times the length, so about 1% of the level is left at the end;
    // the 0.03 s ramp takes that to zero.
    b[i] = static_cast<float>(0.6 * tri + 0.5 * std::sin(2 * kPi * freq * t)) * Env(t, 0.005, dur * 1.5) *
           static_cast<float>(std::min(1.0, (dur - t) / 0.03));
  }
  return b;
}

// A tone whose pitch follows `freq(t)` (t in 0..1), with a shape and envelope.
Buffer Sweep(double dur, const std::function<double(double)>& freq, int wave, double attack, double decay) {
  Buffer b(static_cast<std::size_t>(Samples(dur)));
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The phase is summed up step by step because the pitch moves. Computing it as freq times t
    // would overshoot: a sweep from 660 to 990 Hz would end at 1320 Hz.
    phase += freq(t / dur) / kRate;
    phase -= std::floor(phase);
    double v = 0;
    switch (wave) {
      case 0: v = std::sin(2 * kPi * phase); break;
      case 1: v = 4 * std::abs(phase - 0.5) - 1; break;
      case 2: v = 2 * phase - 1; break;
      default: v = phase < 0.5 ? 0.7 : -0.7; break;
    }
    // The decay may be longer than the sound, as in the propeller with 1.5 s against 0.8 s, so a
    // 10 ms ramp closes whatever is left.
    b[i] = static_cast<float>(v) * Env(t, attack, decay) * static_cast<float>(std::min(1.0, (dur - t) / 0.01));
  }
  return b;
}

// Filtered noise: cutoff(t) and gain(t) over t in 0..1.
Buffer Hiss(double dur, std::uint32_t seed, const std::function<double(double)>& cutoff,
            const std::function<double(double)>& gain, int mode = 0, double q = 0.8) {
  Noise n(seed);
  Svf f;
  Buffer b(static_cast<std::size_t>(Samples(dur)));
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Runs from 0 to just under 1, so the cutoff and gain curves are never asked for the point 1
    // itself. There is no fade here: a gain that does not end at 0 relies on Finish.
    const double u = static_cast<double>(i) / static_cast<double>(b.size());
    b[i] = f.Run(n.Next(), cutoff(u), q, mode) * static_cast<float>(gain(u));
  }
  return b;
}

// A voiced syllable: a buzzy source with a pitch contour through two vowel
// formants that glide from (a1, a2) to (b1, b2).
Buffer Voice(double dur, const std::function<double(double)>& pitch, double a1, double a2, double b1, double b2,
             double breath = 0.05, std::uint32_t seed = 1) {
  Noise n(seed);
  Svf f1, f2;
  Buffer b(static_cast<std::size_t>(Samples(dur)));
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(b.size());
    // A vibrato of 2% at 5.5 Hz. `u * dur` turns the position back into seconds, so its speed does
    // not depend on the syllable's length.
    const double vib = 1 + 0.02 * std::sin(2 * kPi * 5.5 * u * dur);
    phase += pitch(u) * vib / kRate;
    phase -= std::floor(phase);
    const auto src = static_cast<float>((2 * phase - 1) * 0.6 + n.Next() * breath);
    // Both formants filter the same source side by side, each with its own filter state, and their
    // centres glide in a straight line over the syllable.
    const float v = f1.Run(src, a1 + (b1 - a1) * u, 6, 1) + 0.6f * f2.Run(src, a2 + (b2 - a2) * u, 8, 1);
    const double env = std::min(1.0, u * dur / 0.02) * std::min(1.0, (1 - u) * dur / 0.05);
    b[i] = v * static_cast<float>(env);
  }
  return b;
}

// A small room: four combs and two all-passes (Schroeder).
Buffer Reverb(const Buffer& in, float wet, double tail = 1.2) {
  // The output is longer than the input by `tail`, so echoes can ring out. With a short tail such
  // as 0.3 s they are cut while still sounding, and Finish's fade has to close them.
  Buffer out(in.size() + static_cast<std::size_t>(Samples(tail)), 0);
  // Delays are in samples at 44.1 kHz and scaled to kRate below: 1116 becomes 558, about 25 ms.
  // The unequal lengths keep the echoes from piling up on the same instants.
  const int combs[4] = {1116, 1188, 1277, 1356};
  const int passes[2] = {556, 441};
  Buffer wetBus(out.size(), 0);
  for (int c : combs) {
    const auto d = static_cast<std::size_t>(c * kRate / 44100);
    std::vector<float> line(d, 0);
    std::size_t at = 0;
    float lp = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const float x = i < in.size() ? in[i] : 0;
      const float y = line[at];
      // Smoothing inside the loop makes each repeat duller than the last. The feedback of 0.78
      // must stay below 1 or the echoes would grow instead of dying.
      lp = y * 0.7f + lp * 0.3f;
      line[at] = x + lp * 0.78f;
      at = (at + 1) % d;
      wetBus[i] += y * 0.25f;
    }
  }
  for (int p : passes) {
    const auto d = static_cast<std::size_t>(p * kRate / 44100);
    std::vector<float> line(d, 0);
    std::size_t at = 0;
    for (float& v : wetBus) {
      const float y = line[at];
      // The line takes the incoming value, so `v` may be overwritten only after this.
      line[at] = v + y * 0.5f;
      at = (at + 1) % d;
      v = y - v * 0.5f;
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = (i < in.size() ? in[i] : 0) + wetBus[i] * wet;
  return out;
}

// Peak to -2 dB, soft limit, short fades against clicks.
void Finish(Buffer& b, bool fades = true) {
  float peak = 0;
  for (float v : b) peak = std::max(peak, std::abs(v));
  // A silent buffer is left alone, as there is no peak to divide by. Otherwise the loudest sample
  // ends at tanh(0.9) * 0.88, about 0.63, whatever its level before. Gains inside a sound
  // therefore set only the balance of its parts, not how loud the file is.
  if (peak > 0)
    for (float& v : b) v = std::tanh(v / peak * 0.9f) * 0.88f;
  if (!fades) return;
  // Normally 88 samples at each end. The cap of a quarter keeps the two fades apart in very short
  // buffers and makes the loop run zero times for an empty one.
  const auto fade = std::min<std::size_t>(b.size() / 4, static_cast<std::size_t>(Samples(0.004)));
  for (std::size_t i = 0; i < fade; ++i) {
    b[i] *= static_cast<float>(i) / fade;
    b[b.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
}

// Writes the header and samples byte by byte, low byte first as WAV requires, whatever the
// machine's own byte order.
bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.put(static_cast<char>((v >> (8 * k)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
  };
  const auto bytes = static_cast<std::uint32_t>(b.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 36 bytes of remaining header plus the
  // samples. One second is 44100 bytes of samples, so 44136.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM; the fields after it are one channel, the sample rate, bytes per second,
  // bytes per sample frame and bits per sample. Changing the sample format means changing these
  // together with `bytes`.
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // The clamp comes before the narrowing, since a value past full scale would not fit 16 bits.
  // Scaling by 32767 keeps both signs symmetric.
  for (float v : b) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
  // A file that could not be opened leaves the stream failed through all the writes, so this one
  // test covers that case too.
  return static_cast<bool>(out);
}

// ---------------------------------------------------------------- effects

Buffer Arpeggio(const std::vector<double>& notes, double step, double noteDur, double ratio = 3.5, float wet = 0.25f) {
  // Notes start `step` apart but last `noteDur`, so they overlap into a chord: two notes at 0.07 s
  // with 0.35 s each, plus the 0.6 s tail, make 1.02 s.
  Buffer b;
  for (std::size_t i = 0; i < notes.size(); ++i) Mix(b, Bell(Midi(notes[i]), noteDur, ratio, 2), step * i, 0.7f);
  return Reverb(b, wet, 0.6);
}

// The pitch moves by equal ratios, not equal hertz: from 900 to 350 it passes about 561 half-way.
// Both ends must be above zero. A short noise tick marks the start.
Buffer Pop(double from, double to, double dur, std::uint32_t seed) {
  Buffer b = Sweep(dur, [=](double u) { return from * std::pow(to / from, u); }, 0, 0.002, dur * 0.8);
  Mix(b, Hiss(0.03, seed, [](double) { return 3000; }, [](double u) { return 1 - u; }, 1, 1.5), 0, 0.4f);
  return b;
}

// Band noise whose centre slides from `lo` to `hi` while the gain climbs to 1 at `peakAt` and
// falls again: with 0.6, the gain is a half at both 0.3 and 0.8 of the length.
Buffer Whoosh(double dur, double lo, double hi, std::uint32_t seed, double peakAt = 0.6) {
  return Hiss(
      dur, seed, [=](double u) { return lo + (hi - lo) * u; },
      [=](double u) { return u < peakAt ? u / peakAt : (1 - u) / (1 - peakAt); }, 1, 2.5);
}

// A larger weight lowers both the noise's cutoff and the thump's pitch: the thump starts at 120 Hz
// for weight 1 and about 86 Hz for 1.6. It is a divisor, so it must not be zero.
Buffer Boom(double dur, std::uint32_t seed, double weight) {
  Buffer b = Hiss(dur, seed, [=](double u) { return 120 + 2500 * std::exp(-u * 6) / weight; },
                  [](double u) { return std::exp(-u * 5); }, 0, 0.9);
  Mix(b, Sweep(dur * 0.7, [=](double u) { return 90 / weight * std::exp(-u * 1.5) + 30; }, 0, 0.002, dur * 0.5), 0, 1.3f);
  return Reverb(b, 0.25f, 0.5);
}

// High-passed noise whose cutoff falls to 40% of `brightness`, with a clangy bell that outlasts
// it: 6000 puts the bell near 2609 Hz.
Buffer Crack(double dur, std::uint32_t seed, double brightness) {
  Buffer b = Hiss(dur, seed, [=](double u) { return brightness * (1 - 0.6 * u); }, [](double u) { return std::exp(-u * 9); }, 2, 1.2);
  Mix(b, Bell(brightness / 2.3, dur * 1.5, 1.41, 1.2), 0.005, 0.35f);
  return b;
}

// Three noise bursts 8 ms apart, each 50 ms long, so they blur into one clap. Each has its own
// seed, or they would be exact copies of each other.
Buffer Clap(std::uint32_t seed) {
  Buffer b;
  for (int k = 0; k < 3; ++k)
    Mix(b, Hiss(0.05, seed + k, [](double) { return 1800; }, [](double u) { return std::exp(-u * 7); }, 1, 1.2),
        0.008 * k);
  return b;
}

// `name` becomes the file name in main, so it must be unique across Effects and Music; a repeated
// one would overwrite the earlier file.
struct Sound {
  std::string name;
  Buffer data;
};

// Cartoon voices: syllables of rising or falling pitch.
Buffer Chatter(double base, const std::vector<double>& contour, double syllable, double vowelA, double vowelB,
               std::uint32_t seed) {
  Buffer b;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    // Each syllable glides from its own pitch half-way to the next one, and the last heads back
    // towards the first: for {0, -3, -5} the glides are 0 to -1.5, -3 to -4 and -5 to -2.5
    // semitones.
    const double p0 = base * std::pow(2.0, contour[i] / 12);
    const double p1 = base * std::pow(2.0, (contour[(i + 1) % contour.size()] * 0.5 + contour[i] * 0.5) / 12);
    // Alternates the given vowel with a fixed closed one. The seed's parity picks which comes
    // first, so changing a seed by one changes the syllables as well as the noise.
    const bool open = (i + seed) % 2 == 0;
    Mix(b,
        Voice(syllable, [=](double u) { return p0 + (p1 - p0) * u; }, open ? vowelA : 400, open ? vowelB : 2000,
              open ? vowelA * 0.8 : 500, open ? vowelB * 1.1 : 1700, 0.04, seed + static_cast<std::uint32_t>(i)),
        i * syllable * 0.92, 0.8f);
  }
  return Reverb(b, 0.12f, 0.3);
}

std::vector<Sound> Effects() {
  std::vector<Sound> out;
  // Every effect gets its level and fades here, once. The recipes below are lambdas called on the
  // spot, so `add` receives a ready buffer.
  auto add = [&](std::string name, Buffer b) {
    Finish(b);
    out.push_back({std::move(name), std::move(b)});
  };
  // Interface
  add("click_button_sound", [] {
    Buffer b = Soft(Midi(84), 0.07, 0.002);
    Mix(b, Hiss(0.015, 3, [](double) { return 5000; }, [](double u) { return 1 - u; }, 1, 2), 0, 0.3f);
    return b;
  }());
  add("pop_up_dialog_sound", Arpeggio({72, 79}, 0.07, 0.35, 2.0, 0.3f));
  add("choice_sound", [] {
    Buffer b = Sweep(0.12, [](double u) { return 660 + 330 * u; }, 1, 0.004, 0.1);
    return Reverb(b, 0.2f, 0.3);
  }());
  add("buy_sound", Arpeggio({88, 93}, 0.06, 0.4, 1.41, 0.2f));
  add("buy_large_sound", Arpeggio({84, 88, 91, 96, 100}, 0.055, 0.5, 1.41, 0.3f));
  add("bonus_sound", Arpeggio({72, 76, 79, 84, 88}, 0.07, 0.45));
  add("reward_sound", [] {
    Buffer b = Arpeggio({76, 79, 84}, 0.09, 0.6);
    Mix(b, Reverb(Bell(Midi(91), 0.9, 2.0, 1.5), 0.3f, 0.8), 0.3, 0.6f);
    return b;
  }());
  add("combo_sound", Arpeggio({79, 83, 86, 91}, 0.05, 0.35, 2.0));
  add("building_sound", [] {
    Buffer b;
    for (int k = 0; k < 3; ++k) {
      Mix(b, Hiss(0.09, 40 + k, [](double) { return 700; }, [](double u) { return std::exp(-u * 6); }, 1, 1.5), 0.16 * k);
      Mix(b, Sweep(0.08, [](double u) { return 220 - 60 * u; }, 1, 0.002, 0.06), 0.16 * k, 0.8f);
    }
    return Reverb(b, 0.2f, 0.4);
  }());
  // Board: pieces
  add("collapse_sound", Pop(900, 350, 0.14, 11));
  add("collapse_move_sound", Whoosh(0.22, 600, 2600, 12));
  add("collapse_special_sound", [] {
    Buffer b = Arpeggio({84, 88, 91, 95}, 0.03, 0.4, 3.0, 0.35f);
    Mix(b, Whoosh(0.3, 2000, 6000, 13, 0.2), 0, 0.5f);
    return b;
  }());
  add("collapse_special_child_sound", Pop(1300, 600, 0.1, 14));
  add("collapse_crystal_sound", [] {
    Buffer b = Bell(Midi(96), 0.5, 2.76, 1.8);
    Mix(b, Bell(Midi(103), 0.4, 2.76, 1.2), 0.03, 0.6f);
    return Reverb(b, 0.35f, 0.6);
  }());
  add("collapse_crystal_move_sound", [] {
    Buffer b = Whoosh(0.25, 2500, 7000, 15);
    Mix(b, Bell(Midi(100), 0.25, 2.76, 1), 0.12, 0.4f);
    return b;
  }());
  // Rises from 180 Hz to 440 Hz half-way and falls back.
  add("collapse_gul_sound", Sweep(0.22, [](double u) { return 180 + 260 * std::sin(u * kPi); }, 0, 0.01, 0.2));
  add("firework_rocket_sound_1", [] {
    Buffer b = Whoosh(0.6, 400, 5000, 21, 0.8);
    Mix(b, Sweep(0.5, [](double u) { return 500 + 1500 * u; }, 0, 0.05, 0.6), 0, 0.25f);
    return b;
  }());
  add("firework_rocket_sound_2", [] {
    Buffer b = Whoosh(0.5, 600, 6500, 22, 0.75);
    Mix(b, Sweep(0.45, [](double u) { return 650 + 1800 * u; }, 0, 0.05, 0.5), 0, 0.25f);
    return b;
  }());
  add("bomb_sound", Boom(0.7, 23, 1.0));
  add("bomb_big_sound", [] {
    Buffer b = Boom(1.3, 24, 1.6);
    Mix(b, Boom(0.8, 25, 1.2), 0.12, 0.6f);
    return b;
  }());
  add("unblock_sound", [] {
    Buffer b = Crack(0.18, 26, 3500);
    Mix(b, Arpeggio({79, 86}, 0.05, 0.3), 0.05, 0.5f);
    return b;
  }());
  add("block_ice_sound_1", Crack(0.25, 27, 6000));
  add("block_ice_sound_2", Crack(0.22, 28, 7500));
  add("scotch_rails_sound", Hiss(0.45, 29, [](double u) { return 1200 + 900 * std::sin(u * 40); },
                                 [](double u) { return std::min(1.0, u * 20) * (1 - u); }, 1, 1.8));
  add("propeller_sound", [] {
    Buffer b = Sweep(0.8, [](double u) { return 110 + 60 * u; }, 2, 0.05, 1.5);
    // Chops the tone between 10% and full level. As the rate stands inside a product with t, the
    // real speed is 18 + 20t per second, from 18 to 34 over the sound. The whoosh is mixed in
    // afterwards and so stays unchopped.
    for (std::size_t i = 0; i < b.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      b[i] *= static_cast<float>(0.55 + 0.45 * std::sin(2 * kPi * (18 + 10 * t) * t));
    }
    Mix(b, Whoosh(0.8, 800, 1800, 30, 0.5), 0, 0.4f);
    return b;
  }());
  add("try_step_sound", [] {
    Buffer b = Sweep(0.12, [](double u) { return 160 - 60 * u; }, 0, 0.002, 0.09);
    Mix(b, Hiss(0.04, 31, [](double) { return 900; }, [](double u) { return 1 - u; }, 0, 0.8), 0, 0.5f);
    return b;
  }());
  add("monster_sound_1", Chatter(110, {0, -3, -5}, 0.16, 600, 1000, 32));
  add("monster_sound_2", Chatter(95, {-2, 2, -4, -7}, 0.13, 500, 900, 33));
  // Falls two octaves, from 880 to 220 Hz, by equal ratios.
  add("gravity_sound", Sweep(0.5, [](double u) { return 880 * std::pow(0.25, u); }, 1, 0.01, 0.5));
  // Boost characters
  add("boost_bill_sound_1", Chatter(140, {0, 4, 7}, 0.12, 700, 1200, 34));
  add("boost_bill_sound_2", Chatter(130, {7, 4, 0, 5}, 0.11, 750, 1150, 35));
  add("boost_molly_sound_1", Chatter(300, {0, 5, 9, 12}, 0.1, 850, 1800, 36));
  add("boost_molly_sound_2", Chatter(320, {4, 9, 7}, 0.11, 800, 1900, 37));
  add("boost_molly_sad_sound_1", Chatter(290, {3, 0, -4}, 0.17, 650, 1500, 38));
  add("boost_molly_sad_sound_2", Chatter(280, {0, -2, -5, -9}, 0.15, 600, 1400, 39));
  add("boost_joe_sound_1", Chatter(120, {0, -2, 5}, 0.13, 650, 1050, 40));
  add("boost_joe_sound_2", Chatter(115, {5, 0, 7, 3}, 0.12, 700, 1000, 41));
  add("ovations_sound", [] {
    Buffer b = Hiss(1.6, 42, [](double) { return 2200; }, [](double u) { return std::sin(u * kPi) * 0.5; }, 1, 0.6);
    Noise n(43);
    // Scatters 26 claps between 0.05 and 1.4 s at 60 to 100% level over the swelling noise bed.
    for (int k = 0; k < 26; ++k) Mix(b, Clap(44 + k), 0.05 + n.Unit() * 1.35, 0.6f + 0.4f * n.Unit());
    return Reverb(b, 0.3f, 0.6);
  }());
  // Pet
  add("pet_tap_sound_1", Pop(700, 1100, 0.09, 45));
  add("pet_tap_sound_2", Pop(800, 1300, 0.08, 46));
  add("pet_tap_react_sound_1", Chatter(420, {0, 7}, 0.09, 900, 2200, 47));
  add("pet_tap_react_sound_2", Chatter(450, {5, 12, 9}, 0.08, 950, 2300, 48));
  add("pet_swipe_sound_1", Whoosh(0.3, 900, 3500, 49, 0.4));
  add("pet_swipe_sound_2", Whoosh(0.28, 1100, 4200, 50, 0.5));
  add("pet_swipe_react_sound_1", Chatter(400, {0, 4, 7, 12}, 0.07, 900, 2100, 51));
  add("pet_swipe_react_sound_2", Chatter(380, {12, 7, 9}, 0.08, 850, 2000, 52));
  add("pet_hungry_sound_1", Chatter(330, {2, 0, -3}, 0.2, 700, 1300, 53));
  add("pet_hungry_sound_2", Chatter(310, {0, -1, -5}, 0.22, 650, 1250, 54));
  add("pet_eating_sound_1", [] {
    Buffer b;
    for (int k = 0; k < 4; ++k) Mix(b, Pop(350 + 40 * k, 220, 0.07, 55 + k), 0.11 * k);
    return b;
  }());
  add("pet_eating_sound_2", [] {
    Buffer b;
    for (int k = 0; k < 3; ++k) Mix(b, Pop(420 - 30 * k, 250, 0.08, 60 + k), 0.13 * k);
    return b;
  }());
  add("pet_sick_sound_1", Chatter(260, {0, -1, -2, -6}, 0.2, 550, 1100, 63));
  add("pet_sick_sound_2", Chatter(240, {-1, -4, -8}, 0.24, 500, 1000, 64));
  add("pet_healing_sound", Arpeggio({72, 76, 79, 83, 86, 91}, 0.08, 0.6, 2.0, 0.4f));
  add("pet_idle_sound_1", Chatter(380, {0, 2}, 0.12, 800, 1900, 65));
  add("pet_idle_sound_2", Chatter(360, {4, 0, 2}, 0.1, 780, 1850, 66));
  // Zone map
  add("zone_map_duck_sound_1", Voice(0.2, [](double u) { return 480 - 120 * u; }, 900, 1500, 600, 1100, 0.15, 67));
  add("zone_map_duck_sound_2", [] {
    Buffer b = Voice(0.16, [](double u) { return 500 - 100 * u; }, 950, 1600, 650, 1150, 0.15, 68);
    // The first quack ends at 0.16 s, so this one follows after a gap of 40 ms.
    Mix(b, Voice(0.16, [](double u) { return 470 - 110 * u; }, 900, 1500, 600, 1100, 0.15, 69), 0.2);
    return b;
  }());
  return out;
}

// ---------------------------------------------------------------- music

struct Song {
  // Music fills these fields by position, so their order must match the lists there. The bar
  // count, the chord list and each chord must not be empty: Compose takes remainders by their
  // sizes and reads each chord's first tone.
  double bpm;
  int beatsPerBar;
  int root;                                // midi note of the key
  std::vector<std::vector<int>> chords;    // semitones from the root, one chord a bar
  int bars;
  bool drums;
  bool musicBox;  // bells instead of plucks
  std::uint32_t seed;
};

// Mixes all parts dry, bar by bar, then adds reverb once over the whole and finishes the level. At
// 96 bpm, 8 bars of 4 beats are 20 s, or 441000 samples. Notes that ring past the end make the dry
// buffer longer than that.
Buffer Compose(const Song& s, bool loop) {
  const double beat = 60.0 / s.bpm;
  const double bar = beat * s.beatsPerBar;
  const double length = bar * s.bars;
  Buffer dry(static_cast<std::size_t>(Samples(length)), 0);
  Noise n(s.seed);
  const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
  // Kept outside the bar loop, so the walk carries on from bar to bar.
  int melody = 4;  // scale degree index, around the fifth
  for (int b = 0; b < s.bars; ++b) {
    const auto& chord = s.chords[static_cast<std::size_t>(b) % s.chords.size()];
    const double t0 = b * bar;
    // Pad: the chord held for the bar.
    for (int c : chord) Mix(dry, Pad(Midi(s.root + c), bar + 0.3, 900), t0, 0.12f);
    // Bass: root on the first beat, fifth half-way.
    Mix(dry, Bass(Midi(s.root - 24 + chord[0]), beat * 1.6), t0, 0.45f);
    Mix(dry, Bass(Midi(s.root - 24 + chord[0] + 7), beat * 0.9), t0 + bar / 2, 0.3f);
    // Arpeggio: chord tones up and down, eighth notes.
    const int steps = s.beatsPerBar * 2;
    for (int k = 0; k < steps; ++k) {
      // Steps through chord tones 0, 1, 2, 1 and repeats. The remainder in the next line lets a
      // chord have fewer than three tones.
      const int idx = k % 4 < 3 ? k % 4 : 1;
      const int note = s.root + 12 + chord[static_cast<std::size_t>(idx) % chord.size()];
      const double at = t0 + k * beat / 2;
      if (s.musicBox) Mix(dry, Bell(Midi(note + 12), beat * 1.2, 3.0, 1.2), at, 0.14f);
      else Mix(dry, Pluck(Midi(note), beat * 1.5, s.seed + static_cast<std::uint32_t>(b * 16 + k)), at, 0.22f);
    }
    // Melody: a walk on the scale, landing on chord tones on strong beats.
    for (int k = 0; k < s.beatsPerBar; ++k) {
      // Rests on about one beat in four, never on the first. The random number is drawn even on
      // the first beat; swapping the two tests would shift every later draw and change the tune.
      if (n.Unit() < 0.25f && k != 0) continue;
      melody = std::clamp(melody + static_cast<int>(std::lround(n.Next() * 2)), 0, 9);
      // Degrees past 6 continue in the next octave: degree 8 is scale[1] + 12 = 14 semitones.
      int semis = scale[melody % 7] + 12 * (melody / 7);
      if (k == 0) {  // snap to the nearest chord tone
        // Tries every chord tone in three octaves and keeps the first of equals: 7 against {5, 9,
        // 12} becomes 5, though 9 is as near. Only the sounding note moves; `melody` keeps its
        // degree, so the walk is not disturbed.
        int best = semis, dist = 99;
        for (int c : chord)
          for (int o = -12; o <= 12; o += 12)
            if (std::abs(c + o - semis) < dist) {
              dist = std::abs(c + o - semis);
              best = c + o;
            }
        semis = best;
      }
      const double len = beat * (n.Unit() < 0.3f ? 2.0 : 1.0);
      Mix(dry, Soft(Midi(s.root + 12 + semis), len * 1.1, 0.02), t0 + k * beat, 0.28f);
    }
    if (s.drums)
      for (int k = 0; k < s.beatsPerBar * 2; ++k) {
        // Steps are eighth notes: the low thump falls on beats 1 and 3, the noise hit on 2 and 4,
        // and the tick on every step, louder on the beat. Their seeds depend on k alone, so every
        // bar repeats the same hits.
        const double at = t0 + k * beat / 2;
        if (k % 4 == 0)
          Mix(dry, Sweep(0.25, [](double u) { return 45 + 110 * std::exp(-u * 12); }, 0, 0.001, 0.2), at, 0.6f);
        if (k % 4 == 2)
          Mix(dry, Hiss(0.14, s.seed + 900 + static_cast<std::uint32_t>(k), [](double) { return 1900; },
                        [](double u) { return std::exp(-u * 5); }, 1, 0.9),
              at, 0.35f);
        Mix(dry, Hiss(0.04, s.seed + 500 + static_cast<std::uint32_t>(k), [](double) { return 7000; },
                      [](double u) { return 1 - u; }, 2, 0.8),
            at, k % 2 ? 0.06f : 0.1f);
      }
  }
  Buffer wet = Reverb(dry, 0.3f, 1.5);
  const auto len = static_cast<std::size_t>(Samples(length));
  // The ringing after the end is added to the start, as if the previous round were still sounding.
  // The cut to `len` must come after the fold, or that ringing would be lost.
  if (loop) {
    // Fold everything past the loop's end back onto its start: seamless.
    for (std::size_t i = len; i < wet.size(); ++i) wet[i % len] += wet[i];
    wet.resize(len);
  }
  // Levelling comes last because the fold adds loudness. A loop gets no fades, since a dip to
  // silence at its ends would be heard on every repeat.
  Finish(wet, !loop);
  return wet;
}

std::vector<Sound> Music() {
  std::vector<Sound> out;
  // Compose has already finished the buffer, so unlike in Effects it is stored as it is.
  auto add = [&](std::string name, const Song& s, bool loop) { out.push_back({std::move(name), Compose(s, loop)}); };
  // I-V-vi-IV and friends; each track its own key, tempo and colour.
  add("main_menu_music", {96, 4, 60, {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}}, 8, false, false, 101}, true);
  add("level_menu_0_music", {104, 4, 62, {{0, 4, 7}, {5, 9, 12}, {9, 12, 16}, {7, 11, 14}}, 8, true, false, 102}, true);
  add("level_0_music", {118, 4, 57, {{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}}, 8, true, false, 103}, true);
  add("pet_music", {84, 3, 65, {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}}, 8, false, true, 104}, true);
  // Jingles on the music channel: played once.
  // The intro's lasts the whole intro and the map's loading after it.
  add("intro_0_music", {90, 4, 60, {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}}, 10, false, true, 105}, false);
  add("built_sound", {132, 4, 67, {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7, 12}}, 2, false, true, 106}, false);
  add("fail_sound", {72, 4, 62, {{0, 3, 7}, {-4, 0, 3}, {-5, -1, 2}, {0, 3, 7}}, 2, false, false, 107}, false);
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_synth <out_dir>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // An existing folder is not an error. If it cannot be created, the first WriteWav fails and
  // reports it.
  std::filesystem::create_directories(dir, ec);
  int written = 0;
  // Both lists are fully synthesised and held in memory before the first file is written.
  for (const auto& list : {Effects(), Music()})
    for (const auto& s : list) {
      // Stops at the first failure with exit code 1; files already written stay.
      if (!WriteWav(dir / (s.name + ".wav"), s.data)) {
        std::fprintf(stderr, "sound_synth: cannot write %s\n", (dir / (s.name + ".wav")).string().c_str());
        return 1;
      }
      ++written;
    }
  std::printf("sound_synth: %d sounds in %s\n", written, dir.string().c_str());
  return 0;
}
