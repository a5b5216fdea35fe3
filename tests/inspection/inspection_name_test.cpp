// How the save and recovery questions name the inspection they are about.
#include "inspection/inspection_name.h"

#include <gtest/gtest.h>
#include <string>

namespace inspection {
namespace {

// Holds one naming case. `name` becomes the test's suffix. `address`, `object` and `locality` are
// typed into the general data, and `file` is the path the inspection was saved under (empty when
// it never was).
struct NameCase {
    const char* name;
    std::string address;
    std::string object;
    std::string locality;
    std::string file;
    std::string expected;
};

class Naming : public testing::TestWithParam<NameCase> {};

// Every case uses the same inspection date, so only the first part of each expected name varies. A
// file path, when given, names the inspection before anything typed.
TEST_P(Naming, ByFileOrAddressAndDate) {
    const NameCase& c = GetParam();
    Inspection x = NewInspection({10, 12, 2026});
    x.general.address = c.address;
    x.general.objectName = c.object;
    x.general.locality = c.locality;
    // InspectionName takes the inspection and the saved path separately, so the same entries can
    // be named both with and without a file.
    EXPECT_EQ(InspectionName(x, c.file), c.expected);
}

// 100 letters, so LongAddressCut shows the address cut to 80 characters plus an ellipsis.
const std::string Long(100, 'a');

// The file's name wins when present. A `.naporis` suffix is dropped whatever its case, and other
// suffixes stay. Windows separators count too. A file named only `.naporis` falls back to the
// typed entries. Without a file, the address comes before the object, then the locality, and blank
// or whitespace-only fields are skipped. Inner whitespace collapses to single spaces. The
// 80-character cut counts characters, not bytes: 79 'a' plus two two-byte letters keeps one
// letter. A stray UTF-8 lead byte becomes the replacement character.
INSTANTIATE_TEST_SUITE_P(
    Cases, Naming,
    testing::Values(
        NameCase{"AddressAndDate", "ул. Ленина, 5", "Школа", "Тула", "",
                 "ул. Ленина, 5, 10.12.2026"},
        NameCase{"FileBeforeAddress", "ул. Ленина, 5", "", "",
                 "/home/инспектор/Документы/Школа 10.12.2026.naporis", "Школа 10.12.2026"},
        NameCase{"WindowsFile", "", "", "", "C:\\Проверки\\школа.NAPORIS", "школа"},
        NameCase{"FileOfAnotherType", "", "", "", "/tmp/школа.xml", "школа.xml"},
        NameCase{"FileNamedOnlyBySuffix", "ул. Мира, 1", "", "", "/tmp/.naporis",
                 "ул. Мира, 1, 10.12.2026"},
        NameCase{"ObjectWithoutAddress", "", "Школа № 3", "Тула", "", "Школа № 3, 10.12.2026"},
        NameCase{"LocalityAlone", "  ", "", "Тула", "", "Тула, 10.12.2026"},
        NameCase{"NothingTyped", "", "", "", "", "10.12.2026"},
        NameCase{"LineBreaksAndTabs", "ул. Ленина,\n\t5 ", "", "", "", "ул. Ленина, 5, 10.12.2026"},
        NameCase{"LongAddressCut", Long, "", "", "", std::string(80, 'a') + "…, 10.12.2026"},
        // A name cut in the middle of a letter would not be text at all.
        NameCase{"CutBetweenLetters", std::string(79, 'a') + "ЖЖ", "", "", "",
                 std::string(79, 'a') + "Ж…, 10.12.2026"},
        NameCase{"BrokenUtf8", "ул. \xd0", "", "", "", "ул. \xef\xbf\xbd, 10.12.2026"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace inspection
