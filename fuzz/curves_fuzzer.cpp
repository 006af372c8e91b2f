// libFuzzer target: the curves of a run read from node files and Periods.txt. Parameters: the
// node count (1..256), the node, a second node, the direction, the analysis type, the gravity
// steps (ANA_NSTEP) and flags (bit 0 base shear, bit 1 gravity phase, bit 2 single file, bit 3
// the modal periods); then node0.out, node1.out, node2.out, node_all.out, Periods.txt and
// ModalProperties.txt. A curve must either come out whole and finite or raise the documented
// errors.
#include "model/errors.h"
#include "result_files_fuzz.h"
#include "results/curves.h"

#include <cmath>
#include <cstdlib>

using namespace kavrin;

namespace {

const char* const kFiles[] = {"node0.out",    "node1.out",   "node2.out",
                              "node_all.out", "Periods.txt", "ModalProperties.txt"};

// Nodes on the X axis; a lateral nodal load in case PUSH and a beam load in case DEAD.
Model modelOf(int nodes) {
    Model model;
    model.NODES.rebuild(nodes);
    for (int n = 1; n <= nodes; ++n)
        model.NODES[n].X = n;
    model.LOADCASES = {"", "DEAD", "PUSH"};
    model.LOADS.rebuild(2);
    model.LOADS[1] = {nodes, 1, "PUSH", 0, 0, 1000, -5, 0, 0, 0, 0};
    model.LOADS[2] = {1, 2, "DEAD", 0, 2, -30, 0, 0, 0, 0, 0};
    return model;
}

void check(const Curve& curve) {
    for (const CurveSeries& s : curve.series) {
        if (s.x.size() != s.y.size() || s.x.size() != s.steps.size()) std::abort();
        for (size_t k = 0; k < s.x.size(); ++k)
            if (!std::isfinite(s.x[k]) || !std::isfinite(s.y[k])) std::abort();
    }
    for (const ModalPeriod& p : curve.periods)
        if (!(p.T > 0) || !std::isfinite(p.T) || !std::isfinite(p.f)) std::abort();
    if (!curve.massRatios.empty() && curve.massRatios.size() != curve.periods.size()) std::abort();
    for (const ModalMassRatio& r : curve.massRatios)
        for (double v : {r.X, r.Y, r.RZ, r.cumulativeX, r.cumulativeY, r.cumulativeRZ})
            if (!std::isfinite(v)) std::abort();
    curveCsv(curve);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ResultFolder folder;
    folder.fill(data, size, 7, [](int k) { return k < 6 ? kFiles[k] : "spare.out"; });
    const Model model = modelOf(1 + folder.parameter(0));
    Settings settings;
    settings.ANA_TYPE = folder.parameter(4) % 9;
    settings.ANA_LCASE = 1;
    settings.ANA_LVEC = 2;
    settings.ANA_NSTEP = folder.parameter(5) % 8;
    const int flags = folder.parameter(6);
    settings.REC_FILE_MODE = flags & 4 ? 1 : 0;

    CurveRequest request;
    request.kind = flags & 8 ? CurveKind::ModalPeriods : curveKindOf(settings.ANA_TYPE);
    request.nodes = {folder.parameter(1)};
    if (folder.parameter(2) != 0) request.nodes.push_back(folder.parameter(2));
    request.dof = folder.parameter(3) % 5;
    request.baseShear = flags & 1;
    request.gravityPhase = flags & 2;
    try {
        check(loadCurve(model, settings, folder.file(""), request));
    } catch (const InputError&) {
    } catch (const FileError&) {
    } catch (const CommandError&) {
    }
    return 0;
}
