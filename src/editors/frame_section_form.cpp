/*
 * Converts between a TSECTION and the texts and list positions of the section editor. Loading
 * turns codes into positions and numbers into text; storing reverses this on a scratch TSECTION,
 * checks it, and only then writes to the caller's record. Comparing two forms tells the dialog
 * whether there is something to store, so it must cover the same fields as storing does.
 */
#include "editors/frame_section_form.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/section_fields.h"
#include "model/section_properties.h"
#include "model/type_rules.h"

namespace kavrin {

namespace {

// Above this many fibres a fibre section makes OpenSees slow.
constexpr long long kManyFibers = 500;

}  // namespace

int listIndexOf(int code, int count) {
    return code >= 1 && code <= count ? code - 1 : -1;
}

std::string elementTypeCaption(int TY) {
    const int index = listIndexOf(TY, int(kFrameTypeItems.size()));
    // A negative index must be caught before the cast to size_t, which would turn -1 into a huge
    // one.
    return index < 0 ? std::string() : kFrameTypeItems[size_t(index)];
}

FrameSectionForm loadFrameSectionForm(const TSECTION& s, int NMAT) {
    FrameSectionForm form;
    form.frameType = listIndexOf(s.TY, int(kFrameTypeItems.size()));
    form.name = s.NAME;
    form.shape = listIndexOf(s.SHAPE, int(kShapeItems.size()));
    form.material = listIndexOf(s.MAT, NMAT);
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
    return form;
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
};

// The number in TEXT for the field CAPTION; a bad one names the field.
template <class Parse>
auto parsed(const char* caption, const std::string& text, Parse parse) {
    try {
        return parse(text);
    } catch (const FormatError& error) {
        // Rethrown as FormatError, so callers see the same type with the field's caption in front.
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

void storeFrameSectionForm(const FrameSectionForm& form, TSECTION& section) {
    // Every field is read and checked first, so that nothing is half-applied. (A copy of the
    // choices only: the section's fibre table may be large.)
    TSECTION s;
    s.NAME = section.NAME;
    s.SHAPE = section.SHAPE;
    // Undoes listIndexOf(): position 3, "Beam with Hinge", becomes code 4, and an empty selection
    // (-1) becomes 0.
    s.TY = form.frameType + 1;
    s.FIBTY = form.sectionType + 1;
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
    // Ranges are checked after every text has parsed, so a bad number is reported before a value
    // out of range. Each name in kCaptions must exist in the section field table, because the
    // lookup result is dereferenced directly.
    for (const auto& [name, caption] : kCaptions) {
        const SectionFieldInfo& info = *findSectionField(name);
        if (auto problem = sectionFieldProblem(info, sectionFieldValue(s, info)))
            throw CommandError(std::string(caption) + ": " + *problem);
    }
    if (needsFiberSection(s.TY)) checkFiberCount(s);
    // All checks are done, so the copies below cannot leave a half-changed record. NAME, SHAPE,
    // MAT and T1 to T6 are not written.
    section.TY = s.TY;
    section.FIBTY = s.FIBTY;
    section.FX = s.FX;
    section.FY = s.FY;
    section.NX = s.NX;
    section.NY = s.NY;
    section.ASX = s.ASX;
    section.ASY = s.ASY;
    section.AS1 = s.AS1;
    section.LPI = s.LPI;
    section.LPJ = s.LPJ;
    section.COLOR = s.COLOR;
    section.GEO_TRANSF = s.GEO_TRANSF;
}

namespace {

// The same text, or the same number written another way ("2500", "2.5E+003").
bool sameNumber(const std::string& a, const std::string& b) {
    // Identical text counts as equal even if it is no number; otherwise text that cannot be parsed
    // differs from everything else.
    if (a == b) return true;
    const auto x = tryParseReal(a), y = tryParseReal(b);
    return x && y && *x == *y;
}

}  // namespace

// Leaves out name, shape, material and dimensions: formFromControls() does not fill them, so
// comparing them with a loaded form would report a change that nobody made.
bool sameChoices(const FrameSectionForm& a, const FrameSectionForm& b) {
    return a.frameType == b.frameType && a.sectionType == b.sectionType &&
           a.geoTransf == b.geoTransf && a.colour == b.colour && sameNumber(a.FX, b.FX) &&
           sameNumber(a.FY, b.FY) && sameNumber(a.NX, b.NX) && sameNumber(a.NY, b.NY) &&
           sameNumber(a.AS1, b.AS1) && sameNumber(a.ASX, b.ASX) && sameNumber(a.ASY, b.ASY) &&
           sameNumber(a.LPI, b.LPI) && sameNumber(a.LPJ, b.LPJ);
}

std::string sectionCountWarning(const TSECTION& s) {
    // The limit itself is allowed: 500 fibres give no warning, 501 do.
    const long long fibers = fiberCount(s);
    if (needsFiberSection(s.TY) && fibers > kManyFibers)
        return formatInt(fibers) + " fibres: above 500 OpenSees becomes slow.";
    return {};
}

}  // namespace kavrin
