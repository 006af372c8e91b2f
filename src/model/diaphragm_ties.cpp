/*
 * Maps slave nodes to their diaphragm masters, places a diaphragm's own master node, and names the
 * restraints that fall on tied freedoms. The functions share no state: each works only from its
 * arguments.
 */
#include "model/diaphragm_ties.h"

namespace kavrin {

std::vector<int> diaphragmMasterOf(const Model& model) {
    std::vector<int> master(size_t(model.NNODE()) + 1, 0);
    for (int d = 1; d <= model.NDIAPH(); ++d) {
        const TDIAPH& diaphragm = model.DIAPHS[d];
        for (int k = 1; k <= diaphragm.NUM; ++k) {
            const int slave = diaphragm.SLAVE[size_t(k)];
            if (model.NODES.contains(slave)) master[size_t(slave)] = diaphragm.MASTER;
        }
    }
    return master;
}

TNODE diaphragmCentre(const Model& model, const std::vector<int>& joints) {
    TNODE centre;
    double mass = 0;
    for (int n : joints) {
        const TNODE& joint = model.NODES[n];
        const double m = joint.M[1] + joint.M[2];
        // Only the ratio of the weights counts, so M1 + M2 serves without halving. Weights 1 and 3
        // at X = 0 and 8 give 24 / 4 = 6, where the centroid would be 4.
        centre.X += m * joint.X;
        centre.Y += m * joint.Y;
        centre.Z += joint.Z;
        mass += m;
    }
    if (mass > 0) {
        centre.X /= mass;
        centre.Y /= mass;
    } else {
        // The sums so far are weighted by mass, so they restart from 0 for the plain mean. JOINTS
        // must not be empty, as its size divides here and for Z.
        centre.X = centre.Y = 0;
        for (int n : joints) {
            centre.X += model.NODES[n].X;
            centre.Y += model.NODES[n].Y;
        }
        centre.X /= double(joints.size());
        centre.Y /= double(joints.size());
    }
    centre.Z /= double(joints.size());
    return centre;
}

std::string tiedRestraintNames(const std::array<int, 7>& FIX) {
    static const char* const names[] = {"", "UX", "UY", "UZ", "RX", "RY", "RZ"};
    std::string text;
    for (int dof = 1; dof <= 6; ++dof) {
        if (!tiedByDiaphragm(dof) || FIX[size_t(dof)] == 0) continue;
        if (!text.empty()) text += ", ";
        text += names[dof];
    }
    return text;
}

}  // namespace kavrin
