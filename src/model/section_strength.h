// What a section's fibres can carry: the strength of each fibre's material, the squash load and
// tension capacity of the whole section, and the strain at which a fibre yields. Read after the
// fibre table is laid out (CAL_FIBER_SECTION): the moment-curvature analysis checks its axial
// force against it and marks where the first fibre yields.
#pragma once

#include "model/model.h"

#include <optional>

namespace kavrin {

// The materials of SECTION's fibres: the model's material, or the confined core's
// (confinement.h) for a fibre of kConfinedCore, worked out once for the section (the section's
// own material where its hoops confine no core); the zero record for a number the model lacks.
class SectionFiberMaterials {
public:
    SectionFiberMaterials(const Model& model, const TSECTION& section);
    const TMAT& of(const TFIBER& fiber) const;

private:
    const Model& model_;
    TMAT core_;
};

// The strain at which MATERIAL yields or reaches its peak, with its sign: +Fy/E0 for Steel01 and
// Steel02 (and -Fy/E0 in compression), epsc0 for Concrete01 and Concrete02 (compression only);
// nothing for an elastic material, which never yields.
std::optional<double> yieldStrain(const TMAT& material, bool compression);

// The most axial force SECTION's fibres carry, as forces with their sign (compression
// negative): the squash load, the sum of every fibre's area times its material's compressive
// strength (Fy of a steel, -fpc of a concrete), and the tension capacity (Fy of a steel, ft of a
// Concrete02; nothing of a Concrete01). Nothing where an elastic fibre takes part: its strength
// has no bound.
struct AxialCapacity {
    std::optional<double> compression, tension;
};
AxialCapacity axialCapacity(const Model& model, const TSECTION& section);

}  // namespace kavrin
