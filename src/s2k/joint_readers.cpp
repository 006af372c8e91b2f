// Readers of the blocks attached to joints: JOINT, CONSTRAINT, RESTRAINT, MASS, and the master
// links of rigid-beam frames.
#include "s2k/reader_context.h"

#include <cmath>

namespace kavrin {

namespace {

// Coordinates are kept to one decimal place: halves go to the even neighbour.
double roundToTenth(double value) { return std::nearbyint(value * 10) / 10; }

bool isDiaphragmName(const Words5& words) { return words[1] == "NAME"; }
bool isDiaphragmJoint(const Words5& words) { return words[2] == "ADD"; }

}  // namespace

void GET_NODE(ReaderContext& ctx) {
    Block block = ctx.blocks.find("JOINT");
    Model& model = ctx.model;
    model.NODES.rebuild(block.size());
    Words5 words;
    for (int line = block.first, j = 1; line < block.end; ++line, ++j) {
        GETSTR5(ctx.S2K_LINES[line], words);
        TNODE& node = model.NODES[j];
        node.X = roundToTenth(ctx.toReal(words[3], line));
        node.Y = roundToTenth(ctx.toReal(words[5], line));
        node.Z = roundToTenth(ctx.toReal(words[7], line));
    }
}

void GET_DIAPH(ReaderContext& ctx) {
    Block block = ctx.blocks.find("CONSTRAINT");
    Model& model = ctx.model;
    Words5 words;

    int count = 0;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (isDiaphragmName(words)) ++count;
    }
    model.DIAPHS.rebuild(count);

    // Diaphragms are addressed by the number of their name line. Count the joints of each,
    // checking every reference, then fill the slave lists.
    auto diaphragmOf = [&](int line) {
        int d = ctx.toInt(words[2], line);
        if (!model.DIAPHS.contains(d))
            ctx.fail(line, "diaphragm " + std::to_string(d) + " does not exist (the CONSTRAINT block names " +
                               std::to_string(count) + ")");
        return d;
    };
    int current = 0;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (isDiaphragmName(words)) {
            current = diaphragmOf(line);
        } else if (isDiaphragmJoint(words)) {
            if (current == 0) ctx.fail(line, "joint line before the first NAME line of the CONSTRAINT block");
            ctx.toNode(words[3], line);
            ++model.DIAPHS[current].NUM;
        }
    }
    for (int d = 1; d <= count; ++d) model.DIAPHS[d].SLAVE.assign(size_t(model.DIAPHS[d].NUM) + 1, 0);

    int position = 0;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (isDiaphragmName(words)) {
            current = diaphragmOf(line);
            position = 0;
        } else if (isDiaphragmJoint(words)) {
            model.DIAPHS[current].SLAVE[size_t(++position)] = ctx.toNode(words[3], line);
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
    Words5 words;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (words[1] != "ADD") continue;
        TNODE& node = ctx.model.NODES[ctx.toNode(words[2], line)];
        for (int w = 4; w <= 9; ++w)
            for (int dof = 1; dof <= 6; ++dof)
                if (words[w] == dofNames[dof - 1]) node.FIX[size_t(dof)] = 1;
    }
}

void GET_MASS(ReaderContext& ctx) {
    Block block = ctx.blocks.find("MASS");
    Words5 words;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        TNODE& node = ctx.model.NODES[ctx.toNode(words[2], line)];
        if (words[3] == "U1") node.M[1] = ctx.toReal(words[4], line);
        if (words[5] == "U2") node.M[2] = ctx.toReal(words[6], line);
        if (words[7] == "U3") node.M[3] = ctx.toReal(words[8], line);
    }
}

void GET_RIGID(ReaderContext& ctx) {
    Model& model = ctx.model;
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        if (model.SECTIONS[frame.SECNUM].TY != RIGID_BEAM) continue;
        if (frame.MASTER == 2) model.NODES[frame.I].MASTER = frame.J;
        if (frame.MASTER == 1) model.NODES[frame.J].MASTER = frame.I;
    }
}

}  // namespace kavrin
