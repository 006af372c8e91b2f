// Uniaxial materials, fibre and aggregated sections of the frame sections, and the
// three-dimensional and plate-fibre materials and sections of shells and solids.
#include "model/material_models.h"
#include "model/stress_unit.h"
#include "model/type_rules.h"
#include "tcl/script_writer.h"

namespace kavrin {

namespace {

// Materials that need an isotropic three-dimensional definition: those of the plate-fibre
// materials (when they are written) and those of the solids. Index 0 unused.
std::vector<char> nDMaterialsNeeded(const ScriptWriter& w) {
    const Model& model = w.model;
    std::vector<char> needed(size_t(model.NMAT()) + 1, 0);
    auto need = [&](int m) {
        if (model.MATS.contains(m)) needed[size_t(m)] = 1;
    };
    if (w.settings.GEN_NDMAT != 0)
        for (int a = 1; a <= model.NAREASEC(); ++a)
            if (model.AREASECS[a].TY == 1) need(model.AREASECS[a].MAT);
    for (int s = 1; s <= model.NSOLID(); ++s)
        need(model.SOLIDS[s].MAT);
    return needed;
}

// "uniaxialMaterial Steel02 3 3.550E+002 2.000E+005 ...": the model's parameters in the order
// OpenSees takes them.
void addNonlinearMaterial(ScriptWriter& w, int m) {
    const TMAT& material = w.model.MATS[m];
    const MaterialModelInfo& info = *materialModel(material.TY);
    std::string line = "uniaxialMaterial ";
    line += info.name;
    line += ' ';
    appendInt(line, m);
    for (const MaterialParameterInfo* p : info.parameters) {
        line += ' ';
        appendE(line, material.*(p->field), 4);
    }
    w.add(line);
}

// Elastic element types take only E of their material, whatever its model.
void warnElasticSections(ScriptWriter& w) {
    const Model& model = w.model;
    for (int s = 1; s <= model.NSECTION(); ++s) {
        const TSECTION& section = model.SECTIONS[s];
        if (section.TY != ELASTIC_BEAM_COLUMN && section.TY != ELASTIC_TIMOSHENKO_BEAM) continue;
        const TMAT& material = model.MATS.atOrZero(section.MAT);
        if (!isNonlinearMaterial(material.TY)) continue;
        w.warn("section " + section.NAME +
               " is an elastic element type: it takes only E of its material " + material.NAME +
               ", not its " + materialModel(material.TY)->name + " behaviour");
    }
}

}  // namespace

long long rigidLinkMaterial(const ScriptWriter& w, int m) {
    const bool nonlinear = w.model.MATS.contains(m) && isNonlinearMaterial(w.model.MATS[m].TY);
    return nonlinear ? 11 * w.B + m : m;
}

void GEN_MAT(ScriptWriter& w) {
    const Model& model = w.model;
    w.add("puts \"material\"");
    for (int m = 1; m <= model.NMAT(); ++m) {
        if (model.MATS[m].TY == ELASTIC)
            w.add("uniaxialMaterial Elastic %d %0.4e", {m, model.MATS[m].E});
        else if (isNonlinearMaterial(model.MATS[m].TY))
            addNonlinearMaterial(w, m);
    }
    // A rigid link must not soften: it gets an elastic copy of a nonlinear material, tagged
    // beyond every other tag of the script.
    std::vector<char> linked(size_t(model.NMAT()) + 1, 0);
    for (int s = 1; s <= model.NSECTION(); ++s) {
        const int m = model.SECTIONS[s].MAT;
        if (model.SECTIONS[s].TY != RIGID_BEAM || rigidLinkMaterial(w, m) == m) continue;
        if (linked[size_t(m)]++) continue;
        w.add("uniaxialMaterial Elastic %d %0.4e", {rigidLinkMaterial(w, m), model.MATS[m].E});
    }
    warnElasticSections(w);
    if (auto note = stressUnitNote(model); note && w.stepLoop)
        w.warn("nonlinear materials: " + *note);
    if (w.settings.SEC_AGGREGATOR == 0) return;
    for (long long s = 1; s <= model.NSECTION(); ++s) {
        const TSECTION& section = model.SECTIONS[int(s)];
        // The fibres lie with the section depth (the model's local 2) along the element's local
        // z: shear along local y (Vy) takes the model's AS3, shear along local z (Vz) its AS2.
        w.add("uniaxialMaterial Elastic %d %0.4e", {2 * w.B + s, section.G * section.S3});
        w.add("uniaxialMaterial Elastic %d %0.4e", {3 * w.B + s, section.G * section.S2});
        w.add("uniaxialMaterial Elastic %d %0.4e", {4 * w.B + s, section.G * section.T});
    }
}

void GEN_FIB_SEC(ScriptWriter& w) {
    const Model& model = w.model;
    for (int s = 1; s <= model.NSECTION(); ++s) {
        const TSECTION& section = model.SECTIONS[s];
        if (!needsFiberSection(section.TY)) continue;
        // A three-dimensional fibre section needs its torsional stiffness.
        const double GJ = section.G * section.T;
        if (GJ == 0)
            w.warn("fibre section " + section.NAME + " (" + std::to_string(s) +
                   ") has no torsional stiffness: G x T is 0");
        w.add("##%S ", {section.NAME});
        w.add("section Fiber %D -GJ %0.4E {", {s, GJ});
        for (int k = 1; k <= section.NFIB; ++k) {
            const TFIBER& fiber = section.FIBER[size_t(k)];
            w.add("fiber %0.4E %0.4E %0.4E %D", {fiber.Y, fiber.Z, fiber.A, fiber.MAT});
        }
        w.add("}");
    }
    if (w.settings.SEC_AGGREGATOR == 0) return;
    for (long long s = 1; s <= model.NSECTION(); ++s) {
        if (!needsAggregator(model.SECTIONS[int(s)].TY)) continue;
        w.add("section Aggregator %D %D Vy %D Vz %D T -section %D",
              {10 * w.B + s, 2 * w.B + s, 3 * w.B + s, 4 * w.B + s, s});
    }
}

void GEN_AREA_SEC(ScriptWriter& w) {
    const Model& model = w.model;
    w.add("");
    const std::vector<char> needed = nDMaterialsNeeded(w);
    for (int m = 1; m <= model.NMAT(); ++m) {
        if (!needed[size_t(m)]) continue;
        w.add("nDMaterial ElasticIsotropic %d %0.4E %0.4E", {m, model.MATS[m].E, model.MATS[m].U});
        if (isNonlinearMaterial(model.MATS[m].TY))
            w.warn("shells and solids take only E and U of material " + model.MATS[m].NAME +
                   ": they stay elastic, not " + materialModel(model.MATS[m].TY)->name);
    }
    if (w.settings.GEN_NDMAT == 0) return;
    for (long long a = 1; a <= model.NAREASEC(); ++a) {
        const TAREASEC& section = model.AREASECS[int(a)];
        if (section.TY != 1) continue;
        if (!model.MATS.contains(section.MAT))
            w.warn("shell section " + section.NAME +
                   " has no material: its plate-fibre material refers to "
                   "material " +
                   std::to_string(section.MAT) + ", which is not written");
        w.add("##%S ", {section.NAME});
        w.add("nDMaterial PlateFiber %d %D", {6 * w.B + a, section.MAT});
        w.add("section PlateFiber %d %d %0.2f", {7 * w.B + a, 6 * w.B + a, section.THICK});
    }
}

}  // namespace kavrin
