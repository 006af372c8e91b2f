// What every reader of the table-layout importer works with: the file's tables, the model being
// built, the names the tables define, and the value conversions that turn a bad value, a missing
// key or an undefined name into an error naming the line.
#pragma once

#include "model/material_models.h"
#include "model/model.h"
#include "s2k/name_table.h"
#include "s2k/table_file.h"

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

class TableContext {
public:
    TableContext(const TextLines& lines, Model& model, std::vector<std::string>& warnings)
        : lines(lines), tables(lines), model(model), warnings(warnings) {}

    const TextLines& lines;
    const TableIndex tables;
    Model& model;
    std::vector<std::string>& warnings;

    // Names the tables define.
    NameTable joints{"joint", "JOINT COORDINATES"};
    NameTable diaphragms{"constraint", "CONSTRAINT DEFINITIONS - DIAPHRAGM"};
    NameTable materials{"material", "MATERIAL PROPERTIES 01 - GENERAL"};
    NameTable sections{"frame section", "FRAME SECTION PROPERTIES 01 - GENERAL"};
    NameTable areaSections{"area section", "AREA SECTION PROPERTIES"};
    NameTable solidProperties{"solid property", "SOLID PROPERTY DEFINITIONS"};
    NameTable frames{"frame", "CONNECTIVITY - FRAME"};
    NameTable areas{"area", "CONNECTIVITY - AREA"};
    NameTable solids{"solid", "CONNECTIVITY - SOLID"};
    NameTable loadPatterns{"load pattern", "LOAD PATTERN DEFINITIONS"};

    // What steps hand on to later ones.
    std::array<int, 7> inactiveFreedom{};      // 1..6: UX..RZ inactive (restrained everywhere)
    std::vector<char> diaphragmAboutZ;         // per constraint, 1-based: carried over
    std::vector<int> solidPropertyMaterial;    // material of each solid property, 1-based
    std::vector<MaterialFacts> materialFacts;  // per material, 1-based: for starting values
    Table<TLOAD> loads;                        // joint forces, then distributed loads

    // Runs READ(row) on every row of the table NAME (of each of its occurrences, in file order)
    // and marks the table read. Absent tables have no rows.
    template <class Read>
    void forEachRow(std::string_view name, Read&& read) {
        markRead(name);
        TableRow row;
        for (const TableSpan* span : tables.find(name)) {
            currentTable_ = span->name;
            TableRowReader reader(lines, *span);
            while (reader.next(row))
                read(row);
        }
    }
    // Number of rows of the table NAME.
    int countRows(std::string_view name) const;

    // The tables no reader asked for, in file order, each once.
    std::vector<std::string_view> tablesNotRead() const;

    // Values of ROW. The versions without a fallback throw InputError naming the line when the row
    // leaves the key out; real() also throws for a value that is not a number.
    std::string_view text(const TableRow& row, std::string_view key) const;
    std::string_view text(const TableRow& row, std::string_view key,
                          std::string_view fallback) const;
    double real(const TableRow& row, std::string_view key) const;
    double real(const TableRow& row, std::string_view key, double fallback) const;
    // Whether KEY holds "Yes" (a missing key is "No").
    bool yes(const TableRow& row, std::string_view key) const;

    // The number of the object that KEY of ROW names in NAMES; throws InputError when the key is
    // missing or names nothing the table of NAMES defined.
    int reference(const TableRow& row, std::string_view key, const NameTable& names) const;

    [[noreturn]] void fail(int line, std::string message) const;
    void warn(int line, const std::string& message);

private:
    void markRead(std::string_view name) { read_.insert(name); }

    std::set<std::string_view> read_;
    std::string_view currentTable_;
};

// The readers of the table importer, in the order it runs them (table_importer.cpp). Each reads
// the table TABLE that the importer's table of steps names for it.
void readProgramControl(TableContext& ctx, std::string_view table);
void readActiveFreedoms(TableContext& ctx, std::string_view table);
void readJointCoordinates(TableContext& ctx, std::string_view table);
void readDiaphragmDefinitions(TableContext& ctx, std::string_view table);
void readConstraintAssignments(TableContext& ctx, std::string_view table);
void readRestraints(TableContext& ctx, std::string_view table);
void restrainInactiveFreedoms(TableContext& ctx, std::string_view table);
void readJointMasses(TableContext& ctx, std::string_view table);
void centreDiaphragmMasters(TableContext& ctx, std::string_view);  // reads no table
void readMaterials(TableContext& ctx, std::string_view table);
void readMaterialMechanics(TableContext& ctx, std::string_view table);
void readSteelData(TableContext& ctx, std::string_view table);  // also the rebar data
void readConcreteData(TableContext& ctx, std::string_view table);
void startMaterials(TableContext& ctx, std::string_view);  // reads no table
void readFrameSections(TableContext& ctx, std::string_view table);
// The concrete column and beam tables: the bar material (RebarMatL) of each section they name.
void readSectionBarMaterials(TableContext& ctx, std::string_view table);
void readAreaSections(TableContext& ctx, std::string_view table);
void readSolidProperties(TableContext& ctx, std::string_view table);
void readFrames(TableContext& ctx, std::string_view table);
void readFrameSectionAssignments(TableContext& ctx, std::string_view table);
void readFrameLocalAxes(TableContext& ctx, std::string_view table);
void readFrameReleases(TableContext& ctx, std::string_view table);
void orientFrames(TableContext& ctx, std::string_view);  // reads no table
void readAreas(TableContext& ctx, std::string_view table);
void readAreaSectionAssignments(TableContext& ctx, std::string_view table);
void readSolids(TableContext& ctx, std::string_view table);
void readSolidPropertyAssignments(TableContext& ctx, std::string_view table);
void readLoadPatterns(TableContext& ctx, std::string_view table);
void readJointForces(TableContext& ctx, std::string_view table);
void readDistributedLoads(TableContext& ctx, std::string_view table);
void storeLoads(TableContext& ctx, std::string_view);  // reads no table
// Warns of each row of a table whose content cannot be carried over (springs, links, ...).
void warnNotCarriedOver(TableContext& ctx, std::string_view table);
void warnMassSource(TableContext& ctx, std::string_view table);

}  // namespace kavrin
