// The terminal's own listing program, run for real: it exits with 0 only once the whole
// listing is written, and with a code of its own on each failure.

#include "tests/support/temp_install_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const Program = LUMIVAR_TEST_LISTING_PROGRAM;

// What the machine is like for the program.
enum class Machine {
    This,         // as it is
    OnlyLoopback, // a network of its own with loopback alone, up
    NoHostName,   // a host name of its own, empty
};

// Where its output goes.
enum class Output { File, FullDisk, Closed };

// The child's exit code when it could not make the machine it was asked for.
constexpr int MachineNotMade = 125;

struct Ran {
    int exitCode = -1;
    int signal = 0;
    QByteArray output;
    QByteArray errors;
};

// Brings the loopback interface of the child's network up.
bool loopbackUp() {
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    ifreq request{};
    std::memcpy(request.ifr_name, "lo", 3);
    bool up = ::ioctl(probe, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    up = up && ::ioctl(probe, SIOCSIFFLAGS, &request) == 0;
    ::close(probe);
    return up;
}

// Namespaces of the child's own: as root, or else as a user of its own.
bool unshareOwn(int flags) {
    return ::unshare(flags) == 0 || ::unshare(flags | CLONE_NEWUSER) == 0;
}

Ran runListing(Machine machine, Output output) {
    TempInstallFolder folder;
    const QByteArray outputPath = QFile::encodeName(folder.file("cikti"));
    const QByteArray errorsPath = QFile::encodeName(folder.file("hata"));
    const int file = ::open(outputPath.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const int out = output == Output::FullDisk ? ::open("/dev/full", O_WRONLY | O_CLOEXEC)
                                               : ::fcntl(file, F_DUPFD_CLOEXEC, 0);
    const int errors = ::open(errorsPath.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ::close(file);
    Ran ran;
    if (out < 0 || errors < 0) {
        ADD_FAILURE() << "output files not made";
        return ran;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Nothing but system calls between the fork and the exec.
        bool made = true;
        switch (machine) {
        case Machine::This:
            break;
        case Machine::OnlyLoopback:
            made = unshareOwn(CLONE_NEWNET) && loopbackUp();
            break;
        case Machine::NoHostName:
            made = unshareOwn(CLONE_NEWUTS) && ::sethostname("", 0) == 0;
            break;
        }
        if (!made)
            ::_exit(MachineNotMade);
        if (output == Output::Closed)
            ::close(STDOUT_FILENO);
        else
            ::dup2(out, STDOUT_FILENO);
        ::dup2(errors, STDERR_FILENO);
        ::execl(Program, Program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out);
    ::close(errors);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ran.output = folder.readBytes("cikti");
    ran.errors = folder.readBytes("hata");
    return ran;
}

QByteArray hostNameLine() {
    char name[256] = {};
    EXPECT_EQ(::gethostname(name, sizeof name - 1), 0);
    return QByteArray("   Host Name . . . . . . . . . . . . : ") + name + "\r\n";
}

struct ProgramCase {
    const char* name;
    Machine machine;
    Output output;
    int exitCode;
    bool hostNameAlone; // the listing is the host name's line and nothing more
};

void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.name;
}

class ListingProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ListingProgram, shouldExitWith0OnlyOnceTheWholeListingIsWritten) {
    const ProgramCase& c = GetParam();
    const Ran ran = runListing(c.machine, c.output);
    if (ran.exitCode == MachineNotMade)
        GTEST_SKIP() << "namespaces of its own are not allowed here";

    EXPECT_EQ(ran.signal, 0);
    EXPECT_EQ(ran.exitCode, c.exitCode);
    if (c.exitCode == 0) {
        EXPECT_TRUE(ran.output.startsWith(hostNameLine())) << ran.output.toStdString();
        EXPECT_EQ(ran.errors, QByteArray());
    } else {
        // Run by hand, it says why.
        EXPECT_TRUE(ran.errors.startsWith("TarveloLumivarAgListesi: ")) << ran.errors.toStdString();
    }
    if (c.hostNameAlone) {
        EXPECT_EQ(ran.output, hostNameLine());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ListingProgram,
    ::testing::Values(ProgramCase{"ThisMachine", Machine::This, Output::File, 0, false},
                      ProgramCase{"OnlyLoopback", Machine::OnlyLoopback, Output::File, 0, true},
                      ProgramCase{"EmptyHostName", Machine::NoHostName, Output::File, 1, false},
                      ProgramCase{"FullDisk", Machine::This, Output::FullDisk, 3, false},
                      ProgramCase{"OutputClosed", Machine::This, Output::Closed, 3, false}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

} // namespace
