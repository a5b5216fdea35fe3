#pragma once

#include <chrono>
#include <filesystem>

// A lock between programs on a file of its own beside the journal (which is never deleted, so
// that every program locks the same file): shared while a program has the journal open,
// exclusive while a damaged journal is set aside. Each object is a handle of its own, so two
// in one process exclude each other as two programs do (flock on Linux; on Windows the share
// mode the lock file is held open with).
namespace journal {

class FileLock {
public:
    // Opens or creates the lock file; throws JournalError when it cannot.
    explicit FileLock(const std::filesystem::path& file);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Each waits up to `timeout` for the other programs' locks; false when they still hold it.
    bool LockShared(std::chrono::milliseconds timeout);
    bool LockExclusive(std::chrono::milliseconds timeout);
    void Unlock();

private:
    bool Lock(bool exclusive, std::chrono::milliseconds timeout);
    std::filesystem::path file_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    bool locked_ = false;
};

} // namespace journal
