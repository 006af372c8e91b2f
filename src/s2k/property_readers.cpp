// Readers of the property tables: MATERIAL, FRAME SECTION and SHELL SECTION.
#include "s2k/reader_context.h"

#include "model/length_unit.h"

#include <set>

namespace kavrin {

namespace {

// Element type from the first letter of a section name (case-sensitive).
int elementTypeOfName(std::string_view name) {
    if (name.empty()) return ELASTIC_BEAM_COLUMN;
    switch (name.front()) {
        case 'E':
            return ELASTIC_BEAM_COLUMN;
        case 'N':
            return NONLINEAR_BEAM_COLUMN;
        case 'D':
            return DISP_BEAM_COLUMN;
        case 'H':
            return BEAM_WITH_HINGE;
        case 'T':
            return TRUSS;
        case 'C':
            return COROT_TRUSS;
        case 'R':
            return RIGID_BEAM;
        default:
            return ELASTIC_BEAM_COLUMN;
    }
}

// Shape and dimensions from word 6 onwards; an unrecognised shape leaves everything at 0.
void readShape(ReaderContext& ctx, const Words5& words, int line, TSECTION& section) {
    std::string_view shape = words[6];
    char first = section.NAME.empty() ? '\0' : section.NAME.front();
    auto dim = [&](int w) { return ctx.toReal(words[w], line); };
    if (shape == "R") {
        section.SHAPE = RECTANGLE;
        section.T1 = dim(8);
        section.T2 = dim(9);
    } else if (shape == "I") {
        section.SHAPE = I_SHAPE;
        section.T1 = dim(8);
        section.T2 = dim(9);
        section.T3 = dim(10);
        section.T4 = dim(11);
        section.T5 = dim(12);
        section.T6 = dim(13);
    } else if (shape == "B") {
        section.SHAPE = BOX;
        section.T1 = dim(8);
        section.T2 = dim(9);
        section.T3 = dim(10);
        section.T4 = dim(11);
    } else if (shape == "P" && first == 'P') {
        section.SHAPE = PIPE;
        section.T1 = dim(8);
        section.T2 = dim(9);
        section.FX = 20;
    } else if (shape == "P" && (first == 'C' || first == 'D')) {
        section.SHAPE = CIRCLE;
        section.T1 = dim(8);
        section.T2 = section.T1;  // a circle has one diameter
        section.FX = 12;
        section.FY = 5;
        section.NX = 12;
        section.NY = 0;
    } else {
        return;
    }
    section.LPI = section.T1;
    section.LPJ = section.T1;
}

}  // namespace

void GET_MAT(ReaderContext& ctx) {
    Block block = ctx.blocks.find("MATERIAL");
    Model& model = ctx.model;
    const int count = block.size() / 2;  // every material has two lines
    model.MATS.rebuild(count);

    Words5 words;
    std::set<int> warned;
    int m = 0;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (words[1] == "NAME") {
            ++m;
            if (model.MATS.contains(m)) {
                model.MATS[m].NAME = std::string(words[2]);
                model.MATS[m].TY = ELASTIC;
            }
        }
        // Lines before the first NAME line and materials beyond the count belong to no record.
        if (!model.MATS.contains(m)) continue;

        // The line after this one holds E and U (for the last line it is the block's end).
        int next = line + 1;
        if (next < ctx.S2K_LINES.size()) {
            GETSTR5(ctx.S2K_LINES[next], words);
            if (words[4] == "E") model.MATS[m].E = ctx.toReal(words[5], next);
            if (words[6] == "U") model.MATS[m].U = ctx.toReal(words[7], next);
        }
        TMAT& material = model.MATS[m];
        if (material.U == -1) {
            material.G = 0;
            if (warned.insert(m).second)
                ctx.warn(line, "material " + material.NAME +
                                   " has a Poisson's ratio of -1; its shear modulus is set to 0");
        } else {
            material.G = material.E / 2 / (material.U + 1);
        }
    }
    ctx.materialByName = nameLookup(model.MATS);
}

void GET_SECTION(ReaderContext& ctx) {
    Block block = ctx.blocks.find("FRAME SECTION");
    Model& model = ctx.model;
    model.SECTIONS.rebuild(block.size());
    const SectionStartValues start = sectionStartValues(model.lengthUnit);
    Words5 words;
    for (int line = block.first, j = 1; line < block.end; ++line, ++j) {
        GETSTR5(ctx.S2K_LINES[line], words);
        TSECTION& section = model.SECTIONS[j];
        section.NAME = std::string(words[2]);
        section.COLOR = sectionPaletteColour(j);
        section.TY = elementTypeOfName(section.NAME);
        section.FX = 5;
        section.FY = 5;
        section.NX = 5;
        section.NY = 5;
        section.AS1 = start.AS1;
        section.ASX = start.ASX;
        section.ASY = start.ASY;
        section.FIBTY = 2;
        section.GEO_TRANSF = 1;
        section.MAT = lookupName(ctx.materialByName, words[4]);
        readShape(ctx, words, line, section);
    }
    ctx.sectionByName = nameLookup(model.SECTIONS);
}

void GET_AREASEC(ReaderContext& ctx) {
    Block block = ctx.blocks.find("SHELL SECTION");
    Model& model = ctx.model;
    model.AREASECS.rebuild(block.size());
    Words5 words;
    int k = 0;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (words[7] != "Shell") continue;  // other kinds use no record
        TAREASEC& section = model.AREASECS[++k];
        section.NAME = std::string(words[2]);
        section.MAT = lookupName(ctx.materialByName, words[4]);
        section.COLOR = sectionPaletteColour(k);
        section.TY = 1;
        section.THICK = ctx.toReal(words[10], line);
        section.NON_TY = 0;
    }
    ctx.areaSectionByName = nameLookup(model.AREASECS);
}

}  // namespace kavrin
