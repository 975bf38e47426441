#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/process_start.h"
#include "platform/shell_object.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_install_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a descriptor is open on, or that it is closed.
struct Opened {
    bool open = false;
    dev_t device = 0;
    ino_t inode = 0;
    dev_t special = 0;
    int access = -1;

    static Opened of(int fd) {
        struct stat st {};
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fstat(fd, &st) != 0)
            return {};
        return {true, st.st_dev, st.st_ino, S_ISCHR(st.st_mode) ? st.st_rdev : 0,
                flags & O_ACCMODE};
    }
    bool sameFileAs(const Opened& other) const {
        return open && other.open && device == other.device && inode == other.inode;
    }
};

// A launcher may start the programs with any of the standard descriptors closed: each
// closed one is taken by /dev/null, for reading on 0 and writing on 1 and 2, before
// anything else can take its number; an open one stays as it is.
TEST(ProcessStartTest, shouldOpenDevNullOnEachClosedStandardDescriptorAndLeaveTheOthers) {
    struct stat devNull {};
    ASSERT_EQ(::stat("/dev/null", &devNull), 0);
    const struct {
        const char* name;
        std::vector<int> closed;
    } cases[] = {
        {"none", {}},
        {"input", {STDIN_FILENO}},
        {"output", {STDOUT_FILENO}},
        {"errors", {STDERR_FILENO}},
        {"inputAndErrors", {STDIN_FILENO, STDERR_FILENO}},
        {"all", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Opened before[3];
        Opened after[3];
        for (int fd = 0; fd < 3; ++fd)
            before[fd] = Opened::of(fd);
        {
            std::vector<std::unique_ptr<StandardDescriptorTaken>> taken;
            for (const int fd : c.closed)
                taken.push_back(
                    std::make_unique<StandardDescriptorTaken>(fd, StandardDescriptorTaken::Closed));
            prepareProcess();
            for (int fd = 0; fd < 3; ++fd)
                after[fd] = Opened::of(fd);
        }
        for (int fd = 0; fd < 3; ++fd) {
            SCOPED_TRACE(fd);
            if (std::find(c.closed.begin(), c.closed.end(), fd) == c.closed.end()) {
                EXPECT_TRUE(after[fd].sameFileAs(before[fd]));
                EXPECT_EQ(after[fd].access, before[fd].access);
                continue;
            }
            ASSERT_TRUE(after[fd].open);
            EXPECT_EQ(after[fd].special, devNull.st_rdev);
            EXPECT_EQ(after[fd].access, fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}

// A launcher that ignores SIGCHLD, or asks for no zombies, hands that on: the wait for
// the listing program would then find no child.
TEST(ProcessStartTest, shouldLetAStartedProgramBeWaitedForWhateverTheLauncherDidToSigchld) {
    const struct {
        const char* name;
        void (*handler)(int);
        int flags;
    } cases[] = {
        {"ignored", SIG_IGN, 0},
        {"noZombies", SIG_DFL, SA_NOCLDWAIT},
    };
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGCHLD, nullptr, &saved), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct sigaction launcher {};
        launcher.sa_handler = c.handler;
        launcher.sa_flags = c.flags;
        ASSERT_EQ(::sigaction(SIGCHLD, &launcher, nullptr), 0);

        prepareProcess();
        TempInstallFolder outputs;
        const ScratchFile output = FileSystem::createScratchFile(outputs.file("cikti"));
        ProgramEnd end{-1, 0};
        QString failure;
        try {
            end = SystemShell().run(QStringLiteral("true"), output.descriptor(), {});
        } catch (const Failure& f) {
            failure = f.text();
        }
        ::sigaction(SIGCHLD, &saved, nullptr);

        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(end.succeeded());
    }
}

} // namespace
