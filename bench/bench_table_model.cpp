/*
 * Walks the records of a finished model and appends them to one string, table after table, without
 * changing the model. Each table opens with header, and computed values go through number, while
 * keys that the model does not supply are fixed text. Records are counted from 1 and written under
 * their index, which is what ties a row in one table to the rows about the same joint, frame or
 * diaphragm in another.
 */
#include "bench_table_model.h"

#include "model/number_format.h"

#include <cmath>

namespace kavrin::bench {

namespace {

// Indexed by a section's SHAPE, so the order must follow the shape codes and a new code needs an
// entry here. The name with a blank in it carries its own quotes, because blanks separate the keys
// of a row.
const char* const kShapeNames[] = {"General",  "Rectangular", "\"I/Wide Flange\"",
                                   "Box/Tube", "Pipe",        "Circle"};

void header(std::string& s, const char* table) {
    s += " \r\nTABLE:  \"";
    s += table;
    s += "\"\r\n";
}

void number(std::string& s, const char* key, double value) {
    s += "   ";
    s += key;
    s += '=';
    appendGeneral(s, value);
}

}  // namespace

std::string tableTextOf(const Model& model) {
    std::string s;
    // A rough size for all tables together, to spare the string repeated growth: 100,000 joints
    // and 200,000 frames reserve 81 million bytes. The casts keep the products out of int.
    s.reserve(size_t(model.NNODE()) * 150 + size_t(model.NFRAME()) * 330);
    s += "File C:\\Models\\bench.$2k was saved on 5/12/24 at 09:41:17\r\n";

    header(s, "PROGRAM CONTROL");
    // Only the length unit comes from the model, and the coordinates below go out unconverted in
    // it. The fixed N matches the FORCE=N of the benchmark text.
    s += "   ProgramName=SAP2000   Version=20.2.0   ProgLevel=Ultimate   CurrUnits=\"N, " +
         model.lengthUnit + ", C\"   SteelCode=AISC360-10   ConcCode=\"ACI 318-14\"\r\n";

    header(s, "JOINT COORDINATES");
    for (int n = 1; n <= model.NNODE(); ++n) {
        const TNODE& node = model.NODES[n];
        s += "   Joint=" + std::to_string(n) + "   CoordSys=GLOBAL   CoordType=Cartesian";
        // The coordinates appear twice in a row, and the two sets are equal because the joint's
        // own system is the global Cartesian one.
        number(s, "XorR", node.X);
        number(s, "Y", node.Y);
        number(s, "Z", node.Z);
        s += "   SpecialJt=No";
        number(s, "GlobalX", node.X);
        number(s, "GlobalY", node.Y);
        number(s, "GlobalZ", node.Z);
        s += "\r\n";
    }

    header(s, "JOINT RESTRAINT ASSIGNMENTS");
    // The empty first entry lets d index both these names and FIX, which are used from 1 to 6.
    static const char* const dofs[] = {"", "U1", "U2", "U3", "R1", "R2", "R3"};
    for (int n = 1; n <= model.NNODE(); ++n) {
        const TNODE& node = model.NODES[n];
        // A joint with no restrained direction gets no row; one with a single restraint gets all
        // six keys, five of them No.
        if (node.FIX[1] + node.FIX[2] + node.FIX[3] + node.FIX[4] + node.FIX[5] + node.FIX[6] == 0)
            continue;
        s += "   Joint=" + std::to_string(n);
        for (int d = 1; d <= 6; ++d)
            s += std::string("   ") + dofs[d] + (node.FIX[size_t(d)] ? "=Yes" : "=No");
        s += "\r\n";
    }

    header(s, "JOINT ADDED MASS ASSIGNMENTS");
    for (int n = 1; n <= model.NNODE(); ++n) {
        const TNODE& node = model.NODES[n];
        if (node.M[1] == 0 && node.M[2] == 0 && node.M[3] == 0) continue;
        s += "   Joint=" + std::to_string(n) + "   CoordSys=GLOBAL";
        number(s, "Mass1", node.M[1]);
        number(s, "Mass2", node.M[2]);
        number(s, "Mass3", node.M[3]);
        s += "   MMI1=0   MMI2=0   MMI3=0\r\n";
    }

    header(s, "CONSTRAINT DEFINITIONS - DIAPHRAGM");
    for (int d = 1; d <= model.NDIAPH(); ++d)
        s +=
            "   Name=DIAPH" + std::to_string(d) + "   CoordSys=GLOBAL   Axis=Z   MultiLevel=No\r\n";
    header(s, "JOINT CONSTRAINT ASSIGNMENTS");
    for (int d = 1; d <= model.NDIAPH(); ++d) {
        const TDIAPH& diaphragm = model.DIAPHS[d];
        // Reads one entry past NUM so that the master gets a row as well: 2,499 counted joints
        // make 2,500 rows. The constraint name must match the one defined in the table above.
        for (int k = 1; k <= diaphragm.NUM + 1; ++k)
            s += "   Joint=" + std::to_string(diaphragm.SLAVE[size_t(k)]) + "   Constraint=DIAPH" +
                 std::to_string(d) + "   Type=Diaphragm\r\n";
    }

    header(s, "MATERIAL PROPERTIES 01 - GENERAL");
    for (int m = 1; m <= model.NMAT(); ++m)
        s += "   Material=" + model.MATS[m].NAME +
             "   Type=Steel   SymType=Isotropic   TempDepend=No   Color=Blue   GUID=   "
             "Notes=\"Added 5/12/24 09:41:17\"\r\n";
    header(s, "MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES");
    for (int m = 1; m <= model.NMAT(); ++m) {
        s += "   Material=" + model.MATS[m].NAME + "   UnitWeight=7.7E-05   UnitMass=7.85E-09";
        number(s, "E1", model.MATS[m].E);
        number(s, "U12", model.MATS[m].U);
        s += "   A1=1.2E-05\r\n";
    }

    header(s, "FRAME SECTION PROPERTIES 01 - GENERAL");
    for (int k = 1; k <= model.NSECTION(); ++k) {
        const TSECTION& sec = model.SECTIONS[k];
        s += "   SectionName=" + sec.NAME + "   Material=" + model.MATS[sec.MAT].NAME +
             "   Shape=" + kShapeNames[sec.SHAPE];
        number(s, "t3", sec.T1);
        number(s, "t2", sec.T2);
        number(s, "tf", sec.T3);
        number(s, "tw", sec.SHAPE == PIPE ? sec.T2 : sec.T4);  // a pipe's wall
        number(s, "t2b", sec.T5);
        number(s, "tfb", sec.T6);
        // The underscore at the end of the line continues the row, so each section takes two lines
        // of text but is one record.
        s += "   Color=Yellow   TotalWt=0   TotalMass=0   FromFile=No   AMod=1   A2Mod=1   _\r\n"
             "      A3Mod=1   JMod=1   I2Mod=1   I3Mod=1   MMod=1   WMod=1   GUID=\r\n";
    }

    header(s, "CONNECTIVITY - FRAME");
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        const TNODE& i = model.NODES[frame.I];
        const TNODE& j = model.NODES[frame.J];
        s += "   Frame=" + std::to_string(f) + "   JointI=" + std::to_string(frame.I) +
             "   JointJ=" + std::to_string(frame.J) + "   IsCurved=No";
        // The straight distance between the end joints: ends at X=0 and X=6000 on one line along X
        // give Length=6000 and CentroidX=3000.
        number(s, "Length", std::hypot(j.X - i.X, j.Y - i.Y, j.Z - i.Z));
        number(s, "CentroidX", (i.X + j.X) / 2);
        number(s, "CentroidY", (i.Y + j.Y) / 2);
        number(s, "CentroidZ", (i.Z + j.Z) / 2);
        s += "   GUID=\r\n";
    }
    header(s, "FRAME SECTION ASSIGNMENTS");
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        // The shape is looked up by SECNUM but the section is written by SECNAME, so both must
        // point to the same section.
        s += "   Frame=" + std::to_string(f) +
             "   SectionType=" + kShapeNames[model.SECTIONS[frame.SECNUM].SHAPE] +
             "   AutoSelect=N.A.   AnalSect=" + frame.SECNAME + "   DesignSect=" + frame.SECNAME +
             "   MatProp=Default\r\n";
    }
    header(s, "FRAME LOCAL AXES ASSIGNMENTS 1 - TYPICAL");
    for (int f = 1; f <= model.NFRAME(); ++f) {
        s += "   Frame=" + std::to_string(f);
        number(s, "Angle", model.FRAMES[f].ANG);
        s += "   AdvanceAxes=No\r\n";
    }

    header(s, "LOAD PATTERN DEFINITIONS");
    for (int c = 1; c <= model.NLOADCASE(); ++c)
        s += "   LoadPat=" + model.LOADCASES[size_t(c)] + "   DesignType=OTHER   SelfWtMult=0\r\n";
    header(s, "JOINT LOADS - FORCE");
    for (int l = 1; l <= model.NLOAD(); ++l) {
        const TLOAD& load = model.LOADS[l];
        // Loads of both kinds share one list and TY tells them apart: 1 belongs in this table, 2
        // in the next. A load of another type is not written.
        if (load.TY != 1) continue;
        s += "   Joint=" + std::to_string(load.NUM) + "   LoadPat=" + load.LCASE +
             "   CoordSys=GLOBAL";
        number(s, "F1", load.F1);
        number(s, "F2", load.F2);
        number(s, "F3", load.F3);
        number(s, "M1", load.F4);
        number(s, "M2", load.F5);
        number(s, "M3", load.F6);
        s += "   GUID=\r\n";
    }
    header(s, "FRAME LOADS - DISTRIBUTED");
    for (int l = 1; l <= model.NLOAD(); ++l) {
        const TLOAD& load = model.LOADS[l];
        if (load.TY != 2) continue;
        s += "   Frame=" + std::to_string(load.NUM) + "   LoadPat=" + load.LCASE +
             "   CoordSys=GLOBAL   Type=Force   Dir=Z   DistType=RelDist   RelDistA=0   "
             "RelDistB=1   AbsDistA=0   AbsDistB=1";
        // F1 goes to both ends, with relative distances 0 and 1, so the row describes a uniform
        // load over the whole member.
        number(s, "FOverLA", load.F1);
        number(s, "FOverLB", load.F1);
        s += "   GUID=\r\n";
    }
    s += " \r\nEND TABLE DATA\r\n";
    return s;
}

}  // namespace kavrin::bench
