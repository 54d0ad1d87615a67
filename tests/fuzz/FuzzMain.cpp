// libFuzzer's entry for one target; the build names the target's function in
// VANTREL_FUZZ_ENTRY.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return VANTREL_FUZZ_ENTRY(data, size); }
