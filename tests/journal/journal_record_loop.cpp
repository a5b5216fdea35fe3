// Records inspections into a journal one after another, saying on standard output where it is,
// for a test to kill it with SIGKILL in the middle of a recording:
//   journal_record_loop <journal file> <count>
// NAPORIS_JOURNAL_PAUSE_MS (as the program takes it) pauses inside each recording's transaction.
#include "journal/journal.h"
#include "journal/journal_error.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: journal_record_loop <journal file> <count>\n";
        return 2;
    }
    if (const char* pause = std::getenv("NAPORIS_JOURNAL_PAUSE_MS"))
        journal::SetPauseInsideRecording(std::chrono::milliseconds(std::atoi(pause)));
    try {
        journal::Journal journal = journal::Journal::Open(argv[1]);
        const int count = std::atoi(argv[2]);
        for (int i = 1; i <= count; ++i) {
            journal::InspectionRecord r;
            r.inspectionId = "loop-" + std::to_string(i);
            r.date = {5, 3, 2026};
            r.locality = "г. Бор";
            r.address = "ул. Луговая, " + std::to_string(i % 7);
            r.organisation = "ООО «Пламя»";
            r.jetCount = 2;
            r.jetFlow = 2.6;
            for (int row = 1; row <= 5; ++row)
                r.cocks.push_back(
                    {std::to_string(row), "этаж " + std::to_string(row), 2.0 + row / 10.0, true});
            r.tested = 5;
            r.inspectionText = "<inspection/>";
            r.inspectionFormat = 1;
            journal::Recording recording = journal.BeginRecording(r);
            std::cout << "recording " << recording.Number() << std::endl;
            recording.Commit("/протоколы/" + std::to_string(i) + ".docx");
            std::cout << "committed " << recording.Number() << std::endl;
        }
    } catch (const journal::JournalError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
