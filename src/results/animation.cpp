#include "results/animation.h"

#include "model/errors.h"
#include "results/node_results.h"

namespace kavrin {

namespace {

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
    std::vector<double> values;
    for (size_t k = 0; k < files.size(); ++k) {
        const NodeFile& f = files[k];
        const RecorderFile file(f.path);
        // The arrays grow only once a file is known to hold the steps asked for, so that a
        // mistyped step count cannot claim memory for steps that do not exist.
        file.requireStep(nstep);
        if (k == 0) resizeSteps(model, nstep);
        const int count = f.last - f.first + 1;
        const std::string objects = objectRange("node", "nodes", f.first, f.last);
        values.resize(size_t(3 * count));
        for (int s = 1; s <= nstep; ++s) {
            if (progress && !progress((long long)k * nstep + s - 1, total))
                throw LoadCancelled("Loading was cancelled at step " + std::to_string(s) + " of " +
                                    f.path + "; the steps read before it keep their values.");
            fields.split(file, s);
            fields.require(1 + 3 * count, objects);
            // The whole step first, so that a bad field leaves this step as it was.
            for (int v = 0; v < 3 * count; ++v)
                values[size_t(v)] = fields.number(2 + v);
            for (int i = 0; i < count; ++i) {
                TNODE& node = model.NODES[f.first + i];
                node.DKX[size_t(s)] = values[size_t(3 * i)];
                node.DKY[size_t(s)] = values[size_t(3 * i + 1)];
                node.DKZ[size_t(s)] = values[size_t(3 * i + 2)];
            }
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
