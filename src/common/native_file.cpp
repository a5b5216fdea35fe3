/*
 * NewFile creates a file that must not already exist and writes it through a raw descriptor; the
 * first failing step stores its error, after which Write and FlushToDisk return false, and Close
 * reports whether every step succeeded. HeldLock holds a lock file: on Windows through an unshared
 * handle deleted on close, elsewhere through a non-blocking exclusive flock.
 */
#include "common/native_file.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace common {

NewFile::NewFile(const std::filesystem::path& path) {
#ifdef _WIN32
    fd_ = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
#else
    // O_EXCL makes creation fail on an existing path, so no file is overwritten; errno then goes
    // to error_.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
    if (fd_ < 0)
        error_ = std::error_code(errno, std::generic_category());
}

NewFile::~NewFile() {
    if (fd_ >= 0) {
#ifdef _WIN32
        _close(fd_);
#else
        ::close(fd_);
#endif
    }
}

bool NewFile::Fail(int error) {
    error_ = std::error_code(error, std::generic_category());
    return false;
}

bool NewFile::Write(std::string_view bytes) {
    if (fd_ < 0 || error_)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
#ifdef _WIN32
        // _write takes an unsigned count, so writes go in chunks of at most 1 << 30 bytes.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1 << 30);
        const int n = _write(fd_, bytes.data() + done, static_cast<unsigned>(chunk));
#else
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
#endif
        // A zero-byte write sets no errno, so it is recorded as EIO instead of looping without
        // progress.
        if (n <= 0)
            return Fail(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool NewFile::FlushToDisk() {
    if (fd_ < 0 || error_)
        return false;
#ifdef _WIN32
    if (_commit(fd_) != 0)
#else
    if (::fsync(fd_) != 0)
#endif
        return Fail(errno);
    return true;
}

bool NewFile::Close() {
    if (fd_ < 0)
        return !error_;
    // fd_ is cleared before closing, so a second Close or the destructor never closes it again; an
    // earlier error outranks one from closing.
    const int fd = std::exchange(fd_, -1);
#ifdef _WIN32
    const int closed = _close(fd);
#else
    const int closed = ::close(fd);
#endif
    if (closed != 0 && !error_)
        return Fail(errno);
    return !error_;
}

HeldLock::HeldLock(const std::filesystem::path& path) : path_(path) {
#ifdef _WIN32
    // Opened without sharing: nobody else opens it while this handle lives. Windows deletes no
    // file that is open unshared, so the system deletes it when the handle closes, however
    // the holder ends.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    held_ = handle != INVALID_HANDLE_VALUE;
    handle_ = held_ ? handle : nullptr;
#else
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // LOCK_NB makes a lock held elsewhere fail at once, leaving held_ false; the descriptor stays
    // open until destruction either way.
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
#endif
}

HeldLock::~HeldLock() {
#ifdef _WIN32
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
#else
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

void HeldLock::RemoveFile() {
#ifndef _WIN32
    // Only a holder removes the path, so a failed lock never deletes another holder's file;
    // removal errors are ignored.
    if (held_) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
#endif
}

} // namespace common
