// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/SoundBank.hpp"

namespace {

using namespace treadfire::sound;

// Holds every effect of the sound bank to the same limits on format, length, loudness and clean
// ends, and checks that rendering again gives the same samples. all_effects supplies the
// parameters of the suite, and the names given to its tests come from effect_name. Loudness is the
// root of the mean square, with an empty buffer counted as 0.
float rms(const PcmBuffer& pcm) {
    double sum = 0.0;
    for (float s : pcm.samples) sum += static_cast<double>(s) * s;
    return pcm.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / pcm.samples.size()));
}

class EffectTest : public ::testing::TestWithParam<Effect> {
protected:
    static const SoundBank& bank() {
        // Built on first use and shared by all parameters, so the effects are not rendered anew
        // for each test.
        static const SoundBank b;
        return b;
    }
};

TEST_P(EffectTest, IsAudibleSaneAndClickFree) {
    const Effect e = GetParam();
    const PcmBuffer& pcm = bank().get(e);
    SCOPED_TRACE(std::string(effect_name(e)));
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.sample_rate, 44100);
    EXPECT_GE(pcm.seconds(), 0.05);
    EXPECT_LE(pcm.seconds(), 3.0);
    EXPECT_LE(pcm.peak(), 1.0f);
    EXPECT_GT(pcm.peak(), 0.3f);
    EXPECT_GT(rms(pcm), 0.03f);
    for (float s : pcm.samples) ASSERT_TRUE(std::isfinite(s));
    if (e == Effect::EngineHum) {
        // A loop: the step from the last sample back to the first must look
        // like any other step, not like a jump.
        const auto& s = pcm.samples;
        float max_step = 0.0f;
        // The largest step inside the loop sets the limit for the seam, so the test needs no fixed
        // threshold.
        for (std::size_t i = 1; i < s.size(); ++i)
            max_step = std::max(max_step, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), max_step);
    } else {
        EXPECT_LT(std::fabs(pcm.samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(pcm.samples.back()), 1e-3f);
    }
}

TEST_P(EffectTest, IsTheSameEveryTime) {
    const Effect e = GetParam();
    // make renders anew while get returns the bank's copy, so two separate renders are compared.
    EXPECT_EQ(SoundBank::make(e).samples, bank().get(e).samples) << effect_name(e);
}

// Relies on the effects being numbered from 0 to effect_count - 1 without gaps.
std::vector<Effect> all_effects() {
    std::vector<Effect> out;
    for (std::size_t i = 0; i < effect_count; ++i) out.push_back(static_cast<Effect>(i));
    return out;
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, so
// effect_name has to keep to that.
INSTANTIATE_TEST_SUITE_P(AllEffects, EffectTest, ::testing::ValuesIn(all_effects()),
                         [](const auto& info) { return std::string(effect_name(info.param)); });

TEST(SoundBank, NamesAreDistinct) {
    for (std::size_t i = 0; i < effect_count; ++i)
        for (std::size_t j = i + 1; j < effect_count; ++j)
            EXPECT_NE(effect_name(static_cast<Effect>(i)), effect_name(static_cast<Effect>(j)));
}

}  // namespace
