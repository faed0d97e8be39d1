// SPDX-License-Identifier: MIT
#include "platform/prefs/SaveWriter.hpp"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}
std::vector<SaveWriter*>& registry() {
    static std::vector<SaveWriter*> writers;
    return writers;
}

}  // namespace

SaveWriter::SaveWriter(std::filesystem::path file, Write write)
    : file_(std::move(file)), write_(std::move(write)) {
    std::lock_guard lock(registry_mutex());
    registry().push_back(this);
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(registry_mutex());
        std::erase(registry(), this);
    }
#ifndef __EMSCRIPTEN__
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
#endif
}

bool SaveWriter::submit(std::string text) {
#ifdef __EMSCRIPTEN__
    if (written_ == text) return true;
    ok_ = write_(text);
    if (ok_) written_ = std::move(text);
    return ok_;
#else
    {
        std::lock_guard lock(mutex_);
        if (pending_ ? *pending_ == text : written_ == text) return true;
        pending_ = std::move(text);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return true;
#endif
}

bool SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
    return ok_;
}

void SaveWriter::forget_written() {
    std::lock_guard lock(mutex_);
    written_.reset();
}

void SaveWriter::flush_file(const std::filesystem::path& file) {
    std::lock_guard lock(registry_mutex());
    for (SaveWriter* w : registry())
        if (w->file_ == file) w->flush();
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // What is pending is written even when asked to stop: that is the
        // flush at exit.
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (!pending_) return;
        std::string text = std::move(*pending_);
        pending_.reset();
        // Until this write ends the file holds neither the old text nor this
        // one for sure, so a save of the old text must not be skipped.
        written_.reset();
        writing_ = true;
        lock.unlock();
        const bool ok = write_(text);
        lock.lock();
        writing_ = false;
        ok_ = ok;
        if (ok) written_ = std::move(text);
        if (!pending_) idle_.notify_all();
    }
}

}  // namespace engine
