// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "sound/MusicBank.hpp"

namespace {

using namespace treadfire::sound;

PcmBuffer tiny(int index) {
    PcmBuffer pcm;
    pcm.channels = 2;
    pcm.samples.assign(8, 0.1f * static_cast<float>(index + 1));
    return pcm;
}

TEST(MusicBank, ReportsNothingUntilRenderedWithoutBlocking) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    MusicBank bank(
        0,
        [gate](int i) {
            gate.wait();  // held until the test has looked
            return tiny(i);
        },
        2);
    // The constructor returned and these calls return while the renderer is
    // still held, so none of them waits for it.
    EXPECT_EQ(bank.size(), 2);
    EXPECT_FALSE(bank.ready(0));
    EXPECT_EQ(bank.track(0), nullptr);
    EXPECT_FALSE(bank.ready(1));
    EXPECT_EQ(bank.error(0), "");
    release.set_value();
    bank.wait();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bank.ready(i));
        ASSERT_NE(bank.track(i), nullptr);
        EXPECT_EQ(bank.track(i)->samples, tiny(i).samples);
    }
    EXPECT_FALSE(bank.ready(2));
    EXPECT_FALSE(bank.ready(-1));
    EXPECT_EQ(bank.track(2), nullptr);
}

TEST(MusicBank, RendersTheWantedTrackFirst) {
    std::mutex m;
    std::vector<int> order;
    MusicBank bank(
        2,
        [&](int i) {
            std::lock_guard lock(m);
            order.push_back(i);
            return tiny(i);
        },
        3);
    bank.wait();
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
}

TEST(MusicBank, AFailedTrackIsReportedAndTheOthersStillCome) {
    MusicBank bank(
        0,
        [](int i) -> PcmBuffer {
            if (i == 1) throw std::runtime_error("pattern bar 3 step 2: unknown token 'H4'");
            if (i == 2) return {};
            return tiny(i);
        },
        3);
    bank.wait();
    EXPECT_TRUE(bank.ready(0));
    EXPECT_FALSE(bank.ready(1));
    EXPECT_EQ(bank.track(1), nullptr);
    EXPECT_NE(bank.error(1).find("track 1: pattern bar 3 step 2"), std::string::npos)
        << bank.error(1);
    EXPECT_FALSE(bank.ready(2));
    EXPECT_NE(bank.error(2).find("empty"), std::string::npos);
}

}  // namespace

TEST(MusicBank, WaitingForOneTrackNeedsNoOther) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    MusicBank bank(
        0,
        [gate](int i) -> PcmBuffer {
            if (i == 1) throw std::runtime_error("broken");
            if (i == 2) gate.wait();  // still rendering while the test waits for the others
            return tiny(i);
        },
        3);
    bank.wait(0);
    EXPECT_TRUE(bank.ready(0));
    bank.wait(1);  // a failed track ends the wait too
    EXPECT_FALSE(bank.ready(1));
    EXPECT_NE(bank.error(1), "");
    bank.wait(7);  // out of range: at once
    EXPECT_FALSE(bank.ready(2));
    release.set_value();
    bank.wait(2);
    EXPECT_TRUE(bank.ready(2));
}

TEST(MusicBank, KeepsWhatItsMakerMakes) {
    // The game keeps clips, not buffers; a null one counts as a failure.
    TrackBank<std::shared_ptr<const int>> bank(
        0, [](int i) { return i == 0 ? std::make_shared<const int>(42) : nullptr; }, 2);
    bank.wait();
    ASSERT_NE(bank.track(0), nullptr);
    EXPECT_EQ(**bank.track(0), 42);
    EXPECT_FALSE(bank.ready(1));
    EXPECT_NE(bank.error(1).find("empty"), std::string::npos);
}

TEST(MusicBank, APreferredTrackIsMadeNext) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::mutex m;
    std::vector<int> order;
    std::atomic<bool> making_first{false};
    MusicBank bank(
        0,
        [&, gate](int i) {
            if (i == 0) {
                making_first = true;
                gate.wait();  // the level asks for track 2 while 0 is being made
            }
            std::lock_guard lock(m);
            order.push_back(i);
            return tiny(i);
        },
        4);
    while (!making_first.load()) std::this_thread::yield();
    bank.prefer(2);
    release.set_value();
    bank.wait();
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 3}));
}

// The game's exit must not wait for a render: a maker that watches the stop
// flag is let go as soon as the bank goes.
TEST(MusicBank, DestroyingTheBankStopsAStoppableMaker) {
    std::atomic<bool> started{false}, gave_up{false};
    {
        TrackBank<PcmBuffer> bank(
            0, TrackBank<PcmBuffer>::StoppableMaker([&](int i, const std::atomic<bool>& stop) {
                started = true;
                while (!stop.load())
                    std::this_thread::yield();  // a render that never ends by itself
                gave_up = true;
                return i < 0 ? tiny(i) : PcmBuffer{};
            }),
            3, WorkerPriority::Background);
        while (!started.load()) std::this_thread::yield();
    }
    EXPECT_TRUE(gave_up.load());
}

// A maker in pieces is called until its track is done, a piece at a time; a
// piece that throws fails its track alone.
TEST(MusicBank, APieceMakerIsWorkedOffPieceByPiece) {
    std::atomic<int> pieces{0};
    TrackBank<PcmBuffer> bank(
        InPieces{}, 0,
        [&](int i) -> TrackBank<PcmBuffer>::Piece {
            return [&pieces, i, left = 3](PcmBuffer& out) mutable {
                ++pieces;
                if (i == 1) throw std::runtime_error("bad song");
                if (--left > 0) return false;
                out = tiny(i);
                return true;
            };
        },
        3);
    bank.wait();
    EXPECT_EQ(pieces.load(), 3 + 1 + 3);
    for (int i : {0, 2}) {
        ASSERT_TRUE(bank.ready(i)) << i;
        EXPECT_EQ(bank.track(i)->samples, tiny(i).samples);
    }
    EXPECT_FALSE(bank.ready(1));
    EXPECT_EQ(bank.error(1), "track 1: bad song");
}
