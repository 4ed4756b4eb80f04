// wd_synth: turns a sound recipe (JSON, see README.md) into a 16-bit PCM mono
// 44100 Hz WAV file. The game's sounds are made this way at build time.
//
//   wd_synth RECIPE.json OUT.wav
//
// A bad recipe prints one line naming the file and the entry and exits 1;
// the output file is only replaced once the whole sound has been made.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

constexpr int kSampleRate = 44100;
// Bounds both the times a recipe may give and, in Render, the finished length. At 44100 Hz it
// allows at most 882000 samples, so the byte counts in EncodeWav stay far inside 32 bits.
constexpr double kMaxSeconds = 20.0;

// Thrown for faults in the recipe's content. Its message starts with the path of the entry where
// one applies, such as voices[0].filter.type, and main puts the file name in front.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// Reading the recipe

// Rejects keys the recipe format does not know, so a typo is an error and not
// a silently ignored setting.
void CheckKeys(const json& object, const std::string& where, const std::set<std::string>& known) {
    // The readers call this before they look up any key, so their later find calls can rely on
    // having an object.
    if (!object.is_object()) throw RecipeError(where + ": must be an object");
    for (const auto& item : object.items()) {
        if (!known.contains(item.key())) {
            throw RecipeError((where.empty() ? "" : where + ".") + item.key() + ": unknown key");
        }
    }
}

// Top-level entries pass an empty path and must not begin with a dot: "" and "peak" give "peak",
// while "echo" and "mix" give "echo.mix".
std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// Both limits are inclusive. The fallback is returned without a range check, so a caller can use a
// value outside the limits to mean that the key was absent.
double Number(const json& object, const std::string& where, const std::string& key, double fallback,
              double low, double high) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number()) throw RecipeError(Join(where, key) + ": must be a number");
    const double value = found->get<double>();
    if (!std::isfinite(value) || value < low || value > high) {
        throw RecipeError(Join(where, key) + ": must be between " + std::to_string(low) + " and " +
                          std::to_string(high));
    }
    return value;
}

// "A4" = 440 Hz; letters A-G, an optional '#' or 'b', an octave 0-9.
double NoteFrequency(const std::string& note, const std::string& where) {
    // Semitones above C of the same octave, since octave numbers change at C and not at A. The
    // index is the letter's distance from 'A'.
    static const int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const auto bad = [&] { return RecipeError(where + ": \"" + note + "\" is not a note like A4 or C#5"); };
    if (note.size() < 2 || note.size() > 3 || note[0] < 'A' || note[0] > 'G') throw bad();
    int semitone = kSemitoneOfLetter[note[0] - 'A'];
    std::size_t at = 1;
    if (note[at] == '#') { ++semitone; ++at; }
    else if (note[at] == 'b') { --semitone; ++at; }
    // The length test comes first, so "A#" is rejected before the missing octave digit would be
    // read, and trailing characters are rejected too.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '9') throw bad();
    const int octave = note[at] - '0';
    // A4 sits 9 semitones above C4, hence the -9. C#5 gives 12 + 1 - 9 = 4 semitones, about 554.4
    // Hz. Cb4 has semitone -1 and gives -10, which is correctly the B below C4.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

// Accepts a note name or a number in Hz. Note names skip the 1 to 20000 check but cannot leave it:
// the grammar spans Cb0, about 15.4 Hz, to B#9, about 16744 Hz.
double Frequency(const json& object, const std::string& where, const std::string& key, double fallback) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (found->is_string()) return NoteFrequency(found->get<std::string>(), Join(where, key));
    return Number(object, where, key, fallback, 1.0, 20000.0);
}

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

// Attack, decay and release are seconds; sustain is a level from 0 to 1.
struct Envelope {
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.1;
};

// The cutoff glides from cutoff to cutoffTo over the whole note, release included. With type None
// the filter hands its input through unchanged.
struct FilterSettings {
    FilterType type = FilterType::None;
    double cutoff = 2000.0;
    double cutoffTo = 2000.0;
    double resonance = 0.2;
};

struct Partial {
    double ratio = 1.0;
    double amplitude = 1.0;
    double damping = 0.0;  // extra decay of this partial, 1/s
};

// One entry of the recipe's voice list. Every offset in notes becomes a separate RenderNote call
// with its own phases, filter state and envelope. The defaults give a single untransposed note
// with one partial, which is the plain wave.
struct Voice {
    Wave wave = Wave::Sine;
    double frequency = 440.0;
    double sweepTo = 0.0;       // 0: no sweep
    double sweepTime = 0.0;     // 0: over the whole voice
    bool linearSweep = false;
    double start = 0.0;
    double length = 0.1;        // gate: attack, decay and sustain; release follows
    double volume = 1.0;
    double duty = 0.5;
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  // semitones
    Envelope envelope;
    FilterSettings filter;
    std::vector<Partial> partials{Partial{}};
    std::vector<double> notes{0.0};  // semitone offsets
    double step = 0.0;               // seconds between note onsets; 0 plays a chord
    double fade = 1.0;               // volume factor from one note to the next
};

// A mix of 0 switches the effect off, both in ApplyEcho and in TailSeconds, so these defaults
// stand for a recipe without an echo.
struct Echo {
    double delay = 0.0, feedback = 0.0, mix = 0.0;
};

struct Reverb {
    double size = 0.0, damping = 0.5, mix = 0.0;
};

struct Recipe {
    double seconds = 0.0;  // 0: as long as the voices and their tails
    double peak = 0.8;
    std::uint32_t seed = 1;
    std::vector<Voice> voices;
    Echo echo;
    Reverb reverb;
};

Envelope ReadEnvelope(const json& object, const std::string& where) {
    CheckKeys(object, where, {"attack", "decay", "sustain", "release"});
    Envelope envelope;
    envelope.attack = Number(object, where, "attack", envelope.attack, 0.0, 10.0);
    envelope.decay = Number(object, where, "decay", envelope.decay, 0.0, 10.0);
    envelope.sustain = Number(object, where, "sustain", envelope.sustain, 0.0, 1.0);
    envelope.release = Number(object, where, "release", envelope.release, 0.0, 10.0);
    return envelope;
}

FilterSettings ReadFilter(const json& object, const std::string& where) {
    CheckKeys(object, where, {"type", "cutoff", "cutoffTo", "resonance"});
    FilterSettings filter;
    const auto type = object.find("type");
    if (type == object.end() || !type->is_string()) throw RecipeError(where + ".type: must be a string");
    const auto name = type->get<std::string>();
    if (name == "lowpass") filter.type = FilterType::LowPass;
    else if (name == "highpass") filter.type = FilterType::HighPass;
    else if (name == "bandpass") filter.type = FilterType::BandPass;
    else throw RecipeError(where + ".type: \"" + name + "\" is not lowpass, highpass or bandpass");
    filter.cutoff = Frequency(object, where, "cutoff", filter.cutoff);
    // Falls back to the cutoff just read, not to the struct's default, so this must follow the
    // line above. A filter that gives only a cutoff of 800 then stays at 800 instead of gliding to
    // 2000.
    filter.cutoffTo = Frequency(object, where, "cutoffTo", filter.cutoff);
    // Stops short of 1 because the filter's damping is 2 - 2 * resonance: 0.95 leaves 0.1, while 1
    // would leave none and the filter would ring on without decaying.
    filter.resonance = Number(object, where, "resonance", filter.resonance, 0.0, 0.95);
    return filter;
}

// Replaces the default partial as a whole, so a list without a ratio of 1 has no fundamental. An
// amplitude of 0 is accepted here; RenderNote skips the voice if all of them are 0.
std::vector<Partial> ReadPartials(const json& list, const std::string& where) {
    if (!list.is_array() || list.empty()) throw RecipeError(where + ": must be a non-empty list");
    std::vector<Partial> partials;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const json& entry = list[i];
        if (!entry.is_array() || entry.size() < 2 || entry.size() > 3) {
            throw RecipeError(at + ": must be [ratio, amplitude] or [ratio, amplitude, damping]");
        }
        for (const auto& value : entry) {
            if (!value.is_number()) throw RecipeError(at + ": must hold numbers");
        }
        Partial partial{entry[0].get<double>(), entry[1].get<double>(),
                        entry.size() == 3 ? entry[2].get<double>() : 0.0};
        // Written as a negated range so that a value that compares false with everything, such as
        // NaN, is rejected as well.
        if (!(partial.ratio > 0.0 && partial.ratio <= 64.0)) throw RecipeError(at + ": ratio must be in (0, 64]");
        if (!(partial.amplitude >= 0.0 && partial.amplitude <= 1.0)) throw RecipeError(at + ": amplitude must be in [0, 1]");
        if (!(partial.damping >= 0.0 && partial.damping <= 1000.0)) throw RecipeError(at + ": damping must be in [0, 1000]");
        partials.push_back(partial);
    }
    return partials;
}

Voice ReadVoice(const json& object, const std::string& where) {
    CheckKeys(object, where,
              {"wave", "frequency", "sweepTo", "sweepTime", "sweepCurve", "start", "length", "volume", "duty",
               "vibrato", "envelope", "filter", "partials", "notes", "step", "fade"});
    Voice voice;
    const auto wave = object.find("wave");
    if (wave == object.end() || !wave->is_string()) throw RecipeError(where + ".wave: must be a string");
    const auto name = wave->get<std::string>();
    if (name == "sine") voice.wave = Wave::Sine;
    else if (name == "triangle") voice.wave = Wave::Triangle;
    else if (name == "square") voice.wave = Wave::Square;
    else if (name == "saw") voice.wave = Wave::Saw;
    else if (name == "noise") voice.wave = Wave::Noise;
    else throw RecipeError(where + ".wave: \"" + name + "\" is not sine, triangle, square, saw or noise");

    voice.frequency = Frequency(object, where, "frequency", voice.frequency);
    // The fallback 0 lies below the 1 Hz minimum for numbers, so it can only mean that no sweep
    // was asked for. RenderNote tests for exactly that.
    voice.sweepTo = Frequency(object, where, "sweepTo", 0.0);
    voice.sweepTime = Number(object, where, "sweepTime", 0.0, 0.0, kMaxSeconds);
    if (const auto curve = object.find("sweepCurve"); curve != object.end()) {
        if (*curve == "linear") voice.linearSweep = true;
        else if (*curve != "exponential") throw RecipeError(where + ".sweepCurve: must be \"exponential\" or \"linear\"");
    }
    voice.start = Number(object, where, "start", voice.start, 0.0, kMaxSeconds);
    voice.length = Number(object, where, "length", voice.length, 0.0, kMaxSeconds);
    voice.volume = Number(object, where, "volume", voice.volume, 0.0, 1.0);
    voice.duty = Number(object, where, "duty", voice.duty, 0.05, 0.95);
    // The key's presence turns vibrato on: an empty object gives 5 Hz and 0.2 semitones, while
    // leaving the key out keeps the rate at 0, which RenderNote skips.
    if (const auto vibrato = object.find("vibrato"); vibrato != object.end()) {
        const std::string at = where + ".vibrato";
        CheckKeys(*vibrato, at, {"rate", "depth"});
        voice.vibratoRate = Number(*vibrato, at, "rate", 5.0, 0.0, 50.0);
        voice.vibratoDepth = Number(*vibrato, at, "depth", 0.2, 0.0, 12.0);
    }
    if (const auto envelope = object.find("envelope"); envelope != object.end()) {
        voice.envelope = ReadEnvelope(*envelope, where + ".envelope");
    }
    if (const auto filter = object.find("filter"); filter != object.end()) {
        voice.filter = ReadFilter(*filter, where + ".filter");
    }
    if (const auto partials = object.find("partials"); partials != object.end()) {
        voice.partials = ReadPartials(*partials, where + ".partials");
    }
    if (const auto notes = object.find("notes"); notes != object.end()) {
        if (!notes->is_array() || notes->empty()) throw RecipeError(where + ".notes: must be a non-empty list");
        // Drops the default offset 0, which would otherwise sound in addition to the listed notes.
        voice.notes.clear();
        for (const auto& note : *notes) {
            if (!note.is_number() || std::abs(note.get<double>()) > 48.0) {
                throw RecipeError(where + ".notes: must hold semitone offsets between -48 and 48");
            }
            voice.notes.push_back(note.get<double>());
        }
    }
    voice.step = Number(object, where, "step", voice.step, 0.0, 5.0);
    voice.fade = Number(object, where, "fade", voice.fade, 0.0, 1.0);
    return voice;
}

// Checks the whole recipe before any sound is made. Missing settings take their defaults, but at
// least one voice is required.
Recipe ReadRecipe(const json& root) {
    CheckKeys(root, "", {"seconds", "peak", "seed", "voices", "echo", "reverb"});
    Recipe recipe;
    recipe.seconds = Number(root, "", "seconds", 0.0, 0.0, kMaxSeconds);
    recipe.peak = Number(root, "", "peak", recipe.peak, 0.05, 0.98);
    // A double holds every 32-bit integer exactly, and the upper limit is the largest one, so the
    // cast cannot overflow. A fractional seed is truncated.
    recipe.seed = static_cast<std::uint32_t>(Number(root, "", "seed", 1.0, 1.0, 4294967295.0));
    const auto voices = root.find("voices");
    if (voices == root.end() || !voices->is_array() || voices->empty()) {
        throw RecipeError("voices: must be a non-empty list");
    }
    for (std::size_t i = 0; i < voices->size(); ++i) {
        recipe.voices.push_back(ReadVoice((*voices)[i], "voices[" + std::to_string(i) + "]"));
    }
    // As with vibrato, an empty object switches the echo on with these fallbacks, while an absent
    // key leaves the mix at 0. The reverb below works the same way.
    if (const auto echo = root.find("echo"); echo != root.end()) {
        CheckKeys(*echo, "echo", {"delay", "feedback", "mix"});
        recipe.echo.delay = Number(*echo, "echo", "delay", 0.15, 0.01, 2.0);
        recipe.echo.feedback = Number(*echo, "echo", "feedback", 0.35, 0.0, 0.9);
        recipe.echo.mix = Number(*echo, "echo", "mix", 0.3, 0.0, 1.0);
    }
    if (const auto reverb = root.find("reverb"); reverb != root.end()) {
        CheckKeys(*reverb, "reverb", {"size", "damping", "mix"});
        recipe.reverb.size = Number(*reverb, "reverb", "size", 0.5, 0.0, 1.0);
        recipe.reverb.damping = Number(*reverb, "reverb", "damping", 0.5, 0.0, 1.0);
        recipe.reverb.mix = Number(*reverb, "reverb", "mix", 0.25, 0.0, 1.0);
    }
    return recipe;
}

// ---------------------------------------------------------------------------
// Making the sound

class Noise {
public:
    // Zero must be kept out of the state: shifts and exclusive-ors of zero give zero, and the
    // generator would return -1 forever.
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
    double Next() {  // uniform in [-1, 1)
        // The shifts rely on the wrap-around of exactly 32 bits, and a wider state type would
        // change the sequence. A nonzero state never becomes zero, and dividing by 2^31 maps it
        // onto 0 to 2 before the shift by -1.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Smooths the step of a square or saw wave so high notes do not alias.
double PolyBlep(double phase, double increment) {
    // Corrects only the one sample on each side of the wrap, where phase is within one increment
    // of 0 or 1. The value runs from 0 up to 1 just before the wrap and from -1 back to 0 just
    // after it. At phase 0 a raw saw of -1 becomes -1 - (-1) = 0, the middle of its jump.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Gives one sample for a phase in [0, 1), where increment is the phase step per sample. Noise
// ignores the phase and draws the next value from the shared generator, so pitch, sweep and
// vibrato do not affect it.
double Oscillate(Wave wave, double phase, double increment, double duty, Noise& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, increment);
        case Wave::Square: {
            double value = phase < duty ? 1.0 : -1.0;
            value += PolyBlep(phase, increment);
            // The falling edge is at phase == duty. Shifting by 1 - duty moves it to 0, where
            // PolyBlep expects an edge; the sign is opposite to the rising edge because the step
            // goes down.
            value -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), increment);
            return value;
        }
        case Wave::Noise: return noise.Next();
    }
    return 0.0;
}

double EnvelopeAt(const Envelope& envelope, double gate, double t) {
    // The level while the gate is open. The strict comparisons also keep a zero attack or decay
    // from being divided by, since that stage is then skipped.
    const auto held = [&](double time) {
        if (time < envelope.attack) return time / envelope.attack;
        const double inDecay = time - envelope.attack;
        if (inDecay < envelope.decay) return 1.0 - (1.0 - envelope.sustain) * inDecay / envelope.decay;
        return envelope.sustain;
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    if (envelope.release <= 0.0) return 0.0;
    const double released = t - gate;
    if (released >= envelope.release) return 0.0;
    const double fall = 1.0 - released / envelope.release;
    // The release starts from the level reached at the gate's end, not from sustain, so a gate
    // that ends during the attack causes no jump. With the defaults, at t = 0.15 half the release
    // is over and the level is 0.7 * 0.5 * 0.5 = 0.175.
    return held(gate) * fall * fall;  // a soft, exponential-like tail
}

// State-variable filter (trapezoidal), cutoff changeable every sample.
class Filter {
public:
    explicit Filter(const FilterSettings& settings) : settings_(settings) {}
    double Process(double in, double cutoff) {
        if (settings_.type == FilterType::None) return in;
        // tan grows without bound as the cutoff nears half the sample rate. The ceiling is 19845
        // Hz, which matters because a recipe may ask for 20000.
        cutoff = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
        const double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
        const double k = 2.0 - 2.0 * settings_.resonance;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        // Solves one step from the input and the two stored integrator states. v1 is the band-pass
        // and v2 the low-pass output; both must be computed before either state is updated, as
        // they depend on the old values.
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + g * a1 * v3;
        const double v2 = ic2_ + g * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (settings_.type) {
            case FilterType::LowPass: return v2;
            case FilterType::BandPass: return v1;
            case FilterType::HighPass: return in - k * v1 - v2;
            case FilterType::None: break;
        }
        return in;
    }

private:
    // Filter state belongs to a single note and must carry over from sample to sample, so Process
    // has to be called once per sample and in order.
    FilterSettings settings_;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// The release comes after the gate, so the default voice of length 0.1 sounds for 0.2 seconds.
// Render sizes the buffer with this and RenderNote counts its samples with it.
double VoiceDuration(const Voice& voice) {
    return voice.length + voice.envelope.release;
}

// The exponential form moves by equal pitch intervals: halfway from 440 to 880 it gives about 622
// Hz, the linear form 660. It needs both ends above 0. Clamping holds the target once the sweep
// time is over.
double Sweep(double from, double to, double progress, bool linear) {
    progress = std::clamp(progress, 0.0, 1.0);
    if (linear) return from + (to - from) * progress;
    return from * std::pow(to / from, progress);
}

// Adds one note of a voice to `mix`, starting at `start` seconds.
void RenderNote(const Voice& voice, double start, double semitones, double volume, Noise& noise,
                std::vector<double>& mix) {
    const double duration = VoiceDuration(voice);
    const double sweepTime = voice.sweepTime > 0.0 ? voice.sweepTime : duration;
    const double transpose = std::pow(2.0, semitones / 12.0);
    const auto first = static_cast<std::size_t>(std::llround(start * kSampleRate));
    const auto count = static_cast<std::size_t>(std::llround(duration * kSampleRate));
    Filter filter(voice.filter);
    std::vector<double> phases(voice.partials.size(), 0.0);
    double amplitudeSum = 0.0;
    for (const auto& partial : voice.partials) amplitudeSum += partial.amplitude;
    // Leaves before the division by this sum further down. Such a note also draws nothing from the
    // noise generator.
    if (amplitudeSum <= 0.0) return;

    // Samples beyond the end of the mix are dropped, which happens when a set length or the 20
    // second cap cuts a note short.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double frequency = voice.frequency;
        if (voice.sweepTo > 0.0) frequency = Sweep(voice.frequency, voice.sweepTo, t / sweepTime, voice.linearSweep);
        if (voice.vibratoRate > 0.0) {
            frequency *= std::pow(2.0, voice.vibratoDepth / 12.0 *
                                           std::sin(2.0 * std::numbers::pi * voice.vibratoRate * t));
        }
        frequency *= transpose;

        double value = 0.0;
        for (std::size_t p = 0; p < voice.partials.size(); ++p) {
            const Partial& partial = voice.partials[p];
            // The cap keeps the step below half a cycle per sample, so a high partial is held at
            // about 21609 Hz instead of folding back. It also keeps PolyBlep's two zones from
            // overlapping.
            const double increment = std::min(frequency * partial.ratio / kSampleRate, 0.49);
            double sample = Oscillate(voice.wave, phases[p], increment, voice.duty, noise);
            if (partial.damping > 0.0) sample *= std::exp(-partial.damping * t);
            value += sample * partial.amplitude;
            // The phase is accumulated rather than computed from t, because the frequency can
            // change at every sample and a product with t would make the wave jump.
            phases[p] += increment;
            phases[p] -= std::floor(phases[p]);
        }
        // Dividing by the sum of the amplitudes keeps the loudness independent of the number of
        // partials: amplitudes 1 and 0.5 are scaled by 1 / 1.5.
        value /= amplitudeSum;
        const double cutoff = Sweep(voice.filter.cutoff, voice.filter.cutoffTo, t / duration, false);
        value = filter.Process(value, cutoff);
        mix[first + i] += value * volume * EnvelopeAt(voice.envelope, voice.length, t);
    }
}

void ApplyEcho(const Echo& echo, std::vector<double>& samples) {
    if (echo.mix <= 0.0) return;
    const auto delay = static_cast<std::size_t>(std::llround(echo.delay * kSampleRate));
    // Holds the dry signal plus its repeats, apart from the output, so that mix scales what is
    // heard without entering the feedback. With feedback 0.35 and mix 0.3, an impulse of 1 returns
    // as 0.3, then 0.105.
    std::vector<double> line(samples.size(), 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double back = i >= delay ? line[i - delay] : 0.0;
        line[i] = samples[i] + echo.feedback * back;
        samples[i] += echo.mix * back;
    }
}

// A small room: parallel damped combs into two all-passes.
void ApplyReverb(const Reverb& reverb, std::vector<double>& samples) {
    if (reverb.mix <= 0.0) return;
    const double scale = 0.6 + 0.8 * reverb.size;
    // Delay lengths in samples, stretched by 0.6 to 1.4 with the room size. They differ so that
    // the repeats of the combs do not coincide.
    const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
    const int allPassLengths[] = {556, 441};
    const double feedback = 0.70 + 0.26 * reverb.size;
    std::vector<double> wet(samples.size(), 0.0);
    for (const int length : combLengths) {
        const auto size = static_cast<std::size_t>(length * scale);
        std::vector<double> buffer(size, 0.0);
        double low = 0.0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double out = buffer[at];
            // A one-pole low-pass inside the loop makes high frequencies die sooner. At damping 1
            // low stays 0, so each comb repeats only once. The feedback is at most 0.96, so the
            // loop always decays.
            low = out * (1.0 - reverb.damping) + low * reverb.damping;
            buffer[at] = samples[i] + low * feedback;
            wet[i] += out;
            at = (at + 1) % size;
        }
    }
    for (const int length : allPassLengths) {
        const auto size = static_cast<std::size_t>(length * scale);
        std::vector<double> buffer(size, 0.0);
        std::size_t at = 0;
        for (double& value : wet) {
            const double delayed = buffer[at];
            // The all-passes run one after the other over the summed combs, in place, and smear
            // the repeats into a denser tail.
            const double out = delayed - value;
            buffer[at] = value + delayed * 0.5;
            value = out;
            at = (at + 1) % size;
        }
    }
    const double wetGain = reverb.mix / std::size(combLengths);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * wetGain;
}

double TailSeconds(const Recipe& recipe) {
    double tail = 0.0;
    // Counts the repeats until feedback^n is below 0.003. A delay of 0.15 and feedback of 0.35
    // give ceil(5.53) = 6 repeats, or 0.9 seconds. Zero feedback goes to the other branch, as its
    // logarithm is not finite.
    if (recipe.echo.mix > 0.0 && recipe.echo.feedback > 0.0) {
        // until the repeats have fallen by 50 dB
        tail += recipe.echo.delay * std::ceil(std::log(0.003) / std::log(recipe.echo.feedback));
    } else if (recipe.echo.mix > 0.0) {
        tail += recipe.echo.delay;
    }
    if (recipe.reverb.mix > 0.0) tail += 0.5 + 2.5 * recipe.reverb.size;
    return tail;
}

// Mixes all notes into one buffer, then applies echo, reverb, DC removal, trimming, end fade and
// gain in that order. The gain has to come last, because each earlier step can change the peak.
std::vector<double> Render(const Recipe& recipe) {
    double end = 0.0;
    for (const auto& voice : recipe.voices) {
        // The reader never leaves notes empty, so the subtraction cannot wrap. Three notes with a
        // step of 0.1 put the last onset at 0.2.
        const double lastOnset = voice.step * static_cast<double>(voice.notes.size() - 1);
        end = std::max(end, voice.start + lastOnset + VoiceDuration(voice));
    }
    double seconds = recipe.seconds > 0.0 ? recipe.seconds : end + TailSeconds(recipe);
    seconds = std::min(seconds, kMaxSeconds);
    std::vector<double> samples(static_cast<std::size_t>(std::ceil(seconds * kSampleRate)), 0.0);
    if (samples.empty()) throw RecipeError("seconds: the sound is empty");

    // One generator serves all voices in turn, so a seed always gives the same sound, but adding
    // or reordering noise voices changes the noise of those after them.
    Noise noise(recipe.seed);
    for (const auto& voice : recipe.voices) {
        double volume = voice.volume;
        for (std::size_t n = 0; n < voice.notes.size(); ++n) {
            RenderNote(voice, voice.start + voice.step * static_cast<double>(n), voice.notes[n], volume, noise, samples);
            volume *= voice.fade;
        }
    }
    ApplyEcho(recipe.echo, samples);
    ApplyReverb(recipe.reverb, samples);

    // Remove any DC offset (noise and asymmetric waves), then normalise.
    double previousIn = 0.0, previousOut = 0.0;
    // A one-pole high-pass at about 20 Hz, with the pole near 0.99715: a constant input dies away
    // while audible pitches pass almost unchanged.
    const double pole = std::exp(-2.0 * std::numbers::pi * 20.0 / kSampleRate);
    for (double& value : samples) {
        const double out = value - previousIn + pole * previousOut;
        previousIn = value;
        previousOut = out;
        value = out;
    }
    double peak = 0.0;
    for (const double value : samples) peak = std::max(peak, std::abs(value));
    // Stops here because the gain below divides by the peak and would blow up a near-silent
    // signal.
    if (peak < 1e-6) throw RecipeError("voices: the recipe makes only silence");
    if (recipe.seconds <= 0.0) {
        // Without a set length, the tail ends where it has fallen below -50 dB.
        std::size_t last = samples.size();
        while (last > 1 && std::abs(samples[last - 1]) < peak * 0.003) --last;
        // Keeps 441 samples, 10 ms, beyond the last loud one, if the buffer has that many.
        samples.resize(std::min(samples.size(), last + kSampleRate / 100));
    }
    // A short fade at the very end so a cut tail never clicks.
    const std::size_t fade = std::min<std::size_t>(samples.size(), kSampleRate / 50);
    // Runs backwards from the last sample, which becomes exactly 0, over at most 882 samples or 20
    // ms.
    for (std::size_t i = 0; i < fade; ++i) {
        const double left = static_cast<double>(i) / static_cast<double>(fade);
        samples[samples.size() - 1 - i] *= left * left;
    }
    // Measured again because the fade may have lowered the loudest sample; with the old value a
    // short sound would miss the requested peak.
    peak = 0.0;
    for (const double value : samples) peak = std::max(peak, std::abs(value));
    const double gain = recipe.peak / peak;
    for (double& value : samples) value *= gain;
    return samples;
}

// ---------------------------------------------------------------------------
// Writing the WAV

void PutLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    // Writes the lowest byte first whatever the machine's own order: 44100 is 0xAC44 and becomes
    // 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

std::vector<char> EncodeWav(const std::vector<double>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    const auto tag = [&](const char* four) { out.insert(out.end(), four, four + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the data.
    PutLittleEndian(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(out, 16, 4);                // chunk size
    PutLittleEndian(out, 1, 2);                 // PCM
    PutLittleEndian(out, 1, 2);                 // mono
    PutLittleEndian(out, kSampleRate, 4);
    PutLittleEndian(out, kSampleRate * 2, 4);   // bytes a second
    PutLittleEndian(out, 2, 2);                 // bytes a frame
    PutLittleEndian(out, 16, 2);                // bits a sample
    tag("data");
    PutLittleEndian(out, dataBytes, 4);
    for (const double value : samples) {
        // Scaling by 32767 keeps both signs in range, since +1 times 32768 would overflow 16 bits.
        // A peak of 0.8 becomes 26214. The cast to unsigned below keeps the two's complement bits.
        const auto level = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
        PutLittleEndian(out, static_cast<std::uint16_t>(level), 2);
    }
    return out;
}

// Writes beside the target and then renames, so a failed write leaves an existing target as it
// was. The shared directory keeps the rename within one file system.
void WriteFileSafely(const std::filesystem::path& target, const std::vector<char>& bytes) {
    std::filesystem::path partial = target;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk may show up only here. The stream
        // must be tested after this call.
        out.close();
        if (!out) {
            std::error_code ignored;
            // The error code overload does not throw on a failed removal, which would hide the
            // write error reported next.
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    std::filesystem::rename(partial, target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: wd_synth RECIPE.json OUT.wav\n";
        return 2;
    }
    const std::string recipeFile = argv[1];
    try {
        std::ifstream in(recipeFile);
        if (!in) throw std::runtime_error("cannot open the recipe");
        json root;
        try {
            root = json::parse(in);
        } catch (const json::parse_error& error) {
            throw RecipeError(std::string("not valid JSON: ") + error.what());
        }
        const Recipe recipe = ReadRecipe(root);
        // Reading, rendering and encoding all finish before the output path is touched, so an
        // exception from any of them leaves it alone. Everything derived from std::exception ends
        // in the handler below with status 1; wrong usage gives 2.
        WriteFileSafely(argv[2], EncodeWav(Render(recipe)));
    } catch (const std::exception& error) {
        std::cerr << "wd_synth: " << recipeFile << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
