// The calculator's test folder and its runs of korvel-calc.
#include "calcfixture.h"

#include "sample_designs.h"
#include "steamtable.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

extern char **environ;

// The first sample design under another name and without its comment.
LocoRecord ExampleDesign(const char *name) {
    LocoRecord record = SAMPLE_DESIGNS[0];
    std::memset(record.szName, 0, sizeof record.szName);
    std::memset(record.szComment, 0, sizeof record.szComment);
    SetLocoName(&record, name);
    return record;
}

void CalcFolderTest::SetUp() {
    ASSERT_TRUE(scratch.Enter("korvel-calc"));
    folder = scratch.path();
    ASSERT_TRUE(LoadSteamTable(KORVEL_STEAM_FILE));
}

void CalcFolderTest::TearDown() {
    scratch.Leave();
}

void WriteDesignFile(const std::filesystem::path &path, const std::vector<LocoRecord> &records) {
    std::ofstream file(path, std::ios::binary);
    for (const LocoRecord &record : records) {
        unsigned char encoded[LOCO_RECORD_SIZE];
        EncodeLocoRecord(&record, encoded);
        file.write(reinterpret_cast<const char *>(encoded), LOCO_RECORD_SIZE);
    }
    ASSERT_TRUE(file.good()) << path;
}

void CalcFolderTest::WriteBytes(const std::string &name, const std::string &bytes) {
    std::ofstream file(PathOf(name), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << name;
}

namespace {

std::string ReadText(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

// A line that a file to be appended to holds before the run.
constexpr char APPENDED_TO[] = "before the run\n";

const char *CalcStdoutName(CalcStdout to) {
    switch (to) {
        case CalcStdout::File:
            return "file";
        case CalcStdout::AppendedFile:
            return "appended file";
        case CalcStdout::Pipe:
            return "pipe";
    }
    return "";
}

CalcRunResult RunKorvelCalc(const std::vector<std::string> &args,
                            const std::filesystem::path &folder, const std::string &program,
                            CalcStdout to) {
    std::vector<std::string> command = {program};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const std::string outPath = (folder / ".stdout").string();
    const std::string errPath = (folder / ".stderr").string();
    CalcRunResult result;
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (to) {
        case CalcStdout::File:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
            break;
        case CalcStdout::AppendedFile: {
            std::ofstream(outPath, std::ios::binary) << APPENDED_TO;
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                             O_WRONLY | O_APPEND, 0644);
            break;
        }
        case CalcStdout::Pipe:
            if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
                ADD_FAILURE() << "no pipe: " << std::strerror(errno);
                return result;
            }
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
            break;
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (to == CalcStdout::Pipe) {
        ::close(pipeEnds[1]);
    }
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        if (pipeEnds[0] >= 0) {
            ::close(pipeEnds[0]);
        }
        return result;
    }
    if (to == CalcStdout::Pipe) {
        char block[65536];
        for (;;) {
            const ssize_t n = ::read(pipeEnds[0], block, sizeof block);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            result.out.append(block, static_cast<size_t>(n));
        }
        ::close(pipeEnds[0]);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (to != CalcStdout::Pipe) {
        result.out = ReadText(outPath);
        std::filesystem::remove(outPath);
    }
    if (to == CalcStdout::AppendedFile) {
        EXPECT_EQ(result.out.rfind(APPENDED_TO, 0), 0u) << "the file's line kept";
        result.out.erase(0, std::strlen(APPENDED_TO));
    }
    result.err = ReadText(errPath);
    std::filesystem::remove(errPath);
    return result;
}
