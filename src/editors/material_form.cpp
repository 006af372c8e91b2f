/*
 * Turns a material's nonlinear parameters into labelled text rows, and edited text back into a
 * material. Storing and charting share one path, so the chart draws a curve's material just when
 * storing would accept the same text.
 */
#include "editors/material_form.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/stress_unit.h"

namespace kavrin {

std::vector<MaterialParameterField> materialParameterFields(const Model& model,
                                                            const TMAT& material, int TY) {
    std::vector<MaterialParameterField> fields;
    const MaterialModelInfo* info = materialModel(TY);
    if (!info) return fields;
    for (const MaterialParameterInfo* p : info->parameters) {
        std::string label = p->name;
        if (isStress(p->kind)) label += " (" + stressUnitText(model) + ")";
        fields.push_back({p, label, formatGeneral(material.*(p->field))});
    }
    return fields;
}

void storeNonlinearMaterialForm(const NonlinearMaterialForm& form, TMAT& material) {
    // All work goes into a copy: if the second field fails to parse, the first is already
    // converted there, yet the caller's material is untouched.
    TMAT candidate = material;
    candidate.TY = form.TY;
    for (const auto& [name, text] : form.values) {
        const MaterialParameterInfo* p = findMaterialParameter(name);
        // A name that matches no parameter is skipped, its text unparsed.
        if (!p) continue;
        try {
            candidate.*(p->field) = parseReal(text);
        } catch (const FormatError& error) {
            throw FormatError(name + ": " + error.what());
        }
    }
    // Checked after the loop, so the new type and values are judged together.
    if (auto problem = materialProblem(candidate)) throw CommandError(*problem);
    material = std::move(candidate);
}

ChartMaterial chartMaterialOf(const NonlinearMaterialForm& form, const TMAT& material) {
    ChartMaterial chart;
    TMAT candidate = material;
    try {
        storeNonlinearMaterialForm(form, candidate);
        chart.material = candidate;
    } catch (const std::runtime_error& error) {
        // Here chart.material stays empty; only the reason is set.
        chart.refused = error.what();
    }
    return chart;
}

}  // namespace kavrin
