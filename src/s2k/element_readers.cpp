// Readers of the element tables: FRAME, SHELL and SOLID.
#include "model/local_axes.h"
#include "s2k/reader_context.h"

namespace kavrin {

namespace {

void readFrame(const ReaderContext& ctx, const Words5& words, int line, int f, TFRAME& frame,
               std::vector<std::string>& warnings) {
    const Model& model = ctx.model;
    frame.I = ctx.toNode(words[3], line);
    frame.J = ctx.toNode(words[4], line);
    frame.SECNAME = std::string(words[6]);
    frame.NSEG = ctx.toInt(words[8], line);
    frame.SECNUM = lookupName(ctx.sectionByName, frame.SECNAME);
    frame.ANG = ctx.toReal(words[10], line);

    // Only which end carries releases is kept; the later of the two words decides.
    frame.MASTER = 0;
    for (int w = 1; w <= 20; ++w) {
        if (words[w] == "JREL") frame.MASTER = 2;
        if (words[w] == "IREL") frame.MASTER = 1;
    }

    const TNODE& ni = model.NODES[frame.I];
    const TNODE& nj = model.NODES[frame.J];
    if (ni.X == nj.X && ni.Y == nj.Y && ni.Z == nj.Z) {
        // Rigid links between coincident joints are legitimate, but have no axis.
        frame.TX = 0;
        frame.TY = 0;
        frame.TZ = 1;
        warnings.push_back(lineMessage(
            line, "frame " + std::to_string(f) +
                      " joins two joints at the same point; its orientation is set to (0, 0, 1)"));
    } else {
        CAL_TRANSF(ni.X, ni.Y, ni.Z, nj.X, nj.Y, nj.Z, frame.ANG, frame.TX, frame.TY, frame.TZ);
    }
}

}  // namespace

void GET_FRAME(ReaderContext& ctx) {
    Block block = ctx.blocks.find("FRAME");
    Model& model = ctx.model;
    model.FRAMES.rebuild(block.size());
    LabelCheck labels;
    forLineRanges(block.first, block.end, ctx.warnings,
                  [&](int lo, int hi, std::vector<std::string>& warnings) {
                      Words5 words;
                      for (int line = lo; line < hi; ++line) {
                          GETSTR5(ctx.S2K_LINES[line], words);
                          int f = line - block.first + 1;
                          labels.see(words, line, f);
                          readFrame(ctx, words, line, f, model.FRAMES[f], warnings);
                      }
                  });
    labels.warn(ctx, "frame", block.first,
                "the LOAD lines and the script's element tags refer to them");
}

void GET_SHELL(ReaderContext& ctx) {
    Block block = ctx.blocks.find("SHELL");
    Model& model = ctx.model;
    model.SHELLS.rebuild(block.size());
    Words5 words;
    for (int line = block.first, s = 1; line < block.end; ++line, ++s) {
        GETSTR5(ctx.S2K_LINES[line], words);
        TSHELL& shell = model.SHELLS[s];
        if (words[7] == "SEC") {
            // The file lists the corners 1, 2, 4, 3 around the perimeter.
            shell.I = ctx.toNode(words[3], line);
            shell.J = ctx.toNode(words[4], line);
            shell.L = ctx.toNode(words[5], line);
            shell.K = ctx.toNode(words[6], line);
            shell.SECNAME = std::string(words[8]);
        } else {
            shell.I = ctx.toNode(words[3], line);
            shell.J = ctx.toNode(words[4], line);
            shell.K = ctx.toNode(words[5], line);
            shell.L = shell.I;  // a triangle repeats its first corner
            shell.SECNAME = std::string(words[7]);
        }
        shell.SECNUM = lookupName(ctx.areaSectionByName, shell.SECNAME);
    }

    model.NSHELL_TY1 = 0;
    for (int s = 1; s <= model.NSHELL(); ++s)
        if (model.AREASECS[model.SHELLS[s].SECNUM].TY == 1) ++model.NSHELL_TY1;
}

void GET_SOLID(ReaderContext& ctx) {
    Block block = ctx.blocks.find("SOLID");
    Model& model = ctx.model;
    model.SOLIDS.rebuild(block.size());
    Words5 words;
    for (int line = block.first, s = 1; line < block.end; ++line, ++s) {
        GETSTR5(ctx.S2K_LINES[line], words);
        TSOLID& solid = model.SOLIDS[s];
        // The third and fourth corner of each face are swapped so that each face runs around.
        solid.P1 = ctx.toNode(words[3], line);
        solid.P2 = ctx.toNode(words[4], line);
        solid.P4 = ctx.toNode(words[5], line);
        solid.P3 = ctx.toNode(words[6], line);
        solid.P5 = ctx.toNode(words[7], line);
        solid.P6 = ctx.toNode(words[8], line);
        solid.P8 = ctx.toNode(words[9], line);
        solid.P7 = ctx.toNode(words[10], line);
        solid.MAT = ctx.toInt(words[12], line);
    }
}

}  // namespace kavrin
