// Real word processors judge the protocol: LibreOffice converts it to PDF and every text must
// be there, in order; python-docx reads its table structure. Neither is ever skipped: a
// missing tool is a failure.
#include "protocol/docx_writer.h"
#include "protocol/protocol.h"
#include "protocol/report.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#ifndef NAPORIS_DOCX_STRUCTURE_SCRIPT
#error "the build names the python-docx check"
#endif

namespace protocol {
namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, so a missing
// log prints as nothing rather than throwing.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Returns std::system's raw status, so only zero means the command ran and succeeded; callers
// compare it with 0.
int Shell(const std::string& command) {
    return std::system(command.c_str());
}

// Single quotes make the shell keep a path with blanks or Cyrillic folder names as one word.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Line breaks, hyphenation points and blanks fall where the page puts them; the letters do not.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f')
            out += c;
    return out;
}

// One instance of the suite: name becomes the test's suffix, rows is how many result rows the
// protocol gets.
struct ConformanceCase {
    const char* name;
    int rows;
    bool hostileText; // control characters and broken UTF-8 in what the user typed
};

class Conformance : public ::testing::TestWithParam<ConformanceCase> {
protected:
    void SetUp() override {
        // `command -v` exits nonzero when the tool is not on PATH, so a missing tool fails the
        // test here instead of skipping it.
        ASSERT_EQ(Shell("command -v soffice >/dev/null"), 0) << "soffice is missing";
        ASSERT_EQ(Shell("command -v pdftotext >/dev/null"), 0) << "pdftotext is missing";
        // mkdtemp overwrites the six X's in the buffer itself, which is why the pattern is a
        // writable array and folder is taken from it afterwards.
        char pattern[] = "/tmp/naporis-conformance-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // On failure the folder stays, with the docx, PDF, extracted text and logs, so the cause
        // can be inspected.
        if (!HasFailure())
            std::filesystem::remove_all(folder);
        else
            std::cerr << "kept for a look: " << folder << "\n";
    }

    ProtocolData Data() const {
        const ConformanceCase& c = GetParam();
        ProtocolData data;
        // Day, month, year: 7, 11, 2024 must reach the page as "07" ноября 2024 года, as Expected
        // demands.
        data.general = {{7, 11, 2024},
                        "г. Нижний Новгород",
                        "ул. Большая Покровская, д. 15",
                        "жилой дом, 17 этажей, коридорная система",
                        "ООО «Пожарная безопасность»",
                        "Манометр МП-100, ствол РС-50"};
        // The hostile values keep the plain letters with bytes inserted, so one Expected list
        // serves both cases. The ordered search allows anything between two expected texts, but
        // "ООО" and "«Пожарная" must still stand together once blanks are dropped, so the byte
        // between them may leave at most blanks or a line break on the page.
        if (c.hostileText) {
            data.general.objectName = "жилой дом\x01, 17 этажей\x1B, коридорная\xFF система";
            data.general.organisation = "ООО\x0B «Пожарная безопасность»\xD0";
        }
        data.JetFlow = 2.5;
        data.separator = ',';
        data.nozzle = "13";
        // Row i gets "рукав" when i is a multiple of 3 and "Нет" in its last column when i is a
        // multiple of 4; row 12 gets both.
        for (int i = 1; i <= c.rows; ++i)
            data.results.push_back({std::to_string(i), std::to_string(100 + i),
                                    "лестница " + std::to_string(i), i % 3 ? "нет" : "рукав", "2,4",
                                    "2,59", i % 4 ? "Да" : "Нет"});
        // The conclusion mixes a bare \n and a \r\n; Expected looks for three separate lines, so
        // both must act as line breaks.
        data.conclusion = "Пожарные краны в доме по адресу ул. Большая Покровская\nобеспечивают "
                          "требуемый расход.\r\nРекомендуется заменить рукава.";
        return data;
    }

    // The texts a reader must find, in the order of the page.
    std::vector<std::string> Expected(const ProtocolData& data) const {
        // The object description is searched for as two pieces, so whatever stands between
        // "коридорная" and "система" does not matter: a wrap, or what the hostile case's broken
        // byte becomes.
        std::vector<std::string> texts = {
            "П Р О Т О К О Л",
            "проверки пожарных кранов внутреннего",
            "противопожарного водопровода на водоотдачу",
            "\"07\" ноября 2024 года.",
            data.general.locality,
            "1. Место проведения проверки (адрес, наименование объекта, характеристика объекта):",
            data.general.address + ", жилой дом, 17 этажей, коридорная",
            "система",
            "2. Наименование организации, проводившей проверку:",
            "ООО «Пожарная безопасность»",
            "3. Оборудование:",
            data.general.equipment,
            "4. Результаты проверки:"};
        // The headers come from ResultColumns in table order, so changing the columns changes this
        // expectation with them.
        for (const ResultColumn& column : ResultColumns)
            texts.emplace_back(column.header);
        texts.push_back("Требуемый расход воды на внутреннее пожаротушение в пожарных кранах не "
                        "менее 2,5 л/с (dнас. = 13 мм.)");
        for (const auto& row : data.results)
            for (const std::string& cell : row)
                texts.push_back(cell);
        texts.push_back("Выводы и рекомендации по результатам проверки:");
        texts.push_back("Пожарные краны в доме по адресу ул. Большая Покровская");
        texts.push_back("обеспечивают требуемый расход.");
        texts.push_back("Рекомендуется заменить рукава.");
        // The signature block: a line of 42 underscores for the position and a slash-framed line
        // of 16 underscores for the name.
        texts.push_back(std::string(42, '_'));
        texts.push_back("должность");
        texts.push_back("/" + std::string(16, '_') + "/");
        texts.push_back("ФИО");
        return texts;
    }

    std::filesystem::path Convert(const std::filesystem::path& docx) {
        // soffice names its output after the input's stem inside --outdir. Its exit status is
        // ignored; only whether the PDF exists counts, and the second run happens only if the
        // first left no file.
        const auto pdf = folder / (docx.stem().string() + ".pdf");
        // A fresh profile serves this instance alone; a cold first start may need a second try.
        for (int attempt = 0; attempt < 2 && !std::filesystem::exists(pdf); ++attempt)
            Shell("soffice -env:UserInstallation=file://" + (folder / "profile").string() +
                  " --headless --convert-to pdf --outdir " + Quoted(folder) + " " + Quoted(docx) +
                  " >" + Quoted(folder / "soffice.log") + " 2>&1");
        return pdf;
    }

    // The per-test temporary folder made in SetUp; every file the test writes goes under it.
    std::filesystem::path folder;
};

TEST_P(Conformance, LibreOfficeShowsEveryTextInOrder) {
    const ProtocolData data = Data();
    // The way "Отчет" writes a protocol, folder made on the way, as the program does.
    ReportProgress progress(nullptr);
    // The target is a subfolder that does not exist yet, and the name comes from ProtocolFileStem
    // using the address and date. The returned path is the file actually written, which is the one
    // converted and checked.
    const std::filesystem::path saved =
        WriteProtocol(data,
                      {folder / "Протоколы проверки ПК", true,
                       ProtocolFileStem(data.general.address, data.general.date)},
                      progress, nullptr);
    ASSERT_TRUE(std::filesystem::exists(saved));

    const auto pdf = Convert(saved);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << "LibreOffice could not load the protocol:\n"
                                              << Slurp(folder / "soffice.log");
    const auto text = folder / "protocol.txt";
    // UTF-8 output keeps the Cyrillic letters comparable with the expected texts; raw mode keeps
    // the text in the order it was laid down.
    ASSERT_EQ(Shell("pdftotext -raw -enc UTF-8 " + Quoted(pdf) + " " + Quoted(text)), 0);
    const std::string page = WithoutBlanks(Slurp(text));

    // Each search starts just past the previous match, so every text must come after the one
    // before it. For example, a match at 120 that is 30 bytes long moves the next search to start
    // at 150.
    std::size_t at = 0;
    for (const std::string& expected : Expected(data)) {
        const std::size_t found = page.find(WithoutBlanks(expected), at);
        ASSERT_NE(found, std::string::npos)
            << "missing after position " << at << ": " << expected << "\nin:\n"
            << Slurp(text);
        at = found + WithoutBlanks(expected).size();
    }

    // Every page the results table runs onto opens it with the column headers again.
    const std::string pages = Slurp(text);
    // The pressure column's header stands for the whole header row. Pages are split on the form
    // feeds that pdftotext puts between pages.
    const std::string header = WithoutBlanks(ResultColumns[results::ColPressure].header);
    int pagesWithRows = 0;
    for (std::size_t from = 0; from < pages.size();) {
        // On the last page find gives npos; min turns it into the end of the text so that page is
        // read too.
        const std::size_t end = std::min(pages.find('\f', from), pages.size());
        const std::string page = WithoutBlanks(pages.substr(from, end - from));
        // "лестница" occurs only in the rows' location cells, so it marks a page that carries
        // result rows.
        if (page.find("лестница") != std::string::npos) {
            ++pagesWithRows;
            EXPECT_NE(page.find(header), std::string::npos)
                << "page " << pagesWithRows << " of result rows lacks the column headers";
        }
        from = end + 1;
    }
    // Three rows must fit on one page and 253 must not; 40 only has to lie between the two cases
    // used here.
    EXPECT_EQ(pagesWithRows > 1, GetParam().rows > 40) << pagesWithRows << " pages";

    // The macro joins the neighbouring literals at compile time, so it must expand to a string
    // literal. The script gets the saved file and the expected row count.
    const std::string check = "/usr/bin/python3 " NAPORIS_DOCX_STRUCTURE_SCRIPT " " +
                              Quoted(saved) + " " + std::to_string(GetParam().rows) + " >" +
                              Quoted(folder / "structure.log") + " 2>&1";
    EXPECT_EQ(Shell(check), 0) << Slurp(folder / "structure.log");
}

// The name lambda gives each instance its case's name, such as ThreeRows.
INSTANTIATE_TEST_SUITE_P(Protocol, Conformance,
                         ::testing::Values(ConformanceCase{"ThreeRows", 3, false},
                                           ConformanceCase{"ThreeRowsTypedBadly", 3, true},
                                           ConformanceCase{"Rows253", 253, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace protocol
