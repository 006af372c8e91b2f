// libFuzzer target: section deformation files read back into a model's frames.
// Parameters: the frame count (1..256), the load step (0 for the last), the quantity (0..2),
// the aggregator (bit 0) with NUM_INTGR_PTS - 3 in the bits above it, and the element type of
// each of the first eight frames' sections; then ele1_secs.out, ele1_secn.out, ele2_secs.out,
// ele2_secn.out, ele3_secs.out, ele3_secn.out, ele1_sech.out, ele2_sech.out.
// The load must either succeed, setting every frame (0 where it has no values) with a finite
// range whose ends are values of frames, or raise the documented errors and change nothing.
#include "model/errors.h"
#include "result_files_fuzz.h"
#include "results/section_results.h"

#include <cmath>
#include <cstdlib>

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ResultFolder folder;
    folder.fill(data, size, 12, [](int k) {
        if (k >= 6) return "ele" + std::to_string(k - 5) + "_sech.out";
        return "ele" + std::to_string(1 + k / 2) + (k % 2 ? "_secn.out" : "_secs.out");
    });
    Model model;
    const int frames = 1 + folder.parameter(0);
    model.SECTIONS.rebuild(8);
    for (int s = 1; s <= 8; ++s)
        model.SECTIONS[s].TY = folder.parameter(3 + size_t(s)) % 10;
    model.FRAMES.rebuild(frames);
    for (int f = 1; f <= frames; ++f)
        model.FRAMES[f].SECNUM = f <= 8 ? f : 1 + f % 8;
    Settings settings;
    settings.SEC_AGGREGATOR = folder.parameter(3) & 1 ? -1 : 0;
    settings.NUM_INTGR_PTS = 3 + (folder.parameter(3) >> 1) % 8;
    const int stepByte = folder.parameter(1);
    // Values no file holds: a load that fails must leave them, one that succeeds replace them.
    constexpr double kBefore = 1234.5;
    for (int f = 1; f <= frames; ++f) {
        model.FRAMES[f].FI = kBefore;
        model.FRAMES[f].FJ = -kBefore;
        model.FRAMES[f].sectionRead = true;
    }
    auto unchanged = [&] {
        for (int f = 1; f <= frames; ++f)
            if (model.FRAMES[f].FI != kBefore || model.FRAMES[f].FJ != -kBefore ||
                !model.FRAMES[f].sectionRead)
                std::abort();
    };
    try {
        const auto range = LOAD_SECTION_DEFORM(
            model, settings, folder.file("ele1_secs.out"), folder.parameter(2) % 3,
            stepByte == 0 ? std::nullopt : std::optional<int>(stepByte));
        if (!range || range->steps < 1 || !std::isfinite(range->SECDEF_MAX) ||
            !std::isfinite(range->SECDEF_MIN) || range->SECDEF_MIN > range->SECDEF_MAX)
            std::abort();
        bool maxFound = false, minFound = false;
        for (int f = 1; f <= frames; ++f) {
            const TFRAME& frame = model.FRAMES[f];
            if (!frame.sectionRead && (frame.FI != 0 || frame.FJ != 0)) std::abort();
            for (double value : {frame.FI, frame.FJ}) {
                if (value > range->SECDEF_MAX || value < range->SECDEF_MIN) std::abort();
                maxFound = maxFound || value == range->SECDEF_MAX;
                minFound = minFound || value == range->SECDEF_MIN;
            }
        }
        if (!maxFound || !minFound) std::abort();
    } catch (const InputError&) {
        unchanged();
    } catch (const FileError&) {
        unchanged();
    }
    return 0;
}
