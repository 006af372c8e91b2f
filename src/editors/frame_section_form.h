// What the frame section editor (TForm2, Define > Frame Section) shows of one section: the texts
// and list positions of its controls, loaded from a TSECTION and stored back in the editor's
// fixed order. The window only copies these into its controls and back.
#pragma once

#include "model/model.h"
#include "model/section_properties.h"
#include "model/settings.h"

#include <array>
#include <string>

namespace kavrin {

// The fixed item lists; the item at index i stands for the code i + 1.
// frameTypeList "Frame Type": the element types (TSECTION.TY).
inline constexpr std::array<const char*, 8> kFrameTypeItems = {"Elastic BeamColumn",
                                                               "Nonlinear BeamColumn",
                                                               "Disp BeamColumn",
                                                               "Beam with Hinge",
                                                               "Truss",
                                                               "corotTruss",
                                                               "rigid beam",
                                                               "ElasticTimoshenkoBeam"};
// sectionShapeList "Section Shape", in SHAPE order, by the names SAP2000 gives the shapes.
inline constexpr std::array<const char*, 10> kShapeItems = {
    "Rectangular", "I/Wide Flange", "Box/Tube", "Pipe",         "Circle",
    "Channel",     "Tee",           "Angle",    "Double Angle", "Double Channel"};
// sectionTypeList "Section Type" (FIBTY).
inline constexpr std::array<const char*, 2> kSectionTypeItems = {"Beam Section", "Column Section"};
// geoTransfList "GeoTransf" (GEO_TRANSF).
inline constexpr std::array<const char*, 3> kGeoTransfItems = {"Linear", "P-Delta",
                                                               "Corotational "};
// "Hoop Kind" (HOOP_SPIRAL): the item at index i stands for the code i.
inline constexpr std::array<const char*, 2> kHoopKindItems = {"Hoops", "Spiral"};

// The first item of the "Bar Material" list (REBAR_MAT 0); materials 1..NMAT follow.
inline constexpr const char* kModelWideBarMaterial = "Model-wide setting (REBAR_MAT)";
// The first and last items of the "Core Material" list (CORE_MAT 0 and kConfinedCore); materials
// 1..NMAT stand between them.
inline constexpr const char* kCoverAsCore = "The section's material";
inline constexpr const char* kConfinedByHoops = "Confined by the hoops (Mander)";

// The list position that shows CODE in a list of COUNT items: CODE - 1, or -1 (nothing shown)
// for a code outside 1..COUNT.
int listIndexOf(int code, int count);

// The caption of element type TY ("Nonlinear BeamColumn"), empty for a code without one.
std::string elementTypeCaption(int TY);

struct FrameSectionForm {
    int frameType = -1;  // frameTypeList: TY
    std::string name;    // sectionNameList
    int shape = -1;      // sectionShapeList: SHAPE
    int material = -1;   // materialList: MAT, in a list of the NMAT material names
    std::array<std::string, 6>
        dimensions;              // t1Edit, t2Edit, t3Edit, t4Edit, t5Edit, t6Edit: T1..T6
    int sectionType = -1;        // sectionTypeList: FIBTY
    std::string FX, FY, NX, NY;  // fibresXEdit, fibresYEdit, barsXEdit, barsYEdit
    std::string AS1;             // coverEdit "Cover"
    std::string ASX, ASY;        // barAreaXEdit, barAreaYEdit
    int geoTransf = -1;          // geoTransfList: GEO_TRANSF
    std::string LPI, LPJ;        // hingeLengthIEdit, hingeLengthJEdit
    Colour colour = 0;           // colourSwatch
    // Reinforced concrete: list positions of the bar and core materials (barMaterialIndex(),
    // coreMaterialIndex()), the hoops' fields and the hoop kind (HOOP_SPIRAL).
    int barMaterial = -1, coreMaterial = -1;
    std::string hoopArea, hoopSpacing, hoopFy, hoopLegs2, hoopLegs3;
    int hoopKind = -1;
};

// The position of REBAR_MAT in the "Bar Material" list of a model with NMAT materials (the
// model-wide setting, then the materials), and back; -1 and 0 for what the list does not hold.
int barMaterialIndex(int REBAR_MAT, int NMAT);
// The position of CORE_MAT in the "Core Material" list (the section's material, the materials,
// then confined by the hoops), and back.
int coreMaterialIndex(int CORE_MAT, int NMAT);
int coreMaterialOfIndex(int index, int NMAT);

// The controls for SECTION of a model with NMAT materials: list positions as listIndexOf gives
// them, reals in the general format, integers in decimal.
FrameSectionForm loadFrameSectionForm(const TSECTION& section, int NMAT);

// "OK": reads TY, FIBTY, FX, FY, NX, NY, ASX, ASY, AS1, LPI, LPJ, COLOR, GEO_TRANSF and the
// reinforced concrete fields from the form (a list without a position gives the code 0), checks
// each against the range of its field (sectionFieldTable()), the whole against MODEL
// (sectionModelProblem()) and the fibres against what a section can hold, then stores them all
// into SECTION. Throws FormatError ("Bar Num NX: 'x' is not a valid integer value") or
// CommandError ("Bar Num NX: must be 0 or more, not -1") naming the field: SECTION is then
// unchanged.
void storeFrameSectionForm(const FrameSectionForm& form, const Model& model,
                           const Settings& settings, TSECTION& section);

// SECTION as the controls of FORM show it, for the preview while they are typed: every field
// that holds a number of its kind within its range takes it, any other keeps SECTION's value.
TSECTION typedSection(const FrameSectionForm& form, const TSECTION& section, int NMAT);

// Whether the editable fields of A and B show the same (what OK would store).
bool sameChoices(const FrameSectionForm& a, const FrameSectionForm& b);

// The line under the preview: what in SECTION's counts the user should know before generating,
// empty when nothing: a fibre section of more than 500 fibres (of MATERIALS) makes OpenSees slow.
std::string sectionCountWarning(const TSECTION& section, const FiberMaterials& materials);

// What the hoops make of SECTION's core, for the editor beside the hoop fields: "f'cc 45.31 N/mm2
// at a strain of 0.005764 (ke 0.78); crushing at 0.0152", why none is computed ("the section's
// material C35 is elastic: its core is not confined"), or empty where the core is not asked to
// be confined.
std::string confinedCoreText(const Model& model, const TSECTION& section);

}  // namespace kavrin
