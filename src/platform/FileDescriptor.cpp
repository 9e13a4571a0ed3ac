#include "FileDescriptor.h"

#include <utility>

#include <unistd.h>

FileDescriptor::FileDescriptor(int fd)
    : mFd(fd)
{}

FileDescriptor::~FileDescriptor()
{
    Reset();
}

FileDescriptor::FileDescriptor(FileDescriptor &&other) noexcept
    : mFd(std::exchange(other.mFd, -1))
{}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        Reset();
        mFd = std::exchange(other.mFd, -1);
    }
    return *this;
}

void FileDescriptor::Reset()
{
    // Not retried on EINTR: on Linux the descriptor is released even then, and
    // closing the number again could close one another thread just opened.
    if (mFd >= 0)
        ::close(std::exchange(mFd, -1));
}
