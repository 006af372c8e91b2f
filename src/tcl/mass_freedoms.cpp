// How many freedoms of the script's model carry mass once its restraints and ties hold: the rank
// of the mass matrix OpenSees solves the eigenproblem with, which bounds the modes the model has
// and decides whether the default eigen solver can find them.
#include "tcl/script_writer.h"

#include "model/diaphragm_ties.h"
#include "tcl/frame_loads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace kavrin {

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// The rank of the part of M that FREE keeps, each row and column scaled by its diagonal (a
// rotational mass and a translational one are of other units).
int rankOf(const Matrix3& M, const std::array<bool, 3>& free) {
    std::array<std::array<double, 3>, 3> a{};
    std::array<int, 3> kept{};
    int n = 0;
    for (int k = 0; k < 3; ++k)
        if (free[size_t(k)] && M[size_t(k)][size_t(k)] > 0) kept[size_t(n++)] = k;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const size_t i = size_t(kept[size_t(r)]), j = size_t(kept[size_t(c)]);
            a[size_t(r)][size_t(c)] = M[i][j] / std::sqrt(M[i][i] * M[j][j]);
        }
    int rank = 0;
    for (int c = 0; c < n && rank < n; ++c) {
        int pivot = rank;
        for (int r = rank + 1; r < n; ++r)
            if (std::abs(a[size_t(r)][size_t(c)]) > std::abs(a[size_t(pivot)][size_t(c)])) pivot = r;
        if (std::abs(a[size_t(pivot)][size_t(c)]) < 1e-9) continue;
        std::swap(a[size_t(pivot)], a[size_t(rank)]);
        for (int r = rank + 1; r < n; ++r) {
            const double factor = a[size_t(r)][size_t(c)] / a[size_t(rank)][size_t(c)];
            for (int k = c; k < n; ++k)
                a[size_t(r)][size_t(k)] -= factor * a[size_t(rank)][size_t(k)];
        }
        ++rank;
    }
    return rank;
}

// The node whose translations node N follows through a rigid link's equalDOF line (N itself
// when none ties it).
std::vector<int> translationRetainers(const Model& model) {
    std::vector<int> retainer(size_t(model.NNODE()) + 1);
    for (int n = 0; n <= model.NNODE(); ++n)
        retainer[size_t(n)] = n;
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        const auto tie = rigidLinkTie(model, frame);
        if (!tie || !model.NODES.contains(frame.I) || !model.NODES.contains(frame.J)) continue;
        retainer[size_t(tie->constrained)] = tie->retained;
    }
    return retainer;
}

}  // namespace

int massFreedomsOf(const ScriptWriter& w) {
    const Model& model = w.model;
    if (w.settings.GEN_MASS == 0) return 0;
    const Supports& supports = w.supports;
    const std::vector<int>& diaphragmMaster = w.diaphragmMaster;
    std::vector<char> isMaster(size_t(model.NNODE()) + 1, 0);
    for (int d = 1; d <= model.NDIAPH(); ++d)
        if (model.NODES.contains(model.DIAPHS[d].MASTER))
            isMaster[size_t(model.DIAPHS[d].MASTER)] = 1;
    const std::vector<int> retainer = translationRetainers(model);
    auto restrained = [&](int n, int dof) {
        return supports[size_t(n)][size_t(dof)] != 0 ||
               (isMaster[size_t(n)] && heldAtDiaphragmMaster(dof));
    };

    // A diaphragm moves as a rigid body in its plane: the masses it ties add up to one 3 x 3
    // matrix in the master's UX, UY and RZ.
    std::map<int, Matrix3> floors;
    std::vector<std::array<char, 7>> massed(size_t(model.NNODE()) + 1, std::array<char, 7>{});
    for (int i = 1; i <= model.NNODE(); ++i) {
        const auto& M = model.NODES[i].M;
        const int values = w.isSolidNode(i) ? 3 : 6;
        for (int dof = 1; dof <= values; ++dof) {
            if (M[size_t(dof)] == 0) continue;
            const int n = dof <= 3 ? retainer[size_t(i)] : i;
            const int master = isMaster[size_t(n)] ? n : diaphragmMaster[size_t(n)];
            if (master == 0 || !tiedByDiaphragm(dof)) {
                if (!restrained(n, dof)) massed[size_t(n)][size_t(dof)] = 1;
                continue;
            }
            // Node i moves with the master as (ux - dy rz, uy + dx rz, rz).
            const TNODE& at = writtenNode(model, i);
            const TNODE& centre = writtenNode(model, master);
            const double dx = at.X - centre.X, dy = at.Y - centre.Y;
            const std::array<double, 3> t = dof == 1   ? std::array<double, 3>{1, 0, -dy}
                                            : dof == 2 ? std::array<double, 3>{0, 1, dx}
                                                       : std::array<double, 3>{0, 0, 1};
            Matrix3& floor = floors[master];
            for (size_t r = 0; r < 3; ++r)
                for (size_t c = 0; c < 3; ++c)
                    floor[r][c] += M[size_t(dof)] * t[r] * t[c];
        }
    }
    int count = 0;
    for (const auto& freedoms : massed)
        count += int(std::count(freedoms.begin(), freedoms.end(), 1));
    for (const auto& [master, floor] : floors)
        count += rankOf(floor, {!restrained(master, 1), !restrained(master, 2),
                                !restrained(master, 6)});
    return count;
}

bool usesDenseEigenSolver(ScriptWriter& w, int modes) {
    const long long needed = std::min(2LL * modes, modes + 8LL);
    if (needed <= w.massFreedoms) return false;
    // It holds the stiffness and mass matrices whole, and LAPACK the eigenvectors: about 24 n²
    // bytes for n equations. Models this short of masses are mostly small.
    double equations = 0;
    for (int i = 1; i <= w.model.NNODE(); ++i)
        equations += w.isSolidNode(i) ? 3 : 6;
    const double bytes = 24 * equations * equations;
    if (bytes > 256e6)
        w.warn("the model has mass on only " + std::to_string(w.massFreedoms) +
               " freedoms, too few for OpenSees's default eigen solver to find " +
               std::to_string(modes) + " modes: the script uses the dense one (eigen "
               "-fullGenLapack), which needs about " + formatGeneral(std::round(bytes / 1e8) / 10) +
               " GB for the model's " + formatGeneral(equations) + " equations");
    return true;
}

std::optional<std::string> modesBeyondMasses(const ScriptWriter& w, const char* name, int modes) {
    if (modes <= w.massFreedoms) return std::nullopt;
    const std::string asked = std::string(name) + " is " + std::to_string(modes) + " but ";
    if (w.massFreedoms > 0)
        return asked + "the model has mass on only " + std::to_string(w.massFreedoms) +
               " freedoms, so it has " + std::to_string(w.massFreedoms) + " modes";
    if (w.settings.GEN_MASS == 0) return asked + "the script writes no mass: GEN_MASS is off";
    for (int i = 1; i <= w.model.NNODE(); ++i)
        for (double m : w.model.NODES[i].M)
            if (m != 0) return asked + "every mass of the model sits on a restrained freedom";
    return asked + "the model has no mass: modes need nodal masses";
}

}  // namespace kavrin
