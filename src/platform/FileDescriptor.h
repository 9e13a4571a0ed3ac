#pragma once

// Owns one open file descriptor and closes it when it goes. Move-only, so a
// descriptor has exactly one owner and is never closed twice.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    // Takes over fd (may be -1 for none).
    explicit FileDescriptor(int fd);
    ~FileDescriptor();

    FileDescriptor(FileDescriptor &&other) noexcept;
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    bool IsValid() const { return mFd >= 0; }
    int Get() const { return mFd; }

    // Closes the descriptor now (if any).
    void Reset();

private:
    int mFd = -1;
};
