/*
 * Before anything else opens files, makes sure descriptors 0 to 2 are open and that SIGCHLD has
 * its default disposition.
 */
#include "platform/process_start.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace {

void openOnDevNullWhenClosed(int standard) {
    // Only F_GETFD failing with EBADF counts as closed; an open descriptor or any other error is
    // left alone.
    if (::fcntl(standard, F_GETFD) >= 0 || errno != EBADF)
        return;
    const int fd = ::open("/dev/null", standard == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // The lowest free number, so standard itself while the lower ones are open.
    if (fd > standard) {
        ::dup2(fd, standard);
        ::close(fd);
    }
}

} // namespace

void prepareProcess() {
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        openOnDevNullWhenClosed(standard);

    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGCHLD, &byDefault, nullptr);
}
