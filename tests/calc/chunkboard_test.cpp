// The board the workers take their chunks off: each chunk once, in order, never a window past
// the first unwritten one, and with a record of who took what; a worker past the window waits,
// in another process, until the window moves or the run stops.
#include "chunkboard.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

TEST(ChunkBoardTest, ChunksAreTakenInOrderWithinTheWindow) {
    ChunkBoard board(5, 2);
    ASSERT_TRUE(board.Ready());
    const pid_t runner = ::getppid();
    EXPECT_EQ(board.Take(0, runner), 0u);
    EXPECT_EQ(board.Take(1, runner), 1u);
    EXPECT_TRUE(board.Took(0, 0));
    EXPECT_TRUE(board.Took(1, 1));
    EXPECT_FALSE(board.Took(1, 0));
    EXPECT_EQ(board.TakenBy(1, 0), std::vector<uint64_t>{1});

    board.Written(1);
    EXPECT_EQ(board.Take(0, runner), 2u);
    // Chunk 0 is written; of worker 0's, only chunk 2 is still to come.
    EXPECT_EQ(board.TakenBy(0, 1), std::vector<uint64_t>{2});
    board.Written(5);
    EXPECT_EQ(board.Take(2, runner), 3u);
    EXPECT_EQ(board.Take(2, runner), 4u);
    EXPECT_EQ(board.TakenBy(2, 3), (std::vector<uint64_t>{3, 4}));
    EXPECT_EQ(board.Take(2, runner), NO_CHUNK);
}

TEST(ChunkBoardTest, AWindowWiderThanTheRunTakesEveryChunk) {
    ChunkBoard board(2, 64);
    ASSERT_TRUE(board.Ready());
    EXPECT_EQ(board.Take(0, ::getppid()), 0u);
    EXPECT_EQ(board.Take(0, ::getppid()), 1u);
    EXPECT_EQ(board.Take(0, ::getppid()), NO_CHUNK);
    EXPECT_EQ(board.TakenBy(0, 0), (std::vector<uint64_t>{0, 1}));
}

// A worker process past the window, or past a narrower limit, waits until the runner moves it on
// or stops the run; a limit past the window does not widen it.
TEST(ChunkBoardTest, AWorkerPastTheWindowWaitsForIt) {
    struct Case {
        const char *name;
        uint64_t window;
        uint64_t firstLimit;
        std::function<void(ChunkBoard &)> hold;  // before the worker is seen waiting
        std::function<void(ChunkBoard &)> release;
        uint64_t taken;  // what the waiting worker then takes
    };
    auto nothing = [](ChunkBoard &) {};
    const Case cases[] = {
        {"written", 1, 0, nothing, [](ChunkBoard &board) { board.Written(1); }, 1},
        {"stopped", 1, 0, nothing, [](ChunkBoard &board) { board.Stop(); }, NO_CHUNK},
        {"limit", 3, 1, nothing, [](ChunkBoard &board) { board.Written(0, 2); }, 1},
        {"limit past the window", 1, 0, [](ChunkBoard &board) { board.Written(0, 3); },
         [](ChunkBoard &board) { board.Written(1, 3); }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChunkBoard board(4, c.window, c.firstLimit);
        ASSERT_TRUE(board.Ready());
        ASSERT_EQ(board.Take(0, ::getppid()), 0u);
        int taken[2];
        ASSERT_EQ(::pipe(taken), 0);
        const pid_t runner = ::getpid();
        const pid_t worker = ::fork();
        ASSERT_GE(worker, 0);
        if (worker == 0) {
            const uint64_t chunk = board.Take(1, runner);
            ::_exit(::write(taken[1], &chunk, sizeof chunk) == sizeof chunk ? 0 : 1);
        }
        ::close(taken[1]);
        c.hold(board);
        pollfd waiting{taken[0], POLLIN, 0};
        EXPECT_EQ(::poll(&waiting, 1, 200), 0) << "took a chunk past the window";
        c.release(board);
        uint64_t chunk = 0;
        EXPECT_EQ(::read(taken[0], &chunk, sizeof chunk), static_cast<ssize_t>(sizeof chunk));
        EXPECT_EQ(chunk, c.taken);
        ::close(taken[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(worker, &status, 0), worker);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(board.Took(1, 1), c.taken == 1);
    }
}

// A worker whose runner has gone stops waiting, rather than wait for ever.
TEST(ChunkBoardTest, AWorkerWithoutItsRunnerTakesNothing) {
    ChunkBoard board(4, 1);
    ASSERT_TRUE(board.Ready());
    ASSERT_EQ(board.Take(0, ::getppid()), 0u);
    EXPECT_EQ(board.Take(1, ::getpid()), NO_CHUNK);
}

}  // namespace
