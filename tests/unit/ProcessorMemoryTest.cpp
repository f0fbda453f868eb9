#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <memory>
#include <vector>

using namespace blorva;

// What one processor holds of its own, prepared and editor closed: a session may hold dozens. The
// hosting test bounds the whole VST3 instance; this one the share that is ours alone, more tightly.
namespace
{
#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
TEST (ProcessorMemory, APreparedProcessorHoldsAQuarterMegabyteAtMost)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto first = std::make_unique<BLORVA1AudioProcessor>(); // pays for what all instances share
    first->prepareToPlay (48000.0, 512);

    constexpr int count = 16;
    const auto heapInUse = []
    {
        const auto heap = mallinfo2();
        return (double)(heap.uordblks + heap.hblkhd);
    };
    const auto before = heapInUse();
    std::vector<std::unique_ptr<BLORVA1AudioProcessor>> processors;
    for (int i = 0; i < count; ++i)
    {
        processors.push_back (std::make_unique<BLORVA1AudioProcessor>());
        processors.back()->prepareToPlay (48000.0, 512);
    }
    const auto perInstance = (heapInUse() - before) / count;
    EXPECT_LE (perInstance, 250.0e3) << "bytes per processor";
    std::printf ("heap per processor: %.0f bytes\n", perInstance);
}
#endif
} // namespace
