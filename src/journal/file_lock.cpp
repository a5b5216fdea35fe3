#include "journal/file_lock.h"

#include "journal/journal_error.h"

#include <cerrno>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace journal {

namespace {

JournalError LockFileError(const std::filesystem::path& file, bool readOnly) {
    const std::string name = QuotedFile(file);
    if (readOnly)
        return {ErrorKind::ReadOnly,
                "папка журнала недоступна для записи: файл " + name + " не создаётся"};
    return {ErrorKind::Other, "журнал не открывается: файл " + name + " не создаётся"};
}

} // namespace

#ifdef _WIN32

// Windows' byte-range locks are mandatory and Wine's shared ones do not always let go when a
// handle closes; share modes do: a shared holder keeps the file open letting others read and
// write, an exclusive one opens it letting no one else, which fails while any handle is open.
namespace {

HANDLE OpenLockFile(const std::filesystem::path& file, bool exclusive) {
    return CreateFileW(file.c_str(), GENERIC_READ,
                       exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

FileLock::FileLock(const std::filesystem::path& file) : file_(file) {
    HANDLE h = OpenLockFile(file, false);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION)
            throw LockFileError(file, error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT);
        return; // held exclusively by another program just now: Lock waits for it
    }
    CloseHandle(h);
}

FileLock::~FileLock() {
    Unlock();
}

bool FileLock::Lock(bool exclusive, std::chrono::milliseconds timeout) {
    Unlock();
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        HANDLE h = OpenLockFile(file_, exclusive);
        if (h != INVALID_HANDLE_VALUE) {
            handle_ = h;
            locked_ = true;
            return true;
        }
        if (GetLastError() != ERROR_SHARING_VIOLATION || std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void FileLock::Unlock() {
    if (!locked_)
        return;
    CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
    locked_ = false;
}

#else

FileLock::FileLock(const std::filesystem::path& file) : file_(file) {
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        const int error = errno;
        throw LockFileError(file, error == EACCES || error == EROFS || error == EPERM);
    }
}

FileLock::~FileLock() {
    Unlock();
    ::close(fd_);
}

bool FileLock::Lock(bool exclusive, std::chrono::milliseconds timeout) {
    // flock belongs to the open file, not the process: two handles in one program exclude each
    // other, and closing another descriptor of the file does not drop it (as fcntl's would).
    // Changing a shared lock into an exclusive one with flock is not atomic either; say so by
    // unlocking first.
    Unlock();
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            locked_ = true;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void FileLock::Unlock() {
    if (!locked_)
        return;
    ::flock(fd_, LOCK_UN);
    locked_ = false;
}

#endif

bool FileLock::LockShared(std::chrono::milliseconds timeout) {
    return Lock(false, timeout);
}

bool FileLock::LockExclusive(std::chrono::milliseconds timeout) {
    return Lock(true, timeout);
}

} // namespace journal
