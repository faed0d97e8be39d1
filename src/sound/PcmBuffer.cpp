// SPDX-License-Identifier: MIT
#include "sound/PcmBuffer.hpp"

#include <cmath>

namespace treadfire::sound {

float PcmBuffer::peak() const {
    float p = 0.0f;
    // Runs over the samples of all channels together; an empty buffer gives 0.
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace treadfire::sound
