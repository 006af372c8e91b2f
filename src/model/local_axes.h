// Orientation vector of a frame element: its local 2 axis in the convention of the imported
// files, turned by ANG degrees about the member axis toward the local 3 axis.
#pragma once

#include <array>
#include <cstdint>

namespace kavrin {

// Computes the orientation vector (TX, TY, TZ) of a member from end I to end J with rotation ANG
// (degrees). Components that vanish in exact arithmetic come out as rounding residues of about
// 1e-16 and are kept. A member whose ends coincide has no axis: the caller must not call this
// for it (the importer stores (0, 0, 1) and warns).
void CAL_TRANSF(double XI, double YI, double ZI, double XJ, double YJ, double ZJ, double ANG,
                double& TX, double& TY, double& TZ);

// CAL_TRANSF for the frames of a model, one after the other. The frames of a building run along
// a few directions with a few rotations, and the trigonometry of a direction is most of what
// reading a frame costs: the last few directions and rotations are remembered, and the results
// are those of CAL_TRANSF to the bit. One object per thread.
class LocalAxes {
public:
    void CAL_TRANSF(double XI, double YI, double ZI, double XJ, double YJ, double ZJ, double ANG,
                    double& TX, double& TY, double& TZ);

private:
    struct Entry {
        std::array<std::uint64_t, 5> key;  // the bits of the direction cosines and of ANG
        double TX, TY, TZ;
    };
    std::array<Entry, 8> entries_{};
    int filled_ = 0, next_ = 0;
};

}  // namespace kavrin
