/*
 * Copies what the panel shows out of the processor into one plain struct, then derives texts and
 * numbers from that copy. readPanelFrame does the reading and relies on shownSlot to choose the
 * pattern to copy. The remaining functions take just the frame, so callers that pass the same
 * frame get answers based on the same values, even while the audio thread moves on.
 */
#include "editor/PanelFrame.h"

#include "engine/ParameterTable.h"
#include "processor/PluginProcessor.h"
#include "state/Language.h"

namespace blorva
{
PanelFrame readPanelFrame (const BLORVA1AudioProcessor& processor)
{
    PanelFrame frame;
    frame.selectedIndex = clampPatternIndex (processor.getSelectedPattern());
    // shownSlot loads the chain entry itself, separately from the load further down, so the two
    // may disagree for one frame when a chain starts or ends.
    frame.patternIndex = shownSlot (processor);
    frame.pattern = processor.getPattern (frame.patternIndex);

    const auto& published = processor.getPublishedState();
    frame.previewPlaying = published.previewPlaying.load();
    frame.hostPlaying = published.hostPlaying.load();
    frame.currentStep = published.currentStep.load();
    // Uses the step already stored in the frame, so the flag and the step agree. When following a
    // playing host whose step is still -1, this stays false unless the preview plays.
    frame.sequencerPlaying =
        frame.previewPlaying || (published.followingHost.load() && frame.hostPlaying && frame.currentStep >= 0);
    frame.currentNote = published.currentNote.load();
    frame.beatPosition = published.beatPosition.load();
    frame.queuedSlot = published.followingHost.load() ? published.queuedSlot.load() : -1;
    frame.chainEntry = published.chainEntry.load();
    // the chain sits under the bank lock: read it only while one plays, the one time the display shows it
    frame.chainLength = frame.chainEntry >= 0 ? processor.getChain().count : 0;

    frame.scale = processor.getParameterValue (ParameterIds::scale);
    frame.swing = processor.getParameterValue (ParameterIds::swing);
    frame.dirt = processor.getParameterValue (ParameterIds::dirt);
    frame.sync = processor.getParameterValue (ParameterIds::sync);
    frame.bpm = processor.getParameterValue (ParameterIds::bpm);
    frame.hostBpm = published.hostBpm.load();
    frame.hostBpmValid = published.hostBpmValid.load();
    // The parameter is a float used as a switch, with 0.5 as its threshold; without a host the
    // result is false even at 1.
    frame.tempoFollowsHost = processor.hasHost() && frame.sync >= 0.5f;

    frame.randomStyle = processor.getSetting (SettingId::randomStyle);
    frame.songMode = processor.getSetting (SettingId::followHost) != 0;
    frame.canUndo = processor.canUndo();
    frame.recordStep = processor.stepRecordingStep();
    return frame;
}

int shownSlot (const BLORVA1AudioProcessor& processor)
{
    const auto& published = processor.getPublishedState();
    // Needs both a chain entry and a playing slot; if either is negative, the selected slot is
    // shown. The slot is loaded once, so the value tested is the value returned.
    if (published.chainEntry.load() >= 0)
        if (const auto playing = published.playingSlot.load(); playing >= 0)
            return clampPatternIndex (playing);
    return clampPatternIndex (processor.getSelectedPattern());
}

juce::String chainPositionText (const PanelFrame& frame)
{
    // Entries count from 0: entry 1 of 4 reads "2/4", while entry 5 with a chain of 3 reads just
    // "6".
    const auto entry = juce::String (frame.chainEntry + 1);
    return tr (TextKey::readOutChain,
               {frame.chainEntry < frame.chainLength ? entry + "/" + juce::String (frame.chainLength) : entry});
}

// Playback takes precedence, so the record step is lit only while the sequencer stands still.
int litStep (const PanelFrame& frame) noexcept { return frame.sequencerPlaying ? frame.currentStep : frame.recordStep; }

juce::String recordingText (const PanelFrame& frame)
{
    return frame.recordStep >= 0 ? tr (TextKey::readOutRecording, {juce::String (frame.recordStep + 1)})
                                 : juce::String();
}

const char* tempoSourceText (const PanelFrame& frame) noexcept
{
    // The order decides: a playing host hides the preview, and either hides the plain tempo
    // source.
    if (frame.hostPlaying)
        return text (TextKey::sourceHostPlaying);
    if (frame.previewPlaying)
        return text (TextKey::sourcePreview);
    if (frame.tempoFollowsHost)
        return text (frame.hostBpmValid ? TextKey::sourceTempoHost : TextKey::sourceTempoNoHost);
    return text (TextKey::sourceTempoInternal);
}

double shownTempo (const PanelFrame& frame) noexcept
{
    // While following a host that reports no valid tempo, the panel's own value is shown instead
    // of a stale host number.
    return (frame.tempoFollowsHost && frame.hostBpmValid) ? frame.hostBpm : (double)frame.bpm;
}
} // namespace blorva
