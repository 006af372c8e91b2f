#include "tcl/script_language.h"

#include "model/text_file.h"

#include <stdexcept>
#include <vector>

namespace kavrin {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal integer or real as both languages read it: "12", "-3", "0.000", "1.0e-6",
// "-2.500E+001", ".5". Hexadecimal and the words "inf" and "nan" are not numbers here.
bool isDecimalNumber(std::string_view word) {
    size_t k = 0;
    if (k < word.size() && (word[k] == '+' || word[k] == '-')) ++k;
    size_t digits = 0;
    for (; k < word.size() && isDigit(word[k]); ++k)
        ++digits;
    if (k < word.size() && word[k] == '.')
        for (++k; k < word.size() && isDigit(word[k]); ++k)
            ++digits;
    if (digits == 0) return false;
    if (k < word.size() && (word[k] == 'e' || word[k] == 'E')) {
        ++k;
        if (k < word.size() && (word[k] == '+' || word[k] == '-')) ++k;
        const size_t start = k;
        while (k < word.size() && isDigit(word[k]))
            ++k;
        if (k == start) return false;
    }
    return k == word.size();
}

void appendHexByte(std::string& out, unsigned char byte) {
    static const char hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 15];
}

// Python refuses the leading zeros of an integer ("007"); those of a real are its own.
void appendPythonNumber(std::string& out, std::string_view word) {
    const bool integer = word.find_first_of(".eE") == std::string_view::npos;
    size_t k = 0;
    if (word[0] == '+' || word[0] == '-') out += word[k++];
    if (integer)
        while (k + 1 < word.size() && word[k] == '0')
            ++k;
    out += word.substr(k);
}

void appendPythonString(std::string& out, std::string_view text) {
    out += '\'';
    for (size_t k = 0; k < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        const int length = c < 0x80 ? 1 : utf8CharacterLength(text, k);
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += text[k++];
        } else if (c < 0x20 || c == 0x7F || length == 0) {
            appendHexByte(out, c);
            ++k;
        } else {
            out += text.substr(k, size_t(length));
            k += size_t(length);
        }
    }
    out += '\'';
}

// A comment as it stands, except that bytes which are not UTF-8 (a name from a file in an
// 8-bit code page) are written as \xNN: Python reads its scripts as UTF-8.
void appendPythonComment(std::string& out, std::string_view line) {
    for (size_t k = 0; k < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[k]);
        const int length = c < 0x80 ? 1 : utf8CharacterLength(line, k);
        if (length == 0) {
            appendHexByte(out, c);
            ++k;
        } else {
            out += line.substr(k, size_t(length));
            k += size_t(length);
        }
    }
}

struct Word {
    std::string_view text;
    bool quoted = false;
};

// The words of a command line into WORDS: runs of characters between blanks, or "..." as one
// word.
void splitWords(std::string_view line, std::vector<Word>& words) {
    words.clear();
    size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && isBlank(line[k]))
            ++k;
        if (k == line.size()) break;
        if (line[k] == '"') {
            const size_t end = line.find('"', k + 1);
            if (end == std::string_view::npos)
                throw std::logic_error("unclosed quote in the command line: " + std::string(line));
            words.push_back({line.substr(k + 1, end - k - 1), true});
            k = end + 1;
            continue;
        }
        const size_t start = k;
        while (k < line.size() && !isBlank(line[k]))
            ++k;
        words.push_back({line.substr(start, k - start), false});
    }
}

void appendPythonWord(std::string& out, const Word& word) {
    // Variables and substitutions are script logic, which the writers spell in each language.
    if (!word.quoted && (word.text.front() == '$' || word.text.front() == '['))
        throw std::logic_error("script logic in a command line: " + std::string(word.text));
    if (!word.quoted && isDecimalNumber(word.text))
        appendPythonNumber(out, word.text);
    else
        appendPythonString(out, word.text);
}

// Types that OpenSeesPy names otherwise than the OpenSees program: the word after the command.
struct PythonName {
    std::string_view command, tcl, python;
};
constexpr PythonName kPythonNames[] = {
    {"pattern", "MultiSupport", "MultipleSupport"},
};

void appendPythonArguments(std::string& out, const std::vector<Word>& words, size_t first) {
    for (size_t k = first; k < words.size(); ++k) {
        if (k > first) out += ", ";
        Word word = words[k];
        if (k == 1)
            for (const PythonName& name : kPythonNames)
                if (words[0].text == name.command && word.text == name.tcl) word.text = name.python;
        appendPythonWord(out, word);
    }
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

bool appendPythonLine(std::string& out, std::string_view line) {
    line = trimmed(line);
    if (line.empty()) return true;
    if (line.front() == '#') {
        appendPythonComment(out, line);
        return true;
    }
    // Tcl ends a command at ";" and opens the block of a pattern or a fibre section with "{";
    // the calls that follow belong to it without a block in Python.
    if (line.back() == ';') line = trimmed(line.substr(0, line.size() - 1));
    if (!line.empty() && line.back() == '{') line = trimmed(line.substr(0, line.size() - 1));
    if (line == "}") return false;
    // Every Python line passes here: the words' room is kept from one to the next.
    thread_local std::vector<Word> words;
    splitWords(line, words);
    if (words.empty()) return true;
    if (words.front().text == "puts") {
        out += "print(";
    } else {
        out += "ops.";
        out += words.front().text;
        out += '(';
    }
    appendPythonArguments(out, words, 1);
    out += ')';
    return true;
}

}  // namespace

ScriptLanguage scriptLanguageOf(const Settings& settings) {
    return settings.SCRIPT_LANGUAGE == int(ScriptLanguage::Python) ? ScriptLanguage::Python
                                                                    : ScriptLanguage::Tcl;
}

void setScriptLanguage(Settings& settings, ScriptLanguage language) {
    settings.SCRIPT_LANGUAGE = int(language);
}

std::string_view languageName(ScriptLanguage language) {
    return language == ScriptLanguage::Python ? "Python" : "Tcl";
}

std::string_view scriptExtension(ScriptLanguage language) {
    return language == ScriptLanguage::Python ? ".py" : ".tcl";
}

std::optional<ScriptLanguage> languageOfPath(std::string_view path) {
    for (ScriptLanguage language : {ScriptLanguage::Tcl, ScriptLanguage::Python}) {
        const std::string_view extension = scriptExtension(language);
        if (path.size() > extension.size() &&
            equalsIgnoringCase(path.substr(path.size() - extension.size()), extension))
            return language;
    }
    return std::nullopt;
}

std::optional<ScriptLanguage> parseScriptLanguage(std::string_view word) {
    for (ScriptLanguage language : {ScriptLanguage::Tcl, ScriptLanguage::Python})
        if (equalsIgnoringCase(word, languageName(language))) return language;
    return std::nullopt;
}

bool appendCommandLine(std::string& out, ScriptLanguage language, std::string_view line) {
    if (language == ScriptLanguage::Tcl) {
        out += line;
        return true;
    }
    return appendPythonLine(out, line);
}

bool appendCommand(std::string& out, ScriptLanguage language, std::string_view pattern,
                   std::initializer_list<FormatArg> args, int digits) {
    if (language == ScriptLanguage::Tcl) {
        appendPattern(out, pattern, args, digits);
        return true;
    }
    thread_local std::string line;
    line.clear();
    appendPattern(line, pattern, args, digits);
    return appendPythonLine(out, line);
}

std::string pythonArguments(std::string_view words) {
    std::vector<Word> split;
    splitWords(words, split);
    std::string out;
    appendPythonArguments(out, split, 0);
    return out;
}

std::string pythonString(std::string_view text) {
    std::string out;
    appendPythonString(out, text);
    return out;
}

}  // namespace kavrin
