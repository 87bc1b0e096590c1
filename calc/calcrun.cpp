// Running a batch: the boiler models work on the global calculation records, so each worker
// is a process of its own, forked once the steam table is loaded, most of them by other
// workers so that the forks run side by side. The workers take the jobs in
// chunks off a board they share with this process, each the next chunk as it frees up, and
// none a window or more ahead of the one this process writes next, so that what it holds does
// not grow with the run. A worker sends back each chunk's formatted text in one write.
#include "calcrun.h"

#include "chunkboard.h"
#include "designfile.h"
#include "newfile.h"
#include "workertree.h"

#include <malloc.h>
#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr size_t CHUNK_JOBS = 256;       // jobs a worker takes at a time
constexpr size_t TAIL_CHUNK_JOBS = 32;   // the least, at the end of a run
constexpr size_t WINDOW_PER_WORKER = 4;  // whole chunks' jobs out or held, per worker
// A worker's pipe: room for a chunk's text in any form, so that a worker seldom waits for this
// process to read; and as much read at a time.
constexpr size_t PIPE_BYTES = 256 * 1024;

// The cores this process may run on, which a user may have narrowed with taskset.
unsigned CoresAvailable() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// What a chunk comes to: its text and, for a plot, what the plot draws of each result.
struct ChunkOutput {
    std::string text;
    std::vector<PlotStep> plotted;
};

// Calculates and formats jobs [first, end); a design's inputs are read once for its steps.
class ChunkCalculator {
public:
    ChunkCalculator(const CalcJobs &calcJobs, const CalcOutput &calcOutput)
        : jobs(calcJobs), output(calcOutput) {}

    ChunkOutput Calculate(size_t first, size_t end) {
        std::vector<DesignResult> results;
        results.reserve(end - first);
        for (size_t job = first; job < end; ++job) {
            const LocoRecord &record = jobs.Design(job);
            if (&record != inputsOf) {
                inputs = ReadDesignInputs(record);
                inputsOf = &record;
            }
            results.push_back(CalculateDesign(inputs, jobs.Firing(job), jobs.Model()));
        }
        return Output(results, first);
    }

    // Jobs [first, end) given the error instead of results.
    ChunkOutput Failed(size_t first, size_t end, const std::string &error) const {
        std::vector<DesignResult> results(end - first);
        for (size_t job = first; job < end; ++job) {
            DesignResult &result = results[job - first];
            result.name = DesignName(jobs.Design(job));
            result.firing = jobs.Firing(job);
            result.model = jobs.Model();
            result.error = error;
        }
        return Output(results, first);
    }

private:
    ChunkOutput Output(const std::vector<DesignResult> &results, size_t first) const {
        ChunkOutput out{output.format(results, first), {}};
        if (output.plotted != nullptr) {
            for (const DesignResult &result : results) {
                out.plotted.push_back(PlotStepOf(result, output.swept));
            }
        }
        return out;
    }

    const CalcJobs &jobs;
    const CalcOutput &output;
    const LocoRecord *inputsOf = nullptr;
    DesignInputs inputs;
};

// A chunk on the pipe: its number, the text's size and the text, the plotted steps' count and
// the steps; all within one machine.
void PutSize(std::string &out, uint64_t value) {
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

std::string EncodeChunk(uint64_t chunk, const ChunkOutput &output) {
    std::string out;
    PutSize(out, chunk);
    PutSize(out, output.text.size());
    out += output.text;
    PutSize(out, output.plotted.size());
    if (!output.plotted.empty()) {
        out.append(reinterpret_cast<const char *>(output.plotted.data()),
                   output.plotted.size() * sizeof(PlotStep));
    }
    return out;
}

// Takes a whole chunk off the front of bytes; false while it has not all arrived.
bool DecodeChunk(std::string &bytes, uint64_t &chunk, ChunkOutput &output) {
    auto sizeAt = [&bytes](size_t at, uint64_t &value) {
        if (bytes.size() < at + sizeof value) {
            return false;
        }
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return true;
    };
    uint64_t textSize = 0;
    uint64_t steps = 0;
    if (!sizeAt(0, chunk) || !sizeAt(8, textSize) || !sizeAt(16 + textSize, steps)) {
        return false;
    }
    const size_t stepsAt = 24 + textSize;
    if (bytes.size() < stepsAt + steps * sizeof(PlotStep)) {
        return false;
    }
    output.text.assign(bytes, 16, textSize);
    output.plotted.resize(steps);
    if (steps > 0) {
        std::memcpy(output.plotted.data(), bytes.data() + stepsAt, steps * sizeof(PlotStep));
    }
    bytes.erase(0, stepsAt + steps * sizeof(PlotStep));
    return true;
}

struct Worker {
    size_t number = 0;     // its number on the board and in the tree
    int results = -1;      // the read end of the pipe that brings its chunks back
    std::string received;  // of the chunks it sends, what has not made a whole one yet
    bool awaited = false;  // waited for here, or given up on
};

// In a worker: calculates each chunk it takes off the board until none is left; the status
// to end with.
int RunWorker(ChunkCalculator &calculator, ChunkBoard &board, const std::vector<size_t> &starts,
              size_t number, pid_t runner, int results) {
    bool sent = true;
    while (sent) {
        const uint64_t chunk = board.Take(number, runner);
        if (chunk == NO_CHUNK) {
            break;
        }
        const std::string text =
            EncodeChunk(chunk, calculator.Calculate(starts[chunk], starts[chunk + 1]));
        sent = WriteWholeBuffer(results, text.data(), text.size()) == FileFault::None;
    }
    sent = ::close(results) == 0 && sent;
    return sent ? 0 : 1;
}

void CloseFd(int &fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Reads a pipe to its end, what it brings no longer wanted.
void Drain(int fd) {
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0 || (n < 0 && errno != EINTR)) {
            return;
        }
    }
}

int AwaitProcess(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::string EndText(int status) {
    if (WIFSIGNALED(status)) {
        return "The calculation ended abnormally (signal " + std::to_string(WTERMSIG(status)) +
               ").";
    }
    return "The calculation ended abnormally.";
}

// Starts the workers, which take the chunks off the board, and writes what they send back in
// chunk order, moving the board's window on as it does.
class ChunkDealer {
public:
    ChunkDealer(ChunkCalculator &chunkCalculator, const CalcOutput &calcOutput,
                std::vector<size_t> chunkStarts, size_t workerCount, size_t windowJobs)
        : calculator(chunkCalculator),
          output(calcOutput),
          starts(std::move(chunkStarts)),
          chunkCount(starts.size() - 1),
          window(windowJobs),
          tree(workerCount) {
        if (workerCount > 0) {
            // The most chunks that fit the window's jobs, the smallest at the end.
            board.emplace(chunkCount, window / TAIL_CHUNK_JOBS + 1, Limit(0));
            if (!board->Ready()) {
                board.reset();
            }
        }
        toStart = board ? workerCount : 0;
    }

    // Runs the batch; false when the output refused a text.
    bool Run() {
        if (toStart > 0) {
            const pid_t runner = ::getpid();
            const std::vector<int> results = tree.Start(
                [this, runner](size_t number, int fd) {
                    return RunWorker(calculator, *board, starts, number, runner, fd);
                },
                PIPE_BYTES);
            block = std::make_unique<char[]>(PIPE_BYTES);
            for (size_t number = 0; number < results.size(); ++number) {
                auto worker = std::make_unique<Worker>();
                worker->number = number;
                worker->results = results[number];
                workers.push_back(std::move(worker));
            }
        }
        while (written && nextToWrite < chunkCount && AnyWorking()) {
            std::vector<pollfd> fds;
            std::vector<Worker *> polled;
            for (auto &worker : workers) {
                if (worker->results >= 0) {
                    fds.push_back({worker->results, POLLIN, 0});
                    polled.push_back(worker.get());
                }
            }
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            for (size_t i = 0; i < fds.size() && written; ++i) {
                if (fds[i].revents != 0) {
                    Receive(*polled[i]);
                }
            }
        }
        if (board) {
            board->Stop();
        }
        // Chunks no worker is left to calculate, or every chunk when none started.
        while (written && nextToWrite < chunkCount) {
            if (held.count(nextToWrite) == 0) {
                Hold(nextToWrite, Calculate(nextToWrite));
            }
            WriteHeld();
        }
        // A worker's pid is known once its pipe has ended; the ones still running end soon,
        // the board stopped.
        for (auto &worker : workers) {
            if (worker->results >= 0) {
                Drain(worker->results);
                CloseFd(worker->results);
            }
            if (!worker->awaited && tree.Pid(worker->number) > 0) {
                AwaitProcess(tree.Pid(worker->number));
            }
        }
        return written;
    }

private:
    ChunkOutput Calculate(uint64_t chunk) {
        return calculator.Calculate(starts[chunk], starts[chunk + 1]);
    }

    // The first chunk that ends a window or more past the start of chunk firstUnwritten.
    uint64_t Limit(uint64_t firstUnwritten) const {
        if (firstUnwritten >= chunkCount) {
            return chunkCount;
        }
        const auto ends =
            std::upper_bound(starts.begin(), starts.end(), starts[firstUnwritten] + window);
        return std::max<uint64_t>(firstUnwritten + 1, (ends - starts.begin()) - 1);
    }

    bool AnyWorking() const {
        return std::any_of(workers.begin(), workers.end(),
                           [](const auto &worker) { return worker->results >= 0; });
    }

    // The chunks a worker sends back: one it took and that is not yet in is kept for its
    // turn; anything else ends the worker.
    void Receive(Worker &worker) {
        const ssize_t n = ::read(worker.results, block.get(), PIPE_BYTES);
        if (n < 0 && errno == EINTR) {
            return;
        }
        if (n <= 0) {
            Lost(worker, n == 0);
            return;
        }
        worker.received.append(block.get(), static_cast<size_t>(n));
        uint64_t chunk;
        ChunkOutput chunkOutput;
        while (DecodeChunk(worker.received, chunk, chunkOutput)) {
            if (chunk < nextToWrite || held.count(chunk) != 0 ||
                !board->Took(worker.number, chunk)) {
                Lost(worker, false);
                return;
            }
            Hold(chunk, std::move(chunkOutput));
        }
        WriteHeld();
    }

    // A worker whose pipe ended, or, ended here, one whose pipe failed or brought what is not a
    // chunk it took: the chunks it took and did not send get the reason. One that sent all it
    // took is waited for at the end, so that the chunks still to come are not kept waiting.
    void Lost(Worker &worker, bool pipeEnded) {
        CloseFd(worker.results);
        const std::vector<uint64_t> unsent = board->TakenBy(worker.number, nextToWrite);
        if (pipeEnded && std::all_of(unsent.begin(), unsent.end(), [this](uint64_t chunk) {
                return held.count(chunk) != 0;
            })) {
            return;
        }
        const pid_t pid = tree.Pid(worker.number);
        bool ending = pid > 0;
        if (!pipeEnded && ending && ::kill(pid, SIGKILL) != 0 && errno != ESRCH) {
            ending = false;  // a worker that cannot be ended is not waited for
        }
        const int status = ending ? AwaitProcess(pid) : 0;
        worker.awaited = true;
        for (uint64_t chunk : unsent) {
            if (held.count(chunk) != 0) {
                continue;
            }
            const size_t first = starts[chunk];
            const size_t end = starts[chunk + 1];
            if (output.unfinished != nullptr) {
                *output.unfinished += end - first;
            }
            Hold(chunk, calculator.Failed(first, end, EndText(status)));
        }
        WriteHeld();
    }

    void Hold(uint64_t chunk, ChunkOutput chunkOutput) {
        held.emplace(chunk, std::move(chunkOutput));
    }

    void WriteHeld() {
        const uint64_t before = nextToWrite;
        for (auto at = held.find(nextToWrite); at != held.end() && written;
             at = held.find(nextToWrite)) {
            written = output.write(at->second.text);
            if (output.plotted != nullptr) {
                output.plotted->insert(output.plotted->end(), at->second.plotted.begin(),
                                       at->second.plotted.end());
            }
            held.erase(at);
            ++nextToWrite;
        }
        if (nextToWrite != before && board) {
            board->Written(nextToWrite, Limit(nextToWrite));
        }
    }

    ChunkCalculator &calculator;
    const CalcOutput &output;
    std::vector<size_t> starts;  // of each chunk, and the end of the last
    uint64_t chunkCount;
    size_t window;  // jobs
    WorkerTree tree;
    std::optional<ChunkBoard> board;  // only when there are workers
    size_t toStart;
    std::vector<std::unique_ptr<Worker>> workers;
    uint64_t nextToWrite = 0;
    std::map<uint64_t, ChunkOutput> held;  // chunks come back, waiting for their turn
    std::unique_ptr<char[]> block;         // what a read of a pipe brings
    bool written = true;
};

}  // namespace

CalcJobs::CalcJobs(const std::vector<const LocoRecord *> &chosen, const CalcOptions &options)
    : designs(chosen),
      firing(options.firing),
      model(options.boiler),
      sweep(options.sweep ? &*options.sweep : nullptr),
      steps(sweep != nullptr ? sweep->steps.size() : 1) {}

FiringData CalcJobs::Firing(size_t job) const {
    FiringData data = firing;
    if (sweep != nullptr) {
        data[sweep->input] = sweep->steps[job % steps];
    }
    return data;
}

std::vector<size_t> ChunkStarts(size_t jobCount, size_t workers) {
    std::vector<size_t> starts;
    for (size_t first = 0; first < jobCount;) {
        starts.push_back(first);
        const size_t left = jobCount - first;
        size_t size = CHUNK_JOBS;
        if (workers > 1) {
            // A share of what is left that lets each worker take a couple more.
            size = std::clamp(left / (2 * workers), TAIL_CHUNK_JOBS, CHUNK_JOBS);
        }
        first += std::min(size, left);
    }
    starts.push_back(jobCount);
    return starts;
}

size_t ForkedWorkers(size_t jobCount, unsigned workers) {
    if (workers == 0) {
        workers = CoresAvailable();
    }
    const size_t fullChunks = (jobCount + CHUNK_JOBS - 1) / CHUNK_JOBS;
    return workers > 1 && fullChunks > 1 ? std::min<size_t>(workers, fullChunks) : 0;
}

bool RunCalcJobs(const CalcJobs &jobs, unsigned workers, const CalcOutput &output, size_t window) {
    ChunkCalculator calculator(jobs, output);
    const size_t forked = ForkedWorkers(jobs.Count(), workers);
    if (forked > 0) {
        // Output still buffered here would be written again by each child.
        std::fflush(nullptr);
        // Freed memory handed back, so that no worker copies its page tables nor tears them
        // down as it ends.
        ::malloc_trim(0);
    }
    if (window == 0) {
        window = WINDOW_PER_WORKER * forked;
    }
    return ChunkDealer(calculator, output, ChunkStarts(jobs.Count(), forked), forked,
                       window * CHUNK_JOBS)
        .Run();
}
