// Readers of the property tables: MATERIAL, FRAME SECTION and SHELL SECTION.
#include "s2k/reader_context.h"

#include "model/length_unit.h"
#include "model/material_models.h"
#include "s2k/import_rules.h"

#include <optional>
#include <set>

namespace kavrin {

namespace {

// The shapes of a FRAME SECTION line by the code after SH=, with the number of dimensions T=
// gives. "P" is a pipe or a circle by the section name's first letter.
struct ShapeCode {
    std::string_view code;
    int shape;
    int dimensions;
};
constexpr ShapeCode kShapeCodes[] = {
    {"R", RECTANGLE, 2},      {"I", I_SHAPE, 6},        {"B", BOX, 4},
    {"C", CHANNEL, 4},        {"T", TEE, 4},            {"L", ANGLE, 4},
    {"2L", DOUBLE_ANGLE, 5},  {"2C", DOUBLE_CHANNEL, 5},
};

// The shape code and its dimension count for SECTION, or nothing for a code without fibres.
std::optional<ShapeCode> shapeCodeOf(std::string_view code, const TSECTION& section) {
    const char first = section.NAME.empty() ? '\0' : section.NAME.front();
    if (code == "P" && first == 'P') return ShapeCode{code, PIPE, 2};
    if (code == "P" && (first == 'C' || first == 'D')) return ShapeCode{code, CIRCLE, 1};
    for (const ShapeCode& rule : kShapeCodes)
        if (rule.code == code) return rule;
    return std::nullopt;
}

// Shape and dimensions from word 6 onwards; an unrecognised shape leaves everything at 0 and is
// warned about, unless the line states the section's properties (a general section). Only the
// words the shape uses are read: a missing one of them is a bad number.
void readShape(ReaderContext& ctx, const Words5& words, int line, TSECTION& section) {
    const auto rule = shapeCodeOf(words[6], section);
    if (!rule) {
        if (!section.givenA) ctx.warn(line, shapeWithoutFibresWarning(section, words[6]));
        return;
    }
    double T[6] = {};
    for (int k = 0; k < rule->dimensions; ++k)
        T[k] = ctx.toReal(words[8 + k], line);
    setSectionShape(section, rule->shape, {T[0], T[1], T[2], T[3], T[4], T[5]});
    if (auto warning = sectionShapeWarning(section)) ctx.warn(line, *warning);
}

// The values of the item KEY=V1,V2,... of LINE (items are separated by blanks), or nothing.
std::optional<std::vector<std::string_view>> itemValues(std::string_view line,
                                                        std::string_view key) {
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        const size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view item = line.substr(at, end - at);
        at = end;
        if (!item.starts_with(key) || item.size() <= key.size() || item[key.size()] != '=')
            continue;
        std::vector<std::string_view> values;
        std::string_view rest = item.substr(key.size() + 1);
        for (size_t comma; (comma = rest.find(',')) != std::string_view::npos;) {
            values.push_back(rest.substr(0, comma));
            rest.remove_prefix(comma + 1);
        }
        values.push_back(rest);
        return values;
    }
    return std::nullopt;
}

// The properties a FRAME SECTION line states: A= the area, J= the torsion constant, I= I33,I22
// and AS= AS2,AS3, as SAP2000 writes them for general sections.
void readStatedProperties(ReaderContext& ctx, std::string_view text, int line,
                          TSECTION& section) {
    auto stated = [&](std::string_view key, std::optional<double>& first,
                      std::optional<double>* second) {
        const auto values = itemValues(text, key);
        if (!values) return;
        first = ctx.toReal((*values)[0], line);
        if (second) *second = ctx.toReal(values->size() > 1 ? (*values)[1] : "", line);
    };
    stated("A", section.givenA, nullptr);
    stated("J", section.givenT, nullptr);
    stated("I", section.givenB3, &section.givenB2);
    stated("AS", section.givenS2, &section.givenS3);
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
    Model& model = ctx.model();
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
    Model& model = ctx.model();
    model.SECTIONS.rebuild(block.size());
    const SectionStartValues start = sectionStartValues(model);
    Words5 words;
    for (int line = block.first, j = 1; line < block.end; ++line, ++j) {
        GETSTR5(ctx.S2K_LINES[line], words);
        TSECTION& section = model.SECTIONS[j];
        startSection(section, std::string(words[2]), j, start);
        section.MAT = lookupName(ctx.materialByName, words[4]);
        readStatedProperties(ctx, ctx.S2K_LINES[line], line, section);
        readShape(ctx, words, line, section);
    }
    ctx.sectionByName = nameLookup(model.SECTIONS);
}

void GET_AREASEC(ReaderContext& ctx) {
    Block block = ctx.blocks.find("SHELL SECTION");
    Model& model = ctx.model();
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
