/*
 * Builds a model from the tables of an S2K file by running a fixed list of steps over one shared
 * context. readSapTables creates the empty model, ties a TableContext to it and hands that context
 * to each step's reader together with the step's table name. Readers fill the model and leave
 * names, flags and loads in the context for later steps, so a step relies on what the earlier ones
 * left there. Content the model cannot hold ends as warnings, some picked by the rule list here,
 * and the closing steps link rigid frames and name the tables that were not read.
 */
#include "s2k/table_importer.h"

#include "model/number_format.h"
#include "s2k/import_rules.h"
#include "s2k/table_context.h"

namespace kavrin {

namespace {

// Tables whose every row holds something that changes the structure and is not carried over:
// each row gets a warning naming its object. APPLIES, when given, picks the rows that matter.
struct NotCarriedOver {
    // Compared as a whole with the name a step passes in, so it must be spelled exactly as in
    // kSteps.
    std::string_view table;
    std::string_view key;  // the key naming the object
    // Holds exactly one %s, because warnNotCarriedOver supplies one value.
    const char* pattern;   // the warning, with the object's name for %s
    bool (*applies)(const TableContext&, const TableRow&);
};

// SAP2000 lists every frame's insertion point and end offsets, mostly at their defaults: only an
// insertion point off the centroid (or moved by offsets) and nonzero end offsets change anything.
bool offCentroid(const TableContext& ctx, const TableRow& row) {
    // Matching on part of the key covers the offsets of both ends and all axes without listing
    // them. A value that does not parse as a number is passed over here and raises no warning.
    for (const TableItem& item : row.items()) {
        if (item.key.find("Offset") == std::string_view::npos) continue;
        auto offset = tryParseReal(item.value);
        if (offset && *offset != 0) return true;
    }
    // Reached only when no offset is nonzero: a row at point 10 with an offset of 0.2 has already
    // returned true. A row without CardinalPt counts as centred, while "8 (Top Center)" or "1
    // (Bottom Left)" gives true.
    return !ctx.text(row, "CardinalPt", "10").starts_with("10");  // 10 is "10 (Centroid)"
}

// A length the row leaves out counts as 0, so a row with neither length gives no warning, and one
// nonzero end is enough for it.
bool hasEndOffsets(const TableContext& ctx, const TableRow& row) {
    return ctx.real(row, "Length1", 0) != 0 || ctx.real(row, "Length2", 0) != 0;
}

// An entry takes effect only through a step in kSteps that has the same table name and
// warnNotCarriedOver as its reader. The order of entries here does not matter; the steps set the
// order of the warnings.
constexpr NotCarriedOver kNotCarriedOver[] = {
    {"JOINT SPRING ASSIGNMENTS 1 - UNCOUPLED", "Joint",
     "joint %s has a spring, which is not carried over", nullptr},
    {"JOINT SPRING ASSIGNMENTS 2 - COUPLED", "Joint",
     "joint %s has a spring, which is not carried over", nullptr},
    {"FRAME ADDED MASS ASSIGNMENTS", "Frame",
     "frame %s has an added mass, which is not carried over (only joint masses are)", nullptr},
    {"AREA ADDED MASS ASSIGNMENTS", "Area",
     "area %s has an added mass, which is not carried over (only joint masses are)", nullptr},
    {"FRAME RELEASE ASSIGNMENTS 2 - PARTIAL FIXITY", "Frame",
     "frame %s has partially fixed end releases, which are not carried over", nullptr},
    {"FRAME INSERTION POINT ASSIGNMENTS", "Frame",
     "frame %s has an insertion point off its centroid, which is not carried over", offCentroid},
    {"FRAME OFFSET ALONG LENGTH ASSIGNMENTS", "Frame",
     "frame %s has end offsets, which are not carried over", hasEndOffsets},
    {"FRAME LINE SPRING ASSIGNMENTS", "Frame",
     "frame %s has a line spring, which is not carried over", nullptr},
    {"AREA SPRING ASSIGNMENTS", "Area", "area %s has a spring, which is not carried over", nullptr},
    {"CONNECTIVITY - LINK", "Link", "link %s is not carried over", nullptr},
};

// The import is a table of steps: the progress message (those of the version 6 import, each
// before the first step of its part), the table the step reads (none when empty) and its reader.
// The order carries the dependencies: names are defined before they are referred to.
struct Step {
    // Null for a step that continues the part announced before it.
    const char* message;
    std::string_view table;
    // Null only in the closing step, which just reports its message.
    void (*read)(TableContext& ctx, std::string_view table);
};

// Gives linkRigidBeams the signature of a step; it needs the model alone, so the table name is
// ignored.
void linkRigidFrames(TableContext& ctx, std::string_view) {
    linkRigidBeams(ctx.model);
}

// Stands after the steps that read tables, so that a table whose turn is still to come is not
// listed as left out.
void warnTablesNotRead(TableContext& ctx, std::string_view) {
    std::string names;
    for (std::string_view name : ctx.tablesNotRead())
        names += (names.empty() ? "" : ", ") + std::string(name);
    // Added without a row's line number, since the one warning covers whole tables.
    if (!names.empty()) ctx.warnings.push_back("tables not read: " + names);
}

// Some dependencies are easy to miss. The units come before the joints because they decide whether
// coordinates are rounded. Constraint assignments append the diaphragm masters, so restraints and
// inactive freedoms follow them, and the masters are centred only after the joint masses are read.
// Both load readers collect into ctx.loads, which storeLoads then moves into the model, so a
// further load reader must come before it.
constexpr Step kSteps[] = {
    {"Import Model:", "PROGRAM CONTROL", readProgramControl},
    {nullptr, "ACTIVE DEGREES OF FREEDOM", readActiveFreedoms},
    {"Import Node Information", "JOINT COORDINATES", readJointCoordinates},
    {"Import Diaphram Information", "CONSTRAINT DEFINITIONS - DIAPHRAGM", readDiaphragmDefinitions},
    {nullptr, "JOINT CONSTRAINT ASSIGNMENTS", readConstraintAssignments},
    {"Import Nodal Support Information", "JOINT RESTRAINT ASSIGNMENTS", readRestraints},
    {nullptr, {}, restrainInactiveFreedoms},
    {nullptr, "JOINT SPRING ASSIGNMENTS 1 - UNCOUPLED", warnNotCarriedOver},
    {nullptr, "JOINT SPRING ASSIGNMENTS 2 - COUPLED", warnNotCarriedOver},
    {"Import Mass Information", "JOINT ADDED MASS ASSIGNMENTS", readJointMasses},
    {nullptr, {}, centreDiaphragmMasters},
    {nullptr, "MASS SOURCE", warnMassSource},
    {nullptr, "FRAME ADDED MASS ASSIGNMENTS", warnNotCarriedOver},
    {nullptr, "AREA ADDED MASS ASSIGNMENTS", warnNotCarriedOver},
    {"Import Material Information", "MATERIAL PROPERTIES 01 - GENERAL", readMaterials},
    {nullptr, "MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES", readMaterialMechanics},
    {nullptr, "MATERIAL PROPERTIES 03A - STEEL DATA", readSteelData},
    {nullptr, "MATERIAL PROPERTIES 03B - CONCRETE DATA", readConcreteData},
    {nullptr, "MATERIAL PROPERTIES 03E - REBAR DATA", readSteelData},
    {nullptr, {}, startMaterials},
    {"Import FrameSection Information", "FRAME SECTION PROPERTIES 01 - GENERAL", readFrameSections},
    {nullptr, "FRAME SECTION PROPERTIES 02 - CONCRETE COLUMN", readSectionBarMaterials},
    {nullptr, "FRAME SECTION PROPERTIES 03 - CONCRETE BEAM", readSectionBarMaterials},
    {"Import AreaSection Information", "AREA SECTION PROPERTIES", readAreaSections},
    {nullptr, "SOLID PROPERTY DEFINITIONS", readSolidProperties},
    {"Import Frame Information", "CONNECTIVITY - FRAME", readFrames},
    {nullptr, "FRAME SECTION ASSIGNMENTS", readFrameSectionAssignments},
    {nullptr, "FRAME LOCAL AXES ASSIGNMENTS 1 - TYPICAL", readFrameLocalAxes},
    {nullptr, "FRAME RELEASE ASSIGNMENTS 1 - GENERAL", readFrameReleases},
    {nullptr, "FRAME RELEASE ASSIGNMENTS 2 - PARTIAL FIXITY", warnNotCarriedOver},
    {nullptr, "FRAME INSERTION POINT ASSIGNMENTS", warnNotCarriedOver},
    {nullptr, "FRAME OFFSET ALONG LENGTH ASSIGNMENTS", warnNotCarriedOver},
    {nullptr, "FRAME LINE SPRING ASSIGNMENTS", warnNotCarriedOver},
    {nullptr, {}, orientFrames},
    {"Import Shell Information", "CONNECTIVITY - AREA", readAreas},
    {nullptr, "AREA SECTION ASSIGNMENTS", readAreaSectionAssignments},
    {nullptr, "AREA SPRING ASSIGNMENTS", warnNotCarriedOver},
    {"Import SolidElement Information", "CONNECTIVITY - SOLID", readSolids},
    {nullptr, "SOLID PROPERTY ASSIGNMENTS", readSolidPropertyAssignments},
    {nullptr, "CONNECTIVITY - LINK", warnNotCarriedOver},
    {"Import Loading Information", "LOAD PATTERN DEFINITIONS", readLoadPatterns},
    {nullptr, "JOINT LOADS - FORCE", readJointForces},
    {nullptr, "FRAME LOADS - DISTRIBUTED", readDistributedLoads},
    {nullptr, {}, storeLoads},
    {"Import RigidLink Information", {}, linkRigidFrames},
    {nullptr, {}, warnTablesNotRead},
    {"Finished!", {}, nullptr},
};

}  // namespace

// Finds the rule by table name, so one function serves all these tables; a table without a rule
// gives no warnings.
void warnNotCarriedOver(TableContext& ctx, std::string_view table) {
    for (const NotCarriedOver& rule : kNotCarriedOver) {
        if (rule.table != table) continue;
        ctx.forEachRow(table, [&](const TableRow& row) {
            // Leaves only this row's callback; the rows after it are still tested.
            if (rule.applies && !rule.applies(ctx, row)) return;
            // A row with Frame=B12 and Length1=0.3 gives "frame B12 has end offsets, which are not
            // carried over", reported at that row's line.
            ctx.warn(row.line(), formatPattern(rule.pattern, {ctx.text(row, rule.key)}));
        });
    }
}

void warnMassSource(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        // Older versions name the sources in MassFrom, newer ones flag them one by one.
        std::string_view from = ctx.text(row, "MassFrom", "");
        // Either form is enough. Searching for part of the text lets a MassFrom that names both
        // sources set both flags.
        const bool elements =
            from.find("Element") != std::string_view::npos || ctx.yes(row, "Elements");
        const bool loads = from.find("Loads") != std::string_view::npos || ctx.yes(row, "Loads");
        // The two tests are independent, so one row can give two warnings.
        if (elements)
            ctx.warn(row.line(),
                     "the mass source takes the mass of the elements, which is not "
                     "carried over (only joint masses are)");
        if (loads)
            ctx.warn(row.line(),
                     "the mass source takes mass from loads, which is not carried "
                     "over (only joint masses are)");
    });
}

// The context works on this local model and on the caller's log. When a reader throws, the model
// is dropped and the caller gets none, but warnings already added stay in the log.
Model readSapTables(const TextLines& lines, const ImportProgress& progress, ImportLog& log) {
    Model model;
    TableContext ctx(lines, model, log.warnings);
    for (const Step& step : kSteps) {
        // Sent before the reader runs, so a failure comes after the message of its own part. An
        // empty progress callback is allowed.
        if (step.message && progress) progress(step.message);
        if (step.read) step.read(ctx, step.table);
    }
    return model;
}

}  // namespace kavrin
