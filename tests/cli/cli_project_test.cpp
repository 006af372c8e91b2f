/*
 * Checks that a .kavrin project can take the place of a model file with its options. The project
 * command writes the choices and the model's path into the file; generate, info and render then
 * read it like a model, with options on the command line applied last. Paths in a project count
 * from the project's own folder, so each test copies the example model into a temporary folder and
 * writes the project beside it. The last two tests cover a model that changed after the project
 * was saved, and files or options that are refused.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::runCli;

// The example building copied into DIR, so that projects can be written beside it.
std::string copyExample(const test::TempDir& dir) {
    // Returns the path of the copy. Tests may also overwrite it, which must not happen to the
    // example itself.
    return dir.write("building3d.s2k", test::readBytes(test::examplePath("building3d.s2k")));
}

TEST(CliProject, AProjectGeneratesWhatItsOptionsWouldAndTheCommandLineOverridesIt) {
    test::TempDir dir;
    const std::string model = copyExample(dir);
    const std::string project = dir.file("push.kavrin");
    // One list serves both the project and the direct command, so the two scripts can only differ
    // by the way through the project file.
    const std::vector<std::string> options = {
        "--set",     "ANA_TYPE=3",        "--set",           "ANA_LVEC=2",
        "--section", "NCOL500:TY=3",      "--section",       "EBEAM:GEO_TRANSF=2",
        "--set",     "SEC_AGGREGATOR=-1", "--shell-section", "SLAB200:NON_TY=1"};

    std::vector<std::string> args = {"project", model, "-o", project};
    args.insert(args.end(), options.begin(), options.end());
    auto written = runCli(args);
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, "");
    // The model is given by its full path but kept as a bare name, since it lies beside the
    // project. The two can then be moved together.
    EXPECT_NE(test::readBytes(project).find("\"path\": \"building3d.s2k\""), std::string::npos);

    std::vector<std::string> direct = {"generate", model};
    direct.insert(direct.end(), options.begin(), options.end());
    auto expected = runCli(direct);
    auto fromProject = runCli({"generate", project});
    ASSERT_EQ(fromProject.status, 0) << fromProject.err;
    EXPECT_EQ(fromProject.out, expected.out);

    // Options on the command line come after the project's choices.
    direct.insert(direct.end(), {"--set", "ANA_TYPE=1", "--section", "NCOL500:TY=1"});
    // The direct command now holds ANA_TYPE twice, first 3 and then 1, and the later one counts.
    // The project run must end the same way, with 3 from the file and 1 from the command line.
    auto overridden =
        runCli({"generate", project, "--set", "ANA_TYPE=1", "--section", "NCOL500:TY=1"});
    EXPECT_EQ(overridden.out, runCli(direct).out);
    // Shows that the overriding options change the script at all; without this the comparison
    // above could pass with options that were ignored.
    EXPECT_NE(overridden.out, fromProject.out);

    auto info = runCli({"info", project});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("\"frames\": 27"), std::string::npos);
    EXPECT_EQ(runCli({"render", project, "-o", dir.file("view.png")}).status, 0);
}

TEST(CliProject, ARecordIsFoundFromTheProjectsFolder) {
    // Another folder's file of the same name, where the command runs, is not the project's.
    test::TempDir dir, elsewhere;
    const std::string model = copyExample(dir);
    const std::string project = dir.file("th.kavrin");
    const std::string record = dir.write("rec.txt", "0.5 0.25\n");
    // The decoy has three values and the real record two, so a wrong choice shows both in the
    // copied record and in the number of steps.
    elsewhere.write("rec.txt", "99 99 99\n");
    ASSERT_EQ(runCli({"project", model, "-o", project, "--set", "ANA_TYPE=5", "--set",
                      "GM_FILE=" + record, "--set", "GM_NSTEP=0"})
                  .status,
              0);
    // The record was given by its full path and is kept relative to the project's folder.
    EXPECT_NE(test::readBytes(project).find("\"GM_FILE\": \"./rec.txt\""), std::string::npos);
    const std::string script = elsewhere.file("th.tcl");
    // The command runs in the folder of the decoy. If the path were taken from the working folder,
    // this would find the wrong rec.txt without any error.
    const test::ProcessResult r = test::runProcessIn(elsewhere.path().string(), test::cliPath(),
                                                     {"generate", project, "-o", script});
    ASSERT_EQ(r.status, 0) << r.err;
    // The record is copied beside the script, one value a line with CR and LF at the end. The
    // script then analyzes 2 steps, one for each value, although GM_NSTEP is 0.
    EXPECT_EQ(test::readBytes(elsewhere.file("rec.gm.txt")), "0.5\r\n0.25\r\n");
    EXPECT_NE(test::readBytes(script).find("analyze 2 0.02"), std::string::npos);
}

TEST(CliProject, WhatCouldNotBeAppliedIsAWarning) {
    test::TempDir dir;
    const std::string model = copyExample(dir);
    const std::string project = dir.file("p.kavrin");
    ASSERT_EQ(runCli({"project", model, "-o", project}).status, 0);
    std::string text = test::readBytes(model);
    // Renames the section where it is defined and then where a frame uses it, so that the model
    // still fits together. The lengths 11 and 10 are those of the searched texts.
    text.replace(text.find("NAME=PBRACE"), 11, "NAME=PBRACE2");
    text.replace(text.find("SEC=PBRACE"), 10, "SEC=PBRACE2");
    // Written to the same path, so the project still finds its model but with other contents than
    // when it was saved.
    dir.write("building3d.s2k", text);

    auto result = runCli({"generate", project, "-o", dir.file("out.tcl")});
    EXPECT_EQ(result.status, 0);
    const std::string prefix = "kavrin-cli: " + project + ": warning: ";
    // The order is fixed: first that the file changed, then what only the project knows, then what
    // only the model knows. A renamed section therefore gives two warnings, one for each name, and
    // the script is still written.
    EXPECT_EQ(result.err, prefix + "the model file " + model +
                              " changed since the project was saved: its choices were applied by "
                              "name\n" +
                              prefix + "section PBRACE is not in the model any more\n" + prefix +
                              "section PBRACE2 is not in the project: it keeps its starting "
                              "values\n");
}

TEST(CliProject, Errors) {
    test::TempDir dir;
    const std::string model = copyExample(dir);
    // The format is named but its version is missing, and the error must say which field it is.
    const std::string bad = dir.write("bad.kavrin", "{\"format\": \"kavrin-project\"}");
    // Nested 100,000 deep: once a crash while its error was written.
    const std::string deep = dir.write(
        "deep.kavrin", "{\"format\": \"kavrin-project\", \"format_version\": 1,\n \"model\": " +
                           std::string(100000, '[') + std::string(100000, ']') + "}");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"project", model}, "usage: kavrin-cli project MODEL.s2k -o PROJECT.kavrin"},
        {{"project", model, "-o", dir.file("p.json")},
         "-o " + dir.file("p.json") + ": a project file ends in .kavrin"},
        {{"project", model, "-o", dir.file("p.kavrin"), "--section", "NONE:TY=2"},
         "--section NONE:TY=2: the model has no frame section 'NONE'"},
        {{"generate", bad}, bad + ": format_version: missing"},
        {{"info", deep}, deep + ": line 2: nested more than 64 levels deep: not a Kavrin project"},
        {{"generate", dir.file("none.kavrin")}, "Cannot open " + dir.file("none.kavrin")},
    };
    for (const Case& c : cases) {
        auto result = runCli(c.args);
        EXPECT_EQ(result.status, 1) << c.err;
        // Only the start is compared, as some messages go on after it, such as the usage line with
        // further options.
        EXPECT_EQ(result.err.rfind("kavrin-cli: " + c.err, 0), 0u) << result.err;
    }
    // The case with the unknown section NONE names this file, so the options must be checked
    // before the project is written.
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.kavrin")));
}

}  // namespace
}  // namespace kavrin
