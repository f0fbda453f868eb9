#pragma once

#include <atomic>

// Values the audio thread publishes for the panel: each one atomic word with one writer.
// Readers see each field whole, not a consistent set across fields.
struct PublishedState
{
    std::atomic<int> currentStep{-1};
    std::atomic<bool> previewPlaying{false};
    std::atomic<bool> hostPlaying{false};
    std::atomic<float> outputPeak{0.0f};
    std::atomic<float> filterPosition{0.0f};
    std::atomic<float> ampLevel{0.0f};
    std::atomic<int> currentNote{-1};
    std::atomic<double> beatPosition{0.0};
};
