// SPDX-License-Identifier: MIT
// The libFuzzer entry of one fuzz target, chosen when it is compiled (the
// build makes one binary per target); empty in the test binary.
#ifdef TREADFIRE_FUZZ_TARGET
#include "fuzz/FuzzTargets.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TREADFIRE_FUZZ_TARGET(data, size);
    return 0;
}
#endif
