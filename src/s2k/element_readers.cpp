// Readers of the element tables: FRAME, SHELL and SOLID.
#include "s2k/import_rules.h"
#include "s2k/reader_context.h"

namespace kavrin {

namespace {

// Fills one frame from the split words of its line. line is the 0-based index in the file, passed
// on for messages; f is the frame's number, counted from 1.
void readFrame(const ReaderContext& ctx, const Words5& words, int line, int f, TFRAME& frame,
               LocalAxes& axes, std::vector<std::string>& warnings) {
    const Model& model = ctx.model();
    frame.I = ctx.toNode(words[3], line);
    frame.J = ctx.toNode(words[4], line);
    frame.SECNAME = std::string(words[6]);
    frame.NSEG = ctx.toInt(words[8], line);
    frame.SECNUM = lookupName(ctx.sectionByName, frame.SECNAME);
    frame.ANG = ctx.toReal(words[10], line);

    // Only which end carries releases is kept; the later of the two words decides.
    frame.MASTER = 0;
    // A line with IREL and a later JREL ends with MASTER 2; without either word it stays 0.
    for (int w = 1; w <= 20; ++w) {
        if (words[w] == "JREL") frame.MASTER = 2;
        if (words[w] == "IREL") frame.MASTER = 1;
    }

    // A frame that cannot be oriented is reported and kept, so the numbers of the frames after it
    // do not shift.
    if (!orientFrame(model, frame, axes))
        warnings.push_back(lineMessage(line, coincidentFrameWarning(std::to_string(f))));
}

}  // namespace

// The table gets its full size first, so each range can fill its own entries without resizing. An
// absent block has size 0 and leaves the table empty.
void GET_FRAME(ReaderContext& ctx) {
    Block block = ctx.blocks.find("FRAME");
    Model& model = ctx.model();
    model.FRAMES.rebuild(block.size());
    Table<TFRAME>& frames = model.FRAMES;  // each range writes the frames of its lines
    LabelCheck labels;
    ctx.forLineRanges(
        block.first, block.end,
        [&](const ReaderContext& ctx, int lo, int hi, std::vector<std::string>& warnings) {
            // Declared inside the lambda so that each range has its own buffers.
            Words5 words;
            LocalAxes axes;
            for (int line = lo; line < hi; ++line) {
                GETSTR5(ctx.S2K_LINES[line], words);
                int f = line - block.first + 1;
                labels.see(words, line, f);
                readFrame(ctx, words, line, f, frames[f], axes, warnings);
            }
        });
    labels.warn(ctx, "frame", block.first,
                "the LOAD lines and the script's element tags refer to them");
}

void GET_SHELL(ReaderContext& ctx) {
    Block block = ctx.blocks.find("SHELL");
    Model& model = ctx.model();
    model.SHELLS.rebuild(block.size());
    Words5 words;
    for (int line = block.first, s = 1; line < block.end; ++line, ++s) {
        GETSTR5(ctx.S2K_LINES[line], words);
        TSHELL& shell = model.SHELLS[s];
        // Four corners fill words 3 to 6 and push SEC to word 7. With three corners word 7 is
        // already the section's name. Corners 10 11 13 12 become I 10, J 11, K 12, L 13.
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

    // Counted after the loop, when all shells have their section numbers.
    countShellsOfShellType(model);
}

void GET_SOLID(ReaderContext& ctx) {
    Block block = ctx.blocks.find("SOLID");
    Model& model = ctx.model();
    model.SOLIDS.rebuild(block.size());
    Words5 words;
    for (int line = block.first, s = 1; line < block.end; ++line, ++s) {
        GETSTR5(ctx.S2K_LINES[line], words);
        TSOLID& solid = model.SOLIDS[s];
        int corners[8];
        for (int c = 0; c < 8; ++c)
            corners[c] = ctx.toNode(words[3 + c], line);
        // The corners go over in file order; setSolidCorners() does the assignment to the solid's
        // fields.
        setSolidCorners(solid, corners);
        solid.MAT = ctx.toInt(words[12], line);
    }
}

}  // namespace kavrin
