#include "tcl/generator.h"

#include "model/diaphragm_ties.h"
#include "model/errors.h"
#include "model/material_models.h"
#include "model/section_fields.h"
#include "model/section_properties.h"
#include "model/text_file.h"
#include "model/type_rules.h"
#include "tcl/script_writer.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kavrin {

namespace {

long long tagBase(const Model& model) {
    if (model.NMAT() <= 200 && model.NSECTION() <= 100 && model.NAREASEC() <= 300) return 100;
    const long long largest = std::max({model.NMAT(), model.NSECTION(), model.NAREASEC()});
    long long base = 1000;
    while (base < largest)
        base *= 10;
    return base;
}

// Corners of solids that no frame, written shell or diaphragm uses need only translations.
std::vector<char> findSolidNodes(const Model& model) {
    std::vector<char> solid(size_t(model.NNODE()) + 1, 0);
    auto mark = [&](int node, char value) {
        if (model.NODES.contains(node)) solid[size_t(node)] = value;
    };
    for (int s = 1; s <= model.NSOLID(); ++s)
        for (int k = 1; k <= 8; ++k)
            mark(model.SOLIDS[s].corner(k), 1);
    for (int f = 1; f <= model.NFRAME(); ++f) {
        mark(model.FRAMES[f].I, 0);
        mark(model.FRAMES[f].J, 0);
    }
    for (int s = 1; s <= model.NSHELL(); ++s) {
        if (!shellIsWritten(model, s)) continue;
        const TSHELL& shell = model.SHELLS[s];
        for (int node : {shell.I, shell.J, shell.K, shell.L})
            mark(node, 0);
    }
    for (int d = 1; d <= model.NDIAPH(); ++d) {
        const TDIAPH& diaphragm = model.DIAPHS[d];
        mark(diaphragm.MASTER, 0);
        for (int k = 1; k <= diaphragm.NUM; ++k)
            mark(diaphragm.SLAVE[size_t(k)], 0);
    }
    return solid;
}

// Shell sections whose formulation is not one of the list would lose their shells unseen.
void checkShellSections(const Model& model) {
    for (int a = 1; a <= model.NAREASEC(); ++a) {
        const TAREASEC& section = model.AREASECS[a];
        if (section.TY != 1) continue;
        if (auto problem = shellFormulationProblem(section.NON_TY))
            throw CommandError("shell section " + section.NAME + ": NON_TY " + *problem);
    }
}

// OpenSees takes nonsense parameters without a word and yields nonsense results. They are judged
// as the script writes them too: two values the checks tell apart may be one number there.
void checkMaterials(const Model& model, int digits) {
    for (int m = 1; m <= model.NMAT(); ++m) {
        const TMAT& material = model.MATS[m];
        if (!isNonlinearMaterial(material.TY)) continue;
        if (auto problem = materialProblem(material)) throw CommandError(*problem);
        if (auto problem = materialProblem(writtenParameters(material, digits)))
            throw CommandError(*problem + " as the script writes them, with " +
                               std::to_string(digits) +
                               " significant digits (raise NUM_DIGITS to keep them apart)");
    }
}

// A rough line count, so that the line list grows once.
size_t expectedLines(const Model& model) {
    return size_t(model.NNODE()) * 3 + size_t(model.NFRAME()) * 2 + size_t(model.NSHELL()) +
           size_t(model.NSOLID()) + size_t(model.NLOAD()) + size_t(model.NSECTION()) * 8 + 200;
}

// The lines written to a file a megabyte at a time. The file is opened only when the first
// megabyte is full (or at the end), so that a script the generator refuses before its first
// line is written (a bad setting, no nodes) is reported as such whatever the file's folder is.
class ScriptFile : public ScriptSink {
public:
    explicit ScriptFile(std::string path) : path_(std::move(path)) {
        chunk_.reserve(kChunkBytes + 4096);
    }
    void line(std::string_view text) override {
        chunk_ += text;
        chunk_ += "\r\n";
        if (chunk_.size() >= kChunkBytes) writeChunk();
    }
    // Once the file is open, a large piece goes to it as it stands, after what the chunk
    // holds, rather than being copied into the chunk first.
    void lines(std::string_view text) override {
        if (!file_ || (text.size() < kPieceBytes && chunk_.size() + text.size() < kChunkBytes)) {
            chunk_ += text;
            if (chunk_.size() >= kChunkBytes) writeChunk();
            return;
        }
        writeChunk();
        file_->write(text);
    }
    void commit() {
        writeChunk();
        file_->commit();
    }

private:
    static constexpr size_t kChunkBytes = size_t(1) << 20;
    static constexpr size_t kPieceBytes = size_t(64) << 10;

    void writeChunk() {
        if (!file_) file_.emplace(path_);
        file_->write(chunk_);
        chunk_.clear();
    }

    std::string path_;
    TextBuffer chunk_;
    std::optional<TextFileWriter> file_;
};

}  // namespace

void ScriptSink::lines(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find("\r\n");
        line(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
    }
}

void unknownSettingCode(const char* name, int value) {
    const SettingInfo* info = findSetting(name);
    const auto problem = info ? settingRangeProblem(*info, value) : std::nullopt;
    throw CommandError(std::string(name) + " " +
                       problem.value_or("is " + std::to_string(value) +
                                        ", a code the script writer does not know"));
}

void unknownSectionCode(const TSECTION& section, const char* field, int value) {
    const SectionFieldInfo* info = findSectionField(field);
    const auto problem = info ? sectionFieldProblem(*info, value) : std::nullopt;
    throw CommandError("section " + section.NAME + ": " + field + " " +
                       problem.value_or("is " + std::to_string(value) +
                                        ", a code the script writer does not know"));
}

bool shellIsWritten(const Model& model, int s) {
    const TAREASEC& section = model.AREASECS.atOrZero(model.SHELLS[s].SECNUM);
    return section.TY == 1 && (section.NON_TY == 0 || section.NON_TY == 1);
}

ScriptWriter::ScriptWriter(const Model& model, const Settings& settings, Script& script,
                           ScriptSink& sink)
    : model(model),
      settings(settings),
      B(tagBase(model)),
      solidNode(findSolidNodes(model)),
      language(scriptLanguageOf(settings)),
      stepLoop(usesStepLoop(model)),
      digits(settings.NUM_DIGITS),
      diaphragmMaster(diaphragmMasterOf(model)),
      supports(supportsOf(model, diaphragmMaster)),
      script_(script),
      sink_(sink) {
    anySolidNode = std::find(solidNode.begin(), solidNode.end(), 1) != solidNode.end();
    scratch_.reserve(256);
}

void addScriptHeader(ScriptWriter& w) {
    w.addCode({nullptr, kOpenSeesPyImport});
    w.add("wipe");
    w.add("puts \"System\"");
    w.add("model basic -ndm 3 -ndf 6");
}

Script GENOPENSEES(Model& model, const Settings& settings, ScriptSink& sink, BesideFiles beside) {
    // OpenSees would stop on such a script with nothing but "BandGenLinSOE::getX - vectX == 0".
    if (model.NNODE() == 0) throw CommandError("the model has no nodes");
    // Values outside their ranges are refused where they are entered; these checks catch what
    // reached the settings or the model some other way, before any line is written.
    checkSettings(settings);
    checkShellSections(model);
    // The record is read before anything is done, so that a bad one changes nothing.
    const int type = settings.ANA_TYPE;
    RecordPlan record;
    if (usesGroundMotionRecord(type)) record = planRecord(settings, beside);

    checkMaterials(model, settings.NUM_DIGITS);

    computeSections(model, settings);

    Script script;
    ScriptWriter w(model, settings, script, sink);
    w.record = std::move(record);
    w.massFreedoms = massFreedomsOf(w);
    checkAnalysis(w);
    addScriptHeader(w);
    GEN_NODE(w);
    GEN_EQUALDOF(w);
    GEN_MAT(w);
    GEN_FIB_SEC(w);
    GEN_AREA_SEC(w);
    GEN_ELEMENT(w);
    GEN_SHELL(w);
    GEN_SOLID(w);
    GEN_RECORDER(w);
    GEN_ANALYSIS(w);
    return script;
}

Script GENOPENSEES(Model& model, const Settings& settings, BesideFiles beside) {
    LineList lines;
    lines.lines.reserve(expectedLines(model));
    Script script = GENOPENSEES(model, settings, lines, beside);
    script.lines = std::move(lines.lines);
    return script;
}

Script writeOpenSeesScript(Model& model, const Settings& settings, const std::string& scriptPath) {
    const BesideFiles beside =
        takesFilesBeside(scriptPath) ? BesideFiles::Written : BesideFiles::NotWritten;
    ScriptFile file(scriptPath);
    Script script = GENOPENSEES(model, settings, file, beside);
    if (beside == BesideFiles::Written) writeBesideFiles(script, scriptPath);
    file.commit();
    return script;
}

void writeBesideFiles(const Script& script, const std::string& scriptPath) {
    const size_t slash = scriptPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : scriptPath.substr(0, slash + 1);
    for (const BesideFile& file : script.besideFiles) {
        const std::string path = folder + file.name;
        if (sameFile(path, scriptPath))
            throw CommandError("the script " + scriptPath + " is where the copy " + file.name +
                               " of its record goes beside it: save the script under another name");
        refuseOutputOverInput(path, file.source, "record");
    }
    for (const BesideFile& file : script.besideFiles)
        writeFileBytes(folder + file.name, file.bytes);
}

}  // namespace kavrin
