#include "tcl/script_damping.h"

#include "model/errors.h"
#include "model/number_format.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace kavrin {

namespace {

// The value of "set NAME VALUE;" in LINE, if LINE sets NAME.
std::optional<std::string_view> setValue(std::string_view line, std::string_view name) {
    const std::string prefix = "set " + std::string(name) + " ";
    if (!line.starts_with(prefix) || !line.ends_with(";")) return std::nullopt;
    line.remove_prefix(prefix.size());
    line.remove_suffix(1);
    return line;
}

}  // namespace

void ScriptDamping::see(std::string_view line) {
    if (complete()) return;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.remove_suffix(1);
    if (auto v = setValue(line, "xDamp")) ratio_ = tryParseReal(*v);
    if (auto v = setValue(line, "nEigenI")) modeI_ = tryParseInt(*v);
    if (auto v = setValue(line, "nEigenJ")) modeJ_ = tryParseInt(*v);
    if (auto v = setValue(line, "nModes")) modes_ = tryParseInt(*v);
    // The stiffness the rayleigh line gives its stiffness part: betaK, betaKinit or betaKcomm.
    const std::pair<std::string_view, const char*> rayleigh[] = {
        {"rayleigh $alphaM $betaKcurr 0 0", "current"},
        {"rayleigh $alphaM 0 $betaKinit 0", "initial"},
        {"rayleigh $alphaM 0 0 $betaKcomm", "last committed"},
    };
    for (const auto& [text, stiffness] : rayleigh)
        if (line == text) {
            kind_ = Kind::Rayleigh;
            stiffness_ = stiffness;
        }
    if (line == "modalDamping $xDamp") kind_ = Kind::Modal;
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
