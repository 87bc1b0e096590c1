// File calls for the tests of every user of the file calls: while in use, every call is recorded,
// and a rule may make any of them fail with an errno, or deliver only half of a read or a write.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class Call { Open, Read, Write, Lseek, Fsync, Close, Rename, Link, Unlink, Fstat, Fchmod,
                  Fchown, Flock, Fcntl, Access, Opendir, Readdir, Closedir, Fsetxattr,
                  Fgetxattr, Fremovexattr };

const char *CallName(Call call);

struct CallMade {
    Call call;
    int nth;           // 1 for the first call of its kind since the calls were put in
    std::string path;  // of open, rename and link (their source), unlink, access and opendir;
                       // empty for the others
    int flags;         // of open
};

// The errno with which a call is to fail, SHORT_TRANSFER for half a read or write, or 0 for none.
using FaultRule = std::function<int(const CallMade &)>;
inline constexpr int SHORT_TRANSFER = -1;

// Puts the recording calls in place of the system's until the object goes.
class FaultyFileCalls {
public:
    explicit FaultyFileCalls(FaultRule rule = nullptr);
    ~FaultyFileCalls();
    FaultyFileCalls(const FaultyFileCalls &) = delete;
    FaultyFileCalls &operator=(const FaultyFileCalls &) = delete;

    // Every call since the object was made, in order.
    static const std::vector<CallMade> &Calls();
};

// The nth call of one kind fails with error.
FaultRule FailNth(Call call, int nth, int error);
// Every opening of path for writing fails with error.
FaultRule RefuseOpeningForWriting(const std::string &path, int error);
