// What a rigid diaphragm about Z ties: the in-plane freedoms UX, UY and RZ of every slave follow
// the master. OpenSees keeps no restraint on a freedom so tied (with the transformation handler a
// fix there is lost or stops the analysis), so such a restraint belongs on the master.
#pragma once

#include "model/model.h"

#include <string>
#include <vector>

namespace kavrin {

// Whether DOF (1..6: U1 U2 U3 R1 R2 R3) is one a diaphragm ties to its master.
constexpr bool tiedByDiaphragm(int dof) {
    return dof == 1 || dof == 2 || dof == 6;
}

// Freedoms a diaphragm master is restrained in by the diaphragm itself ("fix m 0 0 1 1 1 0").
constexpr bool heldAtDiaphragmMaster(int dof) {
    return dof == 3 || dof == 4 || dof == 5;
}

// For every node 0..NNODE, the master of the diaphragm that ties it as a slave; 0 none (a node
// listed by several diaphragms answers to the last).
std::vector<int> diaphragmMasterOf(const Model& model);

// Where a diaphragm's own master node stands: at the centre of the translational masses (M1 and
// M2) of JOINTS, or at their centroid when they carry none; Z is their mean height.
TNODE diaphragmCentre(const Model& model, const std::vector<int>& joints);

// The names of the tied freedoms that FIX restrains ("UX, RZ"); empty when there are none.
std::string tiedRestraintNames(const std::array<int, 7>& FIX);

}  // namespace kavrin
