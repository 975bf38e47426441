#pragma once

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// This process's umask set to mask while the object lives.
class UmaskFor {
  public:
    explicit UmaskFor(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskFor() { ::umask(m_old); }
    UmaskFor(const UmaskFor&) = delete;
    UmaskFor& operator=(const UmaskFor&) = delete;

  private:
    mode_t m_old;
};

// One of this process's standard descriptors (0, 1 or 2) closed, or made a second
// descriptor of fd, while the object lives; a test reports nothing meanwhile, since its
// own output may be gone.
class StandardDescriptorTaken {
  public:
    static constexpr int Closed = -1;

    StandardDescriptorTaken(int standard, int fd) : m_standard(standard) {
        std::fflush(nullptr);
        m_saved = ::fcntl(standard, F_DUPFD_CLOEXEC, 10);
        if (fd == Closed)
            ::close(standard);
        else
            ::dup2(fd, standard);
    }
    ~StandardDescriptorTaken() {
        std::fflush(nullptr);
        ::dup2(m_saved, m_standard);
        ::close(m_saved);
    }
    StandardDescriptorTaken(const StandardDescriptorTaken&) = delete;
    StandardDescriptorTaken& operator=(const StandardDescriptorTaken&) = delete;

  private:
    int m_standard;
    int m_saved;
};
