// Table readers of the elements: frames with their sections, local axes and releases, areas
// (shells) and solids.
#include "model/number_format.h"
#include "s2k/import_rules.h"
#include "s2k/table_context.h"

namespace kavrin {

namespace {

// The release keys of one end, tested as a group by anyYes, whose parameter type fixes the array
// size at six.
constexpr std::string_view kReleasesI[] = {"PI", "V2I", "V3I", "TI", "M2I", "M3I"};
constexpr std::string_view kReleasesJ[] = {"PJ", "V2J", "V3J", "TJ", "M2J", "M3J"};
constexpr std::string_view kCorners[] = {"Joint1", "Joint2", "Joint3", "Joint4",
                                         "Joint5", "Joint6", "Joint7", "Joint8"};

bool anyYes(const TableContext& ctx, const TableRow& row, const std::string_view (&keys)[6]) {
    for (std::string_view key : keys)
        if (ctx.yes(row, key)) return true;
    return false;
}

// Number of corners of an area: NumJoints, or the Joint1, Joint2, ... keys the row has.
int cornerCount(const TableContext& ctx, const TableRow& row) {
    // NumJoints is taken at its word and not compared with the joint keys; a missing joint shows
    // up later, when readAreas asks for its key.
    if (const std::string_view* count = row.find("NumJoints")) {
        if (auto n = tryParseInt(*count)) return *n;
        ctx.fail(row.line(), invalidIntegerMessage(*count));
    }
    int n = 0;
    // Counting stops at the first gap: a row with Joint1, Joint2 and Joint4 gives 2, and a row
    // without Joint1 gives 0.
    while (row.find("Joint" + std::to_string(n + 1)))
        ++n;
    return n;
}

}  // namespace

// Row k of the table becomes frame k, whatever its name, and later tables reach it through
// ctx.frames. The joints must be defined before this runs, since both ends are looked up by name.
void readFrames(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    const int count = ctx.countRows(table);
    // Sized before the rows are read, so that each f reached below has its record; countRows and
    // forEachRow go over the same tables.
    model.FRAMES.rebuild(count);
    ctx.frames.reserve(count);
    int f = 0;
    ctx.forEachRow(table, [&](const TableRow& row) {
        std::string_view name = ctx.text(row, "Frame");
        // f is advanced here, inside the call, so the record must be fetched after this line.
        ctx.frames.define(name, ++f, row.line());
        TFRAME& frame = model.FRAMES[f];
        frame.I = ctx.reference(row, "JointI", ctx.joints);
        frame.J = ctx.reference(row, "JointJ", ctx.joints);
        if (ctx.yes(row, "IsCurved"))
            ctx.warn(row.line(), "frame " + std::string(name) +
                                     " is curved, which is not carried over: it runs straight "
                                     "from joint to joint");
    });
}

// Rows may come in any order, and when a frame is named twice the later row replaces the section.
// Both the number and the name of the section are stored and have to stay in step.
void readFrameSectionAssignments(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    ctx.forEachRow(table, [&](const TableRow& row) {
        TFRAME& frame = model.FRAMES[ctx.reference(row, "Frame", ctx.frames)];
        frame.SECNUM = ctx.reference(row, "AnalSect", ctx.sections);
        frame.SECNAME = model.SECTIONS[frame.SECNUM].NAME;
    });
    // Section number 0 means none was assigned. The check waits until all rows are in, and also
    // runs when the table is absent, in which case it warns of each frame still without a section.
    for (int f = 1; f <= model.NFRAME(); ++f)
        if (model.FRAMES[f].SECNUM == 0)
            ctx.warn(ctx.frames.line(f), "frame " + ctx.frames.name(f) +
                                             " has no section: no element is written for it");
}

void readFrameLocalAxes(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        const int f = ctx.reference(row, "Frame", ctx.frames);
        // A row without Angle sets 0, replacing an angle from an earlier row for the same frame.
        ctx.model.FRAMES[f].ANG = ctx.real(row, "Angle", 0);
        if (ctx.yes(row, "AdvanceAxes"))
            ctx.warn(row.line(), "frame " + ctx.frames.name(f) +
                                     " has advanced local axes, which are not carried over (its "
                                     "angle is)");
    });
}

// Runs after readFrameSectionAssignments, because the type of the assigned section decides whether
// a warning is given.
void readFrameReleases(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    ctx.forEachRow(table, [&](const TableRow& row) {
        const int f = ctx.reference(row, "Frame", ctx.frames);
        const bool atI = anyYes(ctx, row, kReleasesI), atJ = anyYes(ctx, row, kReleasesJ);
        // A row without a single "Yes" leaves MASTER as it was.
        if (!atI && !atJ) return;
        // Which end carries releases, as a version 6 FRAME line records it (IREL, then JREL:
        // the end J wins when both are released).
        TFRAME& frame = model.FRAMES[f];
        frame.MASTER = atJ ? 2 : 1;
        // For a RIGID_BEAM section the end is noted in MASTER without a warning.
        if (model.SECTIONS[frame.SECNUM].TY != RIGID_BEAM)
            ctx.warn(row.line(), "frame " + ctx.frames.name(f) +
                                     " has end releases, which are not carried over");
    });
}

void orientFrames(TableContext& ctx, std::string_view) {
    Model& model = ctx.model;
    // One scratch object serves all frames; only the result of orientFrame is looked at here.
    LocalAxes axes;
    for (int f = 1; f <= model.NFRAME(); ++f)
        if (!orientFrame(model, model.FRAMES[f], axes))
            ctx.warn(ctx.frames.line(f), coincidentFrameWarning(ctx.frames.name(f)));
}

// Shells are gathered in a local list because areas with other corner counts are dropped, so the
// final number is known only after the last row. Rows with 4, 5 and 3 joints get the numbers 1, 0
// and 2.
void readAreas(TableContext& ctx, std::string_view table) {
    std::vector<TSHELL> shells;
    shells.reserve(size_t(ctx.countRows(table)));
    ctx.forEachRow(table, [&](const TableRow& row) {
        std::string_view name = ctx.text(row, "Area");
        const int corners = cornerCount(ctx, row);
        if (corners != 3 && corners != 4) {
            // The name is defined all the same, with number 0, so that a later table naming this
            // area is skipped quietly instead of failing on an unknown name.
            ctx.areas.define(name, 0, row.line());
            ctx.warn(row.line(), "area " + std::string(name) + " has " + std::to_string(corners) +
                                     " joints, which is not carried over (only areas of 3 or "
                                     "4 joints are)");
            return;
        }
        // The size is read before the shell is added, which makes the number its 1-based place in
        // the list.
        ctx.areas.define(name, int(shells.size()) + 1, row.line());
        TSHELL& shell = shells.emplace_back();
        // Joint1..Joint4 already run around the perimeter.
        shell.I = ctx.reference(row, "Joint1", ctx.joints);
        shell.J = ctx.reference(row, "Joint2", ctx.joints);
        shell.K = ctx.reference(row, "Joint3", ctx.joints);
        // A triangle repeats its first joint as the fourth: joints 7, 8, 9 are stored as 7, 8, 9,
        // 7.
        shell.L = corners == 4 ? ctx.reference(row, "Joint4", ctx.joints) : shell.I;
    });
    ctx.model.SHELLS.rebuild(int(shells.size()));
    // The list counts from 0 and the model's table from 1, hence the shift.
    for (size_t s = 0; s < shells.size(); ++s)
        ctx.model.SHELLS[int(s) + 1] = std::move(shells[s]);
}

void readAreaSectionAssignments(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    ctx.forEachRow(table, [&](const TableRow& row) {
        const int s = ctx.reference(row, "Area", ctx.areas);
        // Looked up before the test for 0, so an undefined section is an error even on an area
        // that was dropped.
        const int section = ctx.reference(row, "Section", ctx.areaSections);
        if (s == 0) return;  // an area that was not carried over
        model.SHELLS[s].SECNUM = section;
        model.SHELLS[s].SECNAME = model.AREASECS[section].NAME;
    });
    for (int s = 1; s <= model.NSHELL(); ++s)
        if (model.SHELLS[s].SECNUM == 0)
            ctx.warn(ctx.areas.line(s),
                     "area " + ctx.areas.name(s) + " has no section: no element is written for it");
    // Placed after the loops because the section numbers are final only once all rows have been
    // applied.
    countShellsOfShellType(model);
}

void readSolids(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    // As with frames, the table is sized from the row count first, and row k becomes solid k.
    model.SOLIDS.rebuild(ctx.countRows(table));
    int s = 0;
    ctx.forEachRow(table, [&](const TableRow& row) {
        ctx.solids.define(ctx.text(row, "Solid"), ++s, row.line());
        // Joint1..Joint8 stand in the order of the version 6 SOLID lines.
        int corners[8];
        // All eight keys are required: a row that leaves one out, or names an undefined joint,
        // ends the import with an error.
        for (int c = 0; c < 8; ++c)
            corners[c] = ctx.reference(row, kCorners[c], ctx.joints);
        setSolidCorners(model.SOLIDS[s], corners);
    });
}

void readSolidPropertyAssignments(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        TSOLID& solid = ctx.model.SOLIDS[ctx.reference(row, "Solid", ctx.solids)];
        const int property = ctx.reference(row, "SolidProp", ctx.solidProperties);
        // The list is 1-based like the property numbers, so no shift is needed. It must be filled
        // before this step, and the solid keeps only the material, not the property it came from.
        solid.MAT = ctx.solidPropertyMaterial[size_t(property)];
    });
}

}  // namespace kavrin
