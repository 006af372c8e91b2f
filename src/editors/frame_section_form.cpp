#include "editors/frame_section_form.h"

#include "model/number_format.h"
#include "model/section_properties.h"

namespace kavrin {

namespace {

// Above this many fibres a fibre section makes OpenSees slow.
constexpr long long kManyFibers = 500;

bool usesFiberSection(int TY) {
    return TY >= NONLINEAR_BEAM_COLUMN && TY <= COROT_TRUSS;
}

}  // namespace

int listIndexOf(int code, int count) {
    return code >= 1 && code <= count ? code - 1 : -1;
}

std::string elementTypeCaption(int TY) {
    const int index = listIndexOf(TY, int(kFrameTypeItems.size()));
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

void storeFrameSectionForm(const FrameSectionForm& form, TSECTION& s) {
    s.TY = form.frameType + 1;
    s.FIBTY = form.sectionType + 1;
    s.FX = parseInt(form.FX);
    s.FY = parseInt(form.FY);
    s.NX = parseInt(form.NX);
    s.NY = parseInt(form.NY);
    s.ASX = parseReal(form.ASX);
    s.ASY = parseReal(form.ASY);
    s.AS1 = parseReal(form.AS1);
    s.LPI = parseReal(form.LPI);
    s.LPJ = parseReal(form.LPJ);
    s.COLOR = form.colour;
    s.GEO_TRANSF = form.geoTransf + 1;
}

std::string sectionCountWarning(const TSECTION& s) {
    std::string negative;
    const std::pair<const char*, int> counts[] = {
        {"FX", s.FX}, {"FY", s.FY}, {"NX", s.NX}, {"NY", s.NY}};
    for (auto [name, count] : counts)
        if (count < 0) negative += (negative.empty() ? "" : ", ") + std::string(name);
    std::string warning;
    if (!negative.empty()) warning = "Below 0, places nothing: " + negative + ".";
    const long long fibers = fiberCount(s);
    if (usesFiberSection(s.TY) && fibers > kManyFibers) {
        if (!warning.empty()) warning += " ";
        warning += formatInt(fibers) + " fibres: above 500 OpenSees becomes slow.";
    }
    return warning;
}

}  // namespace kavrin
