// A program killed with SIGKILL inside a recording's transaction: the journal opens afterwards
// with every recording committed before, the interrupted one absent and its number free.
#include "journal/journal.h"
#include "journal_fixture.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace journal {
namespace {

using namespace testing_support;

class Loop {
public:
    // Starts the NAPORIS_RECORD_LOOP program on the file with a count of 1000. Its environment is
    // this process's plus NAPORIS_JOURNAL_PAUSE_MS, and its standard output goes into a pipe that
    // Line reads.
    Loop(const std::filesystem::path& file, int pauseMs) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string pause = "NAPORIS_JOURNAL_PAUSE_MS=" + std::to_string(pauseMs);
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        env.push_back(const_cast<char*>(pause.c_str()));
        env.push_back(nullptr);
        std::string program = NAPORIS_RECORD_LOOP, name = file.string(), count = "1000";
        char* argv[] = {program.data(), name.data(), count.data(), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, env.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end, so once the child dies the read end reaches end-of-file
        // and Line returns "".
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    // A child still running is killed and reaped. Kill sets pid_ to -1, so a loop already killed
    // is not signalled again.
    ~Loop() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_)
            fclose(out_);
    }
    // The next line it printed; "" at the end.
    std::string Line() {
        char line[256];
        return out_ && fgets(line, sizeof line, out_) ? std::string(line) : std::string();
    }
    void Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

TEST(KilledInsideARecording, LeavesEverythingCommittedBeforeAndNothingElse) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Loop loop(file, 1500);
    std::set<std::string> committed;
    std::string inFlight;
    // Lines are read until at least two recordings are committed and a later line that is not a
    // commit names the number now in flight. A commit clears that number, so it always belongs to
    // a recording started after the last commit.
    while (committed.size() < 2 || inFlight.empty()) {
        const std::string line = loop.Line();
        ASSERT_FALSE(line.empty()) << "the loop ended early";
        // The number is the text after the first space, without the trailing newline: "committed
        // 3/2026\n" gives "3/2026".
        const std::string number =
            line.substr(line.find(' ') + 1, line.size() - line.find(' ') - 2);
        if (line.rfind("committed ", 0) == 0) {
            committed.insert(number);
            inFlight.clear();
        } else if (committed.size() >= 2) {
            inFlight = number;
        }
    }
    // Its rows are written by now and COMMIT is 1.5 s away.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    loop.Kill();
    // After the kill, no remaining line may report a commit, so the in-flight recording never
    // reached COMMIT.
    for (std::string line = loop.Line(); !line.empty(); line = loop.Line())
        EXPECT_EQ(line.rfind("committed ", 0), std::string::npos) << line;

    // The reopened journal must not be set aside, must hold exactly the committed numbers with
    // five cocks per inspection, and must hand the interrupted recording's number to the next one.
    Journal journal = Journal::Open(file);
    EXPECT_TRUE(journal.SetAside().empty());
    std::set<std::string> recorded;
    int cocks = 0;
    for (const ObjectSummary& o : journal.Objects("", false, {1, 1, 2026}))
        for (const InspectionSummary& s : journal.Inspections(o.id)) {
            recorded.insert(s.Number());
            cocks += static_cast<int>(journal.Inspection(s.id)->record.cocks.size());
        }
    EXPECT_EQ(recorded, committed);
    EXPECT_EQ(cocks, 5 * static_cast<int>(committed.size()));
    std::string number;
    RecordNow(journal, Record("after", {5, 3, 2026}), &number);
    EXPECT_EQ(number, inFlight);
}

} // namespace
} // namespace journal
