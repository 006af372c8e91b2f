// The script window: generation into the memo, errors that keep the memo, and saving the
// memo's text as typed.
#include "tcl/script_window.h"
#include "gui_test_support.h"
#include "model/errors.h"
#include "support/test_support.h"
#include "tcl/generator.h"

#include "s2k/importer.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QScrollBar>

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::ScriptedPrompts;

// The script GENOPENSEES writes for MODEL and SETTINGS, or the text of its error.
std::string generated(Model model, const Settings& settings, std::string* error = nullptr) {
    // The model is a by-value copy, so the generator cannot alter the one a test hands to its
    // window. Each line gets a "\n", the last one too. An exception gives the empty string, and
    // its text goes to `error` when the caller passed one.
    try {
        return [&] {
            std::string text;
            for (const std::string& line : GENOPENSEES(model, settings).lines)
                text += line + "\n";
            return text;
        }();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return {};
    }
}

TEST(ScriptWindow, StartsWithItsControls) {
    ScriptedPrompts prompts;
    Model model;
    Settings settings;
    ScriptWindow window(model, settings, prompts);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("OpenSEES Tcl File"));
    EXPECT_EQ(window.titleLabel->text(), QStringLiteral("OpenSEES tcl File"));
    EXPECT_EQ(window.scriptText->toPlainText(), QStringLiteral("OpenSEES Tcl File"));
    EXPECT_TRUE(test::drawsFixedPitch(*window.scriptText));
    EXPECT_FALSE(window.scriptText->isReadOnly());
    EXPECT_EQ(window.scriptText->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(window.generateButton->text(), QStringLiteral("Generate"));
    EXPECT_EQ(window.saveButton->text(), QStringLiteral("Save"));
    EXPECT_EQ(window.closeButton->text(), QStringLiteral("Close"));
}

TEST(ScriptWindow, GenerateFillsTheMemoAndRepeatsTheSameScript) {
    ScriptedPrompts prompts;
    Model model;
    ImportLog log;
    importModelFile(test::examplePath("portal2d.s2k"), model, nullptr, log);
    Settings settings;
    std::string expected = generated(model, settings);
    ASSERT_FALSE(expected.empty());

    ScriptWindow window(model, settings, prompts);
    ASSERT_TRUE(window.generateClick());
    EXPECT_EQ(window.scriptText->toPlainText().toStdString() + "\n", expected);
    ASSERT_TRUE(window.generateClick());
    EXPECT_EQ(window.scriptText->toPlainText().toStdString() + "\n", expected);

    // Edited, then saved: the file holds the edited text, every line ended by CR LF.
    window.scriptText->moveCursor(QTextCursor::Start);
    window.scriptText->insertPlainText("# edited by hand\n");
    test::TempDir dir;
    prompts.saveAnswers = {test::qtPath(dir.file("portal.tcl"))};
    ASSERT_TRUE(window.saveClick());
    std::string crlf = "# edited by hand\r\n";
    for (char c : expected)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(test::readBytes(dir.file("portal.tcl")), crlf);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST(ScriptWindow, LongScriptIsLaidOutBetweenEventsAndShownWhole) {
    ScriptedPrompts prompts;
    Model model;
    Settings settings;
    ScriptWindow window(model, settings, prompts);
    int shown = 0;
    QObject::connect(&window, &ScriptWindow::scriptShown, [&] { ++shown; });

    auto script = [](const char* word, int count) {
        std::vector<std::string> lines;
        for (int k = 1; k <= count; ++k)
            lines.push_back(std::string(word) + " " + std::to_string(k) +
                            " 0.000E+000 caf\xc3\xa9");
        return lines;
    };
    const std::vector<std::string> first = script("node", 150000),
                                   second = script("element", 120000);
    window.showScript(first);
    ASSERT_TRUE(window.isFilling());
    EXPECT_TRUE(window.scriptText->isReadOnly());  // until the whole script is in
    EXPECT_FALSE(window.saveButton->isEnabled());
    window.showScript(second);  // a newer script replaces the one being laid out

    ASSERT_TRUE(test::waitUntil([&] { return !window.isFilling(); }, 60000));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(window.saveButton->isEnabled());
    EXPECT_FALSE(window.scriptText->isReadOnly());
    EXPECT_EQ(window.memoLines(), second);
    EXPECT_EQ(window.scriptText->blockCount(), 120000);

    // The memo stays editable, and what it holds is what Save writes.
    window.scriptText->moveCursor(QTextCursor::Start);
    window.scriptText->insertPlainText("wipe\n");
    EXPECT_EQ(window.memoLines().front(), "wipe");
    EXPECT_EQ(window.memoLines().size(), 120001u);
}

TEST(ScriptWindow, ListsTheGeneratorsWarningsUnderTheMemo) {
    ScriptedPrompts prompts;
    Model model;
    ImportLog log;
    importModelFile(test::examplePath("portal2d.s2k"), model, nullptr, log);
    Settings settings;
    settings.ANA_TYPE = GRAVITY_PUSHOVER;
    settings.ANA_LCASE = 3;  // names no load case
    settings.ANA_LVEC = 2;
    Model copy = model;
    std::vector<std::string> warnings = GENOPENSEES(copy, settings).warnings;
    ASSERT_EQ(warnings.size(), 3u);  // the gravity case, the restrained control node, the target

    ScriptWindow window(model, settings, prompts);
    window.show();
    ASSERT_TRUE(window.generateClick());
    EXPECT_TRUE(window.warningList->isVisible());
    EXPECT_EQ(window.warningLabel->text(), QStringLiteral("The generator warns (3):"));
    EXPECT_EQ(window.warningList->toPlainText().toStdString(),
              warnings[0] + "\n" + warnings[1] + "\n" + warnings[2]);
    // Every word of the advice in sight: the lines wrap and the list needs no scrolling.
    EXPECT_EQ(window.warningList->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    ASSERT_TRUE(test::waitUntil([&] { return window.warningList->height() > 0; }));
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(window.warningList->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(window.warningList->horizontalScrollBar()->maximum(), 0);

    settings.ANA_TYPE = SINGLE_LOAD_CONTROL;
    settings.ANA_LCASE = 1;
    ASSERT_TRUE(window.generateClick());
    EXPECT_FALSE(window.warningList->isVisible());
    EXPECT_FALSE(window.warningLabel->isVisible());
}

TEST(ScriptWindow, GenerationErrorKeepsTheMemoAndShowsTheMessage) {
    ScriptedPrompts prompts;
    Model model;
    Settings settings;
    settings.ANA_NSTEP = 0;  // the load-control increment cannot be written
    std::string error;
    generated(model, settings, &error);
    ASSERT_FALSE(error.empty());

    ScriptWindow window(model, settings, prompts);
    window.scriptText->setPlainText("wipe\nputs \"mine\"");
    EXPECT_FALSE(window.generateClick());
    EXPECT_EQ(prompts.errors, QStringList({QString::fromStdString(error)}));
    EXPECT_EQ(window.scriptText->toPlainText(), QStringLiteral("wipe\nputs \"mine\""));
}

TEST(ScriptWindow, SaveWritesTheMemoAsTypedWithCrLf) {
    ScriptedPrompts prompts;
    Model model;
    Settings settings;
    ScriptWindow window(model, settings, prompts);
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "my scripts");

    struct Case {
        const char* memo;
        const char* file;  // the name typed, without an extension
        const char* bytes;
    };
    const Case cases[] = {
        {"wipe\nputs \"edited\"\nanalyze 100", "my scripts/run one",
         "wipe\r\nputs \"edited\"\r\nanalyze 100\r\n"},
        {"a\n\nb\n", "two",
         "a\r\n\r\nb\r\n\r\n"},  // every line the memo holds, the empty last one too
        {"", "empty", ""},
        {"caf\u00e9 \u2013 1", "text", "caf\xc3\xa9 \xe2\x80\x93 1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        window.scriptText->setPlainText(QString::fromUtf8(c.memo));
        prompts.saveAnswers = {test::qtPath(dir.file(c.file))};
        ASSERT_TRUE(window.saveClick());
        // A name typed without an extension gets the script's.
        EXPECT_EQ(test::readBytes(dir.file(std::string(c.file) + ".tcl")), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(dir.file(c.file)));
    }
    EXPECT_EQ(prompts.saveFilters.first(), QStringLiteral("OpenSEES tcl(*.tcl)"));
    EXPECT_TRUE(prompts.errors.isEmpty());
}

// A beam of a section and a material named in an 8-bit code page (Latin-1).
Model eightBitModel() {
    Model model;
    ImportLog log;
    importModel(test::linesOf("JOINT\n  1  X=0  Y=0  Z=0\n  2  X=1000  Y=0  Z=0\n\n"
                              "MATERIAL\n  NAME=B\xE9ton\n    T=0  E=30000  U=.2\n\n"
                              "FRAME SECTION\n  NAME=NPOUTRE\xE9  MAT=B\xE9ton  SH=R  T=500,300\n\n"
                              "FRAME\n  1  J=1,2  SEC=NPOUTRE\xE9  NSEG=1  ANG=0\n\n"),
                model, nullptr, log);
    return model;
}

TEST(ScriptWindow, SavesNamesFromAnEightBitFileByteForByte) {
    ScriptedPrompts prompts;
    Model model = eightBitModel();
    Settings settings;
    ScriptWindow window(model, settings, prompts);
    ASSERT_TRUE(window.generateClick());
    EXPECT_TRUE(window.scriptText->toPlainText().contains(QStringLiteral("##NPOUTRE\u00e9 ")));

    test::TempDir dir;
    prompts.saveAnswers = {test::qtPath(dir.file("latin1.tcl"))};
    ASSERT_TRUE(window.saveClick());
    std::string saved = test::readBytes(dir.file("latin1.tcl"));
    EXPECT_NE(saved.find("\r\n##NPOUTRE\xE9 \r\n"), std::string::npos);
}

// The language is chosen in the window and kept in the settings (so in projects); the script
// shown keeps its own until the next Generate, and Save gives its file the script's extension.
TEST(ScriptWindow, PythonIsChosenInTheWindowAndKeptInTheSettings) {
    ScriptedPrompts prompts;
    Model model;
    ImportLog log;
    const std::string portal = test::examplePath("portal2d.s2k");
    importModelFile(portal, model, nullptr, log);
    Settings settings;
    ScriptWindow window(model, settings, prompts);
    window.modelReplaced(test::qtPath(portal));
    window.show();
    EXPECT_EQ(window.languageBox->currentText(), QStringLiteral("Tcl"));
    EXPECT_EQ(window.languageBox->count(), 2);

    window.languageBox->setCurrentText(QStringLiteral("Python"));
    EXPECT_EQ(settings.SCRIPT_LANGUAGE, 2);
    ASSERT_TRUE(window.generateClick());
    EXPECT_EQ(window.memoLines().front(), "import openseespy.opensees as ops");
    test::TempDir dir;
    prompts.saveAnswers = {test::qtPath(dir.file("portal"))};
    ASSERT_TRUE(window.saveClick());
    EXPECT_EQ(prompts.saveFilters.back(), QStringLiteral("OpenSeesPy script(*.py)"));
    EXPECT_TRUE(prompts.saveProposals.back().endsWith("/portal2d.py"))
        << prompts.saveProposals.back().toStdString();
    EXPECT_EQ(test::pythonCompileProblem(dir.file("portal.py")), "");

    // Back to Tcl: the Python script shown is saved as one until the next Generate.
    window.languageBox->setCurrentText(QStringLiteral("Tcl"));
    EXPECT_EQ(settings.SCRIPT_LANGUAGE, 1);
    prompts.saveAnswers = {test::qtPath(dir.file("again"))};
    ASSERT_TRUE(window.saveClick());
    EXPECT_TRUE(std::filesystem::exists(dir.file("again.py")));
    ASSERT_TRUE(window.generateClick());
    EXPECT_EQ(window.memoLines().front(), "wipe");
    prompts.saveAnswers = {test::qtPath(dir.file("portal"))};
    ASSERT_TRUE(window.saveClick());
    EXPECT_TRUE(prompts.saveProposals.back().endsWith("/portal2d.tcl"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("portal.tcl")));

    // A project brings its choice: the window shows it for the new model.
    settings.SCRIPT_LANGUAGE = 2;
    window.modelReplaced(test::qtPath(portal));
    EXPECT_EQ(window.languageBox->currentText(), QStringLiteral("Python"));
}

// A name from a file in an 8-bit code page stands in a Python comment as \xNN: Python reads
// its scripts as UTF-8.
TEST(ScriptWindow, PythonScriptsOfEightBitNamesAreValidPython) {
    ScriptedPrompts prompts;
    Model model = eightBitModel();
    Settings settings;
    settings.SCRIPT_LANGUAGE = 2;
    model.SECTIONS[1].TY = 2;
    ScriptWindow window(model, settings, prompts);
    ASSERT_TRUE(window.generateClick());
    test::TempDir dir;
    prompts.saveAnswers = {test::qtPath(dir.file("latin1.py"))};
    ASSERT_TRUE(window.saveClick());
    EXPECT_NE(test::readBytes(dir.file("latin1.py")).find("\r\n##NPOUTRE\\xE9\r\n"),
              std::string::npos);
    EXPECT_EQ(test::pythonCompileProblem(dir.file("latin1.py")), "");
}

TEST(ScriptWindow, CancelledOrFailedSaveWritesNothing) {
    ScriptedPrompts prompts;
    Model model;
    Settings settings;
    ScriptWindow window(model, settings, prompts);
    test::TempDir dir;
    window.scriptText->setPlainText("wipe");

    EXPECT_FALSE(window.saveClick());  // cancelled
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(prompts.errors.isEmpty());

    std::string path = dir.file("no such folder/run.tcl");
    prompts.saveAnswers = {test::qtPath(path)};
    EXPECT_FALSE(window.saveClick());
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(prompts.errors[0],
              "Cannot create " + test::qtPath(path) + ": No such file or directory");
    EXPECT_EQ(window.scriptText->toPlainText(), QStringLiteral("wipe"));
}

}  // namespace
}  // namespace kavrin
