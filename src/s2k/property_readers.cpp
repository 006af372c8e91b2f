// Readers of the property tables: MATERIAL, FRAME SECTION and SHELL SECTION.
#include "s2k/reader_context.h"

#include "model/length_unit.h"
#include "model/material_models.h"
#include "s2k/import_rules.h"

#include <set>

namespace kavrin {

namespace {

// Shape and dimensions from word 6 onwards; an unrecognised shape leaves everything at 0. Only
// the words the shape uses are read: a missing one of them is a bad number.
void readShape(ReaderContext& ctx, const Words5& words, int line, TSECTION& section) {
    std::string_view shape = words[6];
    char first = section.NAME.empty() ? '\0' : section.NAME.front();
    int code = 0, dimensions = 0;
    if (shape == "R") {
        code = RECTANGLE, dimensions = 2;
    } else if (shape == "I") {
        code = I_SHAPE, dimensions = 6;
    } else if (shape == "B") {
        code = BOX, dimensions = 4;
    } else if (shape == "P" && first == 'P') {
        code = PIPE, dimensions = 2;
    } else if (shape == "P" && (first == 'C' || first == 'D')) {
        code = CIRCLE, dimensions = 1;
    } else {
        return;
    }
    double T[6] = {};
    for (int k = 0; k < dimensions; ++k)
        T[k] = ctx.toReal(words[8 + k], line);
    setSectionShape(section, code, {T[0], T[1], T[2], T[3], T[4], T[5]});
}

// The design type of a material's name line: IDES=S steel, IDES=C concrete.
DesignType designTypeOfIdes(const Words5& words) {
    for (int k = 3; k < words.count(); ++k) {
        if (words[k] != "IDES") continue;
        if (words[k + 1] == "S") return DesignType::Steel;
        if (words[k + 1] == "C") return DesignType::Concrete;
        break;
    }
    return DesignType::Unknown;
}

}  // namespace

void GET_MAT(ReaderContext& ctx) {
    Block block = ctx.blocks.find("MATERIAL");
    Model& model = ctx.model;
    const int count = block.size() / 2;  // every material has two lines
    model.MATS.rebuild(count);

    Words5 words;
    std::set<int> warned;
    std::vector<MaterialFacts> facts(size_t(count) + 1);
    int m = 0;
    for (int line = block.first; line < block.end; ++line) {
        GETSTR5(ctx.S2K_LINES[line], words);
        if (words[1] == "NAME") {
            ++m;
            if (model.MATS.contains(m)) {
                model.MATS[m].NAME = std::string(words[2]);
                model.MATS[m].TY = ELASTIC;
                facts[size_t(m)].design = designTypeOfIdes(words);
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
        if (!setShearModulus(material) && warned.insert(m).second)
            ctx.warn(line, shearModulusWarning(material));
    }
    for (int k = 1; k <= model.NMAT(); ++k)
        startMaterialParameters(model.MATS[k], facts[size_t(k)], model);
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
        startSection(section, std::string(words[2]), j, start);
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
        startShellSection(section, k);
        section.THICK = ctx.toReal(words[10], line);
    }
    ctx.areaSectionByName = nameLookup(model.AREASECS);
}

}  // namespace kavrin
