// libFuzzer target: any bytes handed to the pattern bank reader, apart from the processor. Every bank read
// must hold only legal patterns and must write and read back to itself, the written text being what a
// second write gives.

#include "FuzzChecks.h"
#include "state/BankFile.h"

#include <cstdint>

using namespace blorva;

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
        requireLegalPattern (pattern);

    const auto text = bankToText (*read.bank);
    const auto again = bankFromText (text.toRawUTF8(), text.getNumBytesAsUTF8());
    require (again.bank.has_value() && *again.bank == *read.bank);
    require (bankToText (*again.bank) == text);
    return 0;
}
