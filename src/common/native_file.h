#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Files opened by their path the same way on every system. On Windows through the wide
// calls, so that a path is never narrowed to the ANSI code page (and Cyrillic names survive);
// MinGW's C runtime also ignores fopen's "x", so a file is created exclusively only here.
namespace common {

// A file created for writing, never one that was there before; closed when it goes.
class NewFile {
public:
    // Creates the file. On failure the file is not open and Error() says why: EEXIST
    // (std::errc::file_exists) when something is at the path already.
    explicit NewFile(const std::filesystem::path& path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::error_code& Error() const { return error_; }

    // Each returns false and keeps the reason in Error() on failure; after a failure the
    // file takes nothing more.
    bool Write(std::string_view bytes);
    bool FlushToDisk(); // the data is on the disk before the call returns
    bool Close();

private:
    bool Fail(int error);

    int fd_ = -1;
    std::error_code error_;
};

// A lock that the system lets go when its holder ends, however it ends: on Linux an advisory
// lock on the file, on Windows the file opened unshared, which the system deletes when it is
// closed.
class HeldLock {
public:
    explicit HeldLock(const std::filesystem::path& path);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // Whether this program holds the lock: false when another program holds it.
    bool Held() const { return held_; }
    // Removes the lock's file while it is still held, so that nobody takes it in between (on
    // Windows the system removes it when the lock goes).
    void RemoveFile();

private:
    std::filesystem::path path_;
    bool held_ = false;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

} // namespace common
