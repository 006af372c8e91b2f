// The displacement history an animation plays (Post > Animation): the X, Y, Z displacement of
// nodes 1..nodes() at steps 0..NSTEP, held step by step as the recorder files list them (step 0 is
// never filled). It lives apart from the nodes: three growable arrays in every node made each
// node record much larger for the sake of one window, and scattered a step over as many arrays.
#pragma once

#include "model/big_memory.h"
#include "model/errors.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace kavrin {

class AnimationHistory {
public:
    int nodes() const { return nodes_; }
    // NSTEP: steps 1..steps() can be filled.
    int steps() const { return steps_; }

    // Replaces the history by steps 0..NSTEP of NODES nodes, every value 0. Throws CommandError
    // when there is not that much memory.
    void reset(int nodes, int nstep) {
        resize(nodes, nstep);
        if (values_) std::memset(values_.get(), 0, count() * sizeof(double));
    }

    // The same without clearing steps 1..NSTEP, which hold whatever they held: for a reader that
    // fills them all. A history of the same size keeps its memory.
    void resize(int nodes, int nstep) {
        const size_t count = (size_t(nstep) + 1) * size_t(nodes) * 3;
        if (!values_ || count != this->count()) {
            values_.reset();
            nodes_ = steps_ = 0;
            if (count > 0) {
                // Fresh zero pages from the system, which the readers' threads touch first.
                values_.reset(static_cast<double*>(std::calloc(count, sizeof(double))));
                if (!values_)
                    throw CommandError("the " + std::to_string(nstep) + " steps of " +
                                       std::to_string(nodes) + " nodes need " +
                                       std::to_string(count * sizeof(double) >> 20) +
                                       " MB, more memory than there is");
                adviseHugePages(values_.get(), count * sizeof(double));
            }
        }
        nodes_ = nodes;
        steps_ = nstep;
        if (values_) std::memset(row(0), 0, size_t(nodes) * 3 * sizeof(double));
    }

    // The 3 * nodes() values of step S (0..steps()): X, Y, Z of node 1, then of node 2, ...
    double* row(int S) { return values_.get() + size_t(S) * size_t(nodes_) * 3; }
    const double* row(int S) const { return values_.get() + size_t(S) * size_t(nodes_) * 3; }

    // X, Y, Z of NODE at step S, or nullptr when the history has no such step or node.
    const double* at(int S, int node) const {
        if (S < 0 || S > steps_ || node < 1 || node > nodes_ || !values_) return nullptr;
        return row(S) + size_t(node - 1) * 3;
    }

    // Sets values FIRST..FIRST + COUNT - 1 of steps FROM..TO to 0.
    void clear(int from, int to, size_t first, size_t count) {
        for (int S = std::max(from, 0); S <= to; ++S)
            std::memset(row(S) + first, 0, count * sizeof(double));
    }

private:
    size_t count() const { return (size_t(steps_) + 1) * size_t(nodes_) * 3; }

    struct Free {
        void operator()(double* p) const { std::free(p); }
    };
    std::unique_ptr<double[], Free> values_;
    int nodes_ = 0, steps_ = 0;
};

}  // namespace kavrin
