// The lines the manifests of the folders of runs share (suite.txt of a suite, ida.txt and run.txt
// of an IDA): a head line naming the kind of file, "KEY VALUE" lines whose last word may hold
// blanks, the settings of the scripts as "setting NAME=VALUE" lines, the model as
// "model DIGEST NAME" and one plain folder per record. A value must stay on its line, so what
// goes into one is refused before it when it holds a line break. Each manifest keeps its own keys
// and messages; these are the pieces they read and write alike.
#pragma once

#include "model/settings.h"
#include "model/text_file.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

// Whether TEXT holds a line break.
bool hasLineBreak(std::string_view text);

// Words 1..N of LINE split at single blanks, the rest of the line as the last.
std::vector<std::string_view> splitWords(std::string_view line, size_t n);

// Throws InputError (line 1 of FILE) unless LINES start with HEAD: "not WHAT: it starts with
// 'Kavrin project', not 'Kavrin suite 1'" (WHAT "a suite file of this program").
void checkManifestHead(const TextLines& lines, std::string_view head, const std::string& what,
                       const std::string& file);

// Throws CommandError "NAME holds a line break" for the first setting of SETTINGS whose text
// holds one: it could not be written as a setting line.
void refuseLineBreaksInSettings(const Settings& settings);

// Throws CommandError when the record file name FILE holds a line break.
void refuseLineBreakInRecordName(const std::string& file);

// The setting lines of SETTINGS, one per setting of the table.
std::string settingLines(const Settings& settings);

// Reads ASSIGNMENT, the NAME=VALUE of a setting line (line NUMBER of FILE), into SETTINGS. A
// setting this program does not know (one of a newer program) is passed over. Throws InputError.
void readSettingLine(std::string_view assignment, Settings& settings, int number,
                     const std::string& file);

// The model of a model line, from VALUE ("DIGEST NAME"; line NUMBER of FILE). Throws InputError.
struct ModelLine {
    std::string digest, name;
};
ModelLine readModelLine(std::string_view value, int number, const std::string& file);

// The record folder WORD of a record line (line NUMBER of FILE) of the manifest of a WHAT
// ("suite"): a plain folder name not in SEEN, which it joins. Throws InputError.
std::string readRecordFolder(std::string_view word, std::set<std::string>& seen,
                             const std::string& what, int number, const std::string& file);

// Makes FOLDER (the current folder when empty) and the folders above it. Throws FileError.
void makeFolder(const std::string& folder);

}  // namespace kavrin
