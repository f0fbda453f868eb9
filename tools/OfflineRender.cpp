#include "OfflineRender.h"

#include "HostPlay.h"
#include "MidiFileEvents.h"
#include "ToolState.h"
#include "WavFileWriter.h"
#include "patterns/StepTiming.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

using namespace blorva;

namespace
{
constexpr double longestRenderSeconds = 3600.0;
// Far more than a bass line sends in a block; a file that sends more is heard a little later, not slower.
constexpr int maxMidiEventsPerBlock = 1024;
// the processor's timer period, kept on audio time here
constexpr double controllerTimerSeconds = BLORVA1AudioProcessor::refreshPeriodMs / 1000.0;

// The parameter passes through clampTempo() before it divides a bar length or sets the play head's
// tempo.
double previewTempo (const BLORVA1AudioProcessor& processor)
{
    return clampTempo (static_cast<double> (processor.getParameterValue (ParameterIds::bpm)));
}

// The tempo bars are counted in: the host's while it plays, else the preview's.
double renderTempo (const RenderOptions& options, const BLORVA1AudioProcessor& processor)
{
    if (options.host.play && ! options.host.tempoMap.empty())
        return options.host.tempoMap.front().bpm;
    return options.host.play ? options.host.bpm.value_or (previewTempo (processor)) : previewTempo (processor);
}

// The blocks a host runs stopped come before the bars it plays; --seconds counts them in.
double stoppedSeconds (const RenderOptions& options)
{
    // 10 blocks of 512 at 48000 Hz are 5120 samples, about 0.107 s. The cast comes first so that
    // the product is not computed in integers.
    return static_cast<double> (options.host.stoppedBlocks) * options.blockSize / options.sampleRate;
}

double lengthInSeconds (const RenderOptions& options, const BLORVA1AudioProcessor& processor,
                        const std::vector<TimedMidiEvent>& events)
{
    double seconds = 0.0;
    if (options.seconds)
        seconds = *options.seconds;
    else if (options.bars)
        seconds = (options.host.tempoMap.empty() ? *options.bars * 4.0 * 60.0 / renderTempo (options, processor)
                                                 : options.host.secondsTo (*options.bars * 4.0)) +
                  stoppedSeconds (options);
    else if (options.midiFile)
    {
        if (events.empty())
            throw ToolError (
                ("no MIDI events in " + options.midiFile->getFullPathName() + "; give --seconds").toStdString());
        seconds = static_cast<double> (events.back().sample) / options.sampleRate + processor.getTailLengthSeconds();
    }
    else
        seconds = 4.0 * 4.0 * 60.0 / renderTempo (options, processor) + stoppedSeconds (options); // four bars
    if (seconds > longestRenderSeconds)
        throw ToolError (("render of " + juce::String (seconds, 1) + " s is longer than the limit of " +
                          juce::String (longestRenderSeconds, 0) + " s")
                             .toStdString());
    return seconds;
}

// Reports progress on stderr once a render has run for a few seconds of wall time.
struct Progress
{
    double totalSeconds;
    // Taken when the object is made. renderToFile() also measures its real-time factor from here.
    double started = juce::Time::getMillisecondCounterHiRes();
    double lastShown = 0.0;
    bool shown = false;

    void update (double renderedSeconds)
    {
        const double now = juce::Time::getMillisecondCounterHiRes();
        // Nothing in the first 2 seconds, then at most one update every 500 ms, so short renders
        // print no progress.
        if (now - started < 2000.0 || now - lastShown < 500.0)
            return;
        lastShown = now;
        shown = true;
        // The carriage return makes each update overwrite the one before; finish() then ends the
        // line.
        std::cerr << "\rrendering " << juce::String (renderedSeconds, 1) << " / " << juce::String (totalSeconds, 1)
                  << " s" << std::flush;
    }
    void finish() const
    {
        if (shown)
            std::cerr << "\n";
    }
};
} // namespace

namespace
{
juce::String secondsText (int64_t sample, double sampleRate)
{
    return juce::String (static_cast<double> (sample) / sampleRate, 3) + " s";
}

// A peak taken over samples that are not numbers ignores them: such a render would report itself as silent.
void refuseDamagedOutput (const juce::AudioBuffer<float>& buffer, int channel, int64_t blockStart, double sampleRate)
{
    const float* samples = buffer.getReadPointer (channel);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (! std::isfinite (samples[i]))
            throw ToolError (("the render failed: its output is not a number from " +
                              secondsText (blockStart + i, sampleRate) + " on; nothing written")
                                 .toStdString());
}

// The voice silences itself for a sample and drops its note when its output blows up, so a render that
// needed that is damaged, however it sounds; one that is silent because nothing played is not.
void refuseBlowUps (const BLORVA1AudioProcessor& processor, int64_t blockStart, double sampleRate)
{
    if (processor.getEngineState().voice.safetyResets > 0)
        throw ToolError (("the render failed: the voice's output blew up in the block from " +
                          secondsText (blockStart, sampleRate) + " and was silenced; nothing written")
                             .toStdString());
}

// The processor as a host drives it through a render: the output layout, the rate, and either the host's
// transport (the patterns follow it unless told not to, and the preview stays stopped) or the preview.
struct PlayedProcessor
{
    BLORVA1AudioProcessor processor;
    std::optional<ToolPlayHead> playHead;
    std::vector<TimedMidiEvent> events; // delivered by sample, unless the host plays them as a clip
    bool clipOnHost = false;

    explicit PlayedProcessor (const RenderOptions& options)
    {
        prepareProcessor (processor, options, options.settings, options.preset);
        // a render runs faster than real time, as a host's bounce does
        processor.setNonRealtime (true);
        if (options.highQuality)
            processor.setSetting (SettingId::renderQuality, *options.highQuality ? 2 : 1);
        std::vector<BeatMidiEvent> clip;
        if (options.midiFile && options.host.play)
        {
            // the host plays the file as a clip from the song's start: each message where its beat comes
            const double bpm = renderTempo (options, processor);
            clip = readMidiFileBeats (*options.midiFile, bpm);
            clipOnHost = true;
            const double samplesPerBeat = 60.0 / bpm * options.sampleRate;
            const auto stopped = static_cast<int64_t> (options.host.stoppedBlocks) * options.blockSize;
            for (const auto& event : clip)
                events.push_back (
                    {stopped + static_cast<int64_t> (std::max (0.0, event.ppq - options.host.ppq) * samplesPerBeat),
                     event.message});
        }
        else if (options.midiFile)
            events = readMidiFileEvents (*options.midiFile, options.sampleRate);

        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (options.channels == 1 ? juce::AudioChannelSet::mono()
                                                      : juce::AudioChannelSet::stereo());
        if (! processor.setBusesLayout (layout))
            throw ToolError ("the processor refused the output layout");
        processor.setRateAndBufferSizeDetails (options.sampleRate, options.blockSize);
        processor.prepareToPlay (options.sampleRate, options.blockSize);

        if (options.host.play)
        {
            if (! options.followHost)
                processor.setSetting (SettingId::followHost, 1);
            playHead.emplace (options.host, renderTempo (options, processor), options.sampleRate, options.blockSize,
                              std::move (clip));
            processor.setPlayHead (&*playHead);
        }
        else if (! options.midiFile)
            processor.startPreview();
    }

    int64_t totalSamples (const RenderOptions& options) const
    {
        const double seconds = lengthInSeconds (options, processor, events);
        // Rounded to the nearest sample: one bar at 130 bpm and 48000 Hz is 88615.38, so 88615.
        // Less than half a sample gives 0 and is refused.
        const auto samples = static_cast<int64_t> (std::llround (seconds * options.sampleRate));
        if (samples < 1)
            throw ToolError (("a render of " + juce::String (seconds) + " s holds no sample at " +
                              juce::String (options.sampleRate) + " Hz")
                                 .toStdString());
        return samples;
    }

    // Plays the samples block by block, with the MIDI events, the host's program changes and the
    // controller timer on audio time; `take` gets each block as it is done.
    template <typename TakeBlock>
    void play (const RenderOptions& options, int64_t totalSamples, TakeBlock&& take)
    {
        const auto timerSamples = static_cast<int64_t> (controllerTimerSeconds * options.sampleRate);
        juce::AudioBuffer<float> buffer (options.channels, options.blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);
        std::size_t nextEvent = 0;
        int64_t nextTimer = timerSamples;

        for (int64_t start = 0; start < totalSamples; start += options.blockSize)
        {
            const int length = static_cast<int> (std::min<int64_t> (options.blockSize, totalSamples - start));
            buffer.setSize (options.channels, length, false, false, true);
            buffer.clear();
            midi.clear();
            // Each event added to a buffer is placed by a walk over those before it; a host's queue is
            // bounded too, and what does not fit waits for the next block.
            for (int added = 0; ! clipOnHost && nextEvent < events.size() &&
                                events[nextEvent].sample < start + length && added < maxMidiEventsPerBlock;
                 ++nextEvent, ++added)
                midi.addEvent (events[nextEvent].message,
                               static_cast<int> (std::max<int64_t> (0, events[nextEvent].sample - start)));
            if (playHead)
                playHead->startBlock (start, length, midi);

            processor.processBlock (buffer, midi);
            if (start + length >= nextTimer)
            {
                processor.applyPendingControllers();
                nextTimer += timerSamples;
            }
            take (buffer, start + length);
        }
    }
};
} // namespace

RenderSummary renderToFile (const RenderOptions& options)
{
    PlayedProcessor played (options);
    const auto totalSamples = played.totalSamples (options);
    const double seconds = static_cast<double> (totalSamples) / options.sampleRate;

    // The render goes to a temporary file beside the output, so a failed one leaves no half file; errors
    // name the output, the path the user gave.
    const auto cannotWrite = [&options]
    { return ToolError (("cannot write " + options.output.getFullPathName()).toStdString()); };
    if (! options.output.getParentDirectory().isDirectory() || options.output.isDirectory())
        throw cannotWrite();
    juce::TemporaryFile temporary (options.output);
    RenderSummary summary;
    Progress progress{seconds};
    {
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk())
            throw cannotWrite();
        WavFileWriter writer (stream, options.sampleRate, options.channels, options.bits, totalSamples);
        played.play (options, totalSamples,
                     [&] (const juce::AudioBuffer<float>& buffer, int64_t playedSamples)
                     {
                         const int length = buffer.getNumSamples();
                         const auto blockStart = playedSamples - length;
                         for (int ch = 0; ch < options.channels; ++ch)
                         {
                             refuseDamagedOutput (buffer, ch, blockStart, options.sampleRate);
                             summary.peak = std::max (summary.peak, buffer.getMagnitude (ch, 0, length));
                         }
                         refuseBlowUps (played.processor, blockStart, options.sampleRate);
                         if (! writer.write (buffer, length))
                             throw ToolError (
                                 ("writing " + options.output.getFullPathName() + " failed").toStdString());
                         progress.update (static_cast<double> (playedSamples) / options.sampleRate);
                     });
        if (! writer.finish())
            throw ToolError (("writing " + options.output.getFullPathName() + " failed").toStdString());
    }
    progress.finish();

    if (! temporary.overwriteTargetFileWithTemporary())
        throw cannotWrite();

    summary.seconds = seconds;
    const double wallSeconds = (juce::Time::getMillisecondCounterHiRes() - progress.started) / 1000.0;
    summary.realTimeFactor = summary.seconds / std::max (wallSeconds, 1e-6);
    return summary;
}

// The processor lives only until this returns, so the callback must not keep the reference.
void playThenLook (const RenderOptions& options, const std::function<void (BLORVA1AudioProcessor&)>& look)
{
    PlayedProcessor played (options);
    played.play (options, played.totalSamples (options), [] (const juce::AudioBuffer<float>&, int64_t) {});
    look (played.processor);
}

juce::String summaryLine (const RenderOptions& options, const RenderSummary& summary)
{
    // Silence shows as -200 dB instead of minus infinity; a peak of 0.5 shows as -6.02.
    const auto decibels = juce::Decibels::gainToDecibels (summary.peak, -200.0f);
    return "rendered " + juce::String (summary.seconds, 3) + " s to " + options.output.getFileName() + ": peak " +
           juce::String (summary.peak, 4) + " (" + juce::String (decibels, 2) + " dBFS), " +
           juce::String (summary.realTimeFactor, 1) + "x real time";
}
