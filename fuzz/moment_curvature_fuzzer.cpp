// libFuzzer target: a moment-curvature run read back. Parameters: the axis (even bytes 3, odd
// 2), the section's shape (rectangle, I-shape, tee or circle) and whether its steel yields; then
// moment_curvature.out. The read must either succeed, with its first yield and peak on the curve
// and its CSV whole, or raise the documented errors.
#include "model/errors.h"
#include "result_files_fuzz.h"
#include "results/moment_curvature.h"

#include <cmath>
#include <cstdlib>

using namespace kavrin;

namespace {

Model sectionModel(int shapeByte, bool yields) {
    Model model;
    model.lengthUnit = "mm", model.forceUnit = "N";
    model.MATS.rebuild(1);
    TMAT& steel = model.MATS[1];
    steel.NAME = "S355", steel.TY = yields ? STEEL01 : ELASTIC, steel.E = 200000, steel.G = 76923;
    steel.Fy = 355, steel.E0 = 200000, steel.b = 0.01;
    model.SECTIONS.rebuild(1);
    TSECTION& s = model.SECTIONS[1];
    const int shapes[] = {RECTANGLE, I_SHAPE, TEE, CIRCLE};
    s.NAME = "S", s.SHAPE = shapes[shapeByte % 4], s.TY = NONLINEAR_BEAM_COLUMN, s.MAT = 1;
    s.T1 = 300, s.T2 = s.SHAPE == CIRCLE ? 300 : 150, s.T3 = 12, s.T4 = 10;
    s.FX = s.FY = 3, s.FIBTY = 2;
    return modelForMomentCurvature(model, Settings{}, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ResultFolder folder;
    folder.fill(data, size, 3, [](int) { return std::string(kMomentCurvatureFile); });
    const Model model = sectionModel(folder.parameter(1), folder.parameter(2) % 2 == 1);
    MomentCurvatureOptions options;
    options.axis = folder.parameter(0) % 2 == 0 ? 3 : 2;
    try {
        const MomentCurvature mc = readMomentCurvature(model, options, folder.file(""));
        if (mc.curvature.size() != mc.moment.size() || mc.moment.size() != mc.axialStrain.size())
            std::abort();
        if (!mc.peak || mc.curve.series.size() != 1) std::abort();
        if (mc.curve.series[0].x.size() != mc.curvature.size() + 1) std::abort();
        momentCurvatureCsv(mc);
    } catch (const InputError&) {
    } catch (const FileError&) {
    }
    return 0;
}
