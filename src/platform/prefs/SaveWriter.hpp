// SPDX-License-Identifier: MIT
#pragma once
// Hands the text of a save to a thread of its own, so that syncing the disk
// (milliseconds on a busy one) never holds up a frame. Only the newest text
// waits: a save made while an older one is still pending replaces it, as
// only the last state matters. The browser build has no threads; there each
// text is written at once, on the caller's thread.
//
// Every writer of the process is listed by its file, so that a store that
// reads a file first waits for what this process still has to write there.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace engine {

class SaveWriter {
public:
    // Writes the whole text to the file, true on success; runs on the
    // writer's thread, one call at a time.
    using Write = std::function<bool(const std::string& text)>;

    SaveWriter(std::filesystem::path file, Write write);
    // Writes what is still pending, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues `text` unless it is what the file got from the last write that
    // succeeded. False only where the write ran here and failed.
    bool submit(std::string text);
    // Waits until nothing is pending; true when the last write succeeded.
    bool flush();
    // The file may have changed behind us: the next text is written even if
    // it equals the last one written.
    void forget_written();

    // Flushes every writer of this process on `file`.
    static void flush_file(const std::filesystem::path& file);

private:
    void run();

    const std::filesystem::path file_;
    const Write write_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<std::string> pending_;
    std::optional<std::string> written_;  // what the last successful write wrote
    bool writing_ = false;
    bool ok_ = true;  // the last write's result
    bool stop_ = false;
#ifndef __EMSCRIPTEN__
    std::thread thread_;  // started by the first submit
#endif
};

}  // namespace engine
