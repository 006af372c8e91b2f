/*
 * Adds up what a section's fibres can carry and gives the strain at which a material yields.
 * axialCapacity first builds a SectionFiberMaterials, which settles the core's material once, then
 * takes each fibre's material from it.
 */
#include "model/section_strength.h"

#include "model/confinement.h"
#include "model/material_models.h"

namespace kavrin {

SectionFiberMaterials::SectionFiberMaterials(const Model& model, const TSECTION& section)
    : model_(model) {
    for (int k = 1; k <= section.NFIB; ++k)
        if (section.FIBER[size_t(k)].MAT == kConfinedCore) {
            // The first core fibre settles the material for all of them, hence the return.
            core_ = confinedCoreMaterial(model, section).value_or(model.MATS.atOrZero(section.MAT));
            return;
        }
}

const TMAT& SectionFiberMaterials::of(const TFIBER& fiber) const {
    return fiber.MAT == kConfinedCore ? core_ : model_.MATS.atOrZero(fiber.MAT);
}

std::optional<double> yieldStrain(const TMAT& m, bool compression) {
    if (isSteelModel(m.TY) && m.E0 > 0) return (compression ? -1 : 1) * m.Fy / m.E0;
    if (isConcreteModel(m.TY) && compression) return m.epsc0;
    return std::nullopt;
}

AxialCapacity axialCapacity(const Model& model, const TSECTION& section) {
    double compression = 0, tension = 0;
    bool bounded = true;
    const SectionFiberMaterials materials(model, section);
    for (int k = 1; k <= section.NFIB; ++k) {
        const TFIBER& fiber = section.FIBER[size_t(k)];
        const TMAT& m = materials.of(fiber);
        if (isSteelModel(m.TY)) {
            // A steel fibre of area 500 and Fy 400 adds -200000 and +200000; a concrete's fpc is
            // already negative, so it is added as it stands.
            compression -= fiber.A * m.Fy;
            tension += fiber.A * m.Fy;
        } else if (isConcreteModel(m.TY)) {
            compression += fiber.A * m.fpc;
            if (m.TY == CONCRETE02) tension += fiber.A * m.ft;
        } else {
            bounded = false;
        }
    }
    // One fibre of another model voids both sums.
    if (!bounded) return {};
    return {compression, tension};
}

}  // namespace kavrin
