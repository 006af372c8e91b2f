// Table readers of the property tables: materials, frame sections, area sections and solid
// properties.
#include "model/errors.h"
#include "model/length_unit.h"
#include "s2k/import_rules.h"
#include "s2k/table_context.h"

namespace kavrin {

namespace {

// The shapes of the model store, by the name SAP2000 gives them, with the dimensions each one
// takes (t3 the depth along the local 2 axis, t2 the width, dis the gap of a double shape).
struct ShapeRule {
    std::string_view name;
    int shape;
    // The position is what counts: entry k gives T(k+1). Unused entries must come last, because
    // reading stops at the first empty one.
    std::string_view dimensions[6];  // keys giving T1..T6; empty where the shape takes none
};
constexpr ShapeRule kShapes[] = {
    {"Rectangular", RECTANGLE, {"t3", "t2"}},
    {"I/Wide Flange", I_SHAPE, {"t3", "t2", "tf", "tw", "t2b", "tfb"}},
    {"Box/Tube", BOX, {"t3", "t2", "tf", "tw"}},
    {"Pipe", PIPE, {"t3", "tw"}},
    {"Circle", CIRCLE, {"t3"}},
    {"Channel", CHANNEL, {"t3", "t2", "tf", "tw"}},
    {"Tee", TEE, {"t3", "t2", "tf", "tw"}},
    {"Angle", ANGLE, {"t3", "t2", "tf", "tw"}},
    {"Double Angle", DOUBLE_ANGLE, {"t3", "t2", "tf", "tw", "dis"}},
    {"Double Channel", DOUBLE_CHANNEL, {"t3", "t2", "tf", "tw", "dis"}},
};

// The result points into kShapes, so it stays valid and is not to be freed; null stands for a
// shape without a rule.
const ShapeRule* shapeRule(std::string_view name) {
    for (const ShapeRule& rule : kShapes)
        if (rule.name == name) return &rule;
    return nullptr;
}

// A stated property, or nothing when the row leaves it out.
std::optional<double> stated(const TableContext& ctx, const TableRow& row, std::string_view key) {
    // Keeps a missing value apart from a stated 0, which a plain default of 0 would blur.
    if (!row.find(key)) return std::nullopt;
    return ctx.real(row, key);
}

// The design type of the general material table's Type: the steels, the bars and the concrete.
DesignType designTypeOf(std::string_view type) {
    if (type == "Rebar") return DesignType::Rebar;
    for (std::string_view steel : {"Steel", "Tendon", "ColdFormed"})
        if (type == steel) return DesignType::Steel;
    return type == "Concrete" ? DesignType::Concrete : DesignType::Unknown;
}

}  // namespace

// Gives each material its number, in row order from 1, which the later tables reach through its
// name. It must run before them, since it rebuilds the store and resets the facts.
void readMaterials(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    model.MATS.rebuild(ctx.countRows(table));
    // One entry more than there are materials, so that a material's number is its index; entry 0
    // stays unused.
    ctx.materialFacts.assign(size_t(model.NMAT()) + 1, {});
    int m = 0;
    ctx.forEachRow(table, [&](const TableRow& row) {
        std::string_view name = ctx.text(row, "Material");
        ctx.materials.define(name, ++m, row.line());
        model.MATS[m].NAME = std::string(name);
        model.MATS[m].TY = ELASTIC;
        ctx.materialFacts[size_t(m)].design = designTypeOf(ctx.text(row, "Type", ""));
    });
}

void readMaterialMechanics(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        TMAT& material = ctx.model.MATS[ctx.reference(row, "Material", ctx.materials)];
        // E1 is required, U12 may be missing. Both are stored before setShearModulus is called, as
        // it gets nothing but the material to work from. A stated G12 takes precedence and skips
        // that call.
        material.E = ctx.real(row, "E1");
        material.U = ctx.real(row, "U12", 0);
        if (row.find("G12"))
            material.G = ctx.real(row, "G12");
        else if (!setShearModulus(material))
            ctx.warn(row.line(), shearModulusWarning(material));
    });
}

// Serves both the steel and the rebar table. A row without Fy leaves the fact as it was, so it
// cannot wipe out a value given earlier.
void readSteelData(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        const int m = ctx.reference(row, "Material", ctx.materials);
        if (row.find("Fy")) ctx.materialFacts[size_t(m)].Fy = ctx.real(row, "Fy");
    });
}

// Stores Fc under the same rule as Fy above: a row that leaves it out changes nothing.
void readConcreteData(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        const int m = ctx.reference(row, "Material", ctx.materials);
        if (row.find("Fc")) ctx.materialFacts[size_t(m)].Fc = ctx.real(row, "Fc");
    });
}

// Runs once the strength tables are read, so each material starts with its design type, Fy and Fc
// together. Run earlier, it would miss the strengths.
void startMaterials(TableContext& ctx, std::string_view) {
    Model& model = ctx.model;
    ctx.materialFacts.resize(size_t(model.NMAT()) + 1);
    for (int m = 1; m <= model.NMAT(); ++m)
        startMaterialParameters(model.MATS[m], ctx.materialFacts[size_t(m)], model);
}

void readFrameSections(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    model.SECTIONS.rebuild(ctx.countRows(table));
    const SectionStartValues start = sectionStartValues(model);
    int j = 0;
    ctx.forEachRow(table, [&](const TableRow& row) {
        std::string_view name = ctx.text(row, "SectionName");
        ctx.sections.define(name, ++j, row.line());
        TSECTION& section = model.SECTIONS[j];
        startSection(section, std::string(name), j, start);
        section.MAT = ctx.reference(row, "Material", ctx.materials);

        std::string_view shape = ctx.text(row, "Shape", "");
        if (const ShapeRule* rule = shapeRule(shape)) {
            double T[6] = {};
            for (int k = 0; k < 6 && !rule->dimensions[k].empty(); ++k)
                T[k] = ctx.real(row, rule->dimensions[k]);
            setSectionShape(section, rule->shape, {T[0], T[1], T[2], T[3], T[4], T[5]});
            if (auto warning = sectionShapeWarning(section)) ctx.warn(row.line(), *warning);
        } else {
            // No fibre layout exists for it: only the stated properties describe it.
            ctx.warn(row.line(), shapeWithoutFibresWarning(section, shape));
        }
        // SAP2000 analyses with the stated properties (catalogue values, fillets included).
        section.givenA = stated(ctx, row, "Area");
        section.givenB3 = stated(ctx, row, "I33");
        section.givenB2 = stated(ctx, row, "I22");
        section.givenT = stated(ctx, row, "TorsConst");
        section.givenS2 = stated(ctx, row, "AS2");
        section.givenS3 = stated(ctx, row, "AS3");
    });
}

void readSectionBarMaterials(TableContext& ctx, std::string_view table) {
    ctx.forEachRow(table, [&](const TableRow& row) {
        TSECTION& section = ctx.model.SECTIONS[ctx.reference(row, "SectionName", ctx.sections)];
        if (!row.find("RebarMatL")) return;
        const std::string_view name = ctx.text(row, "RebarMatL");
        // A bar material the file does not define leaves the bars their starting material.
        if (const int m = ctx.materials.find(name); m != 0)
            section.REBAR_MAT = m;
        else
            ctx.warn(row.line(), "frame section " + section.NAME + ": its bar material " +
                                     quoteWord(name) + " (RebarMatL) is not defined: its bars " +
                                     "keep material " + std::to_string(section.REBAR_MAT));
    });
}

void readAreaSections(TableContext& ctx, std::string_view table) {
    Model& model = ctx.model;
    model.AREASECS.rebuild(ctx.countRows(table));
    int k = 0;
    ctx.forEachRow(table, [&](const TableRow& row) {
        std::string_view name = ctx.text(row, "Section");
        // Numbered before the type is checked, so sections that are not carried over take a number
        // too and k stays in step with AREASECS.
        ctx.areaSections.define(name, ++k, row.line());
        TAREASEC& section = model.AREASECS[k];
        section.NAME = std::string(name);
        std::string_view areaType = ctx.text(row, "AreaType", "Shell");
        std::string_view type = ctx.text(row, "Type", "");
        // A row without AreaType counts as a shell, and so does one without Type. The prefix test
        // turns away any type beginning with "Shell-Layered", whatever follows.
        if (areaType == "Shell" && !type.starts_with("Shell-Layered")) {
            section.MAT = ctx.reference(row, "Material", ctx.materials);
            startShellSection(section, k);
            section.THICK = ctx.real(row, "Thickness");
            return;
        }
        // Kept by name, so that its areas are known, but not of shell type: no element is made.
        section.MAT = ctx.materials.find(ctx.text(row, "Material", ""));
        section.COLOR = sectionPaletteColour(k);
        // Names whichever column ruled the section out: AreaType=Plane is reported as Plane, a
        // layered shell by its Type.
        std::string kind = areaType != "Shell" ? std::string(areaType) : std::string(type);
        ctx.warn(row.line(), "area section " + std::string(name) + " is of type " + kind +
                                 ", which is not carried over (only shell sections are)");
    });
}

void readSolidProperties(TableContext& ctx, std::string_view table) {
    int k = 0;
    // Entry 0 is a filler, so that the first property's material lands at index 1, the number
    // define gives it.
    ctx.solidPropertyMaterial.assign(1, 0);
    ctx.forEachRow(table, [&](const TableRow& row) {
        // Each row defines one name and pushes one material; the two must stay paired, or the
        // numbers would point at the wrong material.
        ctx.solidProperties.define(ctx.text(row, "SolidProp"), ++k, row.line());
        ctx.solidPropertyMaterial.push_back(ctx.reference(row, "Material", ctx.materials));
    });
}

}  // namespace kavrin
