#include "tcl/moment_curvature_script.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/section_properties.h"
#include "model/section_strength.h"
#include "model/type_rules.h"
#include "tcl/script_writer.h"

#include <algorithm>
#include <cmath>

namespace kavrin {

namespace {

// The nodes of the zero-length element, both at the origin: 1 fixed, 2 moving in the axial
// direction and turning about the axis bent. With the element's local x along X and its local y
// along Y, the section's depth (its fibres' z) lies along Z: bending about local 3 turns node 2
// about Y (freedom 5), bending about local 2 about Z (freedom 6).
int bendingFreedom(int axis) {
    return axis == 3 ? 5 : 6;
}

// The lines around the section: its nodes, the element, the constant axial force.
void addZeroLengthElement(ScriptWriter& w, int s, int axis, double axial) {
    w.add("node 1 0 0 0");
    w.add("node 2 0 0 0");
    w.add("fix 1 1 1 1 1 1 1");
    w.add(axis == 3 ? "fix 2 0 1 1 1 0 1" : "fix 2 0 1 1 1 1 0");
    w.add("element zeroLengthSection 1 1 2 %D -orient 1 0 0 0 1 0", {s});
    openPlainPattern(w, 1, "Constant");
    w.add("    load 2 %0.4E 0 0 0 0 0", {axial});
    closePattern(w);
}

// The axial force first, in ten steps, then held.
void addAxialPhase(ScriptWriter& w) {
    w.add("constraints Plain");
    w.add("numberer Plain");
    w.add("system BandGeneral");
    w.add("test NormDispIncr 1.0e-12 200");
    w.add("algorithm Newton");
    w.add("integrator LoadControl 0.1");
    w.add("analysis Static");
    if (w.stepLoop)
        addSteps(w, 10, {std::nullopt, "integrator LoadControl", 0.1});
    else
        w.add("analyze 10");
    w.add("loadConst -time 0.0");
}

// A reference moment of 1 about the axis: OpenSees's time is then the moment. A positive moment
// compresses the section's top (its fibres' +z, the local 2 face) bending about 3, and its +y
// side bending about 2, as the moment of a beam that sags: about 3 the freedom turns the other
// way (a fibre's strain is e0 + z ky, e0 - y kz).
void addCurvaturePhase(ScriptWriter& w, int axis, double increment, int steps) {
    const int dof = bendingFreedom(axis);
    const double turn = axis == 3 ? -increment : increment;
    w.add("recorder Node -file %s -precision 12 -time -node 2 -dof 1 %d disp",
          {kMomentCurvatureFile, dof});
    openPlainPattern(w, 2, "Linear");
    w.add(axis == 3 ? "    load 2 0 0 0 0 -1 0" : "    load 2 0 0 0 0 0 1");
    closePattern(w);
    w.add("integrator DisplacementControl 2 %d %0.4E", {dof, turn});
    if (w.stepLoop)
        addSteps(w, steps,
                 {std::nullopt, formatPattern("integrator DisplacementControl 2 %d", {dof}), turn});
    else
        w.add("analyze %d", {steps});
}

std::string force(double value) {
    return formatSignificant(value, 4);
}

void checkOptions(const Model& model, const TSECTION& section,
                  const MomentCurvatureOptions& options) {
    if (options.axis != 2 && options.axis != 3)
        throw CommandError("the axis bent about must be 2 or 3, not " + formatInt(options.axis));
    if (options.steps < 1 || options.steps > 100000)
        throw CommandError("the steps must be from 1 to 100000, not " + formatInt(options.steps));
    if (!(options.maxCurvature >= 0) || !std::isfinite(options.maxCurvature))
        throw CommandError("the largest curvature must be above 0, not " +
                           formatGeneral(options.maxCurvature));
    if (!std::isfinite(options.axial))
        throw CommandError("the axial force must be a number, not " +
                           formatGeneral(options.axial));
    const AxialCapacity capacity = axialCapacity(model, section);
    if (capacity.compression && options.axial < *capacity.compression)
        throw CommandError("the axial force " + force(options.axial) +
                           " is beyond the squash load of section " + section.NAME + ", " +
                           force(*capacity.compression));
    if (capacity.tension && options.axial > *capacity.tension)
        throw CommandError("the axial force " + force(options.axial) +
                           " is beyond the tension the bars of section " + section.NAME +
                           " carry, " + force(*capacity.tension));
}

}  // namespace

double defaultMaxCurvature(const Model& model, const TSECTION& section, int axis) {
    double strain = 0;
    const SectionFiberMaterials materials(model, section);
    for (int k = 1; k <= section.NFIB; ++k) {
        const TMAT& m = materials.of(section.FIBER[size_t(k)]);
        for (bool compression : {false, true})
            if (auto e = yieldStrain(m, compression)) strain = std::max(strain, std::abs(*e));
    }
    if (strain == 0) strain = 0.002;
    const double depth = axis == 3 ? section.T1 : section.T2;
    return depth > 0 ? 80 * strain / depth : 80 * strain;
}

Model modelForMomentCurvature(const Model& model, const Settings& settings, int s) {
    if (!model.SECTIONS.contains(s))
        throw CommandError("the model has no frame section " + formatInt(s));
    Model alone;
    alone.MATS = model.MATS;
    alone.lengthUnit = model.lengthUnit;
    alone.forceUnit = model.forceUnit;
    alone.SECTIONS.rebuild(1);
    TSECTION& section = alone.SECTIONS[1] = model.SECTIONS[s];
    // The section's own fibres, whatever element type its frames use.
    if (!needsFiberSection(section.TY)) section.TY = NONLINEAR_BEAM_COLUMN;
    computeSections(alone, settings);
    if (section.NFIB == 0)
        throw CommandError("section " + section.NAME +
                           (section.SHAPE == 0 ? " has no fibres (its shape has none): it has "
                                                 "no moment-curvature of its own"
                                               : " has no fibres: its counts place none"));
    return alone;
}

Script momentCurvatureScript(const Model& sectionModel, const Settings& settings,
                             const MomentCurvatureOptions& options) {
    const TSECTION& section = sectionModel.SECTIONS[1];
    checkOptions(sectionModel, section, options);
    const double last = options.maxCurvature > 0
                            ? options.maxCurvature
                            : defaultMaxCurvature(sectionModel, section, options.axis);

    Script script;
    LineList sink;
    // The section alone: no aggregator, no frames.
    Settings plain = settings;
    plain.SEC_AGGREGATOR = 0;
    ScriptWriter w(sectionModel, plain, script, sink);
    addScriptHeader(w);
    w.add("# moment-curvature of section %s about its local %d axis under an axial force of %0.4E",
          {section.NAME, options.axis, options.axial});
    GEN_MAT(w);
    addFrameSection(w, 1);
    addZeroLengthElement(w, 1, options.axis, options.axial);
    if (w.stepLoop) addStepProcedures(w);
    addAxialPhase(w);
    addCurvaturePhase(w, options.axis, last / options.steps, options.steps);
    script.lines = std::move(sink.lines);
    return script;
}

}  // namespace kavrin
