#pragma once

#include "journal/journal.h"

#include <filesystem>
#include <optional>
#include <string>

// The journal as the program reaches it: opened the first time it is needed and kept open, and
// tried again after it could not be opened (another program may have let it go since). The
// journal never stands in the way: whoever asks is told why it is not there.
namespace journal {

class JournalAccess {
public:
    explicit JournalAccess(std::filesystem::path file);

    // The journal; null when it cannot be opened now, and Problem() says why, naming the file.
    Journal* Get();
    // The journal when it is open; null otherwise, without trying to open it.
    Journal* Opened() { return journal_ ? &*journal_ : nullptr; }
    const std::string& Problem() const { return problem_; }
    const std::filesystem::path& File() const { return file_; }
    // What to tell the user once after a damaged journal was set aside, whichever Get() opened
    // it; empty otherwise.
    std::string TakeSetAsideNotice();

private:
    std::filesystem::path file_;
    std::optional<Journal> journal_;
    std::string problem_;
    std::string setAsideNotice_;
};

} // namespace journal
