// Table readers of the load patterns, joint forces and distributed frame loads.
#include "s2k/import_rules.h"
#include "s2k/table_context.h"

#include <cmath>

namespace kavrin {

namespace {

constexpr std::string_view kForces[] = {"F1", "F2", "F3", "M1", "M2", "M3"};

// Direction of a distributed load as the version 6 reader gives it: a local axis (code) or a
// global one (global Z also keeps the code of local 2, which the view shows), and the sign of
// its values; neither for a direction that is not carried over.
struct Direction {
    int code;
    int global;  // 1 X, 2 Y, 3 Z of the global system; 0 a local axis
    double sign;
    bool known() const { return code != 0 || global != 0; }
};
Direction directionOf(std::string_view dir) {
    if (dir == "Gravity") return {2, 3, -1};  // gravity pulls along -Z
    if (dir == "X") return {0, 1, 1};
    if (dir == "Y") return {0, 2, 1};
    if (dir == "Z") return {2, 3, 1};
    if (dir == "1") return {1, 0, 1};
    if (dir == "2") return {2, 0, 1};
    if (dir == "3") return {3, 0, 1};
    return {0, 0, 0};
}

// Where a load starts or ends along its frame, as a fraction of the span: RelDist, or AbsDist
// over the frame's length, or FALLBACK.
double relativeDistance(const TableContext& ctx, const TableRow& row, const TFRAME& frame,
                        std::string_view relative, std::string_view absolute, double fallback) {
    if (row.find(relative) || !row.find(absolute)) return ctx.real(row, relative, fallback);
    const TNODE& i = ctx.model.NODES[frame.I];
    const TNODE& j = ctx.model.NODES[frame.J];
    const double length = std::hypot(j.X - i.X, j.Y - i.Y, j.Z - i.Z);
    return length > 0 ? ctx.real(row, absolute) / length : fallback;
}

}  // namespace

void readLoadPatterns(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    model.LOADCASES.assign(1, std::string());
    ctx.forEachRow(table, [&](const TableRow& row) {
        std::string_view name = ctx.text(row, "LoadPat");
        ctx.loadPatterns.define(name, model.NLOADCASE() + 1, row.line());
        model.LOADCASES.emplace_back(name);
        const double selfWeight = ctx.real(row, "SelfWtMult", 0);
        if (selfWeight != 0)
            ctx.warn(row.line(), "load pattern " + std::string(name) +
                                     " has a self-weight multiplier, which is not carried over");
    });
}

void readJointForces(TableContext& ctx, std::string_view table) {
    ctx.loads.reserve(ctx.loads.count() + ctx.countRows(table));
    ctx.forEachRow(table, [&](const TableRow& row) {
        const int node = ctx.reference(row, "Joint", ctx.joints);
        std::string_view pattern = ctx.text(row, "LoadPat");
        ctx.reference(row, "LoadPat", ctx.loadPatterns);
        std::string_view system = ctx.text(row, "CoordSys", "GLOBAL");
        if (system != "GLOBAL") {
            ctx.warn(row.line(), "the load of pattern " + std::string(pattern) + " on joint " +
                                     ctx.joints.name(node) + " is in coordinate system " +
                                     std::string(system) + ", which is not carried over");
            return;
        }
        TLOAD& load = ctx.loads.append();
        load.TY = 1;
        load.NUM = node;
        load.LCASE = std::string(pattern);
        double* components[] = {&load.F1, &load.F2, &load.F3, &load.F4, &load.F5, &load.F6};
        for (int c = 0; c < 6; ++c)
            *components[c] = ctx.real(row, kForces[c], 0);
    });
}

void readDistributedLoads(TableContext& ctx, std::string_view table) {
    ctx.loads.reserve(ctx.loads.count() + ctx.countRows(table));
    ctx.forEachRow(table, [&](const TableRow& row) {
        const int f = ctx.reference(row, "Frame", ctx.frames);
        std::string_view pattern = ctx.text(row, "LoadPat");
        ctx.reference(row, "LoadPat", ctx.loadPatterns);
        std::string_view type = ctx.text(row, "Type", "Force");
        std::string_view dir = ctx.text(row, "Dir");
        std::string_view system = ctx.text(row, "CoordSys", "GLOBAL");
        const Direction direction = directionOf(dir);
        auto what = [&] {
            return "the distributed load of pattern " + std::string(pattern) + " on frame " +
                   ctx.frames.name(f);
        };
        if (type != "Force") {
            ctx.warn(row.line(),
                     what() + " is of type " + std::string(type) + ", which is not carried over");
            return;
        }
        if (!direction.known() || (direction.global != 0 && system != "GLOBAL")) {
            ctx.warn(row.line(), what() + " acts in direction " + std::string(dir) + " of system " +
                                     std::string(system) + ", which is not carried over");
            return;
        }
        const TFRAME& frame = ctx.model.FRAMES[f];
        const double a = relativeDistance(ctx, row, frame, "RelDistA", "AbsDistA", 0);
        const double b = relativeDistance(ctx, row, frame, "RelDistB", "AbsDistB", 1);
        const double c = ctx.real(row, "FOverLA");
        const double d = ctx.real(row, "FOverLB", c);
        TLOAD& load = ctx.loads.append();
        load.TY = 2;
        load.NUM = f;
        load.LCASE = std::string(pattern);
        load.DIR = direction.code;
        load.GDIR = direction.global;
        load.F1 = direction.sign * evenSpanIntensity(a, b, c, d);
    });
}

void storeLoads(TableContext& ctx, std::string_view) {
    ctx.model.LOADS = std::move(ctx.loads);
}

}  // namespace kavrin
