#include "HostedPlugin.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <vector>

// A session may hold dozens of instances: what each one holds, editor closed, is the heap it keeps in use.
namespace
{
#if defined(__GLIBC__)
double heapBytesInUse()
{
    const auto heap = mallinfo2();
    return (double)(heap.uordblks + heap.hblkhd);
}

TEST (HostedMemory, AnInstanceWithoutItsEditorStaysWithinItsHeapBound)
{
    // The first instance pays for what all share: the loaded module, the factory, the fonts.
    auto first = HostedPlugin::load();
    ASSERT_NE (first.instance, nullptr);
    first.instance->prepareToPlay (48000.0, 512);

    constexpr int count = 16;
    const auto before = heapBytesInUse();
    std::vector<HostedPlugin> instances;
    for (int i = 0; i < count; ++i)
    {
        instances.push_back (HostedPlugin::load());
        ASSERT_NE (instances.back().instance, nullptr);
        instances.back().instance->prepareToPlay (48000.0, 512);
    }
    const auto perInstance = (heapBytesInUse() - before) / count;

    // The bound holds the plug-in and what the hosting side keeps for it: 0.48 MB, most of it the 148
    // parameters a host is shown (the 130 that carry MIDI controllers among them); the wrapper's own
    // stand-ins for controllers, 2,080 parameters, took 4.1 MB.
    EXPECT_LE (perInstance, 0.75e6) << "bytes per instance";
    std::printf ("heap per instance: %.0f bytes, %d parameters\n", perInstance,
                 instances.front().instance->getParameters().size());
}
#endif
} // namespace
