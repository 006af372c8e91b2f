#include "tcl/script_damping.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "tcl/rayleigh_stiffness.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace kavrin {

namespace {

// The value of "set NAME VALUE;" (Tcl) or "NAME = VALUE" (Python) in LINE, if LINE sets NAME.
std::optional<std::string_view> setValue(std::string_view line, std::string_view name) {
    const std::string tcl = "set " + std::string(name) + " ";
    if (line.starts_with(tcl) && line.ends_with(";"))
        return line.substr(tcl.size(), line.size() - tcl.size() - 1);
    const std::string python = std::string(name) + " = ";
    if (line.starts_with(python)) return line.substr(python.size());
    return std::nullopt;
}

// The arguments of "rayleigh A B C D" (Tcl) or "ops.rayleigh(A, B, C, D)" (Python).
std::vector<std::string_view> rayleighArguments(std::string_view line) {
    std::vector<std::string_view> words;
    const bool python = line.starts_with("ops.rayleigh(") && line.ends_with(")");
    if (python)
        line = line.substr(13, line.size() - 14);
    else if (line.starts_with("rayleigh "))
        line.remove_prefix(9);
    else
        return words;
    while (!line.empty()) {
        const size_t end = line.find_first_of(python ? "," : " ");
        std::string_view word = line.substr(0, end);
        while (!word.empty() && word.front() == ' ')
            word.remove_prefix(1);
        if (!word.empty()) words.push_back(word);
        line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    }
    return words;
}

// Whether LINE may be one that see() reads: every line of the damping block starts so. The
// model's many lines are passed over by this alone.
bool mayBeDampingLine(std::string_view line) {
    static constexpr std::string_view starts[] = {
        "set ",      "xDamp = ",      "nEigenI = ",    "nEigenJ = ",       "nModes = ",
        "rayleigh ", "ops.rayleigh(", "modalDamping ", "ops.modalDamping("};
    for (std::string_view start : starts)
        if (line.starts_with(start)) return true;
    return false;
}

}  // namespace

void ScriptDamping::see(std::string_view line) {
    if (complete()) return;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.remove_suffix(1);
    if (!mayBeDampingLine(line)) return;
    if (auto v = setValue(line, "xDamp")) ratio_ = tryParseReal(*v);
    if (auto v = setValue(line, "nEigenI")) modeI_ = tryParseInt(*v);
    if (auto v = setValue(line, "nEigenJ")) modeJ_ = tryParseInt(*v);
    if (auto v = setValue(line, "nModes")) modes_ = tryParseInt(*v);
    // The stiffness the rayleigh line gives its stiffness part: its second, third or fourth
    // factor (betaKcurr, betaKinit or betaKcomm), the others being 0.
    std::vector<std::string_view> factors = rayleighArguments(line);
    for (std::string_view& factor : factors)
        if (factor.starts_with('$')) factor.remove_prefix(1);
    if (factors.size() == 4 && factors[0] == "alphaM")
        for (size_t k = 1; k <= 3; ++k) {
            const bool others = factors[1 + k % 3] == "0" && factors[1 + (k + 1) % 3] == "0";
            const RayleighStiffness& part = kRayleighStiffness[k - 1];
            if (factors[k] != part.variable || !others) continue;
            kind_ = Kind::Rayleigh;
            stiffness_ = part.description;
        }
    if (line == "modalDamping $xDamp" || line == "ops.modalDamping(xDamp)") kind_ = Kind::Modal;
}

std::optional<std::string> ScriptDamping::describe() const {
    if (kind_ == Kind::None || !ratio_) return std::nullopt;
    const std::string ratio = formatGeneral(*ratio_ * 100) + " % of critical";
    if (kind_ == Kind::Modal)
        return "modal, " + ratio +
               (modes_ ? " in each of the first " + std::to_string(*modes_) + " modes" : "");
    std::string text = "Rayleigh, " + ratio;
    if (modeI_ && modeJ_)
        text += " at modes " + std::to_string(*modeI_) + " and " + std::to_string(*modeJ_);
    return text + ", its stiffness part on the " + stiffness_ + " stiffness";
}

std::optional<std::string> scriptDamping(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw FileError("open", path, std::strerror(errno));
    ScriptDamping damping;
    for (std::string line; !damping.complete() && std::getline(file, line);)
        damping.see(line);
    return damping.describe();
}

}  // namespace kavrin
