// SPDX-License-Identifier: MIT
// The committed font subset and sprite atlas must match the texts and descriptions
// under assets/; the tools that make them say so in their check modes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun RunCommand(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    run.status = pclose(pipe);
    return run;
}

// The tools need Debian's Python with fontTools and Pillow.
bool HavePython(const char* module) {
    return fs::exists("/usr/bin/python3") &&
           RunCommand(std::string("/usr/bin/python3 -c 'import ") + module + "'").status == 0;
}

const std::string kSource = GAME_SOURCE_DIR;

TEST(AssetTools, ShippedFontHasEveryCharacterTheTextsUse) {
    if (!HavePython("fontTools")) GTEST_SKIP() << "python3-fonttools is not installed";
    const ToolRun run = RunCommand("/usr/bin/python3 " + kSource + "/tools/font/subset_font.py --check");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(AssetTools, FontCheckNamesTheFileAndLineOfAMissingGlyph) {
    if (!HavePython("fontTools")) GTEST_SKIP() << "python3-fonttools is not installed";
    const fs::path root = fs::temp_directory_path() / "font_check_fixture";
    fs::remove_all(root);
    fs::create_directories(root / "assets/config");
    std::ofstream(root / "assets/config/Words.csv") << "id,text\n1,Hello\n2,\xE9\xBE\x98\n";  // a rare character
    const ToolRun run = RunCommand("/usr/bin/python3 " + kSource + "/tools/font/subset_font.py --check --root " +
                                   root.string() + " --out " + kSource + "/assets/fonts");
    fs::remove_all(root);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("assets/config/Words.csv:3"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("U+9F98"), std::string::npos) << run.output;
}

TEST(AssetTools, CommittedAtlasMatchesItsDescriptions) {
    if (!HavePython("PIL")) GTEST_SKIP() << "python3-pil is not installed";
    const ToolRun run = RunCommand("/usr/bin/python3 " + kSource + "/tools/atlas/make_atlas.py --check");
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
