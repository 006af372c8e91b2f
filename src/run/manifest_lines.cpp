/*
 * Checks, writes and reads the line formats that several manifests have in common. When writing,
 * the refusing functions have to run before settingLines, which puts each value on its line
 * unchecked. When reading, the caller passes the text after the key, and the line number and file
 * name serve the InputError thrown for a bad line. Nothing is kept between calls: the caller owns
 * the Settings being filled and the set of folders seen.
 */
#include "run/manifest_lines.h"

#include "model/errors.h"
#include "model/plain_names.h"

#include <filesystem>

namespace kavrin {

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// With N 2, "a b c" gives "a" and "b c". A line that runs out of blanks gives fewer than N words,
// so callers check the count. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> splitWords(std::string_view line, size_t n) {
    std::vector<std::string_view> words;
    while (words.size() + 1 < n) {
        const size_t blank = line.find(' ');
        if (blank == std::string_view::npos) break;
        words.push_back(line.substr(0, blank));
        line = line.substr(blank + 1);
    }
    words.push_back(line);
    return words;
}

void checkManifestHead(const TextLines& lines, std::string_view head, const std::string& what,
                       const std::string& file) {
    if (!lines.empty() && stripControl(lines[0]) == head) return;
    throw InputError(1,
                     "not " + what + ": it starts with " +
                         quoteWord(lines.empty() ? std::string_view() : lines[0]) + ", not '" +
                         std::string(head) + "'",
                     file);
}

void refuseLineBreaksInSettings(const Settings& settings) {
    for (const SettingInfo& info : settingTable())
        if (hasLineBreak(settingText(settings, info)))
            throw CommandError(std::string(info.name) + " holds a line break");
}

void refuseLineBreakInRecordName(const std::string& file) {
    if (hasLineBreak(file))
        throw CommandError("the record file name " + quoteWord(file) + " holds a line break");
}

std::string settingLines(const Settings& settings) {
    std::string text;
    for (const SettingInfo& info : settingTable())
        text += std::string("setting ") + info.name + "=" + settingText(settings, info) + "\n";
    return text;
}

void readSettingLine(std::string_view assignment, Settings& settings, int number,
                     const std::string& file) {
    // The first '=' divides name from value, so a value may hold more of them: "A=b=c" sets A to
    // "b=c".
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        throw InputError(number, "a setting line reads setting NAME=VALUE", file);
    const SettingInfo* info = findSetting(assignment.substr(0, equals));
    if (!info) return;
    try {
        assignSetting(settings, *info, assignment.substr(equals + 1));
    } catch (const FormatError& error) {
        throw InputError(number, std::string(info->name) + ": " + error.what(), file);
    } catch (const CommandError& error) {
        // A value outside the setting's range names the setting itself.
        throw InputError(number, error.what(), file);
    }
}

ModelLine readModelLine(std::string_view value, int number, const std::string& file) {
    const auto words = splitWords(value, 2);
    if (words.size() != 2 || words[0].size() != 64)
        throw InputError(number, "a model line reads model DIGEST NAME", file);
    return {std::string(words[0]), std::string(words[1])};
}

std::string readRecordFolder(std::string_view word, std::set<std::string>& seen,
                             const std::string& what, int number, const std::string& file) {
    std::string folder(word);
    if (!isPlainName(folder))
        throw InputError(
            number,
            "the record folder " + quoteWord(folder) + " is not a plain folder name of the " + what,
            file);
    // insert both looks the name up and records it; its second result is false when the folder was
    // already there.
    if (!seen.insert(folder).second)
        throw InputError(number, "the record folder " + shortText(folder) + " comes twice", file);
    return folder;
}

void makeFolder(const std::string& folder) {
    std::error_code error;
    // A folder that already exists is no error here. The error_code form reports a failure without
    // a filesystem_error, so callers get the FileError below.
    std::filesystem::create_directories(folder.empty() ? "." : folder, error);
    if (error) throw FileError("cannot make the folder", folder, error.message());
}

}  // namespace kavrin
