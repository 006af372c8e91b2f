/*
 * Works out which master each node follows and which restraints of a node fall on freedoms that a
 * diaphragm ties.
 */
#include "model/diaphragm_ties.h"

namespace kavrin {

std::vector<int> diaphragmMasterOf(const Model& model) {
    std::vector<int> master(size_t(model.NNODE()) + 1, 0);
    for (int d = 1; d <= model.NDIAPH(); ++d) {
        const TDIAPH& diaphragm = model.DIAPHS[d];
        for (int k = 1; k <= diaphragm.NUM; ++k) {
            const int slave = diaphragm.SLAVE[size_t(k)];
            // The table ends at NNODE, so a slave number is checked before it is used as an index.
            // Later diaphragms overwrite earlier ones.
            if (model.NODES.contains(slave)) master[size_t(slave)] = diaphragm.MASTER;
        }
    }
    return master;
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
