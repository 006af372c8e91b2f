// What the block writers of the script generator share: the model and settings they read, the
// script being written, and the facts one block establishes for a later one (tag base, solid
// nodes, what was written). Internal to src/tcl.
#pragma once

#include "model/big_memory.h"
#include "model/model.h"
#include "model/number_format.h"
#include "model/settings.h"
#include "tcl/generator.h"
#include "tcl/record_plan.h"
#include "tcl/line_block.h"
#include "tcl/script_language.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

// The restraints of every node by freedom (supportsOf()).
using Supports = std::vector<std::array<int, 7>, BigAllocator<std::array<int, 7>>>;

// A line of script logic (a variable, a loop, a file of our own) as each language writes it;
// nullptr where a language needs no line. Patterns as number_format.h gives them.
struct Code {
    const char* tcl;
    const char* python;
};

// Lines of script logic, each language's own.
struct CodeLines {
    std::span<const char* const> tcl, python;
};

// The lines of a script kept in memory (the script window shows them).
struct LineList : ScriptSink {
    std::vector<std::string> lines;
    void line(std::string_view text) override { lines.emplace_back(text); }
};

class ScriptWriter {
public:
    ScriptWriter(const Model& model, const Settings& settings, Script& script, ScriptSink& sink);

    const Model& model;
    const Settings& settings;

    // The base of the script's tags. B is 100 for the model sizes the fixed offsets were made
    // for (at most 200 materials, 100 frame sections and 300 shell sections), otherwise a power
    // of ten of at least 1000 and at least every material, frame section and shell section
    // number, so that no two objects of one kind of tag meet. With m a material, s a frame
    // section, a a shell section, f a frame:
    //
    //   uniaxial materials     m            the material's own number (GEN_MAT)
    //                          2B + s       shear Vy of section s   } SEC_AGGREGATOR on,
    //                          3B + s       shear Vz of section s   } every section
    //                          4B + s       torsion of section s    }
    //                          11B + m      elastic copy of a nonlinear m for rigid links
    //                          12B + s      confined core of section s
    //   nD materials           m            isotropic 3D material of m (plates and solids)
    //                          6B + a       plate fibre material of shell section a
    //   sections               s            fibre section of frame section s (an elastic
    //                                       section where its shape has no fibres)
    //                          7B + a       plate fibre section of shell section a
    //                          10B + s      aggregated section of s (beam-columns and hinges)
    //   transformations        f            one per beam-type frame
    //   elements               f            frame f
    //                          NFRAME + k   shell k
    //                          NFRAME + NSHELL + k   solid k
    //
    // OpenSees keeps uniaxial materials, nD materials, sections, transformations and elements
    // apart, so only tags of one kind must differ.
    const long long B;

    // Nodes that only solids use: written with three degrees of freedom. Index 0 unused.
    std::vector<char> solidNode;
    bool anySolidNode = false;

    const ScriptLanguage language;  // SCRIPT_LANGUAGE
    const bool stepLoop;  // usesStepLoop(): the analyses run step by step
    // NUM_DIGITS: the significant digits of the script's scientific numbers ("%E").
    const int digits;

    // For every node, the master of the diaphragm that ties it (diaphragmMasterOf()), and the
    // restraints the script gives it (supportsOf()).
    const std::vector<int> diaphragmMaster;
    const Supports supports;

    // The freedoms that carry mass (massFreedomsOf()), found before any line is written.
    int massFreedoms = 0;
    // The modes whose shapes are recorded: NUM_MODES, in a modal analysis at most the modes the
    // masses give (checkAnalysis()).
    int modes = 0;

    // Filled while writing, read by later blocks.
    bool wroteRigidDiaphragm = false;  // the static solution then needs the transformation handler
    bool analysisDefined = false;      // an analysis command was written
    RecordPlan record;                 // the ground-motion record of a time history

    bool python() const { return language == ScriptLanguage::Python; }

    // One OpenSees command of fixed text, as Tcl writes it, spelled in the script's language
    // (script_language.h).
    void add(std::string_view text) {
        if (!python()) {
            sink_.line(text);
            return;
        }
        scratch_.clear();
        if (appendCommandLine(scratch_, language, text)) sink_.line(scratch_);
    }
    // One OpenSees command from a format pattern ("%D", "%E", ...; see number_format.h).
    void add(std::string_view pattern, std::initializer_list<FormatArg> args) {
        scratch_.clear();
        if (appendCommand(scratch_, language, pattern, args, digits)) sink_.line(scratch_);
    }
    // Script logic in the script's language, as it stands (a pattern only when ARGS are given).
    void addCode(const Code& line, std::initializer_list<FormatArg> args = {}) {
        const char* pattern = python() ? line.python : line.tcl;
        if (!pattern) return;
        if (args.size() == 0) {
            sink_.line(pattern);
            return;
        }
        scratch_.clear();
        appendPattern(scratch_, pattern, args, digits);
        sink_.line(scratch_);
    }
    void addCode(const CodeLines& lines) {
        for (const char* line : python() ? lines.python : lines.tcl)
            sink_.line(line);
    }
    // Calls WRITE(block, k) for k = FIRST..LAST and adds the blocks' lines in the order of k
    // (writeInChunks(): many items are made on every processor at once, so WRITE may only read
    // the writer). An error is that of the lowest k that throws.
    template <class Write>
    void addInParts(int first, int last, const Write& write) {
        writeInChunks(
            blocks_, first, last,
            [&](LineBlock& block, int begin, int end) {
                block.setDigits(digits);
                block.setLanguage(language);
                for (int k = begin; k < end; ++k)
                    write(block, k);
            },
            [&](const LineBlock& block) {
                sink_.lines(block.text());
                for (const std::string& warning : block.warnings())
                    warn(warning);
            });
    }
    void warn(std::string message) { script_.warnings.push_back(std::move(message)); }
    void addBesideFile(BesideFile file) { script_.besideFiles.push_back(std::move(file)); }

    // A length the script has always written with DECIMALS decimals (a hinge length, a plate
    // thickness): so at the default NUM_DIGITS, with NUM_DIGITS significant digits when more
    // are asked for (a plate 0.125 thick is not written 0.13 then).
    std::string fixedText(double value, int decimals) const {
        static const int defaultDigits = Settings{}.NUM_DIGITS;
        return digits == defaultDigits ? formatF(value, decimals) : formatE(value, digits);
    }

    bool isSolidNode(int node) const {
        return node >= 1 && node < int(solidNode.size()) && solidNode[size_t(node)];
    }

private:
    Script& script_;
    ScriptSink& sink_;
    std::string scratch_;
    std::vector<LineBlock> blocks_;  // of addInParts(), kept for the next block of the script
};

// The first lines of every script: OpenSeesPy's import in Python, then the model of three
// dimensions and six freedoms.
void addScriptHeader(ScriptWriter& w);

// The load pattern TAG of the time series SERIES ("Linear", "Constant"), whose loads follow:
// Tcl gives the series in the pattern's line, Python as a time series of the pattern's tag.
// closePattern() ends it.
void openPlainPattern(ScriptWriter& w, long long tag, const char* series);
void closePattern(ScriptWriter& w);

// The tag of the confined core of section S (12B + s).
long long confinedCoreTag(const ScriptWriter& w, int s);

// Whether SECTION's fibre element type gets an elastic section: its shape has no fibres.
bool hasElasticSection(const TSECTION& section);

// The uniaxial material a rigid link of a section of material M uses: M itself, or for a
// nonlinear material its elastic copy, which GEN_MAT writes under a tag of its own.
long long rigidLinkMaterial(const ScriptWriter& w, int m);

// Whether GEN_SHELL writes an element line for shell S.
bool shellIsWritten(const Model& model, int s);

// The one rule for a code a writer has no line for (an analysis type, an element type, a
// recorder file mode...): a CommandError naming the field and the value, worded as the settings
// and section field tables word a value outside the range ("ANA_TYPE must be from 1 to 7, not
// 99"; "section B300: TY must be from 1 to 8, not 99").
[[noreturn]] void unknownSettingCode(const char* name, int value);
[[noreturn]] void unknownSectionCode(const TSECTION& section, const char* field, int value);

// The restraints the script gives each node, by freedom 1..6 (index 0 unused), DIAPHRAGM_MASTER
// being diaphragmMasterOf(MODEL). A diaphragm slave is not restrained in the freedoms its
// diaphragm ties (OpenSees would lose the restraint or fail to converge): its master takes them.
// A master is not restrained again in what its diaphragm line already holds (OpenSees rejects a
// second restraint of one freedom).
Supports supportsOf(const Model& model, const std::vector<int>& diaphragmMaster);

// The equalDOF line of a rigid link: the node that RETAINED names, whose translations the
// CONSTRAINED one follows.
struct RigidLinkTie {
    int retained, constrained;
};
// FRAME's tie, by its MASTER end (1 its I, 2 its J); nothing for a frame that is no rigid link
// or names neither end.
std::optional<RigidLinkTie> rigidLinkTie(const Model& model, const TFRAME& frame);

// How many freedoms carry mass in the script's model (mass_freedoms.cpp): those with a mass that
// no restraint holds, a diaphragm's masses counted as the rigid body they move with (at most its
// UX, UY and RZ) and a rigid link's translations as those of its retained node. No more modes
// exist; 0 when GEN_MASS is off.
int massFreedomsOf(const ScriptWriter& w);

// Whether the eigen command for MODES modes names the dense solver (-fullGenLapack): OpenSees's
// default (Arpack) builds a space of min(2 x modes, modes + 8) vectors, which must fit in the
// space the masses span; the dense one finds as many modes as there are masses. Warns when the
// model is large enough for its dense matrices to weigh.
bool usesDenseEigenSolver(ScriptWriter& w, int modes);

// "NUM_MODES is 12 but the model has mass on only 3 freedoms, so it has 3 modes" when MODES
// (the value of the setting NAME) asks for more modes than the masses give; nothing otherwise.
std::optional<std::string> modesBeyondMasses(const ScriptWriter& w, const char* name, int modes);

// Refuses (CommandError) the damping's modes of a time history beyond those the masses give, and
// a modal analysis of a model without mass; a modal analysis of more modes than the masses give
// computes those it has, with a warning. Warns about settings that do not fit the model (control
// node, load cases, the nodes the multiple-support template drives) and notes the pushover's
// target displacement.
void checkAnalysis(ScriptWriter& w);

// Whether the script runs its analyses step by step (analysis_steps.cpp): when any material
// yields, cracks or crushes, a step may fail to converge and is then tried again.
bool usesStepLoop(const Model& model);

// Writes the procedures of the step loop, once, before the first analysis.
void addStepProcedures(ScriptWriter& w);

// How a failing step is divided: a transient analysis runs ten steps of DT / 10; a static one
// changes its integrator INTEGRATOR ("integrator LoadControl") to a tenth of INCREMENT for ten
// steps. Neither when both are empty: the result readers count that phase's steps.
struct StepDivision {
    std::optional<double> dt;
    std::string integrator;
    double increment = 0;
};

// The line that runs STEPS steps through the step loop, unless an earlier analysis stopped.
void addSteps(ScriptWriter& w, long long steps, const StepDivision& division);

// The section of frame section S, as GEN_FIB_SEC writes it for a fibre element type: its fibre
// section, or an elastic section where its shape has no fibres. Throws CommandError for a
// fibre section that would hold no fibre.
void addFrameSection(ScriptWriter& w, int s);

// The block writers, in the order the script holds their blocks.
void GEN_NODE(ScriptWriter& w);
void GEN_EQUALDOF(ScriptWriter& w);
void GEN_MAT(ScriptWriter& w);
void GEN_FIB_SEC(ScriptWriter& w);
void GEN_AREA_SEC(ScriptWriter& w);
void GEN_ELEMENT(ScriptWriter& w);
void GEN_SHELL(ScriptWriter& w);
void GEN_SOLID(ScriptWriter& w);
void GEN_RECORDER(ScriptWriter& w);
void GEN_ANALYSIS(ScriptWriter& w);

}  // namespace kavrin
