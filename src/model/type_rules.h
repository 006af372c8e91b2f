// What the codes of element types (TSECTION.TY) and analysis types (Settings::ANA_TYPE) imply,
// in one place: the script writer, the section computations, the result loaders, the curves and
// the windows ask these instead of comparing code ranges of their own.
#pragma once

#include "model/model.h"
#include "model/settings.h"

namespace kavrin {

// --- element types ----------------------------------------------------------------------

// Beam-columns with fibre sections, beams with hinges and the truss sections: their section
// is a fibre section laid out from the section's counts.
inline bool needsFiberSection(int TY) {
    return TY == NONLINEAR_BEAM_COLUMN || TY == DISP_BEAM_COLUMN || TY == BEAM_WITH_HINGE ||
           TY == TRUSS || TY == COROT_TRUSS;
}

// The beam types whose fibre section takes shear and torsion through an aggregated section
// when SEC_AGGREGATOR is on (trusses carry axial force only).
inline bool needsAggregator(int TY) {
    return TY == NONLINEAR_BEAM_COLUMN || TY == DISP_BEAM_COLUMN || TY == BEAM_WITH_HINGE;
}

// The beam elements, which need a geometric transformation (trusses and rigid links do not).
inline bool needsTransformation(int TY) {
    return TY == ELASTIC_BEAM_COLUMN || TY == NONLINEAR_BEAM_COLUMN || TY == DISP_BEAM_COLUMN ||
           TY == BEAM_WITH_HINGE || TY == ELASTIC_TIMOSHENKO_BEAM;
}

// --- analysis types ---------------------------------------------------------------------

// Load control, displacement control and gravity followed by pushover.
inline bool isStaticAnalysis(int type) {
    return type == SINGLE_LOAD_CONTROL || type == SINGLE_DISPLACEMENT_CONTROL ||
           type == GRAVITY_PUSHOVER;
}

// The time histories: uniform excitation, with gravity first, and multiple support.
inline bool isDynamicAnalysis(int type) {
    return type == TIME_HISTORY || type == GRAVITY_TIME_HISTORY || type == MULTIPLE_SUPPORT;
}

inline bool isModalAnalysis(int type) {
    return type == MODAL_ANALYSIS;
}

// The types with a load-controlled phase (ANA_LCASE, ANA_NSTEP, ANA_LFACTOR).
inline bool usesLoadControl(int type) {
    return type == SINGLE_LOAD_CONTROL || type == GRAVITY_PUSHOVER || type == GRAVITY_TIME_HISTORY;
}

// The types with a displacement-controlled phase (ANA_LVEC, CTRL_NODE, CTRL_DOF, CTRL_DISP,
// DISP_NSTEP).
inline bool usesDisplacementControl(int type) {
    return type == SINGLE_DISPLACEMENT_CONTROL || type == GRAVITY_PUSHOVER;
}

// The types excited by the ground-motion record of the GM_* settings (uniform excitation).
inline bool usesGroundMotionRecord(int type) {
    return type == TIME_HISTORY || type == GRAVITY_TIME_HISTORY;
}

// The types that write damping (the DAMP_* settings): every time history.
inline bool usesDamping(int type) {
    return isDynamicAnalysis(type);
}

// The types whose first ANA_NSTEP recorded steps are gravity, before the phase that matters.
inline bool hasGravityPhase(int type) {
    return type == GRAVITY_PUSHOVER || type == GRAVITY_TIME_HISTORY;
}

}  // namespace kavrin
