/*
 * Renders a held note through the voice, sorts the bins of its spectrum into harmonics and the
 * rest, and gives the ratio of their energies in dB. measure ties the steps together:
 * renderHeldNote makes the signal for each detuning, and nonHarmonicLevel analyses it against the
 * fundamental detuned alike. The frame length, derived from sample rate and pitch, decides both
 * how much is rendered and how finely it is analysed. The ideal rendering runs at eight times the
 * rate and passes through decimateByEight, so it is analysed at the same rate as the others.
 */
#include "AliasingMeasure.h"
#include "Fft.h"

#include "engine/ParameterTable.h"
#include "voice/OversampledVoice.h"
#include "voice/VoiceControl.h"
#include "voice/VoiceRender.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>

using namespace blorva;

namespace aliasing
{
namespace
{
constexpr double pi = 3.14159265358979323846;
// The start of the note is skipped because its changing level and timbre would spread energy
// between the harmonics and count as aliasing.
constexpr double settleSeconds = 0.3;
constexpr int framesAveraged = 4;                          // half-overlapping
constexpr float measuredTunings[] = {0.0f, 0.29f, -0.37f}; // semitones
constexpr int harmonicHalfWidth = 5; // bins kept for a harmonic each side: the window's main lobe is 4

int frameLength (double sampleRate, double fundamental)
{
    // harmonics 64 bins apart leave room between their main lobes for what folds back close to them
    const double wanted = std::max (8192.0, 64.0 * sampleRate / fundamental);
    // Rounded up to a power of two, which fft needs. At 48 kHz, note 84 (1046.5 Hz) wants only
    // 2935 samples and gets the minimum of 8192; note 36 (65.4 Hz) wants about 46968 and gets
    // 65536.
    int length = 1;
    while (length < wanted)
        length *= 2;
    return length;
}

int samplesNeeded (double sampleRate, double fundamental)
{
    const int frame = frameLength (sampleRate, fundamental);
    // Four frames, each starting half a frame after the last, span two and a half frames. With
    // 8192 at 48 kHz that is 14400 + 20480 = 34880 samples.
    return static_cast<int> (settleSeconds * sampleRate) + frame * (framesAveraged + 1) / 2;
}

// Power per bin, averaged over the frames after the settling time.
std::vector<double> averagedSpectrum (const std::vector<float>& signal, double sampleRate, int length)
{
    std::vector<double> window (static_cast<std::size_t> (length));
    for (std::size_t i = 0; i < window.size(); ++i)
    {
        const double x = 2.0 * pi * static_cast<double> (i) / static_cast<double> (length);
        // The low side lobes of this window keep a strong harmonic from leaking into distant bins,
        // where it would be taken for aliasing.
        window[i] = 0.35875 - 0.48829 * std::cos (x) + 0.14128 * std::cos (2.0 * x) - 0.01168 * std::cos (3.0 * x);
    }
    // Bins from zero up to just below half the rate. The powers are summed without scaling, which
    // cancels in a ratio; absolute levels compare only between spectra of equal frame length.
    std::vector<double> power (static_cast<std::size_t> (length / 2), 0.0);
    const auto first = static_cast<std::size_t> (settleSeconds * sampleRate);
    std::vector<std::complex<double>> frame (static_cast<std::size_t> (length));
    for (int f = 0; f < framesAveraged; ++f)
    {
        const std::size_t start = first + static_cast<std::size_t> (f * length / 2);
        for (std::size_t i = 0; i < frame.size(); ++i)
            frame[i] = start + i < signal.size() ? signal[start + i] * window[i] : 0.0;
        fft (frame);
        for (std::size_t i = 0; i < power.size(); ++i)
            power[i] += std::norm (frame[i]);
    }
    return power;
}

// power and harmonic run in parallel, one entry per bin; a bin's frequency is its index times
// binHz.
struct Bands
{
    std::vector<double> power;
    double binHz;
    std::vector<bool> harmonic;
};

Bands analyse (const std::vector<float>& signal, double sampleRate, double fundamental)
{
    const int length = frameLength (sampleRate, fundamental);
    Bands bands{averagedSpectrum (signal, sampleRate, length), sampleRate / length, {}};
    bands.harmonic.assign (bands.power.size(), false);
    for (double f = fundamental; f < sampleRate / 2.0; f += fundamental)
    {
        // For 1046.5 Hz and bins of 5.86 Hz the centre is bin 179, so bins 174 to 184 count as the
        // first harmonic.
        const auto centre = static_cast<long> (std::lround (f / bands.binHz));
        for (long b = centre - harmonicHalfWidth; b <= centre + harmonicHalfWidth; ++b)
            if (b >= 0 && b < static_cast<long> (bands.harmonic.size()))
                bands.harmonic[static_cast<std::size_t> (b)] = true;
    }
    return bands;
}

RawParameterValues heldNoteParameters (const HeldNote& note)
{
    // Starts from the defaults, so parameters not set below keep theirs. Dirt, filter mode, tuning
    // and volume come from here even with factorySound.
    auto parameters = defaultParameterValues();
    if (! note.factorySound)
    {
        parameters[cutoffParameter] = 1.0f;
        parameters[envmodParameter] = 0.0f;
        parameters[accentParameter] = 0.0f;
        parameters[resonanceParameter] = note.resonance;
        parameters[driveParameter] = note.drive;
        parameters[waveParameter] = 0.0f;
    }
    parameters[dirtParameter] = note.dirt ? 1.0f : 0.0f;
    parameters[filtermodeParameter] = static_cast<float> (note.filterMode);
    parameters[tuneParameter] = note.tune;
    parameters[volumeParameter] = 0.7f; // well below the clip
    return parameters;
}
} // namespace

std::string HeldNote::describe() const
{
    static const char* const voicings[] = {"Classic 303", "Smooth", "Dirty", "Modern"};
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    char text[160];
    std::snprintf (text, sizeof text, "%g kHz, %s, %s%d, drive %g, dirt %s, resonance %g", sampleRate / 1000.0,
                   voicings[std::clamp (filterMode, 0, 3)], names[note % 12], note / 12 - 1,
                   static_cast<double> (drive), dirt ? "on" : "off", static_cast<double> (resonance));
    return text;
}

double fundamentalOf (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

std::vector<float> renderHeldNote (const HeldNote& note, Rendering rendering)
{
    const int factor = rendering == Rendering::ideal ? 8 : 1;
    // Counted in samples at the rate being rendered: the ideal needs eight times as many to last
    // as long.
    const int length = samplesNeeded (note.sampleRate, fundamentalOf (note.note)) * factor;
    const auto raw = heldNoteParameters (note);
    const auto block = blockParametersFrom (raw);
    const VoiceKnobs knobs{raw[cutoffParameter], raw[resonanceParameter], raw[envmodParameter],
                           raw[decayParameter],  raw[accentParameter],    raw[driveParameter]};
    const auto coefficients = makeVoiceCoefficients (note.sampleRate);

    VoiceState voice;
    // The voice carries the rate it is stepped at, 384 kHz for the ideal at 48 kHz, while the
    // oversampled coefficients below take the low rate and the factor separately.
    voice.sampleRate = note.sampleRate * factor;
    startNote (voice, note.note, false);
    std::vector<float> out (static_cast<std::size_t> (length));
    switch (rendering)
    {
        case Rendering::normal:
            renderVoiceRun (voice, coefficients, block, 0.0f, &knobs, 0, out.data(), length);
            return out;
        case Rendering::high:
        {
            OversampledVoiceState oversampled;
            renderOversampledVoiceRun (voice, oversampled, coefficients,
                                       makeOversampledVoiceCoefficients (note.sampleRate, oversampling::factor), block,
                                       0.0f, &knobs, 0, out.data(), length);
            return out;
        }
        case Rendering::ideal:
            renderVoiceRun (voice, makeOversampledVoiceCoefficients (note.sampleRate, factor), block, 0.0f, &knobs, 0,
                            out.data(), length);
            return decimateByEight (out, note.sampleRate);
    }
    return out;
}

std::vector<float> decimateByEight (const std::vector<float>& fast, double lowRate)
{
    // Kaiser-windowed sinc for 120 dB; what lies between half the low rate and 20 kHz below it folds
    // above 20 kHz, so the transition may reach that far
    const double highRate = 8.0 * lowRate;
    // At 48 kHz the transition is 8 kHz wide, at 44.1 kHz 4.1 kHz; the floor of 1 kHz keeps the
    // filter finite at rates of 40 kHz and under.
    const double transition = std::max (1000.0, lowRate - 40000.0);
    const double beta = 12.0;
    // Kaiser's length estimate: 112 / (2.285 * 2 pi * 8000 / 384000) is about 374.5 at 48 kHz, so
    // 375 taps. Forcing the count odd gives one middle tap, which centring on a sample relies on.
    int taps = static_cast<int> (std::ceil ((120.0 - 8.0) / (2.285 * 2.0 * pi * transition / highRate)));
    taps |= 1;
    // The cutoff is the middle of the transition, so at 48 kHz it runs from 20 to 28 kHz around
    // 24.
    const double cutoff = (lowRate / 2.0) / highRate; // cycles per fast sample
    // Power series of the modified Bessel function I0, each term made from the one before; for
    // arguments up to beta the terms are negligible long before the fiftieth.
    const auto besselI0 = [] (double x)
    {
        double sum = 1.0, term = 1.0;
        for (int k = 1; k < 50; ++k)
        {
            term *= (x / (2.0 * k)) * (x / (2.0 * k));
            sum += term;
        }
        return sum;
    };
    std::vector<double> h (static_cast<std::size_t> (taps));
    const int middle = taps / 2;
    double total = 0.0;
    for (int i = 0; i < taps; ++i)
    {
        const double n = i - middle;
        // The middle tap takes the limit of the sinc, where the formula would divide zero by zero.
        const double sinc = n == 0 ? 2.0 * cutoff : std::sin (2.0 * pi * cutoff * n) / (pi * n);
        const double r = n / middle;
        h[static_cast<std::size_t> (i)] = sinc * besselI0 (beta * std::sqrt (1.0 - r * r)) / besselI0 (beta);
        total += h[static_cast<std::size_t> (i)];
    }
    // Unity gain at DC keeps the ideal's level comparable with the renderings that are not
    // filtered here.
    for (auto& c : h)
        c /= total;

    std::vector<float> slow (fast.size() / 8);
    for (std::size_t k = 0; k < slow.size(); ++k)
    {
        // centred on sample 8k, so the result is not delayed
        double sum = 0.0;
        for (int i = 0; i < taps; ++i)
        {
            // Samples beyond either end count as zero, so the first few results are too weak; in a
            // rendered note they fall within the settling time.
            const long at = static_cast<long> (8 * k) + i - middle;
            if (at >= 0 && at < static_cast<long> (fast.size()))
                sum += h[static_cast<std::size_t> (i)] * fast[static_cast<std::size_t> (at)];
        }
        slow[k] = static_cast<float> (sum);
    }
    return slow;
}

double nonHarmonicLevel (const std::vector<float>& signal, double sampleRate, double fundamental)
{
    const auto bands = analyse (signal, sampleRate, fundamental);
    double harmonic = 0.0, other = 0.0;
    for (std::size_t b = 0; b < bands.power.size(); ++b)
    {
        const double f = static_cast<double> (b) * bands.binHz;
        if (f < 20.0 || f > 20000.0)
            continue;
        (bands.harmonic[b] ? harmonic : other) += bands.power[b];
    }
    // The floors keep the logarithm and the division finite. Silence gives 0 dB, since both sums
    // end at the same floor.
    return 10.0 * std::log10 (std::max (other, 1e-300) / std::max (harmonic, 1e-300));
}

std::vector<double> harmonicLevels (const std::vector<float>& signal, double sampleRate, double fundamental,
                                    double below)
{
    const auto bands = analyse (signal, sampleRate, fundamental);
    std::vector<double> levels;
    // One level per harmonic, the fundamental first. The limit must leave five bins above the last
    // harmonic inside the spectrum, as the sum below reads them unchecked.
    for (double f = fundamental; f < below; f += fundamental)
    {
        const auto centre = static_cast<long> (std::lround (f / bands.binHz));
        double power = 0.0;
        for (long b = centre - harmonicHalfWidth; b <= centre + harmonicHalfWidth; ++b)
            power += bands.power[static_cast<std::size_t> (b)];
        levels.push_back (10.0 * std::log10 (std::max (power, 1e-300)));
    }
    return levels;
}

double measure (const HeldNote& note, Rendering rendering)
{
    // where the rate is close to a multiple of the pitch, what folds back lands on the harmonics and hides
    // there: the power ratio is averaged over the note and two detunings of it
    double sum = 0.0;
    for (float tune : measuredTunings)
    {
        auto detuned = note;
        detuned.tune = tune;
        const double level = nonHarmonicLevel (renderHeldNote (detuned, rendering), note.sampleRate,
                                               fundamentalOf (note.note) * std::pow (2.0, tune / 12.0));
        // Averaged as power, not as dB, so the worst tuning dominates: -60, -60 and -90 dB give
        // about -61.8, not -70.
        sum += std::pow (10.0, level / 10.0);
    }
    return 10.0 * std::log10 (sum / std::size (measuredTunings));
}
} // namespace aliasing
