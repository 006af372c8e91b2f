// Nodes, rigid diaphragms, masses and supports; the translational ties of rigid links.
#include "tcl/script_writer.h"

#include "model/big_memory.h"
#include "model/diaphragm_ties.h"

#include <algorithm>

namespace kavrin {

namespace {

// The node lines of the nodes that only solids use (SOLID true) or of the others.
void writeNodes(ScriptWriter& w, bool solid) {
    const Model& model = w.model;
    w.addInParts(1, model.NNODE(), [&](LineBlock& out, int i) {
        if (w.isSolidNode(i) != solid) return;
        const TNODE& node = model.NODES[i];
        // The constrained end of a rigid link stands at its retained node (one level only).
        const TNODE& at = model.NODES.contains(node.MASTER) ? model.NODES[node.MASTER] : node;
        out.add("node %D %G %G %G", {i, at.X, at.Y, at.Z});
    });
}

// One line per slave of every diaphragm, the slaves of all diaphragms counted in one row.
void writeDiaphragms(ScriptWriter& w) {
    const Model& model = w.model;
    std::vector<int> before(size_t(model.NDIAPH()) + 1, 0);  // slaves of the diaphragms before d
    for (int d = 1; d < model.NDIAPH(); ++d)
        before[size_t(d) + 1] = before[size_t(d)] + std::max(model.DIAPHS[d].NUM, 0);
    const int slaves =
        model.NDIAPH() == 0 ? 0 : before.back() + std::max(model.DIAPHS[model.NDIAPH()].NUM, 0);
    w.addInParts(1, slaves, [&](LineBlock& out, int k) {
        const auto d =
            int(std::upper_bound(before.begin() + 1, before.end(), k - 1) - before.begin() - 1);
        const TDIAPH& diaphragm = model.DIAPHS[d];
        out.add("rigidDiaphragm 3 %D %D",
                {diaphragm.MASTER, diaphragm.SLAVE[size_t(k - before[size_t(d)])]});
    });
    w.wroteRigidDiaphragm = slaves > 0;
}

void warnDropped(ScriptWriter& w, int node, const char* what) {
    w.warn("node " + std::to_string(node) +
           " belongs to solids only and has no rotations: its rotational " + what + " is left out");
}

// A node gets its mass line when any of its masses is not 0: masses along Y or Z alone count.
void writeMasses(ScriptWriter& w) {
    for (int i = 1; i <= w.model.NNODE(); ++i) {
        const auto& M = w.model.NODES[i].M;
        const bool translations = M[1] != 0 || M[2] != 0 || M[3] != 0;
        const bool rotations = M[4] != 0 || M[5] != 0 || M[6] != 0;
        if (!w.isSolidNode(i)) {
            if (translations || rotations)
                w.add("mass %d %E %E %E %E %E %E", {i, M[1], M[2], M[3], M[4], M[5], M[6]});
            continue;
        }
        if (translations) w.add("mass %d %E %E %E", {i, M[1], M[2], M[3]});
        if (rotations) warnDropped(w, i, "mass");
    }
}

void writeSupports(ScriptWriter& w) {
    for (int i = 1; i <= w.model.NNODE(); ++i) {
        const auto& FIX = w.supports[size_t(i)];
        if (FIX[1] + FIX[2] + FIX[3] + FIX[4] + FIX[5] + FIX[6] <= 0) continue;
        if (w.isSolidNode(i)) {
            w.add("fix %D %D %D %D;", {i, FIX[1], FIX[2], FIX[3]});
            if (FIX[4] != 0 || FIX[5] != 0 || FIX[6] != 0) warnDropped(w, i, "restraint");
        } else {
            w.add("fix %D %D %D %D %D %D %D;", {i, FIX[1], FIX[2], FIX[3], FIX[4], FIX[5], FIX[6]});
        }
    }
}

}  // namespace

Supports supportsOf(const Model& model, const std::vector<int>& diaphragmMaster) {
    Supports fix(size_t(model.NNODE()) + 1);
    for (int i = 1; i <= model.NNODE(); ++i) {
        const auto& FIX = model.NODES[i].FIX;
        const int master = diaphragmMaster[size_t(i)];
        for (int dof = 1; dof <= 6; ++dof) {
            if (FIX[size_t(dof)] == 0) continue;
            const bool toMaster = master != 0 && tiedByDiaphragm(dof);
            fix[size_t(toMaster ? master : i)][size_t(dof)] = FIX[size_t(dof)];
        }
    }
    for (int d = 1; d <= model.NDIAPH(); ++d) {
        const int master = model.DIAPHS[d].MASTER;
        if (!model.NODES.contains(master)) continue;
        for (int dof = 1; dof <= 6; ++dof)
            if (heldAtDiaphragmMaster(dof)) fix[size_t(master)][size_t(dof)] = 0;
    }
    return fix;
}

std::optional<RigidLinkTie> rigidLinkTie(const Model& model, const TFRAME& frame) {
    if (model.SECTIONS.atOrZero(frame.SECNUM).TY != RIGID_BEAM) return std::nullopt;
    if (frame.MASTER == 1) return RigidLinkTie{frame.I, frame.J};
    if (frame.MASTER == 2) return RigidLinkTie{frame.J, frame.I};
    return std::nullopt;
}

void GEN_NODE(ScriptWriter& w) {
    const Model& model = w.model;
    w.add("puts \"restraint\"");
    writeNodes(w, false);
    if (w.anySolidNode) {
        // Eight-node bricks take nodes with the three translations only.
        w.add("model basic -ndm 3 -ndf 3");
        writeNodes(w, true);
        w.add("model basic -ndm 3 -ndf 6");
    }

    w.add("puts \"rigidDiaphragm\"");
    writeDiaphragms(w);

    w.add("puts \"mass\"");
    if (w.settings.GEN_MASS != 0) writeMasses(w);

    w.add("puts \"node\"");
    for (int d = 1; d <= model.NDIAPH(); ++d) {
        // A diaphragm without joints has no master node to hold.
        if (model.DIAPHS[d].MASTER != 0) w.add("fix %d 0 0 1 1 1 0", {model.DIAPHS[d].MASTER});
    }
    writeSupports(w);
}

void GEN_EQUALDOF(ScriptWriter& w) {
    const Model& model = w.model;
    w.add("puts \"Equal DOF\"");
    for (int f = 1; f <= model.NFRAME(); ++f) {
        if (const auto tie = rigidLinkTie(model, model.FRAMES[f]))
            w.add("equalDOF %d %d 1 2 3", {tie->retained, tie->constrained});
    }
}

}  // namespace kavrin
