/*
 * Opens the journal on the first Get() and keeps it open; when opening fails, the reason goes into
 * problem_ and the next Get() tries again.
 */
#include "journal/journal_access.h"

#include "journal/journal_error.h"

#include <utility>

namespace journal {

JournalAccess::JournalAccess(std::filesystem::path file) : file_(std::move(file)) {}

Journal* JournalAccess::Get() {
    if (journal_)
        return &*journal_;
    try {
        journal_.emplace(Journal::Open(file_));
        // Clears the reason left by an earlier failed try, so Problem() never describes a journal
        // that is now open.
        problem_.clear();
        setAsideNotice_ = journal_->SetAsideNotice();
    } catch (const JournalError& error) {
        problem_ = error.what();
    } catch (const std::exception& error) {
        problem_ = "журнал " + QuotedFile(file_) + " не открывается: " + error.what();
    }
    return journal_ ? &*journal_ : nullptr;
}

std::string JournalAccess::TakeSetAsideNotice() {
    return std::exchange(setAsideNotice_, {});
}

} // namespace journal
