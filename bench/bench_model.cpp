/*
 * Composes the benchmark structure as one string of text blocks, computed from three sizes alone,
 * so equal sizes give equal text. gridFor chooses the floor plan, and the numbering rule in Grid
 * keeps the joints named in the different blocks in step, since no table of joints is kept.
 * Section names follow the same remainder rule where they are defined and where frames use them.
 * The load block needs the number of frames written, so it comes after them.
 */
#include "bench_model.h"

#include "model/text_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace kavrin::bench {

namespace {

// Joint numbers start at 1 and run along X first, then Y, then floor: with 50 x 50 joints a floor,
// node(0, 0, 1) is 2501.
struct Grid {
    int nx, ny, floors;
    int perFloor() const { return nx * ny; }
    int node(int i, int j, int floor) const { return floor * perFloor() + j * nx + i + 1; }
};

// A partly filled top floor counts as a floor: 100,000 joints give side 50 and 40 floors, 10
// joints give side 3 and 2 floors. The side is at least 2, so the divisions by it never meet zero.
Grid gridFor(int joints) {
    // Square floors of about 2,500 joints; as many floors as it takes.
    int side = std::max(2, int(std::sqrt(std::min(joints, 2500))));
    int floors = std::max(1, (joints + side * side - 1) / (side * side));
    return Grid{side, side, floors};
}

}  // namespace

std::string makeBenchModel(const BenchModelSize& size) {
    Grid grid = gridFor(size.joints);
    const int joints = size.joints;
    std::string s;
    s.reserve(size_t(joints) * 40 + size_t(size.frames) * 60);
    s += "SYSTEM\r\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N\r\n\r\n";

    s += "JOINT\r\n";
    for (int n = 1; n <= joints; ++n) {
        // The inverse of Grid::node; k % nx gives i directly because a floor holds a whole number
        // of rows.
        int k = n - 1, floor = k / grid.perFloor(), j = (k % grid.perFloor()) / grid.nx,
            i = k % grid.nx;
        s += "  " + std::to_string(n) + "  X=" + std::to_string(i * 6000) +
             "  Y=" + std::to_string(j * 5000) + "  Z=" + std::to_string(floor * 3200) + "\r\n";
    }
    s += "\r\n";

    // One diaphragm per floor above the ground; its last joint is the master.
    s += "CONSTRAINT\r\n";
    int diaphragms = 0;
    for (int floor = 1; floor < grid.floors; ++floor) {
        // The top floor may be partly filled, so its range ends at the last joint that exists.
        int first = grid.node(0, 0, floor), last = std::min(joints, first + grid.perFloor() - 1);
        if (first > joints) break;
        s += "  NAME=" + std::to_string(++diaphragms) + "  TYPE=DIAPH  AXIS=Z\r\n";
        for (int n = first; n <= last; ++n)
            s += "    ADD=" + std::to_string(n) + "\r\n";
    }
    s += "\r\nRESTRAINT\r\n";
    for (int n = 1; n <= std::min(joints, grid.perFloor()); ++n)
        s += "  ADD=" + std::to_string(n) + "  DOF=U1,U2,U3,R1,R2,R3\r\n";
    s += "\r\nMASS\r\n";
    for (int n = grid.perFloor() + 1; n <= joints; n += 7)
        s += "  ADD=" + std::to_string(n) + "  U1=0.5  U2=0.5  U3=0\r\n";

    s += "\r\nMATERIAL\r\n"
         "  NAME=C35  IDES=C  M=2.4E-09  W=2.4E-05\r\n    T=0  E=31500  U=.2  A=1E-05\r\n"
         "  NAME=S355  IDES=S  M=7.85E-09  W=7.7E-05\r\n    T=0  E=200000  U=.3  A=1.2E-05\r\n";

    // Every fourth section is a fibre column (name starting with N), the rest elastic shapes.
    s += "\r\nFRAME SECTION\r\n";
    for (int k = 1; k <= size.sections; ++k) {
        std::string n = std::to_string(k);
        switch (k % 4) {
            case 0:
                s += "  NAME=NCOL" + n + "  MAT=C35  SH=R  T=600,600\r\n";
                break;
            case 1:
                s += "  NAME=EBEAM" + n + "  MAT=C35  SH=R  T=650,350\r\n";
                break;
            case 2:
                s += "  NAME=EIPE" + n + "  MAT=S355  SH=I  T=500,200,16,10,200,16\r\n";
                break;
            default:
                s += "  NAME=EBOX" + n + "  MAT=S355  SH=B  T=400,300,20,16\r\n";
                break;
        }
    }

    // Columns, then beams along X and along Y, floor by floor, until there are enough frames.
    s += "\r\nFRAME\r\n";
    int f = 0;
    // Skips a frame with an end beyond the last joint and numbers only those written, so the
    // numbers have no gaps and f ends as the true count.
    auto frame = [&](int a, int b, int section) {
        if (f >= size.frames || a > joints || b > joints) return;
        ++f;
        s += "  " + std::to_string(f) + "  J=" + std::to_string(a) + "," + std::to_string(b) +
             "  SEC=";
        switch (section % 4) {
            case 0:
                s += "NCOL";
                break;
            case 1:
                s += "EBEAM";
                break;
            case 2:
                s += "EIPE";
                break;
            default:
                s += "EBOX";
                break;
        }
        s += std::to_string(section) + "  NSEG=4  ANG=0\r\n";
    };
    // One pass over 50 x 50 x 40 joints offers 39 x 7,400 = 288,600 frames, enough for 200,000. A
    // smaller grid repeats the same joint pairs, for 8 passes at most.
    for (int pass = 0; pass < 8 && f < size.frames; ++pass)
        for (int level = 1; level < std::max(2, grid.floors); ++level)
            for (int j = 0; j < grid.ny; ++j)
                for (int i = 0; i < grid.nx; ++i) {
                    // A multiple of 4, hence an NCOL section; minus 3 gives an EBEAM, minus 2 an
                    // EIPE, minus 1 an EBOX. On a 50 x 50 floor with 1,000 sections, i + j reaches
                    // 98, so this runs from 4 to 396.
                    int column = 4 * (1 + (i + j) % std::max(1, size.sections / 4));
                    frame(grid.node(i, j, level - 1), grid.node(i, j, level), column);
                    if (i + 1 < grid.nx)
                        frame(grid.node(i, j, level), grid.node(i + 1, j, level), column - 3);
                    if (j + 1 < grid.ny)
                        frame(grid.node(i, j, level), grid.node(i, j + 1, level),
                              column - (i % 2 ? 1 : 2));
                }
    s += "\r\nLOAD\r\n  NAME=DEAD  CSYS=0\r\n    TYPE=DISTRIBUTED SPAN\r\n";
    for (int k = 2; k <= f; k += 3)
        s += "      ADD=" + std::to_string(k) + "  RD=0,1  UZ=-30,-30\r\n";
    s += "  NAME=PUSH  CSYS=0\r\n    TYPE=FORCE\r\n";
    // Two loads a full floor: joints 2501, 3751, 5001 and so on. A floor has at least 4 joints, so
    // the step is at least 2 and the loop ends.
    for (int n = grid.perFloor() + 1; n <= joints; n += grid.perFloor() / 2)
        s += "      ADD=" + std::to_string(n) + "  UX=1000\r\n";
    s += "\r\n";
    return s;
}

std::string writeBenchModel(const BenchModelSize& size, const std::string& name) {
    auto path = (std::filesystem::temp_directory_path() / name).string();
    writeFileBytes(path, makeBenchModel(size));
    return path;
}

}  // namespace kavrin::bench
