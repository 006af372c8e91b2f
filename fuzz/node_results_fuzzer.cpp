// libFuzzer target: node displacement and mode shape files read back into a model's nodes.
// Parameters: the node count (1..256), the load step (0 for the last), the layout (bit 0: single
// file) and the mode; then node0.out, node1.out, node2.out (several files) or one file.
// The loads must either succeed, leaving finite displacements, or raise the documented errors;
// so must the drift profile of the same files, the nodes standing in storeys of 3000 (every third
// one a little off its floor) on four supports.
#include "model/errors.h"
#include "result_files_fuzz.h"
#include "results/drift.h"
#include "results/node_results.h"

#include <cmath>
#include <cstdlib>
#include <optional>

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ResultFolder folder;
    folder.fill(data, size, 4, [](int k) { return "node" + std::to_string(k) + ".out"; });
    Model model;
    model.NODES.rebuild(1 + folder.parameter(0));
    const int stepByte = folder.parameter(1);
    const std::optional<int> step = stepByte == 0 ? std::nullopt : std::optional<int>(stepByte);
    const auto layout =
        folder.parameter(2) & 1 ? ResultFileLayout::SingleFile : ResultFileLayout::SeveralFiles;
    try {
        LOAD_NODE_DISP(model, folder.file("node0.out"), layout, step);
        // Each on its own: three finite values may well have a sum that overflows.
        for (int n = 1; n <= model.NNODE(); ++n) {
            const TNODE& node = model.NODES[n];
            if (!std::isfinite(node.MX) || !std::isfinite(node.MY) || !std::isfinite(node.MZ))
                std::abort();
        }
    } catch (const InputError&) {
    } catch (const FileError&) {
    }
    try {
        for (int n = 1; n <= model.NNODE(); ++n) {
            model.NODES[n].Z = 3000.0 * ((n - 1) / 4) + (n % 3 == 0 ? n % 7 : 0);
            if (n <= 4) model.NODES[n].FIX = {0, 1, 1, 1, 1, 1, 1};
        }
        Settings settings;
        settings.ANA_TYPE = TIME_HISTORY;
        settings.REC_FILE_MODE = layout == ResultFileLayout::SingleFile ? 1 : 0;
        const StoreyLayout storeys = findStoreys(model);
        const DriftRecord drift = readDriftRecord(model, settings, storeys, folder.file(""), "x");
        for (int d = 0; d < 2; ++d) {
            if (drift.peakDrift[d].size() != storeys.storeys.size()) std::abort();
            for (double peak : drift.peakDrift[d])
                if (std::isnan(peak) || peak < 0) std::abort();
        }
    } catch (const InputError&) {
    } catch (const FileError&) {
    } catch (const CommandError&) {  // no storey above the supports
    }
    // The same files as the shapes of mode 1 and of no mode at all.
    for (int mode : {1, folder.parameter(3)}) {
        try {
            for (int k = 0; k < 3; ++k)
                std::filesystem::copy_file(folder.file("node" + std::to_string(k) + ".out"),
                                           folder.file("eigen" + std::to_string(mode) + "_node" +
                                                       std::to_string(k) + ".out"),
                                           std::filesystem::copy_options::overwrite_existing);
        } catch (const std::filesystem::filesystem_error&) {
        }
        try {
            LOAD_MODE_SHAPE(model, folder.file("node0.out"), layout, mode);
        } catch (const InputError&) {
        } catch (const FileError&) {
        } catch (const CommandError&) {  // mode 0: modes are numbered from 1
        }
    }
    return 0;
}
