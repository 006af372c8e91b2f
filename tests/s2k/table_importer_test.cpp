/*
 * Checks the import of a table file as a whole: its progress messages, the tables it leaves
 * unread, its errors and what becomes of the model when it fails. Each test lists tables, which
 * tableFile turns into text, and then looks at the imported model and its warnings, or at the
 * InputError that stopped the import. Expected line numbers follow from the layout of that text: a
 * title line for each table, its rows, and a blank line before the next table. Adding a row to an
 * input therefore shifts the numbers after it.
 */
#include "import_helpers.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::importError;
using test::importText;
using test::jointTable;
using test::tableFile;
using test::Tbl;

TEST(TableImporter, ReportsTheFourteenStepsOfTheVersion6Import) {
    // There is no PROGRAM CONTROL table here, and its absence gives no warning. NODES counts from
    // 1, so NODES[2] is the second joint, 1000 along X.
    auto imported = importText(tableFile({jointTable(2)}));
    EXPECT_EQ(imported.messages, test::importProgress());
    EXPECT_EQ(imported.model.NNODE(), 2);
    EXPECT_EQ(imported.model.NODES[2].X, 1000);
    EXPECT_TRUE(imported.warnings.empty());
}

TEST(TableImporter, ListsTheTablesNotReadOnceInFileOrder) {
    // GRID LINES comes twice with other tables between, and is named once, at its first place.
    auto imported = importText(tableFile({
        {"GRID LINES", {"CoordSys=GLOBAL   AxisDir=X   GridID=A"}},
        jointTable(1),
        {"ANALYSIS OPTIONS", {"Solver=Advanced"}},
        {"GRID LINES", {"CoordSys=GLOBAL   AxisDir=Y   GridID=1"}},
        {"FRAME LOADS - POINT", {"Frame=F1   LoadPat=DEAD"}},
        {"FRAME SECTION ASSIGNMENTS", {}},  // read, though it has no rows
    }));
    EXPECT_EQ(imported.warnings,
              (std::vector<std::string>{
                  "tables not read: GRID LINES, ANALYSIS OPTIONS, FRAME LOADS - POINT"}));
}

TEST(TableImporter, AFileWithoutJointsIsRefusedAndKeepsTheModel) {
    Model model = importText(tableFile({jointTable(3)})).model;
    // No file below holds a 42, so finding it afterwards shows that the model was neither cleared
    // nor read again.
    model.NODES[2].X = 42;  // an edit made after the import
    // The first text has no joint table at all, the second has one without rows; both must end in
    // the same error.
    const std::string texts[] = {
        tableFile({{"PROGRAM CONTROL", {"ProgramName=SAP2000   CurrUnits=\"KN, m, C\""}}}),
        tableFile({{"JOINT COORDINATES", {}}, {"LOAD PATTERN DEFINITIONS", {"LoadPat=DEAD"}}}),
    };
    for (const std::string& text : texts) {
        std::vector<std::string> messages;
        ImportLog log;
        try {
            importModel(
                test::linesOf(text), model, [&](const std::string& m) { messages.push_back(m); },
                log);
            ADD_FAILURE() << "imported: " << text;
        } catch (const InputError& e) {
            EXPECT_EQ(e.line(), 0);
            EXPECT_EQ(e.message(), "no joints found: is this an S2K model file?");
        }
        // The last message names the step in which the import stopped: here reading the joints.
        EXPECT_EQ(messages.back(), "Import Node Information");
        EXPECT_EQ(model.NNODE(), 3);
        EXPECT_EQ(model.NODES[2].X, 42);
    }
}

TEST(TableImporter, AFailedImportLeavesThePreviousModelUntouched) {
    Model model = importText(tableFile({jointTable(1)})).model;
    model.NODES[1].X = 42;
    std::vector<std::string> messages;
    ImportLog log;
    const std::string bad =
        tableFile({jointTable(2),
                   {"MATERIAL PROPERTIES 01 - GENERAL", {"Material=C30   Type=Concrete"}},
                   {"MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES",
                    {"Material=C30   E1=abc   U12=0.2"}}});
    try {
        importModel(
            test::linesOf(bad), model, [&](const std::string& m) { messages.push_back(m); }, log);
        FAIL() << "the import should fail";
    } catch (const InputError& e) {
        EXPECT_EQ(e.line(), 9);
        // what() puts the line number before the text that message() gives alone.
        EXPECT_STREQ(e.what(), "line 9: 'abc' is not a valid floating point value");
    }
    EXPECT_EQ(messages.back(), "Import Material Information");
    EXPECT_EQ(model.NNODE(), 1);
    EXPECT_EQ(model.NODES[1].X, 42);
}

TEST(TableImporter, NamesAreTextsNumberedInOrderOfAppearance) {
    // Joints B, A, 10 and 2 become nodes 1, 2, 3 and 4 by their place in the file. Names that look
    // like numbers get no special treatment: frame Z9 from joint 10 to joint A runs from node 3 to
    // node 2.
    auto imported = importText(tableFile({
        {"JOINT COORDINATES",
         {"Joint=B   XorR=0   Y=0   Z=0", "Joint=A   XorR=1   Y=0   Z=0",
          "Joint=10   XorR=2   Y=0   Z=0", "Joint=2   XorR=3   Y=0   Z=0"}},
        {"CONNECTIVITY - FRAME",
         {"Frame=Z9   JointI=10   JointJ=A", "Frame=1   JointI=2   JointJ=B"}},
    }));
    const Model& model = imported.model;
    ASSERT_EQ(model.NFRAME(), 2);
    EXPECT_EQ(model.FRAMES[1].I, 3);
    EXPECT_EQ(model.FRAMES[1].J, 2);
    EXPECT_EQ(model.FRAMES[2].I, 4);
    EXPECT_EQ(model.FRAMES[2].J, 1);
    EXPECT_EQ(model.NODES[3].X, 2);
}

// Materials, a frame section, a frame, an area section, an area, a solid property, a solid, a
// diaphragm and a load pattern that the cases below refer to, each on a line of its own.
std::vector<Tbl> referencedTables() {
    return {
        jointTable(8),                                                                // 1..9
        {"MATERIAL PROPERTIES 01 - GENERAL", {"Material=C30   Type=Concrete"}},       // 11..12
        {"FRAME SECTION PROPERTIES 01 - GENERAL",                                     // 14
         {"SectionName=R1   Material=C30   Shape=Rectangular   t3=1   t2=1"}},        // 15
        {"AREA SECTION PROPERTIES",                                                   // 17
         {"Section=S1   Material=C30   AreaType=Shell   Thickness=0.2"}},             // 18
        {"SOLID PROPERTY DEFINITIONS", {"SolidProp=P1   Material=C30"}},              // 20..21
        {"CONNECTIVITY - FRAME", {"Frame=F1   JointI=J1   JointJ=J2"}},               // 23..24
        {"CONNECTIVITY - AREA",                                                       // 26
         {"Area=A1   NumJoints=4   Joint1=J1   Joint2=J2   Joint3=J3   Joint4=J4"}},  // 27
        {"CONNECTIVITY - SOLID",                                                      // 29
         {"Solid=S1   Joint1=J1   Joint2=J2   Joint3=J3   Joint4=J4   Joint5=J5   Joint6=J6   "
          "Joint7=J7   Joint8=J8"}},                                   // 30
        {"CONSTRAINT DEFINITIONS - DIAPHRAGM", {"Name=D1   Axis=Z"}},  // 32..33
        {"LOAD PATTERN DEFINITIONS", {"LoadPat=DEAD"}},                // 35..36
    };
}

TEST(TableImporter, ReferencesToUndefinedNamesAndBadRowsNameTheLine) {
    const struct {
        Tbl table;  // follows the referenced tables: its first row is line 39
        int line;
        const char* message;
    } cases[] = {
        {{"FRAME SECTION ASSIGNMENTS", {"Frame=F1   AnalSect=W99"}},
         39,
         "frame section W99 is not in table FRAME SECTION PROPERTIES 01 - GENERAL"},
        {{"FRAME SECTION ASSIGNMENTS", {"Frame=F2   AnalSect=R1"}},
         39,
         "frame F2 is not in table CONNECTIVITY - FRAME"},
        {{"JOINT RESTRAINT ASSIGNMENTS", {"Joint=J1   U1=Yes", "Joint=J9   U1=Yes"}},
         40,
         "joint J9 is not in table JOINT COORDINATES"},
        {{"AREA SECTION ASSIGNMENTS", {"Area=A1   Section=S9"}},
         39,
         "area section S9 is not in table AREA SECTION PROPERTIES"},
        {{"AREA SECTION ASSIGNMENTS", {"Area=A9   Section=S1"}},
         39,
         "area A9 is not in table CONNECTIVITY - AREA"},
        {{"SOLID PROPERTY ASSIGNMENTS", {"Solid=S1   SolidProp=P9"}},
         39,
         "solid property P9 is not in table SOLID PROPERTY DEFINITIONS"},
        {{"SOLID PROPERTY ASSIGNMENTS", {"Solid=S9   SolidProp=P1"}},
         39,
         "solid S9 is not in table CONNECTIVITY - SOLID"},
        {{"JOINT CONSTRAINT ASSIGNMENTS", {"Joint=J1   Constraint=D9   Type=Diaphragm"}},
         39,
         "constraint D9 is not in table CONSTRAINT DEFINITIONS - DIAPHRAGM"},
        {{"JOINT LOADS - FORCE", {"Joint=J1   LoadPat=LIVE   F3=-10"}},
         39,
         "load pattern LIVE is not in table LOAD PATTERN DEFINITIONS"},
        {{"FRAME LOADS - DISTRIBUTED", {"Frame=F1   LoadPat=DEAD   Dir=Gravity"}},
         39,
         "no FOverLA= in this row of table FRAME LOADS - DISTRIBUTED"},
        {{"MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES", {"Material=S355   E1=2E8"}},
         39,
         "material S355 is not in table MATERIAL PROPERTIES 01 - GENERAL"},
        {{"LOAD PATTERN DEFINITIONS", {"LoadPat=LIVE", "LoadPat=DEAD"}},
         40,
         "load pattern DEAD is defined twice (first on line 36)"},
        {{"JOINT COORDINATES", {"Joint=J1   XorR=0   Y=0   Z=0"}},
         39,
         "joint J1 is defined twice (first on line 2)"},
        {{"JOINT COORDINATES", {"XorR=0   Y=0   Z=0"}},
         39,
         "no Joint= in this row of table JOINT COORDINATES"},
        {{"CONNECTIVITY - AREA", {"Area=A2   NumJoints=four   Joint1=J1"}},
         39,
         "'four' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        std::vector<Tbl> tables = referencedTables();
        tables.push_back(c.table);
        InputError error = importError(tableFile(tables));
        EXPECT_EQ(error.line(), c.line) << c.message;
        EXPECT_EQ(error.message(), c.message);
    }
    // All of them together are a model.
    EXPECT_EQ(importText(tableFile(referencedTables())).model.NSOLID(), 1);
}

TEST(TableImporter, FilesOfEitherExtensionAndErrorsNameTheFile) {
    test::TempDir dir;
    Model model;
    ImportLog log;
    importModelFile(dir.write("frame.$2k", tableFile({jointTable(2)})), model, nullptr, log);
    EXPECT_EQ(model.NNODE(), 2);

    std::string bad = "File C:\\frame.s2k was saved on 1/1/24 at 9:00:00\r\n\r\n" +
                      tableFile({{"JOINT COORDINATES", {"Joint=1   XorR=1.2.3   Y=0   Z=0"}}});
    std::string path = dir.write("frame.s2k", bad);
    try {
        importModelFile(path, model, nullptr, log);
        FAIL();
    } catch (const InputError& e) {
        // An import from a file also puts the path before the line number.
        EXPECT_EQ(std::string(e.what()),
                  path + ": line 4: '1.2.3' is not a valid floating point value");
    }
    EXPECT_EQ(model.NNODE(), 2);
}

}  // namespace
}  // namespace kavrin
