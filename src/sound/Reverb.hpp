// SPDX-License-Identifier: MIT
#pragma once
// A small room: parallel damped comb filters into series all-pass filters,
// with slightly different lengths per side for width. Cheap, soft, and enough
// to put instruments in one space.
#include <array>
#include <vector>

namespace treadfire::sound {

class Reverb {
public:
    // room: 0..1, longer tail when larger; damping: 0..1, darker when larger.
    Reverb(float room = 0.7f, float damping = 0.4f, int sample_rate = 44100);

    // Feeds one mono input sample; writes the wet output of each side.
    void process(float in, float& left, float& right);

private:
    struct Comb {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buf;
        std::size_t pos = 0;
    };
    static float comb(Comb& c, float in, float feedback, float damp);
    static float allpass(AllPass& a, float in);

    std::array<Comb, 4> comb_l_, comb_r_;
    std::array<AllPass, 2> ap_l_, ap_r_;
    float feedback_;
    float damp_;
};

}  // namespace treadfire::sound
