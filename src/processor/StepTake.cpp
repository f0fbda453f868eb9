// Step recording on the message thread: the audio thread hands on the keys, which are written here
// because the bank and its undo history belong to this thread.
#include "processor/PluginProcessor.h"

namespace blorva
{
void BLORVA1AudioProcessor::startStepRecording()
{
    if (take.on)
        return;
    take = {};
    take.on = true;
    take.slot = getSelectedPattern();
    takeOverwritten.store (false);
    engine.recordedKeys().discard(); // keys a take before this one left
    recordingKeys.store (true);
    if (isPreviewPlaying())
        stopPreview();
}

void BLORVA1AudioProcessor::stopStepRecording()
{
    applyRecordedKeys();
    endTake();
}

void BLORVA1AudioProcessor::endTake() noexcept
{
    take.on = false;
    recordingKeys.store (false);
}

// Only while the sequencer stands still, as the keys are recorded.
bool BLORVA1AudioProcessor::sequencerStandsStill() const noexcept
{
    const auto& published = engine.published();
    return ! published.previewPlaying.load() && ! published.followingHost.load();
}

void BLORVA1AudioProcessor::recordRest()
{
    applyRecordedKeys();
    if (sequencerStandsStill())
        recordEntry ([] (StepRecorder& recorder, Pattern& pattern) { return recorder.rest (pattern); });
}

void BLORVA1AudioProcessor::recordTie()
{
    applyRecordedKeys();
    if (sequencerStandsStill())
        recordEntry ([] (StepRecorder& recorder, Pattern& pattern) { return recorder.tie (pattern); });
}

void BLORVA1AudioProcessor::applyRecordedKeys()
{
    const int threshold = settings.get (SettingId::accentThr);
    recordEntry (
        [this, threshold] (StepRecorder& recorder, Pattern& pattern)
        {
            bool changed = false;
            while (! recorder.finished (pattern))
            {
                const auto key = engine.recordedKeys().take();
                if (! key)
                    break;
                changed = recorder.apply (pattern, *key, threshold) || changed;
            }
            return changed;
        });
}

// Applies the entry to the take's slot and writes the result into the take's one undo step (a new one when
// any other change came in between); ends the take where it must. The keys waiting were all heard while
// the sequencer stood still, so they count even when it has started since.
template <typename Entry>
void BLORVA1AudioProcessor::recordEntry (Entry&& entry)
{
    if (! take.on)
        return;
    if (takeOverwritten.exchange (false) || getSelectedPattern() != take.slot)
    {
        endTake();
        return;
    }

    auto pattern = getPattern (take.slot);
    if (entry (take.recorder, pattern))
    {
        const bool continues =
            take.stepOpen && ! canRedo() && undoName() == recordTransactionName &&
            static_cast<std::size_t> (undoManager.getNumberOfUnitsTakenUpByStoredCommands()) == take.storedUnits;
        if (! continues)
            beginUndoStep (recordTransactionName);
        editPattern (take.slot, pattern, recordTransactionName);
        take.stepOpen = true;
        take.storedUnits = static_cast<std::size_t> (undoManager.getNumberOfUnitsTakenUpByStoredCommands());
    }

    const bool sequencerRuns = ! sequencerStandsStill();
    if (take.recorder.finished (pattern) || (sequencerRuns && take.sequencerStopped))
        endTake();
    else if (! sequencerRuns)
        take.sequencerStopped = true;
}
} // namespace blorva
