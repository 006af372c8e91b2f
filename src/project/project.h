// Projects: the modelling choices an engineer makes on a model (analysis and recorder settings,
// frame section and shell section choices, the result display), kept in a `.kavrin` file beside
// the model file so that they survive the program and the next import.
#pragma once

#include "ida/ida_choices.h"
#include "model/colour.h"
#include "model/model.h"
#include "model/settings.h"
#include "results/force_diagram.h"
#include "s2k/importer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavrin {

// The format version this program writes and reads.
constexpr int kProjectFormatVersion = 1;

// How results are made and shown: the deformation magnification, the colour range of section
// states, and the choices of the Force window and of the IDA window. A project file keeps the
// force diagram's results folder, the IDA folder and the IDA's records relative to itself; in
// memory they are as the windows hold them. A project written before the IDA window kept its
// choices gives it its starting values.
struct ResultDisplay {
    double DEFORM_SCALE = 0;
    double SECDEF_MAX = 0.0001;
    double SECDEF_MIN = -0.0001;
    ForceChoices forces;
    IdaChoices ida;
};

// A project must open in the next version, which may add a setting, a field or a parameter: every
// key but the file's format, its model and the records' names may be missing. What a file leaves
// out keeps its starting value (the default of a setting, what the import gives a record), and
// the key's name goes into an `absent` list, which applyChoices() turns into a note.

// The choices of one frame section, by name: the fields the frame section editor stores (those
// of sectionFieldTable() and COLOR), kept in a section record whose other fields are not used.
struct FrameSectionChoice {
    std::string name;  // as UTF-8 (names of 8-bit files are read as Latin-1)
    TSECTION choices;
    std::vector<std::string> absent;  // fields the file does not give
};

// The choices of one material, by name: its type and the parameters of the nonlinear models
// (those of materialFieldNames()), kept in a material record whose other fields are not used.
struct MaterialChoice {
    std::string name;
    TMAT choices;
    std::vector<std::string> absent;  // fields the file does not give
};

// Copies the fields a MaterialChoice keeps from FROM to TO.
void copyMaterialChoices(const TMAT& from, TMAT& to);

// The formulation of one shell section, by name.
struct ShellSectionChoice {
    std::string name;
    int NON_TY = 0;
    std::vector<std::string> absent;  // {"NON_TY"} when the file does not give it
};

// What a project file holds.
struct Project {
    // The model file, relative to the project file's folder with "/" separators, and its size
    // and SHA-256 when the project was saved.
    std::string modelPath;
    std::uint64_t modelSize = 0;
    std::string modelSha256;

    Settings settings;
    std::vector<FrameSectionChoice> frameSections;
    std::vector<ShellSectionChoice> shellSections;
    // Nothing for a project written before materials had choices: its materials keep their
    // starting values, each with a note.
    std::optional<std::vector<MaterialChoice>> materials;
    ResultDisplay display;

    // Settings the file names that this program does not know (a newer version wrote them).
    std::vector<std::string> unknownSettings;
    // Settings and keys of the windows' choices ("results.DEFORM_SCALE", "ida.levels") the file
    // does not give, in the order of their tables.
    std::vector<std::string> absentSettings;
    std::vector<std::string> absentDisplay;
};

// The choices held by MODEL, SETTINGS and DISPLAY, without the model file's details.
Project choicesOf(const Model& model, const Settings& settings, const ResultDisplay& display);

// File > Save Project; kavrin-cli project.
// The choices plus the model file MODEL_PATH as seen from the project file PROJECT_PATH (its
// relative path, size and SHA-256 now). Throws FileError when the model file cannot be read.
Project captureProject(const Model& model, const Settings& settings, const ResultDisplay& display,
                       const std::string& modelPath, const std::string& projectPath);

// The project as the UTF-8 JSON text of a `.kavrin` file, and back. parseProject throws
// InputError (with FILE_NAME) naming the key for text that is not valid JSON, an unknown format
// version, a missing model path or a value of the wrong type.
std::string projectText(const Project& project);
Project parseProject(const std::string& text, const std::string& fileName);

// Writes PROJECT to PATH through a temporary file renamed over it; reads one back.
// Throw FileError, and readProjectFile InputError as parseProject does.
void writeProjectFile(const std::string& path, const Project& project);
Project readProjectFile(const std::string& path);

// Applies the choices of PROJECT by name to MODEL, SETTINGS and DISPLAY. Returns what could not
// be applied ("section NCOL700 is not in the model any more") and what the project does not give
// ("material C30: Ets is not in the project: it keeps its starting value"), one line each, never
// silently.
std::vector<std::string> applyChoices(const Project& project, Model& model, Settings& settings,
                                      ResultDisplay& display);

// An opened project: its model imported and its choices applied.
struct OpenedProject {
    std::string modelPath;  // the model file as found from the project file
    Model model;
    Settings settings;
    ResultDisplay display;
    ImportLog importLog;             // the import's warnings
    std::vector<std::string> notes;  // what could not be applied, and a changed model file
};

// File > Open Project; kavrin FILE.kavrin; kavrin-cli generate|render FILE.kavrin.
// Reads the project PATH, imports its model and applies its choices. Throws InputError or
// FileError when the project or its model cannot be read; nothing is returned then, so the
// caller's state stays as it was.
OpenedProject openProject(const std::string& path, const ImportProgress& progress = nullptr);

// A record name as the project file writes it: the name itself when it is UTF-8, else its bytes
// read as Latin-1 (names from files in an 8-bit code page).
std::string utf8Name(const std::string& bytes);

// Whether PATH names a project file (it ends in ".kavrin", any case).
bool isProjectPath(const std::string& path);

}  // namespace kavrin
