#include "project/project.h"

#include "model/errors.h"
#include "model/material_models.h"
#include "model/number_format.h"
#include "model/section_fields.h"
#include "model/text_file.h"
#include "project/digest.h"
#include "tcl/record_plan.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <variant>

namespace kavrin {

namespace fs = std::filesystem;

std::string utf8Name(const std::string& bytes) {
    if (isValidUtf8(bytes)) return bytes;
    // Names of files in an 8-bit code page: each byte its Latin-1 character.
    std::string text;
    // Bytes from 0x80 up become two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
    // 0xA9.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            text += char(c);
        } else {
            text += char(0xC0 | c >> 6);
            text += char(0x80 | (c & 0x3F));
        }
    }
    return text;
}

void copyMaterialChoices(const TMAT& from, TMAT& to) {
    to.TY = from.TY;
    for (const MaterialParameterInfo& p : materialParameterTable())
        to.*(p.field) = from.*(p.field);
}

Project choicesOf(const Model& model, const Settings& settings, const ResultDisplay& display) {
    Project project;
    project.settings = settings;
    project.display = display;
    for (int s = 1; s <= model.NSECTION(); ++s) {
        const TSECTION& section = model.SECTIONS[s];
        FrameSectionChoice choice{utf8Name(section.NAME), {}, {}};
        copySectionChoices(section, choice.choices);
        project.frameSections.push_back(std::move(choice));
    }
    for (int k = 1; k <= model.NAREASEC(); ++k) {
        const TAREASEC& section = model.AREASECS[k];
        if (section.TY != 1) continue;  // a slot that holds no section
        project.shellSections.push_back({utf8Name(section.NAME), section.NON_TY, {}});
    }
    project.materials.emplace();
    for (int m = 1; m <= model.NMAT(); ++m) {
        MaterialChoice choice{utf8Name(model.MATS[m].NAME), {}, {}};
        copyMaterialChoices(model.MATS[m], choice.choices);
        project.materials->push_back(std::move(choice));
    }
    return project;
}

namespace {

// PATH as seen from the folder FROM, with "/" separators; PATH itself when it is empty or has no
// relative form (another drive).
std::string relativeTo(const fs::path& from, const std::string& path) {
    if (path.empty()) return path;
    const fs::path absolute = fs::absolute(fs::path(path)).lexically_normal();
    const fs::path relative = absolute.lexically_relative(from.lexically_normal());
    return relative.empty() ? absolute.generic_string() : relative.generic_string();
}

// The inverse of relativeTo(): FILE, named from the folder of the project at PROJECT_PATH, as a
// path from where the program runs, normalised (an absolute FILE names the same file).
fs::path fromProjectFolder(const std::string& projectPath, const std::string& file) {
    return (fs::path(projectPath).parent_path() / fs::path(file)).lexically_normal();
}

}  // namespace

Project captureProject(const Model& model, const Settings& settings, const ResultDisplay& display,
                       const std::string& modelPath, const std::string& projectPath) {
    Project project = choicesOf(model, settings, display);
    const std::string bytes = readFileBytes(modelPath);
    project.modelSize = bytes.size();
    project.modelSha256 = sha256Hex(bytes);
    const fs::path folder = fs::absolute(fs::path(projectPath)).parent_path();
    project.modelPath = relativeTo(folder, modelPath);
    project.display.forces.folder = relativeTo(folder, project.display.forces.folder);
    project.display.ida.folder = relativeTo(folder, project.display.ida.folder);
    for (RecordSource& record : project.display.ida.records)
        record.file = relativeTo(folder, record.file);
    // A record that is read goes with the project, as its model does; "./" keeps a name of the
    // project's folder one that is read.
    std::string& record = project.settings.GM_FILE;
    if (isReadRecord(record)) {
        record = relativeTo(folder, record);
        if (!isReadRecord(record)) record = "./" + record;
    }
    return project;
}

void writeProjectFile(const std::string& path, const Project& project) {
    writeFileBytes(path, projectText(project));
}

Project readProjectFile(const std::string& path) {
    return parseProject(readFileBytes(path), path);
}

namespace {

bool isAbsent(const std::vector<std::string>& absent, const char* name) {
    return std::find(absent.begin(), absent.end(), name) != absent.end();
}

// "SUBJECT: A, B and C are not in the project: they keep their KEPT values" ("... A is not ...:
// it keeps its KEPT value" for one), or nothing when KEYS is empty.
void noteAbsent(const std::string& subject, const std::vector<std::string>& keys,
                const std::string& kept, std::vector<std::string>& notes) {
    if (keys.empty()) return;
    std::string list;
    for (size_t k = 0; k < keys.size(); ++k) {
        appendListSeparator(list, k, keys.size());
        list += keys[k];
    }
    notes.push_back(subject + ": " + list +
                    (keys.size() == 1 ? " is not in the project: it keeps its " + kept
                                      : " are not in the project: they keep their " + kept + "s"));
}

// Applies CHOICES to the records of TABLE by name (every record of a name takes its choice);
// notes the names found on one side only and the fields a choice lacks. KIND is "section",
// "shell section" or "material".
template <class Record, class Choice, class Apply>
void applyByName(const std::vector<Choice>& choices, Table<Record>& table, const char* kind,
                 bool (*holdsSection)(const Record&), Apply apply,
                 std::vector<std::string>& notes) {
    std::map<std::string, std::vector<int>> recordsByName;
    for (int k = 1; k <= table.count(); ++k)
        if (holdsSection(table[k])) recordsByName[utf8Name(table[k].NAME)].push_back(k);

    std::set<std::string> inProject;
    for (const Choice& choice : choices) {
        inProject.insert(choice.name);
        auto it = recordsByName.find(choice.name);
        if (it == recordsByName.end()) {
            notes.push_back(std::string(kind) + " " + shortText(choice.name) +
                            " is not in the model any more");
            continue;
        }
        noteAbsent(std::string(kind) + " " + shortText(choice.name), choice.absent,
                   "starting value", notes);
        for (int k : it->second)
            apply(choice, table[k]);
    }
    for (int k = 1; k <= table.count(); ++k) {
        if (!holdsSection(table[k])) continue;
        const std::string name = utf8Name(table[k].NAME);
        if (inProject.insert(name).second)
            notes.push_back(std::string(kind) + " " + name +
                            " is not in the project: it keeps its starting values");
    }
}

bool anySection(const TSECTION&) {
    return true;
}

// Applies CHOICE to SECTION, but for the fields it lacks. Material numbers and hoops that do not
// fit the model (a material the model file no longer has) are noted and leave the section's
// reinforced concrete fields as the import gave them.
void applySectionChoice(const FrameSectionChoice& choice, const Model& model, TSECTION& section,
                        std::vector<std::string>& notes) {
    const TSECTION before = section;
    for (const SectionFieldInfo& info : sectionFieldTable()) {
        if (isAbsent(choice.absent, info.name)) continue;
        std::visit([&](auto field) { section.*field = choice.choices.*field; }, info.field);
    }
    if (!isAbsent(choice.absent, "COLOR")) section.COLOR = choice.choices.COLOR;
    if (auto problem = sectionModelProblem(model, section)) {
        notes.push_back(*problem + ": its bars, core and hoops keep their starting values");
        section.REBAR_MAT = before.REBAR_MAT;
        section.CORE_MAT = before.CORE_MAT;
        section.HOOP_AREA = before.HOOP_AREA;
        section.HOOP_S = before.HOOP_S;
        section.HOOP_FY = before.HOOP_FY;
        section.HOOP_LEGS_2 = before.HOOP_LEGS_2;
        section.HOOP_LEGS_3 = before.HOOP_LEGS_3;
        section.HOOP_SPIRAL = before.HOOP_SPIRAL;
    }
}
// Applies CHOICE to MATERIAL, but for the fields it lacks. With the starting values of those the
// type and parameters must still make sense, or the material keeps its starting values.
void applyMaterialChoice(const MaterialChoice& choice, TMAT& material,
                         std::vector<std::string>& notes) {
    TMAT chosen = material;
    if (!isAbsent(choice.absent, "TY")) chosen.TY = choice.choices.TY;
    for (const MaterialParameterInfo& p : materialParameterTable())
        if (!isAbsent(choice.absent, p.name)) chosen.*(p.field) = choice.choices.*(p.field);
    if (!choice.absent.empty())
        if (auto problem = materialProblem(chosen)) {
            notes.push_back(*problem + ": it keeps its starting values");
            return;
        }
    copyMaterialChoices(chosen, material);
}

bool isShellSection(const TAREASEC& section) {
    return section.TY == 1;
}
bool anyMaterial(const TMAT&) {
    return true;
}

}  // namespace

std::vector<std::string> applyChoices(const Project& project, Model& model, Settings& settings,
                                      ResultDisplay& display) {
    std::vector<std::string> notes;
    settings = project.settings;
    for (const std::string& name : project.unknownSettings)
        notes.push_back("setting " + shortText(name) +
                        " is not known to this version: it was left out");
    noteAbsent("settings", project.absentSettings, "default", notes);
    display = project.display;
    noteAbsent("the windows' choices", project.absentDisplay, "starting value", notes);
    applyByName(
        project.frameSections, model.SECTIONS, "section", anySection,
        [&](const FrameSectionChoice& choice, TSECTION& section) {
            applySectionChoice(choice, model, section, notes);
        },
        notes);
    applyByName(
        project.shellSections, model.AREASECS, "shell section", isShellSection,
        [&](const ShellSectionChoice& choice, TAREASEC& section) {
            if (choice.absent.empty()) section.NON_TY = choice.NON_TY;
        },
        notes);
    applyByName(
        project.materials.value_or(std::vector<MaterialChoice>{}), model.MATS, "material",
        anyMaterial,
        [&](const MaterialChoice& choice, TMAT& material) {
            applyMaterialChoice(choice, material, notes);
        },
        notes);
    return notes;
}

OpenedProject openProject(const std::string& path, const ImportProgress& progress) {
    Project project = readProjectFile(path);
    OpenedProject opened;
    opened.modelPath = fromProjectFolder(path, project.modelPath).string();

    std::string bytes = readFileBytes(opened.modelPath);
    if (bytes.size() != project.modelSize || sha256Hex(bytes) != project.modelSha256)
        opened.notes.push_back("the model file " + opened.modelPath +
                               " changed since the project was saved: its choices were applied "
                               "by name");
    try {
        importModel(TextLines::fromFileBytes(std::move(bytes)), opened.model, progress,
                    opened.importLog);
    } catch (const InputError& error) {
        throw error.inFile(opened.modelPath);
    }
    std::vector<std::string> notes =
        applyChoices(project, opened.model, opened.settings, opened.display);
    // The record of a project is found from the project's folder, not from where the program
    // runs (another folder's file of the same name would be read silently).
    std::string& record = opened.settings.GM_FILE;
    if (isReadRecord(record) && fs::path(record).is_relative()) {
        record = fromProjectFolder(path, record).string();
        if (!isReadRecord(record)) record = "./" + record;
    }
    // The folders and records of the windows too.
    auto fromProject = [&](std::string& file) {
        if (file.empty() || !fs::path(file).is_relative()) return;
        fs::path whole = fromProjectFolder(path, file);
        if (!whole.has_filename() && whole.has_relative_path()) whole = whole.parent_path();
        file = whole.string();
    };
    fromProject(opened.display.forces.folder);
    fromProject(opened.display.ida.folder);
    for (RecordSource& record : opened.display.ida.records)
        fromProject(record.file);
    opened.notes.insert(opened.notes.end(), notes.begin(), notes.end());
    return opened;
}

bool isProjectPath(const std::string& path) {
    const std::string suffix = ".kavrin";
    // Strictly longer than the suffix: a file named just ".kavrin" has 7 characters and is
    // refused, "a.kavrin" has 8 and passes.
    return path.size() > suffix.size() &&
           equalsIgnoringCase(std::string_view(path).substr(path.size() - suffix.size()), suffix);
}

}  // namespace kavrin
