/*
 * Checks the services that depend on the system: finding the program's own file and reading
 * C-style reals whatever the locale. The search runs on a temporary folder tree with one
 * executable and one plain file of the same name.
 */
#include "model/platform.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <string>

namespace kavrin {
namespace {

TEST(Platform, FindsTheProgramFromItsArgv0AsAShellWould) {
    test::TempDir dir;
    const std::filesystem::path bin = dir.path() / "bin", other = dir.path() / "other";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(other);
    const std::string program = dir.write("bin/kavrin-cli", "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    dir.write("other/kavrin-cli", "not a program");  // earlier in the PATH, but not executable
    // The doubled colon leaves an empty entry in the middle, which must not end the search before
    // bin.
    const std::string path = other.string() + "::" + bin.string();

    EXPECT_EQ(programFromArgv0("kavrin-cli", path), std::filesystem::path(program));
    EXPECT_EQ(programFromArgv0(program, ""), std::filesystem::path(program));
    EXPECT_TRUE(programFromArgv0("kavrin-cli", other.string()).empty());
    EXPECT_TRUE(programFromArgv0("", path).empty());
    // A name with a slash is taken from the working folder, not looked for in the PATH.
    const std::filesystem::path relative = programFromArgv0("build/kavrin-cli", path);
    EXPECT_EQ(relative, std::filesystem::current_path() / "build/kavrin-cli");
}

TEST(Platform, TheRunningProgramIsThisTest) {
    // With an empty argv[0] the path has to come from elsewhere. Renaming the test executable
    // breaks the expectation below.
    const std::filesystem::path self = runningProgram("");
    EXPECT_EQ(self.filename(), "kavrin_model_tests");
}

TEST(Platform, ParsesRealsTheCWayUnderAnyLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // The hexadecimal form is 1.25 times 2; parseCReal accepts it, unlike parseReal.
    for (const char* text : {"2.5", "0x1.4p+1", "2.5e0"}) {
        char* end = nullptr;
        EXPECT_EQ(parseCReal(text, &end), 2.5) << text;
        EXPECT_EQ(*end, '\0') << text;
    }
    char* end = nullptr;
    parseCReal("2,5", &end);
    // Parsing stops at the comma even where the locale uses it as the decimal mark.
    EXPECT_EQ(std::string(end), ",5");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace kavrin
