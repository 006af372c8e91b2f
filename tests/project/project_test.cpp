/*
 * Exercises saving a user's choices for a structural model in a project file and taking them up
 * again. A model is imported from text and its choices are changed; they are then turned into
 * project text, parsed back and applied to a second, fresh import, and the two are compared. Notes
 * returned by applying or opening are compared word for word, since they are how a user learns
 * what was left out. Refusals are checked by exact message and by line. The cases share constant
 * texts and small helpers but no changing state, so they can run in any order.
 */
#include "project/project.h"

#include "model/errors.h"
#include "model/material_models.h"
#include "model/number_format.h"
#include "model/section_fields.h"
#include "project/digest.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <array>

#include <filesystem>

namespace kavrin {
namespace {

using V = std::vector<std::string>;

// Two frame sections, a shell section and an empty shell slot; the model file beside it.
const char* const kModel =
    "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N\n\n"
    "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=3000\n  3  X=6000  Y=0  Z=3000\n"
    "  4  X=6000  Y=0  Z=0\n\n"
    "MATERIAL\n  NAME=C30  IDES=C\n    T=0  E=30000  U=.2\n\n"
    "FRAME SECTION\n  NAME=NCOL600  MAT=C30  SH=R  T=600,600\n"
    "  NAME=EBEAM  MAT=C30  SH=R  T=600,300\n\n"
    "SHELL SECTION\n  NAME=SLAB  MAT=C30  MATANG=0  Shell  TH=200,200\n"
    "  NAME=MEM  MAT=C30  MATANG=0  Membrane  TH=100,100\n\n"
    "FRAME\n  1  J=1,2  SEC=NCOL600  NSEG=4  ANG=0\n  2  J=2,3  SEC=EBEAM  NSEG=4  ANG=0\n\n";

// Imports straight from memory, so a test needs a file only where paths or opening matter. The log
// is dropped, and each call returns a new model, so a test may edit its own copy and import again
// for an untouched one.
Model importText(const std::string& text) {
    Model model;
    ImportLog log;
    importModel(test::linesOf(text), model, nullptr, log);
    return model;
}

// Every setting changed from its default, so that a field left out of the file shows.
Settings changedSettings() {
    Settings s;
    s.ANA_TYPE = 3;
    s.ANA_LCASE = 2;
    s.ANA_NSTEP = 17;
    s.ANA_LFACTOR = 0.75;
    s.ANA_LVEC = 3;
    s.CTRL_NODE = 142;
    s.CTRL_DISP = 0.5;
    s.CTRL_DOF = 2;
    s.DISP_NSTEP = 250;
    s.NUM_INTGR_PTS = 5;
    s.REBAR_MAT = 2;
    s.SEC_AGGREGATOR = -1;
    s.NUM_MODES = 3;
    s.GEN_NDMAT = 0;
    s.GEN_MASS = 0;
    s.SHELL_ELEM_TYPE = 1;
    s.REC_NODE_DISP = 0;
    s.REC_ELE_FORCE = -1;
    s.REC_SEC_DEFORM = -1;
    s.REC_SEC_STRESS = -1;
    s.REC_MODAL = -1;
    s.REC_FILE_MODE = 1;
    s.SCRIPT_LANGUAGE = 2;
    return s;
}

// Walks the settings table, so a setting added there is compared without a change here. The
// comparison is of texts, which lets one loop handle settings of differing types, and the name
// printed with a failure tells which one differs.
void expectSameSettings(const Settings& a, const Settings& b) {
    for (const SettingInfo& info : settingTable())
        EXPECT_EQ(settingText(a, info), settingText(b, info)) << info.name;
}

// The values are picked to show losses and swaps. 1.0 / 3 and 0.1 have no exact binary form, so a
// writer that rounds would change them, and rgb(18, 52, 86) is #123456, where two exchanged
// channels would be seen. REBAR_MAT is 1 because the test model has a single material, and a
// higher number would be turned down when the choices are applied.
void editSection(TSECTION& s) {
    s.TY = 4;
    s.FIBTY = 1;
    s.FX = 8;
    s.FY = 9;
    s.NX = 3;
    s.NY = 4;
    s.AS1 = 42.5;
    s.ASX = 1256.6370614359172;
    s.ASY = 0.1;
    s.GEO_TRANSF = 2;
    s.LPI = 450;
    s.LPJ = 1.0 / 3;
    s.COLOR = rgb(18, 52, 86);
    s.REBAR_MAT = 1;
    s.CORE_MAT = kConfinedCore;
    s.HOOP_AREA = 113.1;
    s.HOOP_S = 75;
    s.HOOP_FY = 500;
    s.HOOP_LEGS_2 = 3;
    s.HOOP_LEGS_3 = 4;
    s.HOOP_SPIRAL = 1;
}

// Goes the whole way through a file on disk: capture, write, read, apply. The first half looks at
// what the file holds, the second at what a new import receives from it, so a failure shows which
// side lost the value.
TEST(Project, EveryStoredFieldSurvivesTheFile) {
    test::TempDir dir;
    const std::string modelPath = dir.write("tower.s2k", kModel);
    Model model = importText(kModel);
    // Sections count from 1, so this is NCOL600, while the lists of the project read back count
    // from 0. EBEAM at 2 stays unedited and is checked further down as the section that must not
    // pick up its neighbour's values.
    editSection(model.SECTIONS[1]);
    model.AREASECS[1].NON_TY = 1;
    const Settings settings = changedSettings();
    const ResultDisplay display{25.5, 0.002, -0.0035, {}, {}};

    const std::string projectPath = dir.file("tower.kavrin");
    // Both paths are passed because the project stores the model's path as seen from its own
    // folder. The two files share a folder here, so only the file name tower.s2k remains.
    writeProjectFile(projectPath, captureProject(model, settings, display, modelPath, projectPath));
    const Project read = readProjectFile(projectPath);

    EXPECT_EQ(read.modelPath, "tower.s2k");
    EXPECT_EQ(read.modelSize, std::string(kModel).size());
    EXPECT_EQ(read.modelSha256, sha256Hex(kModel));
    expectSameSettings(read.settings, settings);
    EXPECT_EQ(read.display.DEFORM_SCALE, 25.5);
    EXPECT_EQ(read.display.SECDEF_MAX, 0.002);
    EXPECT_EQ(read.display.SECDEF_MIN, -0.0035);
    // The sizes are asserted, not just expected, because the lines after them index the lists and
    // would read past the end of an empty one.
    ASSERT_EQ(read.frameSections.size(), 2u);
    ASSERT_EQ(read.shellSections.size(), 1u);  // the empty slot holds no section
    EXPECT_EQ(read.shellSections[0].name, "SLAB");
    EXPECT_EQ(read.shellSections[0].NON_TY, 1);

    // Applied to a fresh import of the same model, every field comes back as it was.
    Model reopened = importText(kModel);
    Settings reopenedSettings;
    ResultDisplay reopenedDisplay;
    // The model, settings and display are changed in place, and the returned texts name whatever
    // could not be applied or was absent. An empty list therefore says that every stored choice
    // found its place.
    EXPECT_EQ(applyChoices(read, reopened, reopenedSettings, reopenedDisplay), V{});
    const TSECTION& a = model.SECTIONS[1];
    const TSECTION& b = reopened.SECTIONS[1];
    EXPECT_EQ(b.TY, a.TY);
    EXPECT_EQ(b.FIBTY, a.FIBTY);
    EXPECT_EQ(b.FX, a.FX);
    EXPECT_EQ(b.FY, a.FY);
    EXPECT_EQ(b.NX, a.NX);
    EXPECT_EQ(b.NY, a.NY);
    EXPECT_EQ(b.AS1, a.AS1);
    EXPECT_EQ(b.ASX, a.ASX);  // reals keep every bit
    EXPECT_EQ(b.ASY, a.ASY);
    EXPECT_EQ(b.GEO_TRANSF, a.GEO_TRANSF);
    EXPECT_EQ(b.LPI, a.LPI);
    EXPECT_EQ(b.LPJ, a.LPJ);
    EXPECT_EQ(b.COLOR, a.COLOR);
    // The integers are widened to double so that one comparison covers all eight values. The
    // second number, -1, is kConfinedCore as it was set by editSection.
    EXPECT_EQ((std::array<double, 8>{double(b.REBAR_MAT), double(b.CORE_MAT), b.HOOP_AREA, b.HOOP_S,
                                     b.HOOP_FY, double(b.HOOP_LEGS_2), double(b.HOOP_LEGS_3),
                                     double(b.HOOP_SPIRAL)}),
              (std::array<double, 8>{1, -1, 113.1, 75, 500, 3, 4, 1}));
    EXPECT_EQ(reopened.SECTIONS[2].TY, model.SECTIONS[2].TY);
    EXPECT_EQ(reopened.AREASECS[1].NON_TY, 1);
    expectSameSettings(reopenedSettings, settings);
    EXPECT_EQ(reopenedDisplay.DEFORM_SCALE, 25.5);
}

// A project as the version before bars, cores and hoops wrote it: its sections name none of
// them.
const char* const kEarlierProject = R"({"format": "kavrin-project", "format_version": 1,
  "model": {"path": "tower.s2k", "size": 1, "sha256": "x"}, "settings": {},
  "frame_sections": [{"name": "NCOL600", "TY": 2, "FIBTY": 2,
  "FX": 6, "FY": 6, "NX": 4, "NY": 4, "AS1": 40, "ASX": 800, "ASY": 800, "GEO_TRANSF": 1,
  "LPI": 600, "LPJ": 600, "COLOR": "#ff0000"}], "shell_sections": []})";

// A key left out of a section must not be mistaken for a stored default. The parser lists such
// keys by name in the section's absent list, and applying the project has to pass over them, or it
// would overwrite what the import worked out for the section.
TEST(Project, AnEarlierProjectKeepsTheStartingBarsCoresAndHoops) {
    const Project project = parseProject(kEarlierProject, "tower.kavrin");
    ASSERT_EQ(project.frameSections.size(), 1u);
    EXPECT_EQ(project.frameSections[0].absent,
              (V{"REBAR_MAT", "CORE_MAT", "HOOP_AREA", "HOOP_S", "HOOP_FY", "HOOP_LEGS_2",
                 "HOOP_LEGS_3", "HOOP_SPIRAL"}));
    Model model = importText(kModel);
    // A copy, not a reference: it has to hold the imported values after the project has been
    // applied to the same section.
    const TSECTION started = model.SECTIONS[1];
    Settings settings;
    ResultDisplay display;
    // The returned notes are not compared here, because this project also has no settings and no
    // entry for EBEAM, and would report those as well.
    applyChoices(project, model, settings, display);
    const TSECTION& s = model.SECTIONS[1];
    EXPECT_EQ(s.FX, 6);  // what the project gives
    EXPECT_EQ(s.HOOP_AREA, started.HOOP_AREA);  // what it does not
    EXPECT_EQ(s.HOOP_S, started.HOOP_S);
    EXPECT_EQ(s.HOOP_LEGS_2, 2);
}

// Whether a material number exists can be judged only against a model, so this check belongs to
// applying and not to parsing. The whole group of bars, core and hoops is then left as imported,
// so that no half of it is mixed with starting values, while unrelated fields such as FX are still
// taken.
TEST(Project, BarsOfAMaterialTheModelLacksAreNotedAndNotApplied) {
    Model model = importText(kModel);
    Project project = choicesOf(model, Settings{}, ResultDisplay{});
    project.frameSections[0].choices.REBAR_MAT = 4;  // the model has one material
    project.frameSections[0].choices.FX = 7;
    Settings settings;
    ResultDisplay display;
    EXPECT_EQ(applyChoices(project, model, settings, display),
              (V{"section NCOL600: REBAR_MAT must be 0 (the model-wide setting) or a material 1, "
                 "not 4: its bars, core and hoops keep their starting values"}));
    EXPECT_EQ(model.SECTIONS[1].REBAR_MAT, 0);
    EXPECT_EQ(model.SECTIONS[1].FX, 7);
}

// The stored path must lead from the project's folder to the model wherever the two lie. Each case
// is written, read for the raw stored text, and then opened to prove that the text leads back to
// the same file.
TEST(Project, ModelPathIsRelativeToTheProjectFile) {
    test::TempDir dir;
    const std::string modelPath = dir.write("models/frame.s2k", kModel);
    const Model model = importText(kModel);
    struct Case {
        std::string project;
        std::string stored;
    };
    // The project lies in turn beside the model, in a separate branch two folders deep, and above
    // the model. From projects/a the way goes up twice and then down, which gives
    // ../../models/frame.s2k.
    const Case cases[] = {
        {dir.file("models/frame.kavrin"), "frame.s2k"},
        {dir.file("projects/a/frame.kavrin"), "../../models/frame.s2k"},
        {dir.file("frame.kavrin"), "models/frame.s2k"},
    };
    for (const Case& c : cases) {
        // The folder projects/a does not exist yet and has to be there before the file is written.
        // For folders that already exist the call does nothing.
        std::filesystem::create_directories(std::filesystem::path(c.project).parent_path());
        writeProjectFile(c.project,
                         captureProject(model, Settings{}, ResultDisplay{}, modelPath, c.project));
        EXPECT_EQ(readProjectFile(c.project).modelPath, c.stored);
        OpenedProject opened = openProject(c.project);
        // The opened path may still contain .. parts, so both sides are resolved before they are
        // compared. The call also throws when a path does not exist, so a wrong path cannot pass.
        EXPECT_EQ(std::filesystem::canonical(opened.modelPath),
                  std::filesystem::canonical(modelPath));
        EXPECT_EQ(opened.model.NFRAME(), 2);
        // No notes also means that the model file was recognised as unchanged; a changed one would
        // put a note at the head of the list.
        EXPECT_EQ(opened.notes, V{});
    }
}

// Covers a model file edited after the project was saved. Choices follow the name of a section,
// not its position, so a renamed section counts as one gone and one new, and an inserted section
// must not shift the choices of those after it.
TEST(Project, AppliedToAChangedModelSaysWhatCouldNotBeApplied) {
    test::TempDir dir;
    const std::string modelPath = dir.write("frame.s2k", kModel);
    const std::string projectPath = dir.file("frame.kavrin");
    Model model = importText(kModel);
    editSection(model.SECTIONS[1]);
    model.SECTIONS[2].TY = 8;
    writeProjectFile(projectPath,
                     captureProject(model, Settings{}, ResultDisplay{}, modelPath, projectPath));

    // EBEAM renamed to EBEAM2, NCOL600 kept, a new section NCOL700, the shell section renamed.
    std::string changed = kModel;
    changed.replace(changed.find("NAME=EBEAM"), 10, "NAME=EBEAM2");
    // The frame that uses the section has to follow the new name, so that the edited text still
    // imports.
    changed.replace(changed.find("SEC=EBEAM"), 9, "SEC=EBEAM2");
    // Replacing zero characters inserts the new line in front of EBEAM2. The order becomes
    // NCOL600, NCOL700, EBEAM2, which puts a new section into the slot that EBEAM had when the
    // project was saved.
    changed.replace(changed.find("  NAME=EBEAM2"), 0, "  NAME=NCOL700  MAT=C30  SH=R  T=700,700\n");
    changed.replace(changed.find("NAME=SLAB"), 9, "NAME=FLOOR");
    // Written under the same name, so the path in the project still leads to a file and only its
    // content differs from what was recorded.
    dir.write("frame.s2k", changed);

    OpenedProject opened = openProject(projectPath);
    // The order of the notes is part of what is checked: the changed file first, then stored
    // sections that the model lacks, then sections of the model that the project lacks, and after
    // that the same pair for shell sections.
    EXPECT_EQ(opened.notes,
              (V{"the model file " + modelPath +
                     " changed since the project was saved: its choices were applied by name",
                 "section EBEAM is not in the model any more",
                 "section NCOL700 is not in the project: it keeps its starting values",
                 "section EBEAM2 is not in the project: it keeps its starting values",
                 "shell section SLAB is not in the model any more",
                 "shell section FLOOR is not in the project: it keeps its starting values"}));
    ASSERT_EQ(opened.model.NSECTION(), 3);
    EXPECT_EQ(opened.model.SECTIONS[1].NAME, "NCOL600");
    EXPECT_EQ(opened.model.SECTIONS[1].TY, 4);  // applied by name
    EXPECT_EQ(opened.model.SECTIONS[1].COLOR, rgb(18, 52, 86));
    // EBEAM was saved with TY 8 from slot 2. Had the choices been applied by position, NCOL700
    // would show 8 here instead of its own starting value 2.
    EXPECT_EQ(opened.model.SECTIONS[2].TY, 2);  // NCOL700: starting values
    EXPECT_EQ(opened.model.SECTIONS[3].TY, 1);  // EBEAM2 did not take EBEAM's choice
}

// The project holds one entry for NCOL600 while the model has two sections of that name, at 1 and
// 2, with EBEAM moved to 3. A search that stopped at the first match would leave the second
// section at its starting type.
TEST(Project, SectionsOfOneNameAllTakeTheChoice) {
    std::string twice = kModel;
    twice.replace(twice.find("  NAME=EBEAM"), 0, "  NAME=NCOL600  MAT=C30  SH=R  T=500,500\n");
    Model model = importText(twice);
    Project project = choicesOf(importText(kModel), Settings{}, ResultDisplay{});
    project.frameSections[0].choices.TY = 3;
    Settings settings;
    ResultDisplay display;
    EXPECT_EQ(applyChoices(project, model, settings, display), V{});
    EXPECT_EQ(model.SECTIONS[1].TY, 3);
    EXPECT_EQ(model.SECTIONS[2].TY, 3);
}

TEST(Project, NamesFromEightBitFilesAreWrittenAsUtf8AndMatchAgain) {
    // A hex escape in a literal runs on for as long as hex digits follow. G is not one, so \xC4
    // ends where it should and the name holds a single byte for the letter.
    std::string latin1 = kModel;
    latin1.replace(latin1.find("NAME=EBEAM"), 10, "NAME=TR\xC4GER");  // "TRÄGER" in Latin-1
    latin1.replace(latin1.find("SEC=EBEAM"), 9, "SEC=TR\xC4GER");
    Model model = importText(latin1);
    model.SECTIONS[2].TY = 5;
    Project project = choicesOf(model, Settings{}, ResultDisplay{});
    // choicesOf takes no path, so a test that turns its result into text and parses it again sets
    // one first; the parser requires model.path.
    project.modelPath = "frame.s2k";
    const std::string text = projectText(project);
    // One byte C4 has become the two bytes C3 84, which is the same letter in UTF-8, as JSON text
    // requires.
    EXPECT_NE(text.find("\"TR\xC3\x84GER\""), std::string::npos);

    Model reopened = importText(latin1);
    Settings settings;
    ResultDisplay display;
    // The stored name is UTF-8 while the text imported again still has the single byte. The empty
    // list of notes shows that the two were matched as one name.
    EXPECT_EQ(applyChoices(parseProject(text, "p.kavrin"), reopened, settings, display), V{});
    EXPECT_EQ(reopened.SECTIONS[2].TY, 5);
}

// A valid project text with one part replaced.
std::string projectWith(const std::string& from, const std::string& to) {
    // Starts from what the writer itself produces, so the search text must match its spacing, line
    // breaks and number format exactly, such as 600.0 for a real.
    Project project = choicesOf(importText(kModel), Settings{}, ResultDisplay{});
    project.modelPath = "frame.s2k";
    std::string text = projectText(project);
    // Only the first occurrence is replaced. Where a key is repeated, as LPJ is in each frame
    // section, the edit lands in the first one, and the expected messages name index 0 for that
    // reason.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The expectation above records a failure but does not stop the function, and
    // std::string::replace throws when its position is npos.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(Project, RefusesWhatIsNotAValidProject) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    // Some edits slip in a key "x" to take over the old value: "ASX": -1, "x": followed by the
    // former number stays valid JSON without the test knowing that number. A wrong type, an
    // integer too large to hold and a value outside its range are told apart, so 1.5, 99999999999
    // and -5 each draw a different message.
    const Case cases[] = {
        {"{\"format\": \"kavrin-project\",\n \"format_version\": 1,\n}", 3,
         "not valid JSON: syntax error while parsing object key - unexpected '}'; expected string "
         "literal"},
        {"", 1,
         "not valid JSON: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
        {"[1, 2]", 0, "(top level): expected an object: not a Kavrin project"},
        // Found by fuzzing: a number beyond the range of a double.
        {"{\"format\": \"kavrin-project\",\n \"format_version\": 1E555}", 2,
         "not valid JSON: number overflow parsing '1E555'"},
        {"55555555555555555555555555555E555111111111110.5555", 1,
         "not valid JSON: number overflow parsing '55555555555555555555555555555E555111111111110'"},
        {"{\"format\": \"other\"}", 0, "format: expected \"kavrin-project\": not a Kavrin project"},
        {projectWith("\"format_version\": 1", "\"format_version\": 2"), 0,
         "format_version: unknown format version 2 (this program reads version 1)"},
        {projectWith("\"format_version\": 1", "\"format_version\": \"1\""), 0,
         "format_version: expected an integer, found a text"},
        {projectWith("\"path\": \"frame.s2k\",", ""), 0, "model.path: missing"},
        {projectWith("\"size\": 0", "\"size\": -4"), 0,
         "model.size: expected a whole number of bytes, found -4"},
        {projectWith("\"ANA_TYPE\": 1", "\"ANA_TYPE\": 1.5"), 0,
         "settings.ANA_TYPE: expected an integer, found the number 1.5"},
        {projectWith("\"CTRL_DISP\": 0.1", "\"CTRL_DISP\": \"0.1\""), 0,
         "settings.CTRL_DISP: expected a number, found a text"},
        {projectWith("\"NUM_MODES\": 12", "\"NUM_MODES\": 99999999999"), 0,
         "settings.NUM_MODES: the integer 99999999999 is out of range"},
        {projectWith("\"FX\": 5", "\"FX\": null"), 0,
         "frame_sections[0].FX: expected an integer, found null"},
        {projectWith("\"LPJ\": 600.0", "\"LPJ\": true"), 0,
         "frame_sections[0].LPJ: expected a number, found true"},
        {projectWith("\"GEO_TRANSF\": 1", "\"GEO_TRANSF\": 4"), 0,
         "frame_sections[0].GEO_TRANSF: must be 1, 2 or 3, not 4"},
        // Every setting and field has its range.
        {projectWith("\"ANA_TYPE\": 1", "\"ANA_TYPE\": 99"), 0,
         "settings.ANA_TYPE: must be from 1 to 7, not 99"},
        {projectWith("\"NUM_MODES\": 12", "\"NUM_MODES\": -5"), 0,
         "settings.NUM_MODES: must be from 1 to 100000, not -5"},
        {projectWith("\"DAMP_RATIO\": 0.05", "\"DAMP_RATIO\": 1.5"), 0,
         "settings.DAMP_RATIO: must be from 0 to 1, not 1.5"},
        {projectWith("\"DAMP_STIFFNESS\": 1", "\"DAMP_STIFFNESS\": 4"), 0,
         "settings.DAMP_STIFFNESS: must be 1, 2 or 3, not 4"},
        {projectWith("\"NUM_DIGITS\": 4", "\"NUM_DIGITS\": 18"), 0,
         "settings.NUM_DIGITS: must be from 4 to 17, not 18"},
        {projectWith("\"TY\": 2", "\"TY\": 99"), 0,
         "frame_sections[0].TY: must be from 1 to 8, not 99"},
        {projectWith("\"ASX\": ", "\"ASX\": -1, \"x\": "), 0,
         "frame_sections[0].ASX: must be 0 or more, not -1"},
        {projectWith("\"NON_TY\": 0", "\"NON_TY\": 5"), 0,
         "shell_sections[0].NON_TY: must be 0 or 1, not 5"},
        {projectWith("\"COLOR\": \"#ff0000\"", "\"COLOR\": \"red\""), 0,
         "frame_sections[0].COLOR: expected a colour \"#rrggbb\", found \"red\""},
        {projectWith("\"name\": \"EBEAM\",", ""), 0, "frame_sections[1].name: missing"},
        {projectWith("\"NON_TY\": 0", "\"NON_TY\": [0]"), 0,
         "shell_sections[0].NON_TY: expected an integer, found an array"},
        {projectWith("\"shell_sections\": [", "\"shell_sections\": \"SLAB\", \"x\": ["), 0,
         "shell_sections: expected an array, found a text"},
        {projectWith("\"component\": \"My\"", "\"component\": \"M3\""), 0,
         "results.force_diagram.component: expected N, Vy, Vz, T, My or Mz, found \"M3\""},
        {projectWith("\"frames\": \"all\"", "\"frames\": 2"), 0,
         "results.force_diagram.frames: expected a text, found the integer 2"},
        {projectWith("\"frames\": \"all\"", "\"frames\": \"some\""), 0,
         "results.force_diagram.frames: expected \"all\", \"picked\" or \"section\", found "
         "\"some\""},
        {projectWith("\"step\": 0", "\"step\": -1"), 0,
         "results.force_diagram.step: must be 0 (the last) or more, not -1"},
        {projectWith("\"scale\": 1.0", "\"scale\": \"2\""), 0,
         "results.force_diagram.scale: expected a number, found a text"},
    };
    for (const Case& c : cases) {
        // Adds the expected message to any failure inside the loop, since the lines that fail are
        // the same for every case.
        SCOPED_TRACE(c.message);
        try {
            // The file name serves only to label errors; the text is passed in, so no such file
            // has to exist.
            parseProject(c.text, "p.kavrin");
            // Reached only when the parser returned without throwing. It records a failure and
            // lets the loop go on to the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const InputError& error) {
            EXPECT_EQ(error.file(), "p.kavrin");
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(Project, HostileValuesGiveShortMessagesAndNoCrash) {
    // An array nested 100,000 deep where a number belongs: refused before it is looked at.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Far longer than any limit tested below, so a message that quoted the value in full would be
    // obvious. Expected messages keep the first 40 characters and then three dots.
    const std::string hugeText(5'000'000, 'x');
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const std::string deepSize = projectWith("\"size\": 0", "\"size\": " + deep);
    // Counts the line breaks before the key instead of fixing a number, so the case still holds
    // when the writer gains or loses a line above it. The added 1 is there because lines count
    // from 1.
    const int sizeLine =
        1 +
        int(std::count(deepSize.begin(), deepSize.begin() + long(deepSize.find("\"size\"")), '\n'));
    const Case cases[] = {
        {deepSize, sizeLine, "nested more than 64 levels deep: not a Kavrin project"},
        {"\n\n" + deep, 3, "nested more than 64 levels deep: not a Kavrin project"},
        // Values are quoted with at most 40 characters, as everywhere else.
        {projectWith("\"size\": 0", "\"size\": \"" + hugeText + "\""), 0,
         "model.size: expected a whole number of bytes, found \"" + std::string(40, 'x') + "...\""},
        {projectWith("\"size\": 0", "\"size\": [1, 2]"), 0,
         "model.size: expected a whole number of bytes, found an array"},
        {projectWith("\"COLOR\": \"#ff0000\"", "\"COLOR\": \"" + hugeText + "\""), 0,
         "frame_sections[0].COLOR: expected a colour \"#rrggbb\", found \"" + std::string(40, 'x') +
             "...\""},
        {projectWith("\"component\": \"My\"", "\"component\": \"" + hugeText + "\""), 0,
         "results.force_diagram.component: expected N, Vy, Vz, T, My or Mz, found \"" +
             std::string(40, 'x') + "...\""},
        {projectWith("\"frames\": \"all\"", "\"frames\": \"" + hugeText + "\""), 0,
         "results.force_diagram.frames: expected \"all\", \"picked\" or \"section\", found \"" +
             std::string(40, 'x') + "...\""},
        // No system takes a path of 5 MB: refused before any use.
        {projectWith("\"path\": \"frame.s2k\"", "\"path\": \"" + hugeText + "\""), 0,
         "model.path: longer than the 4096 characters a path may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 80));
        try {
            parseProject(c.text, "p.kavrin");
            ADD_FAILURE() << "accepted";
        } catch (const InputError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.message(), c.message);
        }
    }

    // Names the program does not know are quoted short in what it tells.
    std::string text = projectWith("\"ANA_TYPE\": 1,", "\"" + hugeText + "\": 7,");
    // The 17 characters are the key, colon, space and quoted name NCOL600. With both edits the
    // project has a setting that the program does not know and a section that the model lacks, so
    // both kinds of note have to shorten a name.
    text = text.replace(text.find("\"name\": \"NCOL600\""), 17, "\"name\": \"" + hugeText + "\"");
    Project project = parseProject(text, "p.kavrin");
    Model model = importText(kModel);
    Settings settings;
    ResultDisplay display;
    const V notes = applyChoices(project, model, settings, display);
    // A shortened name of about 43 characters leaves room for the wording within 200, while a name
    // quoted in full would exceed it many times over. The failure text is cut too, so that a
    // failing run does not print megabytes.
    for (const std::string& note : notes)
        EXPECT_LT(note.size(), 200u) << note.substr(0, 100);
    EXPECT_EQ(notes.front(), "setting " + std::string(40, 'x') +
                                 "... is not known to this version: it was left out");
}

// The choices of the Force window are stored with the project, and its folder is treated like the
// model's path: relative in the file, and found again from the project's place on opening.
TEST(Project, KeepsTheForceWindowsChoicesWithItsFolderRelative) {
    test::TempDir dir;
    const std::string modelPath = dir.write("frame.s2k", kModel);
    const Model model = importText(kModel);
    ResultDisplay display;
    ForceChoices& forces = display.forces;
    forces.folder = dir.file("runs/pushover");
    forces.step = 40, forces.component = FORCE_VZ, forces.scale = 2.5;
    forces.frames = FORCE_FRAMES_SECTION, forces.picked = 7, forces.section = "EBEAM";
    const std::string projectPath = dir.file("projects/frame.kavrin");
    std::filesystem::create_directories(dir.path() / "projects");
    writeProjectFile(projectPath,
                     captureProject(model, Settings{}, display, modelPath, projectPath));
    const Project read = readProjectFile(projectPath);
    // The expected value is the original with only the folder rewritten, so the single comparison
    // covers the other members as well. From projects/ the way to runs/pushover is one step up and
    // then down.
    ForceChoices stored = display.forces;
    stored.folder = "../runs/pushover";
    EXPECT_EQ(read.display.forces, stored);
    // The component and the choice of frames are written as words, not as the numbers behind the
    // enumerators, so reordering those would not change the meaning of saved projects.
    EXPECT_NE(readFileBytes(projectPath).find("\"component\": \"Vz\""), std::string::npos);
    EXPECT_NE(readFileBytes(projectPath).find("\"frames\": \"section\""), std::string::npos);

    // Opened, the folder is found from the project file again.
    EXPECT_EQ(openProject(projectPath).display.forces, display.forces);

    // A project without the Force window's choices keeps the defaults.
    const Project older =
        parseProject(projectWith(",\n    \"force_diagram\"", ", \"x\": {}, \"y\""), "p.kavrin");
    // The edit above renames the key force_diagram to an unknown one. The parser then has no force
    // choices to read and falls back to the defaults, and it does not refuse the unknown key.
    EXPECT_EQ(older.display.forces, ForceChoices{});
}

TEST(Project, KeepsTheIdaWindowsChoicesWithItsFolderAndRecordsRelative) {
    test::TempDir dir;
    const std::string modelPath = dir.write("frame.s2k", kModel);
    const Model model = importText(kModel);
    ResultDisplay display;
    IdaChoices& ida = display.ida;
    // Two records with different units and directions, so that a reader which mixed up entries or
    // repeated the first one would be noticed.
    ida.records = {{dir.file("gm/pulse.AT2"), findAccelerationUnit("g"), 1},
                   {dir.file("gm/north.txt"), findAccelerationUnit("cm/s2"), 2}};
    ida.options.mode = IdaMode::HuntFill;
    ida.options.levels = {0.2, 0.45};
    ida.options.runs = 8, ida.options.first = 0.15, ida.options.step = 0.05;
    ida.options.measure = IntensityMeasure::Pga;
    ida.options.period = 0.62, ida.options.damping = 0.02, ida.options.collapseDrift = 4;
    ida.folder = dir.file("runs/ida");
    ida.jobs = 3;
    const std::string projectPath = dir.file("projects/frame.kavrin");
    std::filesystem::create_directories(dir.path() / "projects");
    writeProjectFile(projectPath,
                     captureProject(model, Settings{}, display, modelPath, projectPath));
    const std::string text = readFileBytes(projectPath);
    // The search text spans two lines and so fixes the order of the keys and their indentation,
    // and it ties the unit to its own record.
    EXPECT_NE(text.find("\"file\": \"../gm/north.txt\",\n        \"unit\": \"cm/s2\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"folder\": \"../runs/ida\""), std::string::npos);

    // Opened, the folder and the records are found from the project file again.
    EXPECT_EQ(openProject(projectPath).display.ida, display.ida);

    // A project from before the IDA window kept its choices opens with its starting values.
    std::string older = projectWith("{", "{");
    // Cuts from the comma before the key to the end of the text and closes the outer object by
    // hand. This works only while "ida" is the last key that the writer puts out.
    older.erase(older.find(",\n  \"ida\": {"), std::string::npos);
    older += "\n}\n";
    EXPECT_EQ(parseProject(older, "p.kavrin").display.ida, IdaChoices{});

    // What an IDA could not run with is refused with its key.
    const struct {
        // Each edit is applied to a fresh copy of a good text, so one case has exactly one fault.
        // The levels 0.3, 0.2 are reported at index 1, the first one that fails to increase.
        std::string from, to, message;
    } cases[] = {
        {"\"unit\": \"g\"", "\"unit\": \"gal\"",
         "ida.records[0].unit: expected g, m/s2, cm/s2, mm/s2, in/s2 or ft/s2, found \"gal\""},
        {"\"direction\": 1", "\"direction\": 4", "ida.records[0].direction: must be 1, 2 or 3, not 4"},
        {"\"mode\": \"levels\"", "\"mode\": \"fill\"",
         "ida.mode: expected \"levels\" or \"hunt\", found \"fill\""},
        {"\"levels\": []", "\"levels\": [0.3, 0.2]",
         "ida.levels[1]: the levels must increase, and 0.2 comes after 0.3"},
        {"\"runs\": 12", "\"runs\": 0", "ida.runs must be from 1 to 100 per record, not 0"},
        {"\"collapse_drift\": 10.0", "\"collapse_drift\": 0",
         "ida.collapse_drift must be above 0 % and at most 100 %, not 0"},
        {"\"measure\": \"sa\"", "\"measure\": \"pgv\"",
         "ida.measure: expected \"sa\" or \"pga\", found \"pgv\""},
        {"\"jobs\": 0", "\"jobs\": -2", "ida.jobs: must be from 0 (one per processor) to 256, not -2"},
    };
    // A record has to be present, because the cases on unit and direction edit records[0], and the
    // default choices hold no record.
    ResultDisplay withRecord;
    withRecord.ida.records = {{"pulse.AT2", findAccelerationUnit("g"), 1}};
    Project base = choicesOf(model, Settings{}, withRecord);
    base.modelPath = "frame.s2k";
    const std::string good = projectText(base);
    for (const auto& c : cases) {
        std::string bad = good;
        const size_t at = bad.find(c.from);
        // Stops the test when the search text is not found. Otherwise the unchanged text would be
        // accepted by the parser, and the failure would point at the wrong cause.
        ASSERT_NE(at, std::string::npos) << c.from << "\n" << good;
        bad.replace(at, c.from.size(), c.to);
        try {
            parseProject(bad, "p.kavrin");
            ADD_FAILURE() << c.message;
        } catch (const InputError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.line(), 0);
            EXPECT_EQ(error.file(), "p.kavrin");
        }
    }
}

TEST(Project, UnknownSettingsAreNamedAndMissingOnesKeepTheirDefaults) {
    std::string text = projectWith("\"ANA_TYPE\": 1,", "\"ANA_FUTURE\": 7,");
    Project project = parseProject(text, "p.kavrin");
    EXPECT_EQ(project.unknownSettings, V{"ANA_FUTURE"});
    Model model = importText(kModel);
    Settings settings;
    // Set away from the default on purpose. The result is 1, so settings that the caller had
    // before do not survive: what the project lacks takes the program's default, not the caller's
    // value.
    settings.ANA_TYPE = 5;
    ResultDisplay display;
    EXPECT_EQ(applyChoices(project, model, settings, display),
              (V{"setting ANA_FUTURE is not known to this version: it was left out",
                 "settings: ANA_TYPE is not in the project: it keeps its default"}));
    EXPECT_EQ(settings.ANA_TYPE, 1);
}

// A project must open in the next version, which may add a parameter to a material, a field to
// a section or a setting: the one kavrin-cli project wrote before these could be left out opens
// as it was written, and one without any key that may be left out opens with the starting values,
// each key it lacks noted.
// "A, B and C", as notes list names.
std::string nameList(const std::vector<std::string>& names) {
    // Builds the separator in front of each name: none before the first, "and" before the last, a
    // comma otherwise. The test for the first name comes before the one for the last, so a single
    // name stands alone; two give "A and B", and an empty list gives an empty text.
    std::string text;
    for (size_t k = 0; k < names.size(); ++k)
        text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    return text;
}

TEST(Project, OpensAProjectOfThePreviousVersion) {
    const std::string path = test::fixturePath("frame3/frame3.kavrin");
    const OpenedProject opened = openProject(path);
    // The settings added since (SCRIPT_LANGUAGE among them) keep their defaults, as one note says.
    const std::string text = test::readBytes(path);
    // Works out from the file's own text which settings it lacks, so the expected note keeps up
    // when another setting is added to the table. The quotes and the colon in the search keep a
    // name from matching inside a longer one.
    std::vector<std::string> added;
    for (const SettingInfo& info : settingTable())
        if (text.find('"' + std::string(info.name) + "\":") == std::string::npos)
            added.emplace_back(info.name);
    // Asserts that the search found at least the one setting known to be absent. Without it, an
    // empty list would build an expected note that names nothing.
    ASSERT_NE(std::find(added.begin(), added.end(), "SCRIPT_LANGUAGE"), added.end());
    // So do the IDA window's choices, which projects keep since.
    EXPECT_EQ(opened.notes,
              (V{"settings: " + nameList(added) +
                     (added.size() == 1 ? " is not in the project: it keeps its default"
                                        : " are not in the project: they keep their defaults"),
                 "the windows' choices: ida.records, ida.mode, ida.levels, ida.runs, ida.first, "
                 "ida.step, ida.period, ida.damping, ida.collapse_drift, ida.measure, ida.folder "
                 "and ida.jobs are not in the project: they keep their starting values"}));
    EXPECT_EQ(opened.settings.SCRIPT_LANGUAGE, Settings{}.SCRIPT_LANGUAGE);
    EXPECT_EQ(opened.settings.NUM_MODES, 2);
    EXPECT_EQ(opened.settings.ANA_NSTEP, 20);
    const Model& model = opened.model;
    // Guards the indexing below, where sections count from 1 and so 1 and 2 must both exist.
    ASSERT_EQ(model.NSECTION(), 2);
    EXPECT_EQ(model.SECTIONS[1].NAME, "ECOL500");
    EXPECT_EQ(model.SECTIONS[1].TY, DISP_BEAM_COLUMN);
    EXPECT_EQ(model.SECTIONS[1].FX, 8);
    EXPECT_EQ(model.SECTIONS[2].GEO_TRANSF, 2);
    const TMAT& c30 = model.MATS[1];
    EXPECT_EQ(c30.TY, CONCRETE01);
    EXPECT_EQ((std::array<double, 4>{c30.fpc, c30.epsc0, c30.fpcu, c30.epsU}),
              (std::array<double, 4>{-30, -0.002, -6, -0.0035}));
}

TEST(Project, AProjectWithoutItsOptionalKeysTakesTheStartingValues) {
    const std::string path = test::fixturePath("frame3/frame3-minimal.kavrin");
    const OpenedProject opened = openProject(path);
    // A direct import of the same model gives the reference. Starting values depend on the section
    // and the material, so they are taken from the import instead of being written out here.
    Model started;
    ImportLog log;
    importModelFile(test::fixturePath("frame3/frame3.s2k"), started, nullptr, log);

    expectSameSettings(opened.settings, Settings{});
    EXPECT_EQ(opened.display.DEFORM_SCALE, ResultDisplay{}.DEFORM_SCALE);
    EXPECT_EQ(opened.display.forces, ForceChoices{});
    for (int s = 1; s <= 2; ++s)
        for (const SectionFieldInfo& info : sectionFieldTable())
            EXPECT_EQ(sectionFieldText(opened.model.SECTIONS[s], info),
                      sectionFieldText(started.SECTIONS[s], info))
                << info.name;
    EXPECT_EQ(opened.model.SECTIONS[1].COLOR, started.SECTIONS[1].COLOR);
    EXPECT_EQ(opened.model.MATS[1].TY, started.MATS[1].TY);
    // The table holds pointers to members, so p.field selects the same parameter in both
    // materials, and a parameter added to the table is compared too.
    for (const MaterialParameterInfo& p : materialParameterTable())
        EXPECT_EQ(opened.model.MATS[1].*(p.field), started.MATS[1].*(p.field)) << p.name;

    // TY goes first by hand because the parameter table does not list the material's type, and
    // COLOR is appended below because it is no part of the section field table. The order matters,
    // since the names are compared as one text.
    std::vector<std::string> settings, fields, parameters{"TY"};
    for (const SettingInfo& info : settingTable())
        settings.emplace_back(info.name);
    for (const SectionFieldInfo& info : sectionFieldTable())
        fields.emplace_back(info.name);
    fields.emplace_back("COLOR");
    for (const MaterialParameterInfo& p : materialParameterTable())
        parameters.emplace_back(p.name);
    // Shared by the windows, the sections and the material. Settings are worded with "defaults"
    // instead, because they do not come from an imported model.
    const std::string kept = " are not in the project: they keep their starting values";
    EXPECT_EQ(opened.notes,
              (V{"settings: " + nameList(settings) +
                     " are not in the project: they keep their defaults",
                 "the windows' choices: results.DEFORM_SCALE, results.SECDEF_MAX, "
                 "results.SECDEF_MIN, results.force_diagram.folder, results.force_diagram.step, "
                 "results.force_diagram.component, results.force_diagram.scale, "
                 "results.force_diagram.frames, results.force_diagram.picked, "
                 "results.force_diagram.section, ida.records, ida.mode, ida.levels, ida.runs, "
                 "ida.first, ida.step, ida.period, ida.damping, ida.collapse_drift, ida.measure, "
                 "ida.folder and ida.jobs" + kept,
                 "section ECOL500: " + nameList(fields) + kept,
                 "section EBEAM: " + nameList(fields) + kept,
                 "material C30: " + nameList(parameters) + kept}));
}

// What a project gives of a material is applied with the starting values of what it leaves out
// only when the whole still makes sense.
TEST(Project, AMaterialWhosePartsDoNotFitTheStartingValuesKeepsThem) {
    Model model = importText(kModel);
    const TMAT started = model.MATS[1];
    std::string text = projectWith("\"epsc0\": ", "\"x\": ");
    // The following "Fy" is part of the search because sections have a key TY as well, and the
    // first "TY": 1 in the text need not belong to the material.
    const size_t ty = text.find("\"TY\": 1,\n      \"Fy\"");
    ASSERT_NE(ty, std::string::npos);
    // The nine characters include the line break, so the next key moves up onto the same line.
    // JSON does not mind, and the type becomes 3.
    text.replace(ty, 9, "\"TY\": 3,");
    const size_t epsU = text.find("\"epsU\": ");
    ASSERT_NE(epsU, std::string::npos);
    // The length runs to the next comma, so the key and its value are replaced whatever number the
    // writer put there.
    text.replace(epsU, text.find(',', epsU) - epsU, "\"epsU\": -0.0001");
    // Parsing has to accept this text: with epsc0 absent there is nothing yet to hold epsU
    // against. The pair is judged only when the model supplies its starting epsc0.
    const Project project = parseProject(text, "p.kavrin");
    Settings settings;
    ResultDisplay display;
    // The value -0.0001 lies nearer to zero than epsc0, so the combination is turned down. The
    // material is then left as a whole, which is why the type 3 given by the project is not
    // applied either.
    EXPECT_EQ(applyChoices(project, model, settings, display),
              (V{"material C30: epsc0 is not in the project: it keeps its starting value",
                 "material C30: epsU must lie beyond epsc0 (" + formatGeneral(started.epsc0) +
                     "), not at -0.0001: it keeps its starting values"}));
    EXPECT_EQ(model.MATS[1].TY, started.TY);
    EXPECT_EQ(model.MATS[1].epsU, started.epsU);
}

// Two ways for the model to fail, told apart by the type of exception: a file that is gone gives a
// FileError, and one that is there but cannot be imported gives an InputError.
TEST(Project, OpeningFailsWithoutItsModel) {
    test::TempDir dir;
    const std::string modelPath = dir.write("frame.s2k", kModel);
    const std::string projectPath = dir.file("frame.kavrin");
    writeProjectFile(projectPath, captureProject(importText(kModel), Settings{}, ResultDisplay{},
                                                 modelPath, projectPath));

    std::filesystem::remove(modelPath);
    EXPECT_THROW(openProject(projectPath), FileError);

    dir.write("frame.s2k", "JOINT\n  1  X=a  Y=0  Z=0\n");  // a model that no longer imports
    try {
        openProject(projectPath);
        FAIL() << "opened";
    } catch (const InputError& error) {
        // The error names the model file and the line in it, not the project through which it was
        // opened, so the user is sent to the file that needs the correction. X=a stands on its
        // second line.
        EXPECT_EQ(error.file(), modelPath);
        EXPECT_EQ(error.line(), 2);
    }
}

// Projects store the digest as text and it is compared as text, so the form counts as much as the
// value: 64 lower-case hex digits for 32 bytes.
TEST(Project, Sha256OfKnownTexts) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace kavrin

namespace kavrin {
namespace {

TEST(Project, KeepsTheMaterialsTypeAndParameters) {
    Model model = importText(kModel);
    TMAT& c30 = model.MATS[1];
    // The type differs from ELASTIC, which a fresh import gives, so the check at the end cannot
    // pass on an untouched material.
    c30.TY = CONCRETE02;
    c30.fpc = -31.25, c30.epsc0 = -0.0021, c30.fpcu = -6.5, c30.epsU = -0.0043;
    c30.lambda = 0.12, c30.ft = 3.1, c30.Ets = 1550;
    c30.Fy = 1.0 / 3;  // a parameter of another model is kept too
    Project written = choicesOf(model, Settings{}, ResultDisplay{});
    written.modelPath = "frame.s2k";
    const Project read = parseProject(projectText(written), "p.kavrin");
    ASSERT_TRUE(read.materials);
    // The list of materials is optional in a project, so its presence is asserted before it is
    // dereferenced, and its size before anything relies on its one entry.
    ASSERT_EQ(read.materials->size(), 1u);

    Model reopened = importText(kModel);
    Settings settings;
    ResultDisplay display;
    EXPECT_EQ(applyChoices(read, reopened, settings, display), V{});
    const TMAT& b = reopened.MATS[1];
    EXPECT_EQ(b.TY, CONCRETE02);
    for (const MaterialParameterInfo& p : materialParameterTable())
        EXPECT_EQ(b.*(p.field), c30.*(p.field)) << p.name;
    EXPECT_EQ(b.E, 30000);  // not a choice: from the model file

    // A project written before materials had choices leaves them as imported, and says so.
    Project old = read;
    // Clearing the optional is not the same as storing an empty list: it stands for a project that
    // never had the key, and the writer then leaves out "materials" altogether, as the last check
    // shows.
    old.materials.reset();
    Model untouched = importText(kModel);
    EXPECT_EQ(applyChoices(old, untouched, settings, display),
              V{"material C30 is not in the project: it keeps its starting values"});
    EXPECT_EQ(untouched.MATS[1].TY, ELASTIC);
    EXPECT_EQ(projectText(old).find("\"materials\""), std::string::npos);
}

TEST(Project, RefusesMaterialsThatMakeNoSense) {
    struct Case {
        std::string from, to, message;
    };
    // An empty message marks a text that must be accepted. Type 3 is fine without further edits
    // because the parameters written beside it are the starting values, which already fit
    // together.
    const Case cases[] = {
        {"\"TY\": 1,\n      \"Fy\"", "\"TY\": 9,\n      \"Fy\"",
         "materials[0].TY: must be from 1 to 5, not 9"},
        {"\"TY\": 1,\n      \"Fy\"", "\"TY\": 3,\n      \"Fy\"", ""},  // starting values do
        {"\"lambda\": 0.1", "\"lambda\": \"x\"",
         "materials[0].lambda: expected a number, found a text"},
        {"\"Ets\": ", "\"x\": ", ""},  // a parameter left out keeps its starting value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        try {
            parseProject(projectWith(c.from, c.to), "p.kavrin");
            // Reached when nothing was thrown, so it fails for a case that expected a message. A
            // case expecting none that throws after all fails in the handler, where its message is
            // compared with the empty text.
            EXPECT_EQ(c.message, "") << "accepted";
        } catch (const InputError& error) {
            EXPECT_EQ(error.line(), 0);
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // The parameters of the chosen type are judged, alone and together.
    Model model = importText(kModel);
    // The imported type is changed to a concrete one because fpc and epsU are judged only as
    // parameters of the type chosen.
    model.MATS[1].TY = CONCRETE01;
    Project project = choicesOf(model, Settings{}, ResultDisplay{});
    project.modelPath = "frame.s2k";
    (*project.materials)[0].choices.fpc = 25;
    try {
        parseProject(projectText(project), "p.kavrin");
        ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(),
                  "materials[0].fpc: must be below 0 (compression is negative), not 25");
    }
    (*project.materials)[0].choices.fpc = -25;
    (*project.materials)[0].choices.epsU = -0.001;
    // fpc is valid again by now, so only the pair is left to object to: -0.001 is nearer to zero
    // than epsc0 at about -0.0027. Both values are in the text this time, so the parser can refuse
    // the project without a model.
    try {
        parseProject(projectText(project), "p.kavrin");
        ADD_FAILURE() << "accepted";
    } catch (const InputError& error) {
        EXPECT_EQ(error.message(),
                  "materials[0]: material C30: epsU must lie beyond epsc0 (-0.00271616115889543), "
                  "not at -0.001");
    }
}

}  // namespace
}  // namespace kavrin
