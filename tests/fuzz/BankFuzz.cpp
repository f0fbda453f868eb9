// libFuzzer target: any bytes handed to the pattern bank reader, apart from the processor. Every bank read
// must hold only legal patterns and must write and read back to itself, the written text being what a
// second write gives.

#include "processor/BankFile.h"

#include <cstdint>
#include <cstdlib>

namespace
{
void require (bool condition)
{
    if (! condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto read = bankFromText (data, size);
    if (! read.bank)
    {
        require (read.refusal != FileRefusal::none);
        return 0;
    }
    for (const auto& pattern : *read.bank)
    {
        require (pattern.length == normaliseLength (pattern.length));
        require (pattern.name[kNameBytes - 1] == 0);
        for (const auto& step : pattern.steps)
            require (step.note >= kMinStepNote && step.note <= kMaxStepNote && step.gate >= 0 && step.gate <= 3);
    }

    const auto text = bankToText (*read.bank);
    const auto again = bankFromText (text.toRawUTF8(), text.getNumBytesAsUTF8());
    require (again.bank.has_value() && *again.bank == *read.bank);
    require (bankToText (*again.bank) == text);
    return 0;
}
