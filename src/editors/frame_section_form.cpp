/*
 * Converts a section between its stored form and the texts and list positions of an editor, and
 * words the remarks shown beside it. loadFrameSectionForm() formats a stored section;
 * storeFrameSectionForm() parses and checks a whole form on a copy and writes the result back as
 * its last step; typedSection() applies a form field by field and passes over what is refused.
 * Frame type, section type and GEO_TRANSF codes start at 1 and their positions at 0, so -1
 * (nothing shown) becomes code 0 on the way back. The bar and core material positions depend on
 * NMAT, which must be the same in both directions.
 */
#include "editors/frame_section_form.h"

#include "model/confinement.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/section_fields.h"
#include "model/section_properties.h"
#include "model/stress_unit.h"
#include "model/type_rules.h"

#include <cmath>

namespace kavrin {

namespace {

// Above this many fibres a fibre section makes OpenSees slow.
constexpr long long kManyFibers = 500;

}  // namespace

// With a count of 8, code 3 gives position 2, while 0 and 9 both give -1.
int listIndexOf(int code, int count) {
    return code >= 1 && code <= count ? code - 1 : -1;
}

std::string elementTypeCaption(int TY) {
    const int index = listIndexOf(TY, int(kFrameTypeItems.size()));
    // The sign is tested before the cast: -1 as a size_t would be a huge index.
    return index < 0 ? std::string() : kFrameTypeItems[size_t(index)];
}

FrameSectionForm loadFrameSectionForm(const TSECTION& s, int NMAT) {
    FrameSectionForm form;
    form.frameType = listIndexOf(s.TY, int(kFrameTypeItems.size()));
    form.name = s.NAME;
    form.shape = listIndexOf(s.SHAPE, int(kShapeItems.size()));
    form.material = listIndexOf(s.MAT, NMAT);
    // The order here is what ties dimensions[0] to T1 and dimensions[5] to T6.
    const double dimensions[] = {s.T1, s.T2, s.T3, s.T4, s.T5, s.T6};
    for (size_t k = 0; k < form.dimensions.size(); ++k)
        form.dimensions[k] = formatGeneral(dimensions[k]);
    form.sectionType = listIndexOf(s.FIBTY, int(kSectionTypeItems.size()));
    form.FX = formatInt(s.FX);
    form.FY = formatInt(s.FY);
    form.NX = formatInt(s.NX);
    form.NY = formatInt(s.NY);
    form.AS1 = formatGeneral(s.AS1);
    form.ASX = formatGeneral(s.ASX);
    form.ASY = formatGeneral(s.ASY);
    form.geoTransf = listIndexOf(s.GEO_TRANSF, int(kGeoTransfItems.size()));
    form.LPI = formatGeneral(s.LPI);
    form.LPJ = formatGeneral(s.LPJ);
    form.colour = s.COLOR;
    // These two lists have an item for code 0, so they have their own mappings instead of
    // listIndexOf().
    form.barMaterial = barMaterialIndex(s.REBAR_MAT, NMAT);
    form.coreMaterial = coreMaterialIndex(s.CORE_MAT, NMAT);
    form.hoopArea = formatGeneral(s.HOOP_AREA);
    form.hoopSpacing = formatGeneral(s.HOOP_S);
    form.hoopFy = formatGeneral(s.HOOP_FY);
    form.hoopLegs2 = formatInt(s.HOOP_LEGS_2);
    form.hoopLegs3 = formatInt(s.HOOP_LEGS_3);
    // The hoop kind is its own list position, with no shift by one; other codes show nothing.
    form.hoopKind = s.HOOP_SPIRAL == 0 || s.HOOP_SPIRAL == 1 ? s.HOOP_SPIRAL : -1;
    return form;
}

int barMaterialIndex(int REBAR_MAT, int NMAT) {
    // Position 0 is the model-wide setting, so material m stands at position m: with NMAT 3 the
    // codes 0 to 3 map to themselves and 4 gives -1.
    return REBAR_MAT >= 0 && REBAR_MAT <= NMAT ? REBAR_MAT : -1;
}

int coreMaterialIndex(int CORE_MAT, int NMAT) {
    // The confined item follows the last material, so its position moves with NMAT: with 3
    // materials it is 4. It is tested first because its code is a marker, not a material number.
    if (CORE_MAT == kConfinedCore) return NMAT + 1;
    return CORE_MAT >= 0 && CORE_MAT <= NMAT ? CORE_MAT : -1;
}

int coreMaterialOfIndex(int index, int NMAT) {
    // With NMAT 3, position 4 gives kConfinedCore, 2 gives material 2, and -1 is raised to 0, the
    // section's material. A caller that must keep the stored code for -1 has to test for it
    // beforehand, as typedSection() does.
    return index == NMAT + 1 ? kConfinedCore : std::max(index, 0);
}

namespace {

// The captions of the editor's fields, by the names of the section field table.
const std::pair<const char*, const char*> kCaptions[] = {
    {"TY", "Frame Type"},
    {"FIBTY", "Section Type"},
    {"FX", "Divide FX"},
    {"FY", "Divide FY"},
    {"NX", "Bar Num NX"},
    {"NY", "Bar Num NY"},
    {"ASX", "X-Bar(Top)"},
    {"ASY", "Y-Bar(Bot)"},
    {"AS1", "Cover"},
    {"LPI", "Hinge Length Node I"},
    {"LPJ", "Hinge Length Node J"},
    {"GEO_TRANSF", "GeoTransf"},
    {"REBAR_MAT", "Bar Material"},
    {"CORE_MAT", "Core Material"},
    {"HOOP_AREA", "Hoop Bar Area"},
    {"HOOP_S", "Hoop Spacing"},
    {"HOOP_FY", "Hoop Yield Stress"},
    {"HOOP_LEGS_2", "Hoop Legs Along 2"},
    {"HOOP_LEGS_3", "Hoop Legs Along 3"},
    {"HOOP_SPIRAL", "Hoop Kind"},
};

// The number in TEXT for the field CAPTION; a bad one names the field.
template <class Parse>
auto parsed(const char* caption, const std::string& text, Parse parse) {
    try {
        return parse(text);
    } catch (const FormatError& error) {
        // The error keeps its type, so callers still catch a FormatError, now with the caption in
        // front. Other exceptions pass through as they are.
        throw FormatError(std::string(caption) + ": " + error.what());
    }
}
int integer(const char* caption, const std::string& text) {
    return parsed(caption, text, [](const std::string& t) { return parseInt(t); });
}
double real(const char* caption, const std::string& text) {
    return parsed(caption, text, [](const std::string& t) { return parseReal(t); });
}

}  // namespace

// Name, shape, material and T1 to T6 are not read from the form: s keeps the section's own.
// Parsing faults come out before range faults, and those before faults of the section as a whole.
void storeFrameSectionForm(const FrameSectionForm& form, const Model& model,
                           const Settings& settings, TSECTION& section) {
    // Every field is read and checked first, so that nothing is half-applied. (A copy of the
    // section without its fibre table, which may be large.)
    TSECTION s = section;
    // From here s holds a single default fibre in place of the section's table, so the steps below
    // must not look to s for the real fibres.
    s.FIBER.assign(1, TFIBER{});
    // A list without a position holds -1, which becomes code 0 here and is left to the range check
    // below.
    s.TY = form.frameType + 1;
    s.FIBTY = form.sectionType + 1;
    // The captions are written out here and again in kCaptions; a change to one needs the same
    // change to the other, or the two kinds of error would name a field differently.
    s.FX = integer("Divide FX", form.FX);
    s.FY = integer("Divide FY", form.FY);
    s.NX = integer("Bar Num NX", form.NX);
    s.NY = integer("Bar Num NY", form.NY);
    s.ASX = real("X-Bar(Top)", form.ASX);
    s.ASY = real("Y-Bar(Bot)", form.ASY);
    s.AS1 = real("Cover", form.AS1);
    s.LPI = real("Hinge Length Node I", form.LPI);
    s.LPJ = real("Hinge Length Node J", form.LPJ);
    s.COLOR = form.colour;
    s.GEO_TRANSF = form.geoTransf + 1;
    s.REBAR_MAT = std::max(form.barMaterial, 0);
    s.CORE_MAT = coreMaterialOfIndex(form.coreMaterial, model.NMAT());
    s.HOOP_AREA = real("Hoop Bar Area", form.hoopArea);
    s.HOOP_S = real("Hoop Spacing", form.hoopSpacing);
    s.HOOP_FY = real("Hoop Yield Stress", form.hoopFy);
    s.HOOP_LEGS_2 = integer("Hoop Legs Along 2", form.hoopLegs2);
    s.HOOP_LEGS_3 = integer("Hoop Legs Along 3", form.hoopLegs3);
    // Stored without a shift, so a list without a position reaches the range check as -1.
    s.HOOP_SPIRAL = form.hoopKind;
    for (const auto& [name, caption] : kCaptions) {
        // The result is dereferenced at once, so each name in kCaptions must be in the section
        // field table. The order of kCaptions decides which of several faults is reported.
        const SectionFieldInfo& info = *findSectionField(name);
        if (auto problem = sectionFieldProblem(info, sectionFieldValue(s, info)))
            throw CommandError(std::string(caption) + ": " + *problem);
    }
    if (auto problem = sectionModelProblem(model, s)) throw CommandError(*problem);
    // The fibre count is worked out from values that have already passed the range checks, and
    // just for the types that need fibres.
    if (needsFiberSection(s.TY)) checkFiberCount(s, fiberMaterials(model, settings, s));
    // Nothing before this line writes to section, which is what leaves it unchanged when anything
    // above throws.
    copySectionChoices(s, section);
}

// Hinge lengths, GEO_TRANSF and colour are not taken from the form, so the result has the
// section's own.
TSECTION typedSection(const FrameSectionForm& form, const TSECTION& section, int NMAT) {
    TSECTION s = section;
    // Dropping the fibres also keeps the copy of s that take() makes for every field small.
    s.FIBER.assign(1, TFIBER{});
    s.NFIB = 0;
    // Each field as typed where it makes a value of its field; the stored one where it does not.
    auto take = [&](const char* name, const std::string& text) {
        const SectionFieldInfo& info = *findSectionField(name);
        // The whole of s is put back after a failure, so an assignment that throws halfway leaves
        // no trace.
        const TSECTION before = s;
        try {
            assignSectionField(s, info, text);
        } catch (const std::exception&) {
            s = before;
        }
    };
    // A code goes through its text so that it meets the same checks as a typed value.
    auto takeCode = [&](const char* name, int code) { take(name, formatInt(code)); };
    takeCode("TY", form.frameType + 1);
    takeCode("FIBTY", form.sectionType + 1);
    take("FX", form.FX);
    take("FY", form.FY);
    take("NX", form.NX);
    take("NY", form.NY);
    take("AS1", form.AS1);
    take("ASX", form.ASX);
    take("ASY", form.ASY);
    // Position -1 is skipped here and on the next line: coreMaterialOfIndex() would turn it into
    // 0, a real choice, and overwrite the stored code.
    if (form.barMaterial >= 0) takeCode("REBAR_MAT", form.barMaterial);
    if (form.coreMaterial >= 0) takeCode("CORE_MAT", coreMaterialOfIndex(form.coreMaterial, NMAT));
    take("HOOP_AREA", form.hoopArea);
    take("HOOP_S", form.hoopSpacing);
    take("HOOP_FY", form.hoopFy);
    take("HOOP_LEGS_2", form.hoopLegs2);
    take("HOOP_LEGS_3", form.hoopLegs3);
    takeCode("HOOP_SPIRAL", form.hoopKind);
    return s;
}

namespace {

// The same text, or the same number written another way ("2500", "2.5E+003").
bool sameNumber(const std::string& a, const std::string& b) {
    // Equal texts match even when neither is a number, so an unreadable entry equals itself; "abc"
    // against "1" differs. Parsed values are compared exactly, without a tolerance.
    if (a == b) return true;
    const auto x = tryParseReal(a), y = tryParseReal(b);
    return x && y && *x == *y;
}

}  // namespace

bool sameChoices(const FrameSectionForm& a, const FrameSectionForm& b) {
    // Name, shape, material and dimensions are left out because storeFrameSectionForm() does not
    // store them.
    return a.frameType == b.frameType && a.sectionType == b.sectionType &&
           a.geoTransf == b.geoTransf && a.colour == b.colour && sameNumber(a.FX, b.FX) &&
           sameNumber(a.FY, b.FY) && sameNumber(a.NX, b.NX) && sameNumber(a.NY, b.NY) &&
           sameNumber(a.AS1, b.AS1) && sameNumber(a.ASX, b.ASX) && sameNumber(a.ASY, b.ASY) &&
           sameNumber(a.LPI, b.LPI) && sameNumber(a.LPJ, b.LPJ) &&
           a.barMaterial == b.barMaterial && a.coreMaterial == b.coreMaterial &&
           a.hoopKind == b.hoopKind && sameNumber(a.hoopArea, b.hoopArea) &&
           sameNumber(a.hoopSpacing, b.hoopSpacing) && sameNumber(a.hoopFy, b.hoopFy) &&
           sameNumber(a.hoopLegs2, b.hoopLegs2) && sameNumber(a.hoopLegs3, b.hoopLegs3);
}

std::string sectionCountWarning(const TSECTION& s, const FiberMaterials& materials) {
    const long long fibers = fiberCount(s, materials);
    // Exactly 500 fibres give no warning, 501 do. The message spells the limit out, so it must
    // change together with kManyFibers.
    if (needsFiberSection(s.TY) && fibers > kManyFibers)
        return formatInt(fibers) + " fibres: above 500 OpenSees becomes slow.";
    return {};
}

std::string confinedCoreText(const Model& model, const TSECTION& s) {
    // The tests below run from the most specific reason to the most general, and the first that
    // applies is the text shown.
    if (s.CORE_MAT != kConfinedCore) return {};
    const auto problem = confinedCoreProblem(model, s);
    if (problem == ConfinedCoreProblem::NotRectangleOrCircle)
        return "only the core of a concrete rectangle or circle is confined";
    if (problem == ConfinedCoreProblem::NotConcrete01Or02)
        return "the section's material " + model.MATS.atOrZero(s.MAT).NAME +
               " is not Concrete01 or Concrete02: its core is not confined";
    // The hoops' own faults say more than that they confine nothing.
    if (auto hoops = hoopProblem(s)) return *hoops;
    // Any problem not worded above ends here, so past this line the problem is empty; the two
    // dereferences that follow rely on that.
    if (problem) return "the hoops confine no core";
    const TMAT core = *confinedCoreMaterial(model, s);
    const Confinement confinement = *confinementOf(s);
    // Compression is negative in the material, so the signs are turned: an fpc of -45.31 reads as
    // 45.31.
    return "f'cc " + formatSignificant(-core.fpc, 4) + " " + stressUnitText(model) +
           " at a strain of " + formatSignificant(-core.epsc0, 4) + " (ke " +
           formatSignificant(confinement.ke, 2) + "); crushing at " +
           formatSignificant(-core.epsU, 3);
}

}  // namespace kavrin
