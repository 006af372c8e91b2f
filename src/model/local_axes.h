// Orientation vector of a frame element: its local 2 axis in the convention of the imported
// files, turned by ANG degrees about the member axis toward the local 3 axis.
#pragma once

namespace kavrin {

// Computes the orientation vector (TX, TY, TZ) of a member from end I to end J with rotation ANG
// (degrees). Components that vanish in exact arithmetic come out as rounding residues of about
// 1e-16 and are kept. A member whose ends coincide has no axis: the caller must not call this
// for it (the importer stores (0, 0, 1) and warns).
void CAL_TRANSF(double XI, double YI, double ZI, double XJ, double YJ, double ZJ, double ANG,
                double& TX, double& TY, double& TZ);

}  // namespace kavrin
