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

CalcRunResult RunKorvelCalc(const std::vector<std::string> &args,
                            const std::filesystem::path &folder, const std::string &program) {
    std::vector<std::string> command = {program};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const std::string outPath = (folder / ".stdout").string();
    const std::string errPath = (folder / ".stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    CalcRunResult result;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(outPath);
    result.err = ReadText(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}
