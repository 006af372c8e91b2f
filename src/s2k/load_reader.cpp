// Reader of the LOAD block: load case names, nodal forces and distributed frame loads.
#include "s2k/import_rules.h"
#include "s2k/reader_context.h"

#include "model/errors.h"

namespace kavrin {

namespace {

enum class LoadType { None, Force, Distributed };

// The direction word of a distributed load: a local axis (DIR) or a global one (GDIR). Global Z
// keeps the code of local 2 as well, which the view shows.
struct Direction {
    int DIR = 0, GDIR = 0;
    bool known = true;
};
Direction directionOf(std::string_view word) {
    if (word == "U1") return {1, 0};
    if (word == "U2") return {2, 0};
    if (word == "U3") return {3, 0};
    if (word == "UX") return {0, 1};
    if (word == "UY") return {0, 2};
    if (word == "UZ") return {2, 3};
    return {0, 0, false};
}

void readForce(ReaderContext& ctx, const Words5& words, int line, TLOAD& load) {
    static constexpr std::string_view keys[] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    double* components[] = {&load.F1, &load.F2, &load.F3, &load.F4, &load.F5, &load.F6};
    load.NUM = ctx.toNode(words[4], line);
    for (int w = 5; w <= 16; ++w)
        for (int c = 0; c < 6; ++c)
            if (words[w] == keys[c]) *components[c] = ctx.toReal(words[w + 1], line);
}

void readDistributed(ReaderContext& ctx, const Words5& words, int line, TLOAD& load) {
    load.NUM = ctx.toInt(words[4], line);
    if (!ctx.model().FRAMES.contains(load.NUM))
        ctx.fail(line, "frame " + std::to_string(load.NUM) + " does not exist (the model has " +
                           std::to_string(ctx.model().NFRAME()) + " frames)");
    const Direction direction = directionOf(words[8]);
    if (!direction.known)
        ctx.warn(line, "distributed load direction " + quoteWord(words[8]) +
                           " is not known (U1, U2, U3, UX, UY or UZ): the load is left out");
    load.DIR = direction.DIR;
    load.GDIR = direction.GDIR;
    double a = ctx.toReal(words[6], line), b = ctx.toReal(words[7], line);
    double c = ctx.toReal(words[9], line), d = ctx.toReal(words[10], line);
    load.F1 = evenSpanIntensity(a, b, c, d);
}

}  // namespace

void GET_LOAD(ReaderContext& ctx) {
    Block block = ctx.blocks.find("LOAD");
    Model& model = ctx.model();
    model.LOADCASES.assign(1, std::string());

    // Records are filled in place, the filled ones first in file order; the table is cut to the
    // count of ADD lines at the end (a list that grew would copy every record as it went).
    model.LOADS.rebuild(block.size());
    int filled = 0;
    int count = 0;  // every ADD line counts, also one that fills no record
    std::string caseName;
    LoadType type = LoadType::None;
    Words5 words;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (words[1] == "NAME") {
            caseName = std::string(words[2]);
            model.LOADCASES.push_back(caseName);
        }
        if (words[3] == "FORCE") {
            type = LoadType::Force;
        } else if (words[3] == "DISTRIBUTED") {
            type = LoadType::Distributed;
        } else if (words[1].empty() && words[2] == "TYPE") {
            // Reading the loads of another type as the previous type gives wrong loads.
            type = LoadType::None;
            ctx.warn(line, "load type " + quoteWord(words[3]) +
                               " is neither FORCE nor DISTRIBUTED; its loads are ignored");
        }
        if (words[3] != "ADD") continue;
        ++count;
        if (type == LoadType::None) continue;
        TLOAD& load = model.LOADS[++filled];
        load.LCASE = caseName;
        if (type == LoadType::Force) {
            load.TY = 1;
            readForce(ctx, words, line, load);
        } else {
            load.TY = 2;
            readDistributed(ctx, words, line, load);
        }
    }

    model.LOADS.truncate(count);
}

}  // namespace kavrin
