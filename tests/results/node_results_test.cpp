/*
 * Loads displacements and mode shapes from recorder files into a model, compares the nodes with
 * known values, and then feeds the loaders damaged, mismatched or oddly shaped files. A line is
 * one step: a time followed by three values per node. With SeveralFiles the picked path only tells
 * the folder, and the nodes are spread over files of a hundred; with SingleFile the picked file
 * holds them all. The tests of failed loads lean on one rule: the model is changed after every
 * file has been read and checked, so an error or a cancel leaves earlier values in place.
 */
#include "results/node_results.h"

#include "model/errors.h"
#include "tower_results.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace kavrin::test {
namespace {

// The trace adds the node number to a failure, which would otherwise point at these shared lines
// without telling the node. EXPECT_DOUBLE_EQ allows a few units in the last place, so even the
// tiny values near 1e-16 are compared relative to their size.
void expectDisplacement(const Model& model, int n, double x, double y, double z) {
    SCOPED_TRACE("node " + std::to_string(n));
    EXPECT_DOUBLE_EQ(model.NODES[n].MX, x);
    EXPECT_DOUBLE_EQ(model.NODES[n].MY, y);
    EXPECT_DOUBLE_EQ(model.NODES[n].MZ, z);
}

TEST(RecorderGroups, HundredsNumberedFromTheFirstNumber) {
    struct Case {
        int count, firstNumber;
        std::vector<std::array<int, 3>> groups;
    };
    // The first number shifts the names of the groups, not their nodes: 142 objects from 1 give
    // group 1 with 1 to 100 and group 2 with 101 to 142. An exact 200 makes two full groups and no
    // empty third, and a count of 0 makes none.
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, {{0, 1, 1}}},
        {200, 0, {{0, 1, 100}, {1, 101, 200}}},
        {250, 0, {{0, 1, 100}, {1, 101, 200}, {2, 201, 250}}},
        {142, 1, {{1, 1, 100}, {2, 101, 142}}},
    };
    for (const Case& c : cases) {
        std::vector<std::array<int, 3>> groups;
        for (const RecorderGroup& g : recorderGroups(c.count, c.firstNumber))
            groups.push_back({g.number, g.first, g.last});
        EXPECT_EQ(groups, c.groups) << c.count << " from " << c.firstNumber;
    }
}

TEST(LOAD_NODE_DISP, ReadsTheStepOfEveryFileOfThePushover) {
    Model model = towerModel();
    // Any file of the folder will do: the others are looked for beside it.
    LOAD_NODE_DISP(model, towerResult("pushover", "ele2_secn.out"), ResultFileLayout::SeveralFiles,
                   200);
    // Nodes 100 and 101 lie on either side of the file boundary, the last of node0.out and the
    // first of node1.out, so a group off by one shows here.
    expectDisplacement(model, 1, 0, 0, 0);
    expectDisplacement(model, 100, 44.7675, -3.13866e-14, -3.67273);
    expectDisplacement(model, 101, 44.7675, 3.2427e-14, -2.48557);
    expectDisplacement(model, 142, 50, 6.27818e-16, 0);

    // Step 3 is the third line of every file.
    LOAD_NODE_DISP(model, towerResult("pushover", "node0.out"), ResultFileLayout::SeveralFiles, 3);
    expectDisplacement(model, 13, 5.52663e-19, 1.00624e-16, -0.0138379);
    expectDisplacement(model, 142, -1.59713e-16, 6.40793e-15, 0);

    // Without a step: the last one.
    LOAD_NODE_DISP(model, towerResult("pushover", "node1.out"), ResultFileLayout::SeveralFiles,
                   std::nullopt);
    expectDisplacement(model, 142, 50, 6.27818e-16, 0);
}

TEST(LOAD_NODE_DISP, ReadsTheSingleFileOfAllNodes) {
    Model model = towerModel();
    LOAD_NODE_DISP(model, towerResult("gravity-single-file", "node_all.out"),
                   ResultFileLayout::SingleFile, 10);
    // Node 142 is the last of the line, so a wrong offset per node would be largest there.
    expectDisplacement(model, 13, 4.87721e-16, 1.45047e-15, -0.461265);
    expectDisplacement(model, 142, 2.41413e-14, 6.53952e-14, 0);
}

TEST(LOAD_NODE_DISP, AStepHoldsExactlyTheValuesOfItsNodes) {
    TempDir dir;
    // Three nodes recorded, the model has two: a file of another model.
    const std::string file = dir.write("all.out", nodeLine(1, 1, 3) + "\n");
    Model model = modelOfNodes(2);
    try {
        LOAD_NODE_DISP(model, file, ResultFileLayout::SingleFile, 1);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        // Three nodes give 1 + 3 * 3 = 10 values, two need 1 + 2 * 3 = 7. The surplus is refused,
        // not ignored, as it shows that the file does not fit the model.
        EXPECT_EQ(error.message(), "the step has 10 values; nodes 1 to 2 need 7");
        EXPECT_EQ(error.line(), 1);
    }
    expectDisplacement(model, 2, 0, 0, 0);
}

// The pushover's node files in a folder of their own, node1.out as EDIT makes it.
struct EditedSecondFile {
    TempDir dir;
    std::string node0, node1;

    // EDIT receives the whole text of node1.out and returns the whole new text. The folder belongs
    // to this object, so the object has to stay alive while the paths are in use.
    explicit EditedSecondFile(const std::function<std::string(const std::string&)>& edit) {
        node0 = dir.file("node0.out");
        std::filesystem::copy_file(towerResult("pushover", "node0.out"), node0);
        node1 = dir.write("node1.out", edit(readBytes(towerResult("pushover", "node1.out"))));
    }
};

TEST(LOAD_NODE_DISP, FilesOfOneLoadEndAtTheSameStepAndHoldNothingMore) {
    // (head -1 node1.out; cat node1.out) > node1.out: a step more than node0.out.
    EditedSecondFile longer(
        [](const std::string& text) { return text.substr(0, text.find('\n') + 1) + text; });
    // sed 's/$/ 1 2 3/' node1.out: three fields more in every step.
    EditedSecondFile wider([](const std::string& text) {
        std::string wide;
        // Takes the lines by their newlines; the loop ends at the first search that finds none, so
        // a tail without a newline would be dropped.
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1)
            wide += text.substr(start, end - start) + " 1 2 3\n";
        return wide;
    });
    // Step 5 exists in both files and is still refused, because the lengths of the files are
    // compared even when a step is given. In the wider file nodes 101 to 142 need 1 + 42 * 3 = 127
    // values, and three more make 130; without a step the last line, 200, is the one checked.
    struct Case {
        const EditedSecondFile& files;
        std::optional<int> step;
        int line;
        std::string message;
    } cases[] = {
        {longer, std::nullopt, 0,
         "the file has 201 steps, node0.out has 200: the files of one run end at the same step"},
        {longer, 5, 0,
         "the file has 201 steps, node0.out has 200: the files of one run end at the same step"},
        {wider, std::nullopt, 200, "the step has 130 values; nodes 101 to 142 need 127"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Model model = towerModel();
        try {
            LOAD_NODE_DISP(model, c.files.node0, ResultFileLayout::SeveralFiles, c.step);
            ADD_FAILURE() << "no error";
        } catch (const InputError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.file(), c.files.node1);
        }
        expectDisplacement(model, 100, 0, 0, 0);  // nothing of the first file either
    }
}

TEST(LOAD_MODE_SHAPE, ReadsTheShapeOfTheModeAndReplacesTheDisplacements) {
    Model model = towerModel();
    LOAD_NODE_DISP(model, towerResult("pushover", "node0.out"), ResultFileLayout::SeveralFiles,
                   200);
    // The picked file again gives just the folder; the mode number selects the shape files in it.
    // Node 142 stood at 50 after the pushover, so a sum instead of a replacement would be plain to
    // see.
    LOAD_MODE_SHAPE(model, towerResult("modal", "Periods.txt"), ResultFileLayout::SeveralFiles, 2);
    expectDisplacement(model, 142, 0.0751819, 2.69628e-17, 0);
    LOAD_MODE_SHAPE(model, towerResult("modal", "node0.out"), ResultFileLayout::SeveralFiles, 1);
    expectDisplacement(model, 13, 1.25083e-18, 0.00487439, 0.000290292);
    expectDisplacement(model, 1, 0, 0, 0);
}

TEST(LOAD_MODE_SHAPE, SingleFileTakesThePickedFilesFirstLine) {
    TempDir dir;
    const std::string file =
        dir.write("shape.out", nodeLine(0, 1, 3) + "\n" + nodeLine(0, 1, 3, 7));
    Model model = modelOfNodes(3);
    // No mode 99 exists here: with a single file the mode does not choose the line, and the first
    // one is read whatever the number.
    LOAD_MODE_SHAPE(model, file, ResultFileLayout::SingleFile, 99);
    expectDisplacement(model, 3, 3, 30, 300);
}

TEST(CLEAR_RESULTS, ZeroesDisplacementsAndSectionStatesOnly) {
    Model model = towerModel();
    LOAD_NODE_DISP(model, towerResult("pushover", "node0.out"), ResultFileLayout::SeveralFiles,
                   200);
    // Set by hand so that there is something other than zero to clear.
    model.FRAMES[7].FI = 1e-3, model.FRAMES[7].FJ = -1e-3;
    CLEAR_RESULTS(model);
    for (int n = 1; n <= model.NNODE(); ++n)
        expectDisplacement(model, n, 0, 0, 0);
    EXPECT_EQ(model.FRAMES[7].FI, 0);
    EXPECT_EQ(model.FRAMES[7].FJ, 0);
}

TEST(LOAD_NODE_DISP, ErrorsNameTheFileAndTheLineAndChangeNothing) {
    // A full line for node1.out, 127 values, from which the cases below spoil one field at a time.
    const std::string good = nodeLine(0.5, 101, 142);
    struct Case {
        int line;  // the line of node1.out replaced by TEXT
        std::string text;
        std::string message;
    } cases[] = {
        {2, nodeLine(0.5, 101, 141), "the step has 124 values; nodes 101 to 142 need 127"},
        {2, "", "the step has 0 values; nodes 101 to 142 need 127"},
        {2, withField(good, 61, "abc"), "'abc' is not a valid floating point value"},
        {2, withField(good, 5, ""), "'' is not a valid floating point value"},
    };
    // A field left empty counts as a value that cannot be read. Were it skipped, the values after
    // it would all move one place and end up in the wrong direction or node.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EditedSecondFile files([&](const std::string& text) {
            size_t start = 0;
            for (int k = 1; k < c.line; ++k)
                start = text.find('\n', start) + 1;
            return text.substr(0, start) + c.text + text.substr(text.find('\n', start));
        });
        Model model = towerModel();
        model.NODES[142].MX = -1;  // from an earlier load
        try {
            // Step k is line k of a file, so asking for the step of the changed line makes the
            // loader meet it.
            LOAD_NODE_DISP(model, files.node0, ResultFileLayout::SeveralFiles, c.line);
            ADD_FAILURE() << "no error";
        } catch (const InputError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.file(), files.node1);
        }
        // A load that fails changes nothing, not even the nodes of the file read before.
        EXPECT_EQ(model.NODES[100].MZ, 0);
        EXPECT_EQ(model.NODES[142].MX, -1);
    }

    // A step beyond the end of the files.
    Model model = towerModel();
    // Although node1.out is picked, the error names node0.out: the files are read in the order of
    // their groups, and the first is already too short.
    try {
        LOAD_NODE_DISP(model, towerResult("pushover", "node1.out"), ResultFileLayout::SeveralFiles,
                       201);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(), "step 201 was asked for; the file has 200 steps");
        EXPECT_EQ(error.line(), 201);
        EXPECT_EQ(error.file(), towerResult("pushover", "node0.out"));
    }
}

TEST(LOAD_NODE_DISP, WordsOfAnEarlierLongerLineAreNeverTaken) {
    TempDir dir;
    // Step 1 holds three nodes, step 2 only two: the third node's place must not be filled from
    // step 1.
    const std::string file = dir.write("all.out", nodeLine(1, 1, 3) + "\n" + nodeLine(2, 1, 2));
    Model model = modelOfNodes(3);
    try {
        LOAD_NODE_DISP(model, file, ResultFileLayout::SingleFile, 2);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        // Step 2 gives 1 + 2 * 3 = 7 values and the model needs 10, which is just what step 1
        // held, so leftover words would have hidden the gap.
        EXPECT_EQ(error.message(), "the step has 7 values; nodes 1 to 3 need 10");
        EXPECT_EQ(error.line(), 2);
    }
}

TEST(LOAD_NODE_DISP, LoadStepBelowOneAndMissingFiles) {
    Model model = towerModel();
    // A step below 1 is a fault of the request and not of a file, hence a CommandError without a
    // path or line.
    for (int step : {0, -3}) {
        try {
            LOAD_NODE_DISP(model, towerResult("pushover", "node0.out"),
                           ResultFileLayout::SeveralFiles, step);
            ADD_FAILURE() << "no error";
        } catch (const CommandError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Load Step must be 1 or more, not " + std::to_string(step));
        }
    }
    // Mode 4 was not recorded.
    try {
        // The file name is made from the mode, so a mode that was not recorded shows up as a
        // missing eigen4_node0.out.
        LOAD_MODE_SHAPE(model, towerResult("modal", "node0.out"), ResultFileLayout::SeveralFiles,
                        4);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), towerResult("modal", "eigen4_node0.out"));
    }
    // One shape file of 100 nodes taken as the single file of all 142.
    try {
        LOAD_MODE_SHAPE(model, towerResult("modal", "eigen1_node0.out"),
                        ResultFileLayout::SingleFile, 1);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        // 100 nodes give 1 + 300 values, 142 need 1 + 426.
        EXPECT_EQ(error.message(), "the step has 301 values; nodes 1 to 142 need 427");
        EXPECT_EQ(error.line(), 1);
    }
}

// What the process holds says nothing about the reader under a sanitizer: AddressSanitizer keeps
// freed blocks aside (its quarantine), so the buffers a reader frees and takes again add up, and
// ThreadSanitizer's shadow of the memory touched counts as well.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerHoldsMemory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The calls of __has_feature need an #if of their own, inside the check that it is defined: a
// preprocessor without it cannot parse the call, even behind a defined() in the same condition.
constexpr bool kSanitizerHoldsMemory = true;
#else
constexpr bool kSanitizerHoldsMemory = false;
#endif
#else
constexpr bool kSanitizerHoldsMemory = false;
#endif

// The process's largest resident size so far, in bytes.
long long peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory
    // is freed, so a difference of two readings shows how far the peak rose between them.
    return (long long)usage.ru_maxrss * 1024;
}

// A recorder file is not held in memory, nor an entry for each of its lines: 256 MB of empty
// lines (268 million steps) are read with far less memory than the file's size.
TEST(LOAD_NODE_DISP, AHugeFileOfEmptyLinesTakesLittleMemory) {
    TempDir dir;
    const std::string file = dir.file("node_all.out");
    const long long bytes = 256LL << 20;
    {
        // The scope closes the stream, so that all of the text is in the file before it is loaded.
        std::ofstream out(file, std::ios::binary);
        const std::string block(1 << 20, '\n');
        for (long long k = 0; k < bytes; k += (long long)block.size())
            out << block;
    }
    Model model = modelOfNodes(2);
    // Read after the file is written, so that the writing does not count towards the loader's
    // share.
    const long long before = peakMemory();
    try {
        LOAD_NODE_DISP(model, file, ResultFileLayout::SingleFile, 200);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(), "the step has 0 values; nodes 1 to 2 need 7");
        EXPECT_EQ(error.line(), 200);
    }
    // The last of them, found by its 64-bit count.
    try {
        LOAD_NODE_DISP(model, file, ResultFileLayout::SingleFile, std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        // Each byte is a newline and so a line of its own, which makes the last line number equal
        // to the size, 268435456.
        EXPECT_EQ(error.line(), bytes);
    }
    // A quarter of the file is 64 MB, far below what holding the text would take.
    if (!kSanitizerHoldsMemory) {
        EXPECT_LT(peakMemory() - before, bytes / 4);
    }
}

TEST(LOAD_NODE_DISP, AStepLongerThan64MegabytesIsRefused) {
    TempDir dir;
    const std::string file = dir.write("node_all.out", "");
    std::filesystem::resize_file(file, 65 << 20);  // one line of zero bytes, sparse on disk
    Model model = modelOfNodes(2);
    try {
        LOAD_NODE_DISP(model, file, ResultFileLayout::SingleFile, 1);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(),
                  "the line is longer than 64 MB, more than a step of recorded values can be");
        EXPECT_EQ(error.line(), 1);
        EXPECT_EQ(error.file(), file);
    }
}

TEST(LOAD_NODE_DISP, RecorderFilesThatAreNotRegularFilesAreNamed) {
    for (const bool pipe : {true, false}) {
        TempDir dir;
        const std::string node0 = dir.file("node0.out"), node1 = dir.file("node1.out");
        std::filesystem::copy_file(towerResult("pushover", "node0.out"), node0);
        // Opening a pipe for reading waits until someone writes to it. The kind of file therefore
        // has to be checked before it is opened, or this test would hang instead of failing.
        if (pipe)
            ASSERT_EQ(mkfifo(node1.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(node1);
        Model model = towerModel();
        try {
            LOAD_NODE_DISP(model, node0, ResultFileLayout::SeveralFiles, 1);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), node1 + " is not a regular file");
        }
    }
}

TEST(LOAD_NODE_DISP, BlanksAroundALineAndWindowsLineEndsAreNoFields) {
    TempDir dir;
    // A blank at the front must not shift the fields, and neither the blank nor the carriage
    // return at the end may count as one more value.
    const std::string file = dir.write("all.out", " " + nodeLine(1, 1, 2) + " \r\n");
    Model model = modelOfNodes(2);
    LOAD_NODE_DISP(model, file, ResultFileLayout::SingleFile, 1);
    expectDisplacement(model, 1, 1, 10, 100);
    expectDisplacement(model, 2, 2, 20, 200);
}

TEST(LOAD_NODE_DISP, CancelledBetweenFilesChangesNothing) {
    Model model = towerModel();
    int reports = 0;
    // Called before each file with the number of files done. The first call sees 0 of 2 and
    // returns 1 < 2, so loading goes on; the second sees 1 and returns 2 < 2, false, which
    // cancels.
    auto progress = [&](long long done, long long total) {
        EXPECT_EQ(done, reports);
        EXPECT_EQ(total, 2);
        return ++reports < 2;  // cancel before the second file
    };
    EXPECT_THROW(LOAD_NODE_DISP(model, towerResult("pushover", "node0.out"),
                                ResultFileLayout::SeveralFiles, 200, progress),
                 LoadCancelled);
    // Node 100 comes from node0.out, which had been read by the time of the cancel, and still
    // keeps its zero.
    EXPECT_EQ(model.NODES[100].MX, 0);
    EXPECT_EQ(model.NODES[142].MX, 0);
}

}  // namespace
}  // namespace kavrin::test
