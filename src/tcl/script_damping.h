// Which damping a time history of one of our scripts runs with, read back from the lines its
// damping block writes ("set xDamp 0.05;", "set nEigenI 1;", "set nEigenJ 2;" or "set nModes 3;",
// then the rayleigh or modalDamping line; in Python "xDamp = 0.05", ..., "ops.rayleigh(...)"),
// so that a run says it whatever settings the program holds by then.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavrin {

class ScriptDamping {
public:
    // One line of the script, in order.
    void see(std::string_view line);
    // Whether the line that sets the damping was seen: later lines change nothing.
    bool complete() const { return kind_ != Kind::None; }
    // "Rayleigh, 5 % of critical at modes 1 and 2, its stiffness part on the current stiffness",
    // "modal, 5 % of critical in each of the first 3 modes"; nothing for a script without either.
    std::optional<std::string> describe() const;

private:
    enum class Kind { None, Rayleigh, Modal };
    Kind kind_ = Kind::None;
    std::string stiffness_;  // "current", "initial", "last committed"
    std::optional<double> ratio_;
    std::optional<int> modeI_, modeJ_, modes_;
};

// Gen_tcl > Run OpenSEES: the damping of the script at PATH (ScriptDamping::describe()), read up
// to its damping line. Throws FileError when the file cannot be read.
std::optional<std::string> scriptDamping(const std::string& path);

}  // namespace kavrin
