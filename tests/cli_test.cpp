// Runs the built humidity-cli as a user or a script would.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Cli : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("humidity-cli-test-" + std::to_string(::getpid()));

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // args is shell text; stdin is fed from a file.
    Outcome run(const std::string& args, const std::string& input = "", const std::string& environment = "",
                std::string output = "")
    {
        if (output.empty())
            output = (dir / "out").string();
        std::ofstream(dir / "in", std::ios::binary) << input;
        const std::string command = environment + " " HUMIDITY_CLI " " + args + " <" + (dir / "in").string() + " >" + output + " 2>" + (dir / "err").string();
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
    }
};

const std::string kDefaultRow = "2.64278776607734\t1.81711275724063\t6\t1.41991275724063\t53.7278390443056";

TEST_F(Cli, OneReadingPrintsFiveLabelledResults)
{
    const Outcome r = run("22 16");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "饱和水汽压（干球）：2.64278776607734\n"
                     "饱和水汽压（湿球）：1.81711275724063\n"
                     "干湿球温差：6\n"
                     "水汽压：1.41991275724063\n"
                     "相对湿度：53.7278390443056\n");
    EXPECT_EQ(run("22 16 0.662 100").out, r.out);
}

TEST_F(Cli, OneReadingWithAMessageOrAFault)
{
    Outcome r = run("-5 x");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("饱和水汽压（干球）：0.421"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("饱和水汽压（湿球）：请您输入将输入的湿球温度改为浮点数\n"), std::string::npos) << r.out;
    r = run("1e309 16");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("饱和水汽压（干球）：Floating point overflow.\n"), std::string::npos) << r.out;
}

TEST_F(Cli, BatchWritesOneLineOfFiveCellsPerReading)
{
    const Outcome r = run("--batch",
                      "22\t16\t0.662\t100\n"
                      "22\t16\t0.662\t100\r\n"
                      "\t16\t-\t+\n"
                      "1e309\t16\t0.662\t100\n"
                      "-250\t20\t0.662\t100\n"
                      "22\t16\t0.662\t100");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kDefaultRow + "\n" + kDefaultRow + "\n" +
                         "请您输入将输入的干球温度改为浮点数\t1.81711275724063\t请您输入将输入的干湿球温度改为浮点数\t"
                         "请您输入将输入的干球温度改为浮点数\t请您输入将输入的干球温度改为浮点数\n"
                         "Floating point overflow.\t1.81711275724063\tFloating point overflow.\t"
                         "Floating point overflow.\tFloating point overflow.\n"
                         "0\t2.33708019791658\t-270\t20.2110801979166\tFloating point division by zero.\n" +
                         kDefaultRow + "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Cli, BatchKeepsRowsAlignedPastMalformedLines)
{
    const Outcome r = run("--batch -", "22\t16\t0.662\n22\t16\t0.662\t100\n\n1\t2\t3\t4\t5\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\t\t\t\t\n" + kDefaultRow + "\n\t\t\t\t\n\t\t\t\t\n");
    EXPECT_EQ(r.err, "humidity-cli: line 1: expected 4 TAB-separated fields, found 3\n"
                     "humidity-cli: line 3: expected 4 TAB-separated fields, found 1\n"
                     "humidity-cli: line 4: expected 4 TAB-separated fields, found 5\n");
}

TEST_F(Cli, BatchFromAFileWithHeaderAndSeparator)
{
    std::ofstream(dir / "readings.tsv") << "22\t16\t0,662\t100\n";
    const Outcome r = run("--batch --header --separator , " + (dir / "readings.tsv").string());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "饱和水汽压（干球）\t饱和水汽压（湿球）\t干湿球温差\t水汽压\t相对湿度\n"
                     "2,64278776607734\t1,81711275724063\t6\t1,41991275724063\t53,7278390443056\n");
}

TEST_F(Cli, TheSeparatorComesFromTheLocaleByDefault)
{
    EXPECT_NE(run("22,5 16", "", "LC_ALL=de_DE.UTF-8").out.find("干湿球温差：6,5\n"), std::string::npos);
    EXPECT_NE(run("22.5 16", "", "LC_ALL=C LANG=en_US.UTF-8").out.find("干湿球温差：6.5\n"), std::string::npos);
}

TEST_F(Cli, LinesStayInOrderAcrossBlocksAndCores)
{
    std::string input;
    std::string expected;
    for (int i = 0; i < 300000; ++i) {
        const std::string t = std::to_string(i % 2 ? i : -(i % 200));
        input += t + "\t0\t0.662\t100\n";
        expected += t + "\n";
    }
    const Outcome r = run("--batch", input);
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string differences;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t second = line.find('\t', line.find('\t') + 1);
        differences += line.substr(second + 1, line.find('\t', second + 1) - second - 1) + "\n";
    }
    EXPECT_TRUE(differences == expected);
}

TEST_F(Cli, HostileInputGetsOneOutputLinePerLine)
{
    const std::string digits(10'000'000, '7');
    const std::string lines[] = {
        std::string("2\0" "2\t16\t0.662\t100", 15),   // a NUL byte
        "\xFF\xFE\xC3\t16\t\xE6\xB9\t100",          // invalid UTF-8
        digits + "\t16\t0.662\t100",                      // beyond the extended range
        "0." + digits + "\t16\t0.662\t100",               // ten million digits, read exactly
        "\t\t\t",                                         // four empty fields
        "\t\t\t\t\t\t",                                // seven empty fields
        "22\r16\t16\t0.662\t100",                        // a bare CR inside a field
        "22\t16\t0.662\t100\r",                          // a CRLF ending
        "22\t16\t0.662\t100",                             // and no final newline
    };
    std::string input;
    for (const std::string& line : lines)
        input += line + (&line == &lines[std::size(lines) - 1] ? "" : "\n");
    const Outcome r = run("--batch", input);
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> out;
    std::istringstream stream(r.out);
    for (std::string line; std::getline(stream, line);)
        out.push_back(line);
    ASSERT_EQ(out.size(), std::size(lines));
    for (const std::string& line : out)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line.substr(0, 80);
    EXPECT_TRUE(out[0].starts_with("请您输入将输入的干球温度改为浮点数\t"));
    EXPECT_TRUE(out[2].starts_with("请您输入将输入的干球温度改为浮点数\t"));
    EXPECT_NE(out[3].find("\t-15.2222222222222\t"), std::string::npos) << out[3]; // 7/9 - 16
    EXPECT_EQ(out[5], "\t\t\t\t");
    EXPECT_TRUE(out[6].starts_with("请您输入将输入的干球温度改为浮点数\t"));
    EXPECT_EQ(out[7], kDefaultRow);
    EXPECT_EQ(out[8], kDefaultRow);
    EXPECT_EQ(r.err, "humidity-cli: line 6: expected 4 TAB-separated fields, found 7\n");
}

TEST_F(Cli, AClosedPipeEndsTheProgramQuietly)
{
    std::string input;
    for (int i = 0; i < 400000; ++i)
        input += "22\t16\t0.662\t100\n";
    std::ofstream(dir / "many", std::ios::binary) << input;
    const std::string command = std::string(HUMIDITY_CLI) + " --batch " + (dir / "many").string() + " 2>" +
                                (dir / "err").string() + " | head -n 1 >" + (dir / "out").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(slurp(dir / "out"), kDefaultRow + "\n");
    EXPECT_EQ(slurp(dir / "err"), "");
}

TEST_F(Cli, UsageAndInputOutputErrors)
{
    for (const char* args : {"", "22", "1 2 3 4 5", "--frobnicate 1 2", "--separator ab 1 2", "--separator 5 1 2",
                             "--separator", "--batch a b", "--header 1 2", "--batch /nonexistent/readings"}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("humidity-cli: "), std::string::npos) << args;
        EXPECT_EQ(r.out, "") << args;
    }
    const Outcome full = run("--batch", "22\t16\t0.662\t100\n", "", "/dev/full");
    EXPECT_EQ(full.status, 2);
    EXPECT_NE(full.err.find("write error"), std::string::npos);
    EXPECT_EQ(run("--help").status, 0);
}

} // namespace
