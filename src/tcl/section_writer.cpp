// Uniaxial materials, fibre and aggregated sections of the frame sections, and the
// three-dimensional and plate-fibre materials and sections of shells and solids.
#include "model/confinement.h"
#include "model/errors.h"
#include "model/material_models.h"
#include "model/section_bars.h"
#include "model/section_properties.h"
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

// "uniaxialMaterial Steel02 3 3.550E+002 2.000E+005 ...": MATERIAL's parameters under TAG, in
// the order OpenSees takes them.
void addUniaxialMaterial(ScriptWriter& w, long long tag, const TMAT& material) {
    const MaterialModelInfo& info = *materialModel(material.TY);
    std::string line = "uniaxialMaterial ";
    line += info.name;
    line += ' ';
    appendInt(line, tag);
    for (const MaterialParameterInfo* p : info.parameters) {
        line += ' ';
        appendE(line, material.*(p->field), w.digits);
    }
    w.add(line);
}

// "uniaxialMaterial Concrete02 1203 -4.531E+001 ...": the confined core of section S, tagged
// 12B + s.
void addConfinedCore(ScriptWriter& w, int s, const TMAT& core) {
    w.add("# the core of section %s inside its hoops, confined: f'cc %0.4E at %0.4E",
          {w.model.SECTIONS[s].NAME, -core.fpc, -core.epsc0});
    addUniaxialMaterial(w, confinedCoreTag(w, s), core);
}

// Whether the model has a material that bars are made of.
bool hasSteel(const Model& model) {
    for (int m = 1; m <= model.NMAT(); ++m) {
        const TMAT& material = model.MATS[m];
        if (material.DESIGN == DesignType::Steel || material.DESIGN == DesignType::Rebar ||
            isSteelModel(material.TY))
            return true;
    }
    return false;
}

// What a reader of the script should know of a section's bars and core.
void warnReinforcement(ScriptWriter& w, int s, const FiberMaterials& materials) {
    const Model& model = w.model;
    const TSECTION& section = model.SECTIONS[s];
    const TMAT& own = model.MATS.atOrZero(section.MAT);
    if (section.CORE_MAT == kConfinedCore && materials.bars && !materials.core)
        w.warn("section " + section.NAME + ": its core is to be confined by the hoops, but its " +
               "material " + own.NAME + " is not Concrete01 or Concrete02: the core stays " +
               own.NAME);
    if (!materials.bars || sectionBarCount(section) == 0) return;
    if (!model.MATS.contains(materials.bar)) {
        w.warn("section " + section.NAME + ": its bars are of material " +
               std::to_string(materials.bar) + ", which the model does not define");
    } else if (!hasSteel(model)) {
        w.warn("section " + section.NAME + " has bars, but the model has no steel material: " +
               "they are of " + model.MATS[materials.bar].NAME);
    } else if (isConcrete(model.MATS[materials.bar])) {
        w.warn("section " + section.NAME + ": its bars are of material " +
               model.MATS[materials.bar].NAME +
               ", which is concrete: give the section the steel of its bars (REBAR_MAT)");
    }
}

// A fibre element type on a section without fibres gets an elastic section of the section's
// properties (those the file states): E, A, Iz = B2, Iy = B3, G, J.
void addElasticSection(ScriptWriter& w, int s) {
    const TSECTION& section = w.model.SECTIONS[s];
    const TMAT& material = w.model.MATS.atOrZero(section.MAT);
    if (!(section.A > 0) || !(section.B2 > 0) || !(section.B3 > 0) || !(material.E > 0))
        throw CommandError("section " + section.NAME +
                           ": its shape has no fibres, and the file states no area and moments " +
                           "of inertia for an elastic section in their place (or its material " +
                           "has no E): give it an elastic element type or a shape");
    w.warn("section " + section.NAME +
           " has no fibres (its shape has none): its elements get an elastic section of the "
           "properties the file states");
    w.add("##%S ", {section.NAME});
    w.add("section Elastic %D %E %E %E %E %E %E",
          {s, material.E, section.A, section.B2, section.B3, section.G, section.T});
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

long long confinedCoreTag(const ScriptWriter& w, int s) {
    return 12 * w.B + s;
}

bool hasElasticSection(const TSECTION& section) {
    return needsFiberSection(section.TY) && section.NFIB == 0 && section.SHAPE == 0;
}

long long rigidLinkMaterial(const ScriptWriter& w, int m) {
    const bool nonlinear = w.model.MATS.contains(m) && isNonlinearMaterial(w.model.MATS[m].TY);
    return nonlinear ? 11 * w.B + m : m;
}

void GEN_MAT(ScriptWriter& w) {
    const Model& model = w.model;
    w.add("puts \"material\"");
    for (int m = 1; m <= model.NMAT(); ++m) {
        if (model.MATS[m].TY == ELASTIC)
            w.add("uniaxialMaterial Elastic %d %E", {m, model.MATS[m].E});
        else if (isNonlinearMaterial(model.MATS[m].TY))
            addUniaxialMaterial(w, m, model.MATS[m]);
    }
    // A rigid link must not soften: it gets an elastic copy of a nonlinear material, tagged
    // beyond every other tag of the script.
    std::vector<char> linked(size_t(model.NMAT()) + 1, 0);
    for (int s = 1; s <= model.NSECTION(); ++s) {
        const int m = model.SECTIONS[s].MAT;
        if (model.SECTIONS[s].TY != RIGID_BEAM || rigidLinkMaterial(w, m) == m) continue;
        if (linked[size_t(m)]++) continue;
        w.add("uniaxialMaterial Elastic %d %E", {rigidLinkMaterial(w, m), model.MATS[m].E});
    }
    for (int s = 1; s <= model.NSECTION(); ++s) {
        const TSECTION& section = model.SECTIONS[s];
        if (!needsFiberSection(section.TY) || section.CORE_MAT != kConfinedCore) continue;
        const FiberMaterials materials = fiberMaterials(model, w.settings, section);
        if (materials.core && materials.coreMaterial == kConfinedCore)
            addConfinedCore(w, s, *confinedCoreMaterial(model, section));
    }
    warnElasticSections(w);
    if (auto note = stressUnitNote(model); note && w.stepLoop)
        w.warn("nonlinear materials: " + *note);
    if (w.settings.SEC_AGGREGATOR == 0) return;
    for (long long s = 1; s <= model.NSECTION(); ++s) {
        const TSECTION& section = model.SECTIONS[int(s)];
        // The fibres lie with the section depth (the model's local 2) along the element's local
        // z: shear along local y (Vy) takes the model's AS3, shear along local z (Vz) its AS2.
        w.add("uniaxialMaterial Elastic %d %E", {2 * w.B + s, section.G * section.S3});
        w.add("uniaxialMaterial Elastic %d %E", {3 * w.B + s, section.G * section.S2});
        w.add("uniaxialMaterial Elastic %d %E", {4 * w.B + s, section.G * section.T});
    }
}

void addFrameSection(ScriptWriter& w, int s) {
    const Model& model = w.model;
    const TSECTION& section = model.SECTIONS[s];
    if (hasElasticSection(section)) {
        addElasticSection(w, s);
        return;
    }
    // OpenSees takes an empty fibre section and then fails at the first step.
    if (section.NFIB == 0)
        throw CommandError("section " + section.NAME +
                           ": its fibre section would hold no fibre: its counts (FX, FY, NX, NY) "
                           "place none");
    warnReinforcement(w, s, fiberMaterials(model, w.settings, section));
    // A three-dimensional fibre section needs its torsional stiffness.
    const double GJ = section.G * section.T;
    if (GJ == 0)
        w.warn("fibre section " + section.NAME + " (" + std::to_string(s) +
               ") has no torsional stiffness: G x T is 0");
    w.add("##%S ", {section.NAME});
    w.add("section Fiber %D -GJ %E {", {s, GJ});
    const long long core = confinedCoreTag(w, s);
    for (int k = 1; k <= section.NFIB; ++k) {
        const TFIBER& fiber = section.FIBER[size_t(k)];
        const long long material = fiber.MAT == kConfinedCore ? core : fiber.MAT;
        w.add("fiber %E %E %E %D", {fiber.Y, fiber.Z, fiber.A, material});
    }
    w.add("}");
}

void GEN_FIB_SEC(ScriptWriter& w) {
    const Model& model = w.model;
    for (int s = 1; s <= model.NSECTION(); ++s)
        if (needsFiberSection(model.SECTIONS[s].TY)) addFrameSection(w, s);
    if (w.settings.SEC_AGGREGATOR == 0) return;
    for (long long s = 1; s <= model.NSECTION(); ++s) {
        const TSECTION& section = model.SECTIONS[int(s)];
        if (!needsAggregator(section.TY)) continue;
        // The section carries its own torsion (a fibre section its -GJ): a second T here would
        // act in series in a force-based element and in parallel in a displacement-based one.
        w.add("section Aggregator %D %D Vy %D Vz -section %D",
              {10 * w.B + s, 2 * w.B + s, 3 * w.B + s, s});
    }
}

void GEN_AREA_SEC(ScriptWriter& w) {
    const Model& model = w.model;
    w.add("");
    const std::vector<char> needed = nDMaterialsNeeded(w);
    for (int m = 1; m <= model.NMAT(); ++m) {
        if (!needed[size_t(m)]) continue;
        w.add("nDMaterial ElasticIsotropic %d %E %E", {m, model.MATS[m].E, model.MATS[m].U});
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
        w.add("section PlateFiber %d %d %s", {7 * w.B + a, 6 * w.B + a, w.fixedText(section.THICK, 2)});
    }
}

}  // namespace kavrin
