// Running pieces in order: each thread takes the next piece as it frees up and makes its text;
// the thread that makes the next one in order writes it, and those after it that wait, unless
// another is writing. No thread takes a piece a window or more ahead of the first one not yet
// written, so that what is held does not grow with the run. To a regular file the texts need no
// one writer at a time: a piece's place is known once the pieces before it are sized, and the
// thread that made it writes it there.
#include "orderedrun.h"

#include "endingsignals.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Writes all of text at offset of fd, over short writes and interruptions; false, with errno
// telling why, when it cannot.
bool WriteAt(int fd, const std::string &text, off_t offset) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::pwrite(fd, text.data() + done, text.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The threads of a run, the pieces they take and the texts that wait for their turn.
class OrderedPool {
public:
    OrderedPool(const std::vector<size_t> &pieceStarts, size_t windowUnits,
                const std::function<PieceMaker()> &makerOfThread, const OrderedOutput &runOutput)
        : newMaker(makerOfThread),
          output(runOutput),
          starts(pieceStarts),
          pieceCount(starts.empty() ? 0 : starts.size() - 1),
          window(windowUnits) {}

    // Runs the pieces on threadCount threads; false, with errno telling why, when a text could
    // not be written.
    bool Run(size_t threadCount) {
        if (output.file >= 0) {
            offset = ::lseek(output.file, 0, SEEK_CUR);
            if (offset < 0) {
                return false;
            }
            writtenInOrder = offset;
        }
        if (threadCount <= 1) {
            RunAlone();
        } else if (output.file < 0) {
            // This thread is one of them.
            const std::vector<std::jthread> threads =
                Start(threadCount - 1, [this] { Guarded(&OrderedPool::Calculate); });
            Guarded(&OrderedPool::Calculate);
        } else {
            RunPlaced(threadCount);
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
        if (fault != 0) {
            errno = fault;
            return false;
        }
        if (output.file >= 0 && ::lseek(output.file, offset, SEEK_SET) < 0) {
            return false;
        }
        return true;
    }

private:
    // To a file, the threads writing at places, while this one takes the signals that would end
    // the process.
    void RunPlaced(size_t threadCount) {
        const EndingSignals signals;
        size_t running = 0;
        std::vector<std::jthread> threads;
        {
            // Each thread counts itself out once this one has counted every thread in.
            const std::lock_guard lock(mutex);
            threads = Start(threadCount, [this, &running, &signals] {
                Guarded(&OrderedPool::Calculate);
                const std::lock_guard ending(mutex);
                if (--running == 0) {
                    signals.End();
                }
            });
            running = threads.size();
        }
        if (threads.empty()) {
            RunAlone();
            return;
        }
        if (!signals.Ready()) {
            return;
        }
        if (const int signal = signals.Wait(); signal != 0) {
            std::unique_lock lock(mutex);
            Stop(EINTR);
            writesDone.wait(lock, [this] { return writing == 0; });
            // Nothing else to do if it fails: the process ends either way.
            [[maybe_unused]] const int cut = ::ftruncate(output.file, writtenInOrder);
            EndingSignals::Raise(signal);
        }
    }

    // Up to count threads that run work; as many as the system lets this process start.
    template <typename Work>
    static std::vector<std::jthread> Start(size_t count, const Work &work) {
        std::vector<std::jthread> threads;
        threads.reserve(count);
        try {
            for (size_t t = 0; t < count; ++t) {
                threads.emplace_back(work);
            }
        } catch (const std::system_error &) {
            // The run goes on with the threads there are, or in this one.
        }
        return threads;
    }

    // Made in this thread, each piece written as it is made.
    void RunAlone() {
        const PieceMaker make = newMaker();
        for (size_t piece = 0; piece < pieceCount && fault == 0; ++piece) {
            const std::string text = make(piece);
            const bool written =
                output.file >= 0 ? WriteAt(output.file, text, offset) : output.write(text);
            if (!written) {
                fault = errno;
            }
            offset += static_cast<off_t>(text.size());
        }
    }

    // The first piece that ends a window or more past the start of piece firstUnwritten.
    size_t Limit(size_t firstUnwritten) const {
        if (firstUnwritten >= pieceCount) {
            return pieceCount;
        }
        const auto ends =
            std::upper_bound(starts.begin(), starts.end(), starts[firstUnwritten] + window);
        return std::max<size_t>(firstUnwritten + 1, (ends - starts.begin()) - 1);
    }

    // A thread's work: the next piece that is free and in the window, until none is left.
    void Calculate() {
        const PieceMaker make = newMaker();
        std::unique_lock lock(mutex);
        for (;;) {
            windowMoved.wait(lock, [this] {
                return stopped || nextToTake >= pieceCount || nextToTake < Limit(nextInOrder);
            });
            if (stopped || nextToTake >= pieceCount) {
                return;
            }
            const size_t piece = nextToTake++;
            lock.unlock();
            std::string text = make(piece);
            lock.lock();
            held.emplace(piece, std::move(text));
            if (output.file >= 0) {
                PlaceHeld(lock);
            } else {
                WriteHeld(lock);
            }
        }
    }

    // To the file: the held pieces that now have their places are written by this thread, the
    // window moved on as soon as they are sized.
    void PlaceHeld(std::unique_lock<std::mutex> &lock) {
        std::vector<std::pair<size_t, std::string>> placed;
        off_t at = offset;
        for (auto next = held.find(nextInOrder); next != held.end();
             next = held.find(nextInOrder)) {
            placed.emplace_back(nextInOrder, std::move(next->second));
            held.erase(next);
            offset += static_cast<off_t>(placed.back().second.size());
            ++nextInOrder;
        }
        if (placed.empty() || stopped) {
            return;
        }
        windowMoved.notify_all();
        ++writing;
        lock.unlock();
        bool written = true;
        for (const auto &[piece, text] : placed) {
            written = written && WriteAt(output.file, text, at);
            at += static_cast<off_t>(text.size());
        }
        const int error = errno;
        lock.lock();
        if (--writing == 0) {
            writesDone.notify_all();
        }
        if (!written) {
            Stop(error);
            return;
        }
        for (const auto &[piece, text] : placed) {
            writtenEnds.emplace(piece, static_cast<off_t>(text.size()));
        }
        // The file's end on an interrupt: after the pieces written whole in order.
        for (auto next = writtenEnds.find(wholeChunks); next != writtenEnds.end();
             next = writtenEnds.find(wholeChunks)) {
            writtenInOrder += next->second;
            writtenEnds.erase(next);
            ++wholeChunks;
        }
    }

    // To the output: unless another thread is writing, this one writes the held pieces that are
    // next in order, one at a time, until the next one is not yet made. No thread waits to hand
    // its text on, and the texts still go out one at a time.
    void WriteHeld(std::unique_lock<std::mutex> &lock) {
        if (writing != 0) {
            return;
        }
        ++writing;
        for (auto next = held.find(nextInOrder); next != held.end() && !stopped;
             next = held.find(nextInOrder)) {
            const std::string text = std::move(next->second);
            held.erase(next);
            lock.unlock();
            const bool written = output.write(text);
            const int error = errno;
            lock.lock();
            if (!written) {
                Stop(error);
                break;
            }
            ++nextInOrder;
            windowMoved.notify_all();
        }
        --writing;
    }

    // Runs a thread's part; what it throws stops the run, and the caller gets it once the
    // threads have ended.
    void Guarded(void (OrderedPool::*part)()) {
        try {
            (this->*part)();
        } catch (...) {
            const std::lock_guard lock(mutex);
            if (!failure) {
                failure = std::current_exception();
            }
            stopped = true;
            windowMoved.notify_all();
        }
    }

    void Stop(int error) {
        if (fault == 0) {
            fault = error != 0 ? error : EIO;
        }
        stopped = true;
        windowMoved.notify_all();
    }

    const std::function<PieceMaker()> &newMaker;
    const OrderedOutput &output;
    const std::vector<size_t> &starts;  // of each piece, and the end of the last
    const size_t pieceCount;
    const size_t window;  // units

    std::mutex mutex;
    std::condition_variable windowMoved;  // for the threads waiting to take a piece
    size_t nextToTake = 0;
    // The first piece not yet written, or, to a file, not yet sized.
    size_t nextInOrder = 0;
    std::map<size_t, std::string> held;  // texts waiting for their turn
    off_t offset = 0;                    // to a file, where piece nextInOrder goes
    // The threads writing pieces: to the output one at most. To a file, also the sizes of pieces
    // written out of order, the pieces written whole in order and where they end.
    size_t writing = 0;
    std::condition_variable writesDone;
    std::map<size_t, off_t> writtenEnds;
    size_t wholeChunks = 0;
    off_t writtenInOrder = 0;
    bool stopped = false;
    int fault = 0;
    std::exception_ptr failure;
};

}  // namespace

bool RunOrdered(const std::vector<size_t> &starts, size_t threadCount, size_t windowUnits,
                const std::function<PieceMaker()> &newMaker, const OrderedOutput &output) {
    OrderedPool pool(starts, windowUnits, newMaker, output);
    return pool.Run(threadCount);
}
