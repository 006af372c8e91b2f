// Geometric transformations and frame elements, shell elements and brick elements.
#include "model/type_rules.h"
#include "tcl/script_writer.h"

namespace kavrin {

namespace {

const char* transformationName(const TSECTION& section) {
    switch (section.GEO_TRANSF) {
        case 1:
            return "Linear";
        case 2:
            return "PDelta";
        case 3:
            return "Corotational";
        default:
            unknownSectionCode(section, "GEO_TRANSF", section.GEO_TRANSF);
    }
}

// The section values of a beam line are the same for every frame of the section: they are
// formatted once per section, before the frame lines are made (on several threads).
class SectionTerms {
public:
    explicit SectionTerms(const ScriptWriter& w) : w_(w), terms_(size_t(w.model.NSECTION()) + 1) {
        for (int s = 1; s <= w.model.NSECTION(); ++s)
            format(s);
    }

    const std::string& of(int s) const { return terms_[size_t(s)]; }

    // Beam-columns with fibre sections use the aggregated section when there is one.
    long long sectionTag(int s) const {
        return w_.settings.SEC_AGGREGATOR != 0 ? 10 * w_.B + s : s;
    }

private:
    void format(int s) {
        std::string& terms = terms_[size_t(s)];
        const TSECTION& sec = w_.model.SECTIONS[s];
        const TMAT& mat = w_.model.MATS.atOrZero(sec.MAT);
        switch (sec.TY) {
            case ELASTIC_BEAM_COLUMN:
                appendPattern(terms, "%E %E %E %E %E %E",
                              {sec.A, mat.E, mat.G, sec.T, sec.B3, sec.B2}, w_.digits);
                break;
            case BEAM_WITH_HINGE:
                appendPattern(terms, "%d %s %d %s %E %E %E %E %E %E",
                              {sectionTag(s), w_.fixedText(sec.LPI, 0), sectionTag(s),
                               w_.fixedText(sec.LPJ, 0), mat.E, sec.A, sec.B2, sec.B3, mat.G, sec.T},
                              w_.digits);
                break;
            case ELASTIC_TIMOSHENKO_BEAM:
                // The element's local z is the model's local 2 (the section depth): shear along
                // local y is resisted by the model's AS3, shear along local z by AS2.
                appendPattern(terms, "%E %E %E %E %E %E %E %E",
                              {mat.E, mat.G, sec.A, sec.T, sec.B3, sec.B2, sec.S3, sec.S2},
                              w_.digits);
                break;
            default:
                break;
        }
    }

    const ScriptWriter& w_;
    std::vector<std::string> terms_;
};

void writeFrame(const ScriptWriter& w, const SectionTerms& terms, LineBlock& out, int f) {
    const Model& model = w.model;
    const TFRAME& frame = model.FRAMES[f];
    const int s = frame.SECNUM;
    const TSECTION& sec = model.SECTIONS.atOrZero(s);
    switch (sec.TY) {
        case ELASTIC_BEAM_COLUMN:
            // A, E, G, J, Iy = B3, Iz = B2
            out.add("element elasticBeamColumn %D %D %D %s %D",
                    {f, frame.I, frame.J, terms.of(s), f});
            break;
        case NONLINEAR_BEAM_COLUMN:
            out.add("element nonlinearBeamColumn %d %d %d %d %d %d",
                    {f, frame.I, frame.J, frame.NSEG, terms.sectionTag(s), f});
            break;
        case DISP_BEAM_COLUMN:
            // OpenSeesPy takes the element's integration as a rule of its own, with the
            // Gauss-Legendre points the Tcl line gives it.
            if (out.language() == ScriptLanguage::Python) {
                out.add("beamIntegration Legendre %d %d %d", {f, terms.sectionTag(s), frame.NSEG});
                out.add("element dispBeamColumn %d %d %d %d %d", {f, frame.I, frame.J, f, f});
            } else {
                out.add("element dispBeamColumn %d %d %d %d %d %d",
                        {f, frame.I, frame.J, frame.NSEG, terms.sectionTag(s), f});
            }
            break;
        case BEAM_WITH_HINGE:
            // tag, LPI, tag, LPJ, E, A, Iz = B2, Iy = B3, G, J
            out.add("element beamWithHinges %d %d %d %s %D ",
                    {f, frame.I, frame.J, terms.of(s), f});
            break;
        case TRUSS:
            out.add("element trussSection %d %d %d %d", {f, frame.I, frame.J, s});
            break;
        case COROT_TRUSS:
            out.add("element corotTrussSection %d %d %d %d", {f, frame.I, frame.J, s});
            break;
        case RIGID_BEAM: {
            const long long m = rigidLinkMaterial(w, sec.MAT);
            out.add("element zeroLength %d %d %d -mat %D %D %D -dir 4 5 6",
                    {f, frame.I, frame.J, m, m, m});
            break;
        }
        case ELASTIC_TIMOSHENKO_BEAM:
            // E, G, A, J, Iy = B3, Iz = B2, Avy = S3, Avz = S2
            out.add("element ElasticTimoshenkoBeam %D %D %D %s %D",
                    {f, frame.I, frame.J, terms.of(s), f});
            break;
        default:
            // A frame without a section (reported by the import) gets no element.
            if (model.SECTIONS.contains(s)) unknownSectionCode(sec, "TY", sec.TY);
            break;
    }
}

}  // namespace

void GEN_ELEMENT(ScriptWriter& w) {
    const Model& model = w.model;
    w.add("puts \"transformation\"");
    w.addInParts(1, model.NFRAME(), [&](LineBlock& out, int f) {
        const TFRAME& frame = model.FRAMES[f];
        const TSECTION& section = model.SECTIONS.atOrZero(frame.SECNUM);
        if (!needsTransformation(section.TY)) return;
        out.add("geomTransf %s %D %0.3F %0.3F %0.3F ",
                {transformationName(section), f, frame.TX, frame.TY, frame.TZ});
    });
    w.add("puts \"element\"");
    const SectionTerms terms(w);
    w.addInParts(1, model.NFRAME(), [&](LineBlock& out, int f) { writeFrame(w, terms, out, f); });
}

void GEN_SHELL(ScriptWriter& w) {
    const Model& model = w.model;
    w.add("puts \"shell element\"");
    const int type = w.settings.SHELL_ELEM_TYPE;
    const char* name = type == 1 ? "ShellNLDKGQ" : "ShellMITC4";
    bool wrote = false;
    for (int s = 1; s <= model.NSHELL(); ++s) {
        if (!shellIsWritten(model, s)) continue;
        if (type != 0 && type != 1) unknownSettingCode("SHELL_ELEM_TYPE", type);
        const TSHELL& shell = model.SHELLS[s];
        w.add("element %s %D %D %D %D %D %D", {name, model.NFRAME() + s, shell.I, shell.J, shell.K,
                                               shell.L, 7 * w.B + shell.SECNUM});
        wrote = true;
    }
    if (wrote && w.settings.GEN_NDMAT == 0)
        w.warn(
            "shell elements refer to plate-fibre sections that are not written: GEN_NDMAT is off");
}

void GEN_SOLID(ScriptWriter& w) {
    const Model& model = w.model;
    w.add("puts \"SOLID element\"");
    // Solids come after frames and shells so that no two elements share a tag.
    const int first = model.NFRAME() + model.NSHELL();
    for (int s = 1; s <= model.NSOLID(); ++s) {
        const TSOLID& solid = model.SOLIDS[s];
        if (!model.MATS.contains(solid.MAT))
            w.warn("solid " + std::to_string(s) + " uses material " + std::to_string(solid.MAT) +
                   ", which the model does not define");
        w.add("element stdBrick %D %D %D %D %D %D %D %D %D %D",
              {first + s, solid.P1, solid.P2, solid.P3, solid.P4, solid.P5, solid.P6, solid.P7,
               solid.P8, solid.MAT});
    }
}

}  // namespace kavrin
