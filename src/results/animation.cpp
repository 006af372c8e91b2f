#include "results/animation.h"

#include "model/errors.h"
#include "results/node_results.h"

namespace kavrin {

namespace {

constexpr int kBlockSteps = 16;

void resizeSteps(Model& model, int nstep) {
    for (int n = 1; n <= model.NNODE(); ++n) {
        TNODE& node = model.NODES[n];
        for (std::vector<double>* steps : {&node.DKX, &node.DKY, &node.DKZ})
            steps->resize(size_t(nstep) + 1);
    }
}

}  // namespace

void LOAD_ANIMATION_STEPS(Model& model, const std::string& chosen, ResultFileLayout layout,
                          int nstep, const LoadProgress& progress) {
    if (nstep < 0) throw CommandError("Nstep must be 0 or more, not " + std::to_string(nstep));
    const std::vector<NodeFile> files = nodeDisplacementFiles(model, chosen, layout);
    if (nstep == 0 || files.empty()) {
        resizeSteps(model, nstep);
        return;
    }
    const long long total = (long long)files.size() * nstep;
    StepFields fields;
    std::vector<double> block;
    SameSteps sameSteps;
    for (size_t k = 0; k < files.size(); ++k) {
        const NodeFile& f = files[k];
        const RecorderFile file(f.path);
        sameSteps.check(file);
        // The arrays grow only once a file is known to hold the steps asked for, so that a
        // mistyped step count cannot claim memory for steps that do not exist.
        file.requireStep(nstep);
        if (k == 0) resizeSteps(model, nstep);
        const int count = f.last - f.first + 1;
        const std::string objects = objectRange("node", "nodes", f.first, f.last);

        // Steps are read a block at a time and then stored node by node, so that each node's
        // arrays are written in runs instead of one value per step: far kinder to the caches.
        block.resize(size_t(kBlockSteps) * 3 * size_t(count));
        int stored = 0, filled = 0;  // steps 1..stored are stored, the next FILLED wait in BLOCK
        auto store = [&] {
            for (int i = 0; i < count; ++i) {
                TNODE& node = model.NODES[f.first + i];
                for (int b = 0; b < filled; ++b) {
                    const double* xyz = &block[(size_t(b) * size_t(count) + size_t(i)) * 3];
                    const size_t s = size_t(stored + 1 + b);
                    node.DKX[s] = xyz[0];
                    node.DKY[s] = xyz[1];
                    node.DKZ[s] = xyz[2];
                }
            }
            stored += filled;
            filled = 0;
        };
        try {
            for (int s = 1; s <= nstep; ++s) {
                if (progress && !progress((long long)k * nstep + s - 1, total))
                    throw LoadCancelled("Loading was cancelled at step " + std::to_string(s) +
                                        " of " + f.path +
                                        "; the steps read before it keep their values.");
                fields.split(file, s);
                fields.require(1 + 3 * count, objects);
                // A step counts once all its fields are numbers: a bad one leaves it unread.
                double* row = &block[size_t(filled) * 3 * size_t(count)];
                for (int v = 0; v < 3 * count; ++v)
                    row[v] = fields.number(2 + v);
                if (++filled == kBlockSteps) store();
            }
            store();
        } catch (...) {
            store();  // the steps read before the failure keep their values
            throw;
        }
    }
}

int advanceAnimation(AnimationState& animation, ViewState& view) {
    animation.ANIM_STEP += 1;
    if (animation.ANIM_STEP >= animation.ANIM_NSTEP) animation.ANIM_STEP = 1;
    view.DEFORM_SCALE = animation.ANIM_SCALE;
    return animation.ANIM_STEP;
}

}  // namespace kavrin
