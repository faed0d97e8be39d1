// SPDX-License-Identifier: MIT
#include "platform/audio/AudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// Drives one OpenAL device and context for the audio system. open acquires the device, the context
// and as many sources as it can get; the destructor gives them back in reverse dependency order.
// load attaches a clip's buffer to a voice, creating that buffer on first use and caching it by
// clip address, and sweep_buffers drops the buffers of clips that are gone. AL calls act on
// whichever context is current, so make_current has to come first when another device may have
// been used in between.
ALCdevice* as_device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* as_context(void* p) {
    return static_cast<ALCcontext*>(p);
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(int voices, std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no OpenAL device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // No AudioDevice exists yet to clean up, so a failure here has to release the context and the
    // device by hand.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the OpenAL context could not be created";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = device;
    d->context_ = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    d->name_ = name ? name : "?";
    // Clears any older error, so that the check in the loop speaks only of alGenSources.
    alGetError();
    // Take the voices one by one, so a device with fewer sources still works.
    for (int i = 0; i < voices; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;
        // Makes positions count from the listener, which is why set_params takes relative ones and
        // the AL listener is never moved.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        d->voices_.push_back(s);
    }
    // Returning drops d, whose destructor closes the context and the device.
    if (d->voices_.empty()) {
        error = "the OpenAL device gave no sources";
        return nullptr;
    }
    return d;
}

std::string AudioDevice::driver_info() const {
    auto al = [](ALenum name) {
        const ALchar* s = alGetString(name);
        return std::string(s ? s : "?");
    };
    return str("OpenAL ", al(AL_VERSION), ", renderer ", al(AL_RENDERER));
}

AudioDevice::~AudioDevice() {
    if (!context_) return;
    // The order matters: the calls below need this context, OpenAL refuses to delete a buffer
    // still attached to a source, and a context must not be current when it is destroyed.
    make_current();
    for (ALuint s : voices_) alSourceStop(s);
    if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(as_context(context_));
    alcCloseDevice(as_device(device_));
}

void AudioDevice::make_current() {
    if (alcGetCurrentContext() != as_context(context_)) alcMakeContextCurrent(as_context(context_));
}

void AudioDevice::set_listener_gain(float gain) {
    alListenerf(AL_GAIN, gain);
}

unsigned AudioDevice::buffer_for(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // An equal address does not prove it is the same clip. A dead clip locks to null, which
        // differs from the clip asked for.
        if (it->second.clip.lock() == clip) return it->second.id;
        // A dead clip's address was reused; its buffer is no longer in use.
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& pcm = clip->samples();
    // The size is in bytes: one second of mono at 44100 Hz is 88200. The clip has to be ready by
    // now, because an empty upload would be cached and found again later;
    // AudioSystem::assign_voices lets only ready clips through.
    alBufferData(id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(pcm[0])),
                 clip->sample_rate());
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
        log_warning(str("audio: clip \"", clip->name(), "\" could not be loaded (OpenAL error ", e,
                        "); it plays silently"));
    }
    // Stored even after a failed upload, so the warning is not repeated each time the clip is
    // played.
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

void AudioDevice::load(int voice, const AudioClipPtr& clip, double offset) {
    ALuint s = voices_[voice];
    // OpenAL does not accept a new buffer on a source that is playing or paused, so the stop comes
    // first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer_for(clip)));
    alSourcef(s, AL_SEC_OFFSET, static_cast<float>(offset));
}

void AudioDevice::set_params(int voice, const VoiceParams& p) {
    ALuint s = voices_[voice];
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
    alSource3f(s, AL_POSITION, p.position.x, p.position.y, p.position.z);
    alSourcef(s, AL_REFERENCE_DISTANCE, p.min_distance);
    alSourcef(s, AL_MAX_DISTANCE, p.max_distance);
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::play(int voice) {
    alSourcePlay(voices_[voice]);
}
void AudioDevice::pause(int voice) {
    alSourcePause(voices_[voice]);
}

void AudioDevice::stop(int voice) {
    ALuint s = voices_[voice];
    alSourceStop(s);
    // Detaches the buffer, since one still attached to a source cannot be deleted.
    alSourcei(s, AL_BUFFER, 0);
}

bool AudioDevice::idle(int voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[voice], AL_SOURCE_STATE, &state);
    // A paused source is not idle: it still has something left to play.
    return state == AL_STOPPED || state == AL_INITIAL;
}

void AudioDevice::sweep_buffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
