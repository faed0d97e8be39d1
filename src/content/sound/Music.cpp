#include "content/sound/Music.hpp"

#include "content/sound/Mixer.hpp"
#include "content/sound/Songs.hpp"

namespace treadfire::sound {

namespace songs {
void finish(PcmBuffer& pcm, float fade_out_seconds) {
    Mixer::fade(pcm, 0.005f, fade_out_seconds);
}
}  // namespace songs

PcmBuffer music_track(int index) {
    switch (index) {
        case 0:
            return songs::forest();
        case 1:
            return songs::winter();
        case 2:
            return songs::desert();
        default:
            return {};
    }
}

std::string_view music_track_name(int index) {
    switch (index) {
        case 0:
            return "forest";
        case 1:
            return "winter";
        case 2:
            return "desert";
        default:
            return "";
    }
}

}  // namespace treadfire::sound
