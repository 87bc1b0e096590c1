// Running a batch: each thread takes the next chunk of jobs as it frees up, calculates and
// formats it, and leaves its text for the writer, which puts the texts out in job order. No
// thread takes a chunk a window or more ahead of the first one not yet written, so that what is
// held does not grow with the run. To a regular file the texts need no one writer: a chunk's
// place is known once the chunks before it are sized, and the thread that formatted it writes
// it there.
#include "calcrun.h"

#include "designfile.h"

#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <csignal>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr size_t CHUNK_JOBS = 256;       // jobs a thread takes at a time
constexpr size_t TAIL_CHUNK_JOBS = 32;   // the least, at the end of a run
constexpr size_t WINDOW_PER_THREAD = 4;  // whole chunks' jobs out or held, per thread

// The cores this process may run on, which a user may have narrowed with taskset.
unsigned CoresAvailable() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// Calculates jobs [first, end) and formats them; a design's inputs are read once for its steps.
// One a thread.
class ChunkCalculator {
public:
    ChunkCalculator(const CalcJobs &calcJobs, const CalcOutput &calcOutput)
        : jobs(calcJobs), output(calcOutput) {}

    std::string Calculate(size_t first, size_t end) {
        results.clear();
        for (size_t job = first; job < end; ++job) {
            const LocoRecord &record = jobs.Design(job);
            if (&record != inputsOf) {
                inputs = ReadDesignInputs(record);
                inputsOf = &record;
            }
            results.push_back(
                CalculateDesign(inputs, jobs.Firing(job), jobs.SteamSide(), jobs.Model()));
        }
        if (output.keep) {
            output.keep(results, first);
        }
        return output.format(results, first);
    }

private:
    const CalcJobs &jobs;
    const CalcOutput &output;
    const LocoRecord *inputsOf = nullptr;
    DesignInputs inputs;
    CalcOutput::Results results;
};

// Writes all of text at offset of fd, over short writes and interruptions; false, with errno
// telling why, when it cannot.
bool WriteAt(int fd, const std::string &text, off_t offset) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done,
                                   offset + static_cast<off_t>(done));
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

// The signals that end the process, which, while threads write chunks at their places, this
// thread takes instead: the file is made to end after the chunks written whole in order, as a
// file written by one writer would, and the signal then ends the process as it would have. Only
// where the signal's default was to end the process.
class EndingSignals {
public:
    EndingSignals() {
        sigemptyset(&taken);
        for (int signal : {SIGINT, SIGTERM}) {
            struct sigaction action {};
            if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_DFL) {
                sigaddset(&taken, signal);
            }
        }
        blocked = pthread_sigmask(SIG_BLOCK, &taken, &before) == 0;
        if (blocked) {
            signals = ::signalfd(-1, &taken, SFD_CLOEXEC);
        }
        ended = ::eventfd(0, EFD_CLOEXEC);
    }
    ~EndingSignals() {
        for (int fd : {signals, ended}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        if (blocked) {
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
        }
    }
    EndingSignals(const EndingSignals &) = delete;
    EndingSignals &operator=(const EndingSignals &) = delete;

    // Whether signals can be waited for; without, they end the process as they come.
    bool Ready() const { return signals >= 0 && ended >= 0; }

    // Waits for a signal, or for End; the signal, or 0.
    int Wait() const {
        pollfd fds[] = {{signals, POLLIN, 0}, {ended, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return 0;
            }
            signalfd_siginfo info{};
            if ((fds[0].revents & POLLIN) != 0 &&
                ::read(signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                return static_cast<int>(info.ssi_signo);
            }
            return 0;
        }
    }

    // Ends Wait, from another thread.
    void End() const {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(ended, &one, sizeof one);
    }

    // Ends the process by signal as it would have ended.
    [[noreturn]] static void Raise(int signal) {
        ::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::raise(signal);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        ::_exit(128 + signal);  // not reached: the signal ends the process once unblocked
    }

private:
    sigset_t taken{};
    sigset_t before{};
    bool blocked = false;
    int signals = -1;
    int ended = -1;
};

// The threads of a run, the chunks they take and the texts that wait for their turn.
class OrderedPool {
public:
    OrderedPool(const CalcJobs &calcJobs, const CalcOutput &calcOutput,
                std::vector<size_t> chunkStarts, size_t windowJobs)
        : jobs(calcJobs),
          output(calcOutput),
          starts(std::move(chunkStarts)),
          chunkCount(starts.size() - 1),
          window(windowJobs) {}

    // Runs the batch on threadCount threads; false, with errno telling why, when a text could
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
            std::vector<std::jthread> threads =
                Start(threadCount, [this] { Guarded(&OrderedPool::Calculate); });
            if (threads.empty()) {
                RunAlone();
            } else {
                Guarded(&OrderedPool::WriteInOrder);
            }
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

    // Calculated in this thread, each chunk written as it is formatted.
    void RunAlone() {
        ChunkCalculator calculator(jobs, output);
        for (size_t chunk = 0; chunk < chunkCount && fault == 0; ++chunk) {
            const std::string text = calculator.Calculate(starts[chunk], starts[chunk + 1]);
            const bool written = output.file >= 0 ? WriteAt(output.file, text, offset)
                                                  : output.write(text);
            if (!written) {
                fault = errno;
            }
            offset += static_cast<off_t>(text.size());
        }
    }

    // The first chunk that ends a window or more past the start of chunk firstUnwritten.
    size_t Limit(size_t firstUnwritten) const {
        if (firstUnwritten >= chunkCount) {
            return chunkCount;
        }
        const auto ends =
            std::upper_bound(starts.begin(), starts.end(), starts[firstUnwritten] + window);
        return std::max<size_t>(firstUnwritten + 1, (ends - starts.begin()) - 1);
    }

    // A thread's work: the next chunk that is free and in the window, until none is left.
    void Calculate() {
        ChunkCalculator calculator(jobs, output);
        std::unique_lock lock(mutex);
        for (;;) {
            windowMoved.wait(lock, [this] {
                return stopped || nextToTake >= chunkCount || nextToTake < Limit(nextInOrder);
            });
            if (stopped || nextToTake >= chunkCount) {
                return;
            }
            const size_t chunk = nextToTake++;
            lock.unlock();
            std::string text = calculator.Calculate(starts[chunk], starts[chunk + 1]);
            lock.lock();
            held.emplace(chunk, std::move(text));
            if (output.file >= 0) {
                PlaceHeld(lock);
            } else if (chunk == nextInOrder) {
                chunkReady.notify_one();
            }
        }
    }

    // To the file: the held chunks that now have their places are written by this thread, the
    // window moved on as soon as they are sized.
    void PlaceHeld(std::unique_lock<std::mutex> &lock) {
        std::vector<std::pair<size_t, std::string>> placed;
        off_t at = offset;
        for (auto next = held.find(nextInOrder); next != held.end(); next = held.find(nextInOrder)) {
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
        for (const auto &[chunk, text] : placed) {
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
        for (const auto &[chunk, text] : placed) {
            writtenEnds.emplace(chunk, static_cast<off_t>(text.size()));
        }
        // The file's end on an interrupt: after the chunks written whole in order.
        for (auto next = writtenEnds.find(wholeChunks); next != writtenEnds.end();
             next = writtenEnds.find(wholeChunks)) {
            writtenInOrder += next->second;
            writtenEnds.erase(next);
            ++wholeChunks;
        }
    }

    // To the output: the chunks in job order as they come.
    void WriteInOrder() {
        std::unique_lock lock(mutex);
        while (nextInOrder < chunkCount && !stopped) {
            chunkReady.wait(lock, [this] { return stopped || held.count(nextInOrder) != 0; });
            if (stopped) {
                return;
            }
            const auto next = held.find(nextInOrder);
            const std::string text = std::move(next->second);
            held.erase(next);
            lock.unlock();
            const bool written = output.write(text);
            const int error = errno;
            lock.lock();
            if (!written) {
                Stop(error);
                return;
            }
            ++nextInOrder;
            windowMoved.notify_all();
        }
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
            chunkReady.notify_all();
        }
    }

    void Stop(int error) {
        if (fault == 0) {
            fault = error != 0 ? error : EIO;
        }
        stopped = true;
        windowMoved.notify_all();
        chunkReady.notify_all();
    }

    const CalcJobs &jobs;
    const CalcOutput &output;
    const std::vector<size_t> starts;  // of each chunk, and the end of the last
    const size_t chunkCount;
    const size_t window;  // jobs

    std::mutex mutex;
    std::condition_variable windowMoved;  // for the threads waiting to take a chunk
    std::condition_variable chunkReady;   // for the writer
    size_t nextToTake = 0;
    // The first chunk not yet written, or, to a file, not yet sized.
    size_t nextInOrder = 0;
    std::map<size_t, std::string> held;  // texts waiting for their turn
    off_t offset = 0;                    // to a file, where chunk nextInOrder goes
    // To a file: the threads writing chunks, the sizes of chunks written out of order, the
    // chunks written whole in order and where they end.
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

CalcJobs::CalcJobs(const std::vector<const LocoRecord *> &chosen, const CalcOptions &options)
    : designs(chosen),
      firing(options.firing),
      model(options.boiler),
      sweep(options.sweep ? &*options.sweep : nullptr),
      steps(sweep != nullptr ? sweep->steps.size() : 1),
      steamSide(options.road && options.road->model == RoadModel::Steam) {}

FiringData CalcJobs::Firing(size_t job) const {
    FiringData data = firing;
    if (sweep != nullptr) {
        data[sweep->input] = sweep->steps[job % steps];
    }
    return data;
}

std::vector<size_t> ChunkStarts(size_t jobCount, size_t threads) {
    std::vector<size_t> starts;
    for (size_t first = 0; first < jobCount;) {
        starts.push_back(first);
        const size_t left = jobCount - first;
        size_t size = CHUNK_JOBS;
        if (threads > 1) {
            // A share of what is left that lets each thread take a couple more.
            size = std::clamp(left / (2 * threads), TAIL_CHUNK_JOBS, CHUNK_JOBS);
        }
        first += std::min(size, left);
    }
    starts.push_back(jobCount);
    return starts;
}

size_t CalcThreads(size_t jobCount, unsigned workers) {
    if (workers == 0) {
        workers = CoresAvailable();
    }
    const size_t fullChunks = (jobCount + CHUNK_JOBS - 1) / CHUNK_JOBS;
    return std::max<size_t>(1, std::min<size_t>(workers, fullChunks));
}

bool RunCalcJobs(const CalcJobs &jobs, unsigned workers, const CalcOutput &output, size_t window) {
    const size_t threads = CalcThreads(jobs.Count(), workers);
    if (window == 0) {
        window = WINDOW_PER_THREAD * threads;
    }
    OrderedPool pool(jobs, output, ChunkStarts(jobs.Count(), threads), window * CHUNK_JOBS);
    return pool.Run(threads);
}
