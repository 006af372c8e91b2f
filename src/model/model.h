// The model store: the one structural model the program works on, as numbered tables.
//
// Every table is indexed from 1; a table of count n holds n + 1 records and record 0 is an
// all-zero record on which unresolved references (number 0) land. Records refer to each other by
// number. The importer fills a fresh Model and swaps it in only when the whole file was read.
#pragma once

#include "model/big_memory.h"
#include "model/colour.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <string>
#include <vector>

namespace kavrin {

struct TNODE {
    double X = 0, Y = 0, Z = 0;     // global coordinates
    double MX = 0, MY = 0, MZ = 0;  // displacement from the last result read
    int DX = 0, DY = 0;             // screen point, recomputed at every redraw
    std::array<int, 7> FIX{};       // 1..6: U1 U2 U3 R1 R2 R3 restrained (1) or free (0)
    std::array<double, 7> M{};      // 1..6: lumped masses; the importer fills 1..3
    int MASTER = 0;                 // node whose position this node takes (rigid link), 0 none
    // The displacement history of an animation (DKX, DKY, DKZ) is the animation's own
    // (model/animation_history.h).
};

struct TFRAME {
    std::string SECNAME;
    int SECNUM = 0;                 // section in SECTIONS, 0 none
    int I = 0, J = 0;               // end nodes
    double ANG = 0;                 // rotation of the local axes, degrees
    double TX = 0, TY = 0, TZ = 0;  // orientation vector
    int EX = 0, EY = 0;             // screen point of the midpoint
    int FX = 0, FY = 0;             // screen point of the local-axis marker's tip
    int CX = 0, CY = 0;             // screen point at 0.2 of the drawn length
    int DX = 0, DY = 0;             // screen point at 0.8 of the drawn length
    int NSEG = 0;                   // integration points
    double FI = 0, FJ = 0;          // section deformation at end I and end J
    bool sectionRead = false;       // FI and FJ were read from section files (not just 0)
    int MASTER = 0;                 // end releases: 0 none, 1 at end I, 2 at end J
};

struct TFIBER {
    double Y = 0, Z = 0, A = 0;
    int MAT = 0;
};

// Element types of frame sections (TSECTION.TY).
enum ElementType {
    ELASTIC_BEAM_COLUMN = 1,
    NONLINEAR_BEAM_COLUMN = 2,
    DISP_BEAM_COLUMN = 3,
    BEAM_WITH_HINGE = 4,
    TRUSS = 5,
    COROT_TRUSS = 6,
    RIGID_BEAM = 7,
    ELASTIC_TIMOSHENKO_BEAM = 8,
};

// Cross-section shapes (TSECTION.SHAPE); 0 is an unrecognised shape (SAP2000's general and
// section-designer sections among them), which has no fibre layout.
enum SectionShape {
    RECTANGLE = 1,
    I_SHAPE = 2,
    BOX = 3,
    PIPE = 4,
    CIRCLE = 5,
    CHANNEL = 6,
    TEE = 7,
    ANGLE = 8,
    DOUBLE_ANGLE = 9,
    DOUBLE_CHANNEL = 10,
};

// CORE_MAT of a section whose core is the confined concrete its hoops make (computed from them
// and written as a material of its own); fibres of that core carry it as their material.
inline constexpr int kConfinedCore = -1;

struct TSECTION {
    int SHAPE = 0;
    int TY = 0;  // element type of every frame of this section
    double T1 = 0, T2 = 0, T3 = 0, T4 = 0, T5 = 0, T6 = 0;
    int MAT = 0;  // material in MATS, 0 none
    std::string NAME;
    Colour COLOR = 0;
    double A = 0, B2 = 0, B3 = 0, S2 = 0, S3 = 0, T = 0, G = 0;
    std::vector<TFIBER> FIBER = std::vector<TFIBER>(1);  // fibres 1..NFIB; index 0 unused
    int NFIB = 0;
    int FX = 0, FY = 0;       // fibre grid divisions
    int NX = 0, NY = 0;       // bar counts of the X and Y groups
    double AS1 = 0;           // cover to the bar centres
    double ASX = 0, ASY = 0;  // total bar areas of the X and Y groups
    int FIBTY = 0;            // 1 beam section, 2 column section
    int GEO_TRANSF = 0;       // 1 linear, 2 P-Delta, 3 corotational
    double LPI = 0, LPJ = 0;  // hinge lengths
    // Reinforced concrete: the bars' material (0: the model-wide setting REBAR_MAT), the core's
    // (0 the section's material, m > 0 material m, kConfinedCore the concrete the hoops confine)
    // and the hoops: the area of one hoop bar, their spacing and yield stress, the legs across
    // each direction of a rectangle, and whether a circle's hoops are a spiral (1) or not (0).
    int REBAR_MAT = 0;
    int CORE_MAT = 0;
    double HOOP_AREA = 0, HOOP_S = 0, HOOP_FY = 0;
    int HOOP_LEGS_2 = 0, HOOP_LEGS_3 = 0;
    int HOOP_SPIRAL = 0;

    // Elastic properties a table-layout file states (Area, I22, I33, TorsConst, AS2, AS3): where
    // stated they replace A, B2, B3, T, S2 and S3 computed from the dimensions, which still lay
    // out the fibres.
    std::optional<double> givenA, givenB2, givenB3, givenT, givenS2, givenS3;
};

struct TAREASEC {
    int SECTYPE = 0;  // reserved
    double THICK = 0;
    int TY = 0;  // 1 shell section, 0 a slot holding no section
    int MAT = 0;
    std::string NAME;
    Colour COLOR = 0;
    int NON_TY = 0;  // 0 ShellMITC4, 1 ShellDKGQ
};

struct TSHELL {
    std::string SECNAME;
    int SECNUM = 0;
    int I = 0, J = 0, K = 0, L = 0;  // corners around the perimeter; a triangle repeats I as L
};

struct TSOLID {
    int MAT = 0;
    int P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 0, P6 = 0, P7 = 0, P8 = 0;

    int corner(int k) const {
        const int* corners[] = {&P1, &P2, &P3, &P4, &P5, &P6, &P7, &P8};
        return *corners[k - 1];
    }
};

// Material models (TMAT.TY).
enum MaterialType { ELASTIC = 1, STEEL01 = 2, CONCRETE01 = 3, STEEL02 = 4, CONCRETE02 = 5 };

// What a model file says a material is for (its design type); Unknown when it does not say.
enum class DesignType { Unknown, Steel, Concrete, Rebar };

struct TMAT {
    std::string NAME;
    int TY = 0;
    double E = 0, U = 0, G = 0;
    // Parameters of the nonlinear models, in the model's units, compression negative
    // (model/material_models.h names them per model). The importer gives them starting values.
    double Fy = 0, E0 = 0, b = 0, R0 = 0, cR1 = 0, cR2 = 0;  // Steel01, Steel02
    double fpc = 0, epsc0 = 0, fpcu = 0, epsU = 0;           // Concrete01, Concrete02
    double lambda = 0, ft = 0, Ets = 0;                      // Concrete02
    DesignType DESIGN = DesignType::Unknown;  // what the file says the material is for
};

struct TLOAD {
    int NUM = 0;  // loaded node (TY 1) or frame (TY 2)
    int TY = 0;   // 1 nodal force, 2 distributed frame load, 0 none
    std::string LCASE;
    int LNUM = 0;  // reserved
    int DIR = 0;   // direction code of a distributed load
    double F1 = 0, F2 = 0, F3 = 0, F4 = 0, F5 = 0, F6 = 0;
    // A distributed load along a global axis: 1 X, 2 Y, 3 Z (F1 along it, DIR as the file reader
    // gives it, for the view); 0 when the load acts along the local axis DIR.
    int GDIR = 0;
};

struct TDIAPH {
    int NUM = 0;                                   // number of slave nodes
    std::vector<int> SLAVE = std::vector<int>(1);  // 1..NUM slaves, NUM + 1 the master
    int MASTER = 0;
};

// A numbered table: records 0..count(), record 0 the zero record.
template <class Record>
class Table {
public:
    Table() : records_(1) {}

    // Rebuilds the table with N + 1 zero records, with room for ROOM records in all;
    // nothing of the old records survives.
    void rebuild(int n, int room = 0) {
        assert(n >= 0);
        std::vector<Record, BigAllocator<Record>> fresh;
        fresh.reserve(size_t(std::max(n, room)) + 1);
        populateInParallel(fresh.data(), (size_t(n) + 1) * sizeof(Record));
        fresh.resize(size_t(n) + 1);
        records_.swap(fresh);
    }
    // Makes room for N records, so that growing to N moves none.
    void reserve(int n) { records_.reserve(size_t(n) + 1); }
    // Adds a zero record after the last and returns it.
    Record& append() { return records_.emplace_back(); }
    // Keeps records 0..N (N at most count()) and drops the rest.
    void truncate(int n) {
        assert(n >= 0 && n <= count());
        records_.resize(size_t(n) + 1);
    }
    int count() const { return int(records_.size()) - 1; }
    bool contains(int k) const { return k >= 1 && k <= count(); }

    Record& operator[](int k) {
        assert(k >= 0 && k <= count());
        return records_[size_t(k)];
    }
    const Record& operator[](int k) const {
        assert(k >= 0 && k <= count());
        return records_[size_t(k)];
    }
    // Record k, or the zero record when k lies outside the table.
    const Record& atOrZero(int k) const { return contains(k) ? records_[size_t(k)] : records_[0]; }

private:
    std::vector<Record, BigAllocator<Record>> records_;
};

struct Model {
    Table<TNODE> NODES;
    Table<TFRAME> FRAMES;
    Table<TSECTION> SECTIONS;
    Table<TAREASEC> AREASECS;
    Table<TSHELL> SHELLS;
    Table<TSOLID> SOLIDS;
    Table<TMAT> MATS;
    Table<TLOAD> LOADS;
    Table<TDIAPH> DIAPHS;

    // Load case names: slots 1..NLOADCASE in file order; slot 0 is empty. Not capped at ten.
    std::vector<std::string> LOADCASES = std::vector<std::string>(1);

    // Shells whose shell section is of shell type (TY 1), as counted by the importer.
    int NSHELL_TY1 = 0;

    // The length unit the file names ("mm", "M", "in", ...) as written; empty when it names none.
    std::string lengthUnit;
    // The force unit the file names ("N", "KN", "Kip", ...) as written; empty when it names none.
    std::string forceUnit;

    int NNODE() const { return NODES.count(); }
    int NFRAME() const { return FRAMES.count(); }
    int NSECTION() const { return SECTIONS.count(); }
    int NAREASEC() const { return AREASECS.count(); }
    int NSHELL() const { return SHELLS.count(); }
    int NSOLID() const { return SOLIDS.count(); }
    int NMAT() const { return MATS.count(); }
    int NLOAD() const { return LOADS.count(); }
    int NDIAPH() const { return DIAPHS.count(); }
    int NLOADCASE() const { return int(LOADCASES.size()) - 1; }

    // Name of load case C, empty when C names no case.
    const std::string& loadCaseName(int c) const {
        static const std::string none;
        return c >= 1 && c <= NLOADCASE() ? LOADCASES[size_t(c)] : none;
    }
};

}  // namespace kavrin
