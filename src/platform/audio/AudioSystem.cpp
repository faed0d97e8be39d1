// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "platform/audio/AudioDevice.hpp"

namespace engine {

namespace {

// Float frame times summed in doubles: a clip must not outlive its length by
// a rounding error.
constexpr double kEndEpsilon = 1e-6;
// Used for sounds without a source. Lower numbers matter more: 0 is the strongest and 256 the
// weakest.
constexpr int kDefaultPriority = 128;
constexpr std::uint64_t kSweepEveryFrames = 120;

// NaN and both infinities become 0, so a broken volume is silent rather than loud.
float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// The same pitch drives the device and the clock in advance(). The lower bound of 0.01 keeps time
// moving forward, so a sound that does not loop still comes to its end.
float pitch_of(const detail::Sound& s) {
    if (!s.source) return 1.0f;
    float p = s.source->pitch;
    return std::isfinite(p) ? std::clamp(p, 0.01f, 10.0f) : 1.0f;
}
int priority_of(const detail::Sound& s) {
    return s.source ? std::clamp(s.source->priority, 0, 256) : kDefaultPriority;
}
// Only a sound marked own_clip, as AudioSource::play does, follows the source's loop setting.
bool loops(const detail::Sound& s) {
    return s.own_clip && s.source && s.source->loop;
}

}  // namespace

// The environment variable wins over the headless default, so a headless run with "device" does
// open one. Unset and empty both mean the default; another word is logged and ignored.
AudioOutput AudioSystem::choose_output(bool headless) {
    AudioOutput fallback = headless ? AudioOutput::Silent : AudioOutput::Device;
    const char* env = std::getenv("TREADFIRE_AUDIO");
    if (!env || !*env) return fallback;
    std::string_view v = env;
    if (v == "device") return AudioOutput::Device;
    if (v == "silent") return AudioOutput::Silent;
    log_warning(str("TREADFIRE_AUDIO: expected device or silent, got \"", v, "\"; ignored"));
    return fallback;
}

// Without a device, by choice or after a failed open, voices_ stays empty and device_ null. Sounds
// are still tracked and timed by the clock, so they end as they would with one.
AudioSystem::AudioSystem(World& world, AudioOutput output, int voices) : world_(world) {
    finder_ = [](World& w) { return w.find_with_tag("MainCamera"); };
    if (output != AudioOutput::Device) {
        Log::note("audio: silent, no device opened");
        return;
    }
    std::string error;
    device_ = AudioDevice::open(std::max(1, voices), error);
    if (!device_) {
        log_warning("audio: " + error + "; running silent");
        return;
    }
    // Sized by what the device really gave, which may be fewer than asked for. An index into
    // voices_ is also the device's voice number.
    voices_.resize(static_cast<std::size_t>(device_->voice_count()));
    log_info(str("audio: device \"", device_->name(), "\", ", device_->voice_count(), " voices"));
    Log::note("audio: " + device_->driver_info());
}

AudioSystem::~AudioSystem() {
    if (device_) {
        device_->make_current();
        // A headless world lets its last sounds play out before the device closes. This must come
        // before the unlinking below, as drain() still looks at the voices' sounds.
        if (world_.headless()) drain();
    }
    // Sources normally leave first; unlink any that did not.
    for (detail::Sound* s : playing_) {
        s->voice = -1;
        s->slot = detail::Sound::no_slot;
        s->playing = false;
    }
}

void AudioSystem::set_volume(float volume) {
    if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::set_listener_finder(std::function<GameObject*(World&)> finder) {
    finder_ = std::move(finder);
    // Forgets the object the old finder returned, so the new finder is asked on the next call.
    found_listener_ = nullptr;
}

// An explicitly set listener wins, even when inactive. Next comes the last found object while it
// is active, and only then is the finder run. A null result is stored but not reused, so the
// search is repeated on each call until something is found.
GameObject* AudioSystem::listener() {
    if (GameObject* l = listener_.get()) return l;
    if (GameObject* f = found_listener_.get(); f && f->active_in_hierarchy()) return f;
    GameObject* f = finder_ ? finder_(world_) : nullptr;
    found_listener_ = f;
    return f;
}

void AudioSystem::play_clip_at_point(AudioClipPtr clip, glm::vec3 position, float volume) {
    if (!clip) return;
    // The sound has no source, so it plays at pitch 1 and default priority from a fixed point. It
    // is held by pointer because playing_ keeps its address, which must survive shots_ growing.
    auto s = std::make_unique<detail::Sound>();
    s->clip = std::move(clip);
    s->volume = clamp01(volume);
    s->point = position;
    s->playing = true;
    s->restart = true;
    start(*s);
    shots_.push_back(std::move(s));
}

// A draining voice has no sound any more and is not counted.
int AudioSystem::voiced_count() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound; }));
}

int AudioSystem::voice_count() const {
    return static_cast<int>(voices_.size());
}

// ---------------------------------------------------------------- sounds

void AudioSystem::start(detail::Sound& s) {
    // With a device, a debug line per sound: a recording's events can be
    // found by the log's clock (tools/mix_levels.py).
    if (device_ && s.clip && Log::enabled(LogLevel::Debug))
        log_debug(str("audio: play \"", s.clip->name(), "\""));
    // Each start takes a new serial, so a restarted sound counts as the newest when priorities
    // tie.
    s.serial = next_serial_++;
    s.restart = true;
    // A sound already in the list keeps its slot; adding it twice would advance its clock twice
    // per frame.
    if (s.slot == detail::Sound::no_slot) {
        s.slot = playing_.size();
        playing_.push_back(&s);
    }
}

void AudioSystem::start_one_shot(AudioSource& source, AudioClipPtr clip, float volume) {
    auto s = std::make_unique<detail::Sound>();
    s->clip = std::move(clip);
    // The volume scale is fixed at the start, whereas pitch, position and the source's own volume
    // are read again from the source while the shot plays.
    s->volume = clamp01(volume);
    s->source = &source;
    s->playing = true;
    start(*s);
    shots_.push_back(std::move(s));
}

void AudioSystem::stop_all_of(AudioSource& source) {
    if (source.main_.playing) end(source.main_, false);
    for (auto& s : shots_)
        if (s->source == &source && s->playing) end(*s, false);
    // end() only marks the shots, so the list is not changed while the loop above walks it.
    std::erase_if(shots_, [](const auto& s) { return !s->playing; });
}

// Takes a sound off its voice and out of playing_. A shot stays in shots_, so callers erase the
// finished ones afterwards.
void AudioSystem::end(detail::Sound& s, bool natural) {
    s.playing = false;
    s.paused = false;
    if (s.voice >= 0) {
        Voice& v = voices_[static_cast<std::size_t>(s.voice)];
        if (natural) {
            // Our clock says it is over; the device may be a few samples
            // behind, so let it finish rather than cut the tail.
            v.sound = nullptr;
            v.draining = true;
        } else {
            free_voice(s.voice);
        }
        s.voice = -1;
    }
    if (s.slot != detail::Sound::no_slot) {
        // Removes without shifting: the last entry moves into the gap and learns its new slot.
        // Ending A in [A, B, C] gives [C, B], with C now in slot 0. If s is itself the last entry
        // it is assigned to itself, so its slot may be cleared only after that.
        detail::Sound* last = playing_.back();
        playing_[s.slot] = last;
        last->slot = s.slot;
        playing_.pop_back();
        s.slot = detail::Sound::no_slot;
    }
}

void AudioSystem::advance(double dt) {
    // Backwards, so that end()'s swap with the last element skips nothing.
    for (std::size_t i = playing_.size(); i-- > 0;) {
        detail::Sound& s = *playing_[i];
        // A clip still to come waits at its start where it would be heard;
        // without a device its length alone keeps the time.
        if (!s.paused && (!device_ || s.clip->ready())) s.time += dt * pitch_of(s);
        double length = s.clip->length();
        if (s.time + kEndEpsilon < length) continue;
        // Wrapping keeps the overshoot: a time of 1.25 in a clip of length 1 becomes 0.25. No
        // restart is set, as the device loops the voice by itself. A clip of length 0 has to end,
        // since fmod by zero gives NaN.
        if (loops(s) && length > 0.0)
            s.time = std::fmod(s.time, length);
        else
            end(s, true);
    }
    std::erase_if(shots_, [](const auto& s) { return !s->playing; });
}

void AudioSystem::begin_frame() {
    // Unscaled time is used, so slow motion or a time scale of 0 does not slow the sounds.
    if (!paused_) advance(world_.time().unscaled_delta_time);
}

void AudioSystem::end_frame() {
    ++frames_;
    // Runs at the end of the frame, so sounds started and objects moved during the frame reach the
    // device in that same frame.
    if (device_) sync_device();
}

// ---------------------------------------------------------------- device

void AudioSystem::free_voice(int v) {
    Voice& voice = voices_[static_cast<std::size_t>(v)];
    if (device_) device_->stop(v);
    // The sound only loses its voice. It stays in playing_ with its clock running, so
    // assign_voices can bring it back later at the right place.
    if (voice.sound) voice.sound->voice = -1;
    voice = Voice{};
}

// Decides whether s may take voice v. Priority 10 beats 128, and between two sounds at 128 the
// later started one wins.
bool AudioSystem::outranks(const detail::Sound& s, int v) const {
    const Voice& voice = voices_[static_cast<std::size_t>(v)];
    if (!voice.sound) return true;  // draining
    int mine = priority_of(s), theirs = priority_of(*voice.sound);
    return mine < theirs || (mine == theirs && s.serial > voice.sound->serial);
}

void AudioSystem::assign_voices() {
    // Paused sounds do not compete for a voice, though one that is paused while holding a voice
    // keeps it. Empty clips and clips not ready have nothing to load.
    std::vector<detail::Sound*> wanting;
    for (detail::Sound* s : playing_)
        if (s->voice < 0 && !s->paused && s->clip->frames() > 0 && s->clip->ready())
            wanting.push_back(s);
    if (wanting.empty()) return;
    // Strongest first, by the same rule as outranks(); the early break below depends on the two
    // agreeing.
    std::sort(wanting.begin(), wanting.end(), [](const detail::Sound* a, const detail::Sound* b) {
        int pa = priority_of(*a), pb = priority_of(*b);
        return pa != pb ? pa < pb : a->serial > b->serial;
    });
    for (detail::Sound* s : wanting) {
        int chosen = -1;
        for (std::size_t v = 0; v < voices_.size() && chosen < 0; ++v)
            if (!voices_[v].sound && !voices_[v].draining) chosen = static_cast<int>(v);
        if (chosen < 0) {
            // The weakest voice: a draining one, else the least important, oldest sound.
            int weakest = -1;
            for (std::size_t v = 0; v < voices_.size(); ++v) {
                const Voice& c = voices_[v];
                if (!c.sound) {  // no free voice was found, so this one is draining
                    weakest = static_cast<int>(v);
                    break;
                }
                // Skips a voice that is stronger than the weakest so far. With priorities 10, 200
                // and 128 the choice goes from the first to the second and stays there, because
                // 128 ranks above 200.
                if (weakest >= 0) {
                    const detail::Sound& w = *voices_[static_cast<std::size_t>(weakest)].sound;
                    int pc = priority_of(*c.sound), pw = priority_of(w);
                    if (pc < pw || (pc == pw && c.sound->serial > w.serial)) continue;
                }
                weakest = static_cast<int>(v);
            }
            // Sounds come strongest first, so once one cannot win, none can.
            if (weakest < 0 || !outranks(*s, weakest)) break;
            free_voice(weakest);
            chosen = weakest;
        }
        Voice& voice = voices_[static_cast<std::size_t>(chosen)];
        voice.sound = s;
        voice.clip = s->clip;
        s->voice = chosen;
        // Makes sync_device load the clip at the sound's present time, so one that waited two
        // seconds at pitch 1 joins two seconds in.
        s->restart = true;
    }
}

glm::vec3 AudioSystem::relative_position(const detail::Sound& s, float blend) const {
    glm::vec3 world = s.source ? s.source->transform().position() : s.point;
    // The conjugate undoes the listener's rotation, giving the offset along its own axes. With an
    // unrotated listener at the origin, a sound at (0, 0, 5) comes out as (0, 0, -5), which is
    // straight ahead for OpenAL. A blend of 0 puts the sound on the listener, and 0.5 halves its
    // distance.
    glm::vec3 rel = glm::conjugate(listener_rotation_) * (world - listener_position_);
    // Our world is left-handed with +Z ahead; OpenAL looks down -Z.
    return glm::vec3(rel.x, rel.y, -rel.z) * blend;
}

void AudioSystem::sync_device() {
    device_->make_current();
    device_->set_listener_gain(volume_);
    if (GameObject* l = listener()) {
        listener_position_ = l->transform().position();
        listener_rotation_ = l->transform().rotation();
    } else {
        listener_position_ = glm::vec3(0.0f);
        listener_rotation_ = glm::quat(1, 0, 0, 0);
    }
    // Finished tails are released before voices are assigned, so new sounds can use them without
    // pushing out another.
    for (std::size_t v = 0; v < voices_.size(); ++v)
        if (voices_[v].draining && device_->idle(static_cast<int>(v)))
            free_voice(static_cast<int>(v));
    assign_voices();

    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& voice = voices_[i];
        int v = static_cast<int>(i);
        bool want_running;
        if (detail::Sound* s = voice.sound) {
            if (s->restart) {
                device_->load(v, s->clip, s->time);
                voice.clip = s->clip;
                // A freshly loaded voice is stopped, so the comparison further down must see it as
                // not running in order to start it.
                voice.running = false;
                s->restart = false;
            }
            AudioDevice::VoiceParams p;
            const AudioSource* src = s->source;
            // Each factor is limited before the product: a source at 0.5 with a shot at 0.5 gives
            // 0.25.
            p.gain = clamp01((src ? clamp01(src->volume) : 1.0f) * s->volume);
            p.pitch = pitch_of(*s);
            p.position = relative_position(*s, src ? clamp01(src->spatial_blend) : 1.0f);
            if (src) {
                p.min_distance =
                    std::isfinite(src->min_distance) ? std::max(0.01f, src->min_distance) : 1.0f;
                // The far distance is never below the near one: 5 and 2 become 5 and 5.
                p.max_distance = std::isfinite(src->max_distance)
                                     ? std::max(p.min_distance, src->max_distance)
                                     : p.min_distance;
            }
            p.loop = loops(*s);
            device_->set_params(v, p);
            want_running = !s->paused && !paused_;
        } else if (voice.draining) {
            // A tail has no sound to ask, so only the system-wide pause can hold it.
            want_running = !paused_;
        } else {
            continue;
        }
        // The device is called only when the state changes. Playing an AL source that already runs
        // would start it again from the beginning.
        if (want_running != voice.running) {
            if (want_running)
                device_->play(v);
            else
                device_->pause(v);
            voice.running = want_running;
        }
    }
    if (frames_ % kSweepEveryFrames == 0) device_->sweep_buffers();
}

void AudioSystem::drain() {
    // Anything that would never end on its own is cut; the rest plays out.
    for (std::size_t v = 0; v < voices_.size(); ++v) {
        Voice& voice = voices_[v];
        // A loop would not finish, and a paused voice never reports idle, so either would use up
        // the whole waiting time. Voices that are not running are freed for the same reason.
        bool endless = voice.sound && (voice.sound->paused || loops(*voice.sound));
        if (endless || !voice.running) free_voice(static_cast<int>(v));
    }
    auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(max_drain_seconds);
    // The device is asked rather than the clock, which no longer advances here. The deadline keeps
    // a device that never falls idle from blocking shutdown for good.
    while (std::chrono::steady_clock::now() < until) {
        bool sounding = false;
        for (std::size_t v = 0; v < voices_.size(); ++v)
            if ((voices_[v].sound || voices_[v].draining) && !device_->idle(static_cast<int>(v)))
                sounding = true;
        if (!sounding) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace engine
