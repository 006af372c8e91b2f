// The three stiffnesses a Rayleigh damping's stiffness part may follow, by DAMP_STIFFNESS (1 to
// 3): the script's variable of that part, which stands as rayleigh's second, third or fourth
// factor, and the stiffness in words. The damping block writes them, and the run window reads
// them back (script_damping.h). Internal to src/tcl.
#pragma once

namespace kavrin {

struct RayleighStiffness {
    const char* variable;     // "betaKcurr"
    const char* description;  // "current"
};

inline constexpr RayleighStiffness kRayleighStiffness[] = {
    {"betaKcurr", "current"},
    {"betaKinit", "initial"},
    {"betaKcomm", "last committed"},
};

}  // namespace kavrin
