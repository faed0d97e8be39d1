// SPDX-License-Identifier: MIT
// The writer thread behind the preference store: a save never waits for the
// disk, only the newest waiting text is written, and nothing waiting is lost
// when the writer goes.
#include "platform/prefs/SaveWriter.hpp"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using engine::SaveWriter;

namespace {

// A disk that is stuck in the first write until the test lets it go, and
// refuses the texts it is told to.
struct StuckDisk {
    std::mutex mutex;
    std::vector<std::string> written;
    std::string refuse;
    std::promise<void> first_started, release;
    std::shared_future<void> released = release.get_future().share();
    bool first = true;

    SaveWriter::Write write() {
        return [this](const std::string& text) {
            bool wait = false;
            {
                std::lock_guard lock(mutex);
                wait = first;
                first = false;
            }
            if (wait) {
                first_started.set_value();
                released.wait();
            }
            std::lock_guard lock(mutex);
            written.push_back(text);
            return text != refuse;
        };
    }
    // Hands `writer` the text "a" and returns once the writer is stuck in it.
    void stick(SaveWriter& writer) {
        auto started = first_started.get_future();
        EXPECT_TRUE(writer.submit("a"));
        started.wait();
    }
    std::vector<std::string> seen() {
        std::lock_guard lock(mutex);
        return written;
    }
};

TEST(SaveWriterTest, SavesDuringAStuckWriteReturnAtOnceAndOnlyTheNewestIsWritten) {
    StuckDisk disk;
    SaveWriter writer("stuck/prefs.txt", disk.write());
    disk.stick(writer);
    // Were a save to wait for the disk, this would never get past here.
    for (const char* text : {"b", "c", "d"}) EXPECT_TRUE(writer.submit(text));
    disk.release.set_value();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(disk.seen(), (std::vector<std::string>{"a", "d"}));
}

TEST(SaveWriterTest, WhatIsWaitingIsWrittenBeforeTheWriterGoes) {
    StuckDisk disk;
    {
        SaveWriter writer("exit/prefs.txt", disk.write());
        disk.stick(writer);
        writer.submit("the last state");
        disk.release.set_value();
    }  // no flush: the game just quits
    EXPECT_EQ(disk.seen(), (std::vector<std::string>{"a", "the last state"}));
}

TEST(SaveWriterTest, UnchangedTextIsSkippedAndAFailedWriteIsTriedAgain) {
    StuckDisk disk;
    disk.first = false;
    disk.refuse = "full";
    SaveWriter writer("skip/prefs.txt", disk.write());
    struct Step {
        const char* submit;  // nullptr: forget what was written
        bool flushed;
        std::vector<std::string> written;
    };
    const Step steps[] = {
        {"x", true, {"x"}},
        {"x", true, {"x"}},  // the file holds it already
        {nullptr, true, {"x"}},
        {"x", true, {"x", "x"}},  // the file may have changed meanwhile
        {"full", false, {"x", "x", "full"}},
        {"full", false, {"x", "x", "full", "full"}},  // not written yet, so tried again
        {"y", true, {"x", "x", "full", "full", "y"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.submit ? s.submit : "(forget)");
        if (s.submit)
            writer.submit(s.submit);
        else
            writer.forget_written();
        EXPECT_EQ(writer.flush(), s.flushed);
        EXPECT_EQ(disk.seen(), s.written);
    }
}

TEST(SaveWriterTest, FlushingAFileWaitsForEveryWriterOnIt) {
    StuckDisk disk;
    SaveWriter writer("shared/prefs.txt", disk.write());
    disk.stick(writer);
    writer.submit("b");
    // A store opening the file asks before it reads: it must find both.
    std::thread reader([&] { SaveWriter::flush_file("shared/prefs.txt"); });
    disk.release.set_value();
    reader.join();
    EXPECT_EQ(disk.seen(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace

TEST(SaveWriterTest, ATextBackToWhatWasWrittenBeforeIsWrittenAfterTheOneOnItsWay) {
    StuckDisk disk;
    disk.first = false;
    SaveWriter writer("back/prefs.txt", disk.write());
    writer.submit("x");
    ASSERT_TRUE(writer.flush());
    disk.first = true;
    disk.stick(writer);  // "a" is on its way to the disk
    // The file will hold "a", not "x": "x" has to be written again.
    writer.submit("x");
    disk.release.set_value();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(disk.seen(), (std::vector<std::string>{"x", "a", "x"}));
}
