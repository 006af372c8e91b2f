// Table readers of the units, the active freedoms and everything attached to joints:
// coordinates, diaphragms, restraints and masses.
#include "model/diaphragm_ties.h"
#include "model/errors.h"
#include "model/length_unit.h"
#include "s2k/import_rules.h"
#include "s2k/table_context.h"

#include <map>

namespace kavrin {

namespace {

constexpr std::string_view kFreedoms[] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
constexpr std::string_view kRestraints[] = {"U1", "U2", "U3", "R1", "R2", "R3"};

// The length unit of CurrUnits ("KN, m, C"): its second item.
std::string_view lengthUnitOf(std::string_view units) {
    size_t first = units.find(',');
    if (first == std::string_view::npos) return {};
    std::string_view rest = units.substr(first + 1);
    return stripControl(rest.substr(0, rest.find(',')));
}

// The force unit of CurrUnits: its first item, when there is a second.
std::string_view forceUnitOf(std::string_view units) {
    size_t first = units.find(',');
    if (first == std::string_view::npos) return {};
    return stripControl(units.substr(0, first));
}

// A coordinate of a Cartesian row in the global system: the row's own value, or its global one.
double coordinate(const TableContext& ctx, const TableRow& row, std::string_view key,
                  std::string_view global) {
    if (row.find(key) || !row.find(global)) return ctx.real(row, key);
    return ctx.real(row, global);
}

// Master nodes of the diaphragms, appended after the file's joints.
void appendNodes(Model& model, std::vector<TNODE>& added) {
    for (TNODE& node : added)
        model.NODES.append() = std::move(node);
}

}  // namespace

void readProgramControl(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        const std::string_view* units = row.find("CurrUnits");
        if (!units) return;
        ctx.model.lengthUnit = std::string(lengthUnitOf(*units));
        ctx.model.forceUnit = std::string(forceUnitOf(*units));
        if (ctx.model.lengthUnit.empty())
            ctx.warn(row.line(), "the units " + quoteWord(*units) + " name no length unit");
        else if (auto warning = unknownUnitWarning(ctx.model.lengthUnit))
            ctx.warn(row.line(), *warning);
    });
}

void readActiveFreedoms(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        for (int dof = 1; dof <= 6; ++dof) {
            const std::string_view* active = row.find(kFreedoms[dof - 1]);
            if (active && *active == "No") ctx.inactiveFreedom[size_t(dof)] = 1;
        }
    });
}

void readJointCoordinates(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    const int count = ctx.countRows(table);
    // With room for the diaphragm masters appended later, at most one per constraint assignment:
    // a table of 100,000 joints is not moved for them.
    model.NODES.rebuild(count, count + ctx.countRows("JOINT CONSTRAINT ASSIGNMENTS"));
    ctx.joints.reserve(count);
    // Millimetre models are cleaned to a tenth; other units would lose real digits.
    const bool round = roundsCoordinatesToTenth(model.lengthUnit);
    int k = 0;
    ctx.forEachRow(table, [&](const TableRow& row) {
        std::string_view name = ctx.text(row, "Joint");
        ctx.joints.define(name, ++k, row.line());
        TNODE& node = model.NODES[k];
        std::string_view type = ctx.text(row, "CoordType", "Cartesian");
        std::string_view system = ctx.text(row, "CoordSys", "GLOBAL");
        if (type == "Cartesian" && system == "GLOBAL") {
            node.X = coordinate(ctx, row, "XorR", "GlobalX");
            node.Y = coordinate(ctx, row, "Y", "GlobalY");
            node.Z = coordinate(ctx, row, "Z", "GlobalZ");
        } else {
            // Cylindrical and spherical rows, and rows of other systems, also state the point in
            // the global system.
            if (!row.find("GlobalX") || !row.find("GlobalY") || !row.find("GlobalZ")) {
                std::string given = type != "Cartesian"
                                        ? std::string(type) + " coordinates"
                                        : "coordinate system " + std::string(system);
                ctx.fail(row.line(), "joint " + std::string(name) + " is given in " + given +
                                         " without GlobalX, GlobalY and GlobalZ");
            }
            node.X = ctx.real(row, "GlobalX");
            node.Y = ctx.real(row, "GlobalY");
            node.Z = ctx.real(row, "GlobalZ");
        }
        if (round) {
            node.X = roundToTenth(node.X);
            node.Y = roundToTenth(node.Y);
            node.Z = roundToTenth(node.Z);
        }
    });
    // Any text file imports as an empty model otherwise, and replaces the one loaded.
    if (count == 0) throw InputError(0, "no joints found: is this an S2K model file?");
}

void readDiaphragmDefinitions(TableContext& ctx, std::string_view table) {
    int k = 0;
    ctx.diaphragmAboutZ.assign(1, 0);
    ctx.forEachRow(table, [&](const TableRow& row) {
        std::string_view name = ctx.text(row, "Name");
        ctx.diaphragms.define(name, ++k, row.line());
        std::string_view axis = ctx.text(row, "Axis", "Z");
        // The script ties diaphragm nodes in the global X-Y plane only.
        const bool aboutZ = axis == "Z" || axis == "Auto";
        ctx.diaphragmAboutZ.push_back(aboutZ);
        if (!aboutZ)
            ctx.warn(row.line(), "constraint " + std::string(name) + " is a diaphragm about the " +
                                     std::string(axis) +
                                     " axis, which is not carried over (only diaphragms about Z)");
    });
}

void readConstraintAssignments(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    std::vector<std::vector<int>> members(ctx.diaphragmAboutZ.size());
    std::set<std::string> warned;
    ctx.forEachRow(table, [&](const TableRow& row) {
        std::string_view type = ctx.text(row, "Type", "Diaphragm");
        if (type != "Diaphragm") {
            std::string constraint(ctx.text(row, "Constraint"));
            if (warned.insert(constraint).second)
                ctx.warn(row.line(), "constraint " + constraint + " of type " + std::string(type) +
                                         " is not carried over");
            return;
        }
        int joint = ctx.reference(row, "Joint", ctx.joints);
        int d = ctx.reference(row, "Constraint", ctx.diaphragms);
        if (ctx.diaphragmAboutZ[size_t(d)]) members[size_t(d)].push_back(joint);
    });

    // One diaphragm per constraint and level, its master a new node on the level (placed once
    // the masses are read: centreDiaphragmMasters()).
    std::vector<TDIAPH> diaphragms;
    std::vector<TNODE> masters;
    std::vector<int> listedIn(size_t(model.NNODE()) + 1, -1);  // a joint listed twice counts once
    for (size_t d = 0; d < members.size(); ++d) {
        std::map<double, std::vector<int>> levels;
        for (int n : members[d]) {
            if (listedIn[size_t(n)] == int(d)) continue;
            listedIn[size_t(n)] = int(d);
            levels[model.NODES[n].Z].push_back(n);
        }
        for (const auto& [z, slaves] : levels) {
            masters.emplace_back().Z = z;
            TDIAPH& diaphragm = diaphragms.emplace_back();
            diaphragm.NUM = int(slaves.size());
            diaphragm.MASTER = model.NNODE() + int(masters.size());
            diaphragm.SLAVE.insert(diaphragm.SLAVE.end(), slaves.begin(), slaves.end());
            diaphragm.SLAVE.push_back(diaphragm.MASTER);
        }
    }
    appendNodes(model, masters);
    model.DIAPHS.rebuild(int(diaphragms.size()));
    for (size_t d = 0; d < diaphragms.size(); ++d)
        model.DIAPHS[int(d) + 1] = std::move(diaphragms[d]);
}

void centreDiaphragmMasters(TableContext& ctx, std::string_view) {
    Model& model = ctx.model;
    for (int d = 1; d <= model.NDIAPH(); ++d) {
        const TDIAPH& diaphragm = model.DIAPHS[d];
        const std::vector<int> slaves(diaphragm.SLAVE.begin() + 1,
                                      diaphragm.SLAVE.begin() + 1 + diaphragm.NUM);
        const TNODE centre = diaphragmCentre(model, slaves);
        TNODE& master = model.NODES[diaphragm.MASTER];
        master.X = centre.X;
        master.Y = centre.Y;
    }
}

void readRestraints(TableContext& ctx, std::string_view table) {
    const std::vector<int> diaphragmMaster = diaphragmMasterOf(ctx.model);
    ctx.forEachRow(table, [&](const TableRow& row) {
        const int n = ctx.reference(row, "Joint", ctx.joints);
        TNODE& node = ctx.model.NODES[n];
        // Flags are only set: a later row never frees a restrained freedom.
        std::array<int, 7> named{};
        for (int dof = 1; dof <= 6; ++dof)
            if (ctx.yes(row, kRestraints[dof - 1])) named[size_t(dof)] = node.FIX[size_t(dof)] = 1;
        if (diaphragmMaster[size_t(n)] != 0 && !tiedRestraintNames(named).empty())
            ctx.warn(row.line(), tiedRestraintMessage("joint " + ctx.joints.name(n), named));
    });
}

void restrainInactiveFreedoms(TableContext& ctx, std::string_view) {
    // A plane model stays plane: its inactive freedoms are restrained at every joint, the
    // diaphragm masters included. A slave's freedoms that its diaphragm ties follow the master,
    // which is restrained in them instead.
    Model& model = ctx.model;
    const std::vector<int> diaphragmMaster = diaphragmMasterOf(model);
    for (int n = 1; n <= model.NNODE(); ++n)
        for (int dof = 1; dof <= 6; ++dof) {
            if (!ctx.inactiveFreedom[size_t(dof)]) continue;
            if (diaphragmMaster[size_t(n)] != 0 && tiedByDiaphragm(dof)) continue;
            model.NODES[n].FIX[size_t(dof)] = 1;
        }
}

void readJointMasses(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        const int n = ctx.reference(row, "Joint", ctx.joints);
        TNODE& node = ctx.model.NODES[n];
        node.M[1] = ctx.real(row, "Mass1", 0);
        node.M[2] = ctx.real(row, "Mass2", 0);
        node.M[3] = ctx.real(row, "Mass3", 0);
        const std::string name = ctx.joints.name(n);
        std::string_view system = ctx.text(row, "CoordSys", "GLOBAL");
        if (system != "GLOBAL")
            ctx.warn(row.line(), "joint " + name + " has masses in coordinate system " +
                                     std::string(system) + ", which are taken as global");
        if (ctx.real(row, "MMI1", 0) != 0 || ctx.real(row, "MMI2", 0) != 0 ||
            ctx.real(row, "MMI3", 0) != 0)
            ctx.warn(row.line(),
                     "joint " + name + " has rotational masses, which are not carried over");
    });
}

}  // namespace kavrin
