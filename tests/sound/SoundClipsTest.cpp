// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "sound/SoundClips.hpp"

namespace {

using namespace treadfire;

// Without a device a clip is made from the known length alone; that length
// must be the one the bank renders, or sounds would end at other times.
TEST(SoundClips, KnownLengthsMatchTheRenders) {
    const engine::World silent;  // no sound system: nothing renders
    for (std::size_t i = 0; i < sound::effect_count; ++i) {
        const auto e = static_cast<sound::Effect>(i);
        SCOPED_TRACE(std::string(sound::effect_name(e)));
        const sound::PcmBuffer pcm = sound::SoundBank::make(e);
        EXPECT_EQ(content::effect_frames(e), pcm.frames());
        const auto clip = content::effect_clip(silent, e);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frames(), pcm.frames());
        EXPECT_EQ(clip->channels(), pcm.channels);
        EXPECT_EQ(clip->sample_rate(), pcm.sample_rate);
        EXPECT_EQ(clip, content::effect_clip(silent, e));  // one copy of each
    }
}

}  // namespace
