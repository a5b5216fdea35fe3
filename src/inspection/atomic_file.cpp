#include "inspection/atomic_file.h"

#include "common/native_file.h"

#include <atomic>
#include <random>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace inspection {
namespace {

// A name no other writer picks: the target's own name, hidden, with a random tail.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    std::filesystem::path name = target.filename();
    name += "." + std::to_string(random()) + "-" + std::to_string(++counter) + ".tmp";
    std::filesystem::path hidden = ".";
    hidden += name;
    return target.parent_path() / hidden;
}

void WriteAndFlush(const std::filesystem::path& file, std::string_view bytes) {
    common::NewFile out(file);
    // The rename below must not reach the disk before the data does.
    if (!out.IsOpen() || !out.Write(bytes) || !out.FlushToDisk() || !out.Close())
        throw std::system_error(out.Error(), "write");
}

// The rename itself lasts only once the folder is on the disk; a failure here loses nothing
// that was there before, so it is not reported. Windows has no such call for a folder.
void SyncFolder([[maybe_unused]] const std::filesystem::path& folder) {
#ifndef _WIN32
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path temporary = TemporaryBeside(target);
    try {
        WriteAndFlush(temporary, bytes);
        std::filesystem::rename(temporary, target);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    SyncFolder(target.parent_path());
}

} // namespace inspection
