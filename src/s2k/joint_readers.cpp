// Readers of the blocks attached to joints: JOINT, CONSTRAINT, RESTRAINT, MASS, and the master
// links of rigid-beam frames.
#include "s2k/reader_context.h"

#include "model/diaphragm_ties.h"
#include "model/errors.h"
#include "model/length_unit.h"
#include "model/number_format.h"
#include "model/parallel.h"
#include "s2k/import_rules.h"

#include <algorithm>
#include <optional>

namespace kavrin {

namespace {

// Below this many lines a part of its own costs more than it saves.
constexpr int kLinesPerPart = 20000;

bool isDiaphragmName(const Words5& words) {
    return words[1] == "NAME";
}
bool isDiaphragmJoint(const Words5& words) {
    return words[2] == "ADD";
}

}  // namespace

void GET_UNITS(ReaderContext& ctx) {
    Block block = ctx.blocks.find("SYSTEM");
    Words5 words;
    bool length = false, force = false;
    for (int line = block.first; line < block.end && !(length && force); ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        for (int k = 1; k <= words.count(); ++k) {
            if (!length && equalsIgnoringCase(words[k], "LENGTH")) {
                length = true;
                ctx.model().lengthUnit = std::string(words[k + 1]);
                if (auto warning = unknownUnitWarning(ctx.model().lengthUnit))
                    ctx.warn(line, *warning);
            } else if (!force && equalsIgnoringCase(words[k], "FORCE")) {
                // Only the nonlinear materials' starting stresses depend on it.
                force = true;
                ctx.model().forceUnit = std::string(words[k + 1]);
            }
        }
    }
}

void GET_NODE(ReaderContext& ctx) {
    Block block = ctx.blocks.find("JOINT");
    Model& model = ctx.model();
    model.NODES.rebuild(block.size());
    // Millimetre models are cleaned to a tenth; other units would lose real digits.
    const bool round = roundsCoordinatesToTenth(model.lengthUnit);
    Table<TNODE>& nodes = model.NODES;  // each range writes the joints of its lines
    LabelCheck labels;
    ctx.forLineRanges(block.first, block.end,
                      [&](const ReaderContext& ctx, int lo, int hi, std::vector<std::string>&) {
                          auto coordinate = [&](std::string_view word, int line) {
                              double value = ctx.toReal(word, line);
                              return round ? roundToTenth(value) : value;
                          };
                          Words5 words;
                          for (int line = lo; line < hi; ++line) {
                              GETSTR5(ctx.S2K_LINES[line], words);
                              labels.see(words, line, line - block.first + 1);
                              TNODE& node = nodes[line - block.first + 1];
                              node.X = coordinate(words[3], line);
                              node.Y = coordinate(words[5], line);
                              node.Z = coordinate(words[7], line);
                          }
                      });
    // Any text file imports as an empty model otherwise, and replaces the one loaded.
    if (model.NNODE() == 0) throw InputError(0, "no joints found: is this an S2K model file?");
    labels.warn(
        ctx, "joint", block.first,
        "the RESTRAINT, MASS, CONSTRAINT, FRAME, SHELL, SOLID and LOAD lines refer to them");
}

void GET_DIAPH(ReaderContext& ctx) {
    Block block = ctx.blocks.find("CONSTRAINT");
    Model& model = ctx.model();

    // The lines are split on all processors, each into an entry of its own; a bad number stops
    // the split of its part. The name lines and joint lines before the first bad number are then
    // walked twice in line order, so that errors are reported in line order all the same.
    struct Entry {
        char kind;   // 'N' a name line, 'J' a joint line, 0 neither
        int number;  // diaphragm number of a name line, joint number of a joint line
    };
    std::vector<Entry, BigAllocator<Entry>> entries(size_t(block.size()));
    struct Part {
        int end = 0;  // the first line not split
        std::optional<InputError> badNumber;
    };
    const ReaderContext& shared = ctx;
    const std::vector<Part> parts = forEachRange(
        block.first, block.end, partsFor(block.size(), kLinesPerPart), [&](ItemRange range) {
            Part part{int(range.end), std::nullopt};
            Words5 words;
            for (int line = int(range.begin); line < int(range.end); ++line) {
                GETSTR5(shared.S2K_LINES[line], words);
                const bool isName = isDiaphragmName(words);
                if (!isName && !isDiaphragmJoint(words)) continue;
                try {
                    entries[size_t(line - block.first)] = {
                        isName ? 'N' : 'J', shared.toInt(words[isName ? 2 : 3], line)};
                } catch (const InputError& error) {
                    part.end = line;
                    part.badNumber = error;
                    break;
                }
            }
            return part;
        });
    std::optional<InputError> badNumber;
    int end = block.end;  // the lines before the first bad number
    for (const Part& part : parts) {
        if (!part.badNumber) continue;
        end = part.end;
        badNumber = part.badNumber;
        break;
    }
    auto entryOf = [&](int line) { return entries[size_t(line - block.first)]; };
    int count = 0;
    for (int line = block.first; line < end; ++line)
        count += entryOf(line).kind == 'N';
    model.DIAPHS.rebuild(count);

    // Diaphragms are addressed by the number of their name line.
    int current = 0;
    for (int line = block.first; line < end; ++line) {
        const Entry e = entryOf(line);
        if (e.kind == 'N') {
            current = e.number;
            if (!model.DIAPHS.contains(current))
                ctx.fail(line, "diaphragm " + std::to_string(current) +
                                   " does not exist (the CONSTRAINT block names " +
                                   std::to_string(count) + ")");
        } else if (e.kind == 'J') {
            if (current == 0)
                ctx.fail(line, "joint line before the first NAME line of the CONSTRAINT block");
            ctx.checkNode(e.number, line);
            ++model.DIAPHS[current].NUM;
        }
    }
    if (badNumber) throw *badNumber;
    for (int d = 1; d <= count; ++d)
        model.DIAPHS[d].SLAVE.assign(size_t(model.DIAPHS[d].NUM) + 1, 0);

    int position = 0;
    for (int line = block.first; line < end; ++line) {
        const Entry e = entryOf(line);
        if (e.kind == 'N') {
            current = e.number;
            position = 0;
        } else if (e.kind == 'J') {
            model.DIAPHS[current].SLAVE[size_t(++position)] = e.number;
        }
    }

    // The last joint listed is the master; it stays in the slot after the slaves.
    for (int d = 1; d <= count; ++d) {
        TDIAPH& diaphragm = model.DIAPHS[d];
        diaphragm.MASTER = diaphragm.SLAVE[size_t(diaphragm.NUM)];
        if (diaphragm.NUM > 0) --diaphragm.NUM;
    }
}

void GET_FIX(ReaderContext& ctx) {
    Block block = ctx.blocks.find("RESTRAINT");
    static constexpr std::string_view dofNames[] = {"U1", "U2", "U3", "R1", "R2", "R3"};
    const std::vector<int> diaphragmMaster = diaphragmMasterOf(ctx.model());
    Words5 words;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (words[1] != "ADD") continue;
        const int n = ctx.toNode(words[2], line);
        std::array<int, 7> named{};
        for (int w = 4; w <= 9; ++w)
            for (int dof = 1; dof <= 6; ++dof)
                if (words[w] == dofNames[dof - 1]) named[size_t(dof)] = 1;
        TNODE& node = ctx.model().NODES[n];
        for (int dof = 1; dof <= 6; ++dof)
            node.FIX[size_t(dof)] |= named[size_t(dof)];
        if (diaphragmMaster[size_t(n)] != 0 && !tiedRestraintNames(named).empty())
            ctx.warn(line, tiedRestraintMessage("joint " + std::string(words[2]), named));
    }
}

void GET_MASS(ReaderContext& ctx) {
    Block block = ctx.blocks.find("MASS");
    Words5 words;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        TNODE& node = ctx.model().NODES[ctx.toNode(words[2], line)];
        if (words[3] == "U1") node.M[1] = ctx.toReal(words[4], line);
        if (words[5] == "U2") node.M[2] = ctx.toReal(words[6], line);
        if (words[7] == "U3") node.M[3] = ctx.toReal(words[8], line);
    }
}

void GET_RIGID(ReaderContext& ctx) {
    linkRigidBeams(ctx.model());
}

namespace {

// The joints a frame, shell or solid ends at. Index 0 unused.
std::vector<char> elementJoints(const Model& model) {
    std::vector<char> used(size_t(model.NNODE()) + 1, 0);
    auto use = [&](int n) {
        if (model.NODES.contains(n)) used[size_t(n)] = 1;
    };
    for (int f = 1; f <= model.NFRAME(); ++f)
        use(model.FRAMES[f].I), use(model.FRAMES[f].J);
    for (int s = 1; s <= model.NSHELL(); ++s) {
        const TSHELL& shell = model.SHELLS[s];
        use(shell.I), use(shell.J), use(shell.K), use(shell.L);
    }
    for (int s = 1; s <= model.NSOLID(); ++s)
        for (int k = 1; k <= 8; ++k)
            use(model.SOLIDS[s].corner(k));
    return used;
}

// For each diaphragm, the last CONSTRAINT line that lists its MASTER (the last joint it lists),
// or the block's first line where none does; in one walk of the block. Index 0 unused.
std::vector<int> masterLines(ReaderContext& ctx) {
    const Model& model = ctx.model();
    const Block block = ctx.blocks.find("CONSTRAINT");
    std::vector<int> found(size_t(model.NDIAPH()) + 1, block.first);
    Words5 words;
    int current = 0;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (isDiaphragmName(words)) current = ctx.toInt(words[2], line);
        else if (isDiaphragmJoint(words) && model.DIAPHS.contains(current) &&
                 ctx.toInt(words[3], line) == model.DIAPHS[current].MASTER)
            found[size_t(current)] = line;
    }
    return found;
}

}  // namespace

void addDiaphragmMasters(ReaderContext& ctx) {
    Model& model = ctx.model();
    const std::vector<char> structural = elementJoints(model);
    std::vector<int> lines;  // masterLines(), walked for the first diaphragm that gets a master
    for (int d = 1; d <= model.NDIAPH(); ++d) {
        TDIAPH& diaphragm = model.DIAPHS[d];
        const int last = diaphragm.MASTER;
        // A joint no element uses is the model's own master and stays one: as a slave its
        // freedoms out of the floor's plane would have no stiffness.
        if (!model.NODES.contains(last) || !structural[size_t(last)]) continue;
        if (lines.empty()) lines = masterLines(ctx);  // before any diaphragm's MASTER changes
        std::vector<int> joints(diaphragm.SLAVE.begin() + 1,
                                diaphragm.SLAVE.begin() + 1 + diaphragm.NUM);
        joints.push_back(last);
        const TNODE centre = diaphragmCentre(model, joints);
        const int master = model.NNODE() + 1;
        TNODE& added = model.NODES.append();
        added.X = centre.X, added.Y = centre.Y, added.Z = centre.Z;
        diaphragm.NUM = int(joints.size());
        diaphragm.SLAVE.assign(1, 0);
        diaphragm.SLAVE.insert(diaphragm.SLAVE.end(), joints.begin(), joints.end());
        diaphragm.SLAVE.push_back(master);
        diaphragm.MASTER = master;
        const int line = lines[size_t(d)];
        ctx.warn(line, "diaphragm " + std::to_string(d) + " lists joint " + std::to_string(last) +
                           " last, which elements end at: the diaphragm gets a master node of its "
                           "own, node " + std::to_string(master) + " at (" +
                           formatGeneral(centre.X) + ", " + formatGeneral(centre.Y) + ", " +
                           formatGeneral(centre.Z) + ")");
        if (!tiedRestraintNames(model.NODES[last].FIX).empty())
            ctx.warn(line,
                     tiedRestraintMessage("joint " + std::to_string(last), model.NODES[last].FIX));
    }
}

}  // namespace kavrin
