// The spooler driver before a spooler that is of no use: one whose socket takes connections
// and never answers, and one with no socket at all. Nothing waits on them for more than a few
// seconds, and the box names the spooler and says why nothing is printed.
#include "casename.h"
#include "win16.h"
#include "win16test.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using test_case::PrintTo;

// A unix socket that takes every connection and says nothing on any, until it is destroyed or,
// at the latest, after a minute.
class SilentSpooler {
public:
    explicit SilentSpooler(const std::string &path) {
        listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        listening = listener >= 0 &&
                    bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                    listen(listener, 8) == 0;
        if (listening) {
            server = std::thread([this] { Serve(); });
        }
    }
    ~SilentSpooler() {
        stop = true;
        if (server.joinable()) {
            server.join();
        }
        for (int fd : taken) {
            close(fd);
        }
        if (listener >= 0) {
            close(listener);
        }
    }
    SilentSpooler(const SilentSpooler &) = delete;
    SilentSpooler &operator=(const SilentSpooler &) = delete;

    bool listening = false;

private:
    void Serve() {
        constexpr int kPollMs = 50;
        constexpr int kLongestLifeMs = 60000;
        for (int waited = 0; !stop && waited < kLongestLifeMs; waited += kPollMs) {
            pollfd ready = {listener, POLLIN, 0};
            if (poll(&ready, 1, kPollMs) == 1) {
                const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    taken.push_back(fd);  // held open, never answered
                }
            }
        }
    }

    int listener = -1;
    std::atomic<bool> stop = false;
    std::vector<int> taken;
    std::thread server;
};

struct SpoolerCase {
    const char *name;
    bool listening;   // a silent spooler on the socket; else nothing is there
    const char *why;  // after "the spooler at <socket>"
};

const SpoolerCase SPOOLER_CASES[] = {
    {"TakesConnectionsAndNeverAnswers", true, " did not answer within 3 seconds."},
    {"NoSpoolerOnTheSocket", false, " cannot be reached."},
};

class UselessSpoolerTest : public testing::TestWithParam<SpoolerCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        socketPath = folder.filePath(QStringLiteral("spooler.sock")).toStdString();
        const char *server = std::getenv("CUPS_SERVER");
        savedServer = server != nullptr ? server : "";
        hadServer = server != nullptr;
        setenv("CUPS_SERVER", socketPath.c_str(), 1);
        cupsSetServer(nullptr);  // read from the environment again
        win16test::ClearMessageBoxes();
    }
    void TearDown() override {
        if (hadServer) {
            setenv("CUPS_SERVER", savedServer.c_str(), 1);
        } else {
            unsetenv("CUPS_SERVER");
        }
        cupsSetServer(nullptr);
    }

    QTemporaryDir folder;
    std::string socketPath;

private:
    std::string savedServer;
    bool hadServer = false;
};

}  // namespace

TEST_P(UselessSpoolerTest, OpensNoContextAndSaysWhy) {
    const SpoolerCase &c = GetParam();
    std::optional<SilentSpooler> spooler;
    if (c.listening) {
        spooler.emplace(socketPath);
        ASSERT_TRUE(spooler->listening);
    }
    EXPECT_EQ(CreateDC("CUPS", "Office", "CUPS:", nullptr), nullptr);
    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    const win16test::MessageBoxCall &box = win16test::MessageBoxes()[0];
    EXPECT_EQ(box.text, "Nothing can be sent to the printer Office: the spooler at " +
                            socketPath + c.why);
    EXPECT_EQ(box.type, MB_OK | MB_ICONSTOP);
}

INSTANTIATE_TEST_SUITE_P(Spoolers, UselessSpoolerTest, testing::ValuesIn(SPOOLER_CASES),
                         CaseName());
