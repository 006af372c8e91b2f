// Lines of a script made apart from it and added to it whole: the lines of the large blocks
// (nodes, transformations, elements) are made on several threads at once, each into a block of
// its own (ScriptWriter::addInParts). Internal to src/tcl.
#pragma once

#include "model/number_format.h"
#include "model/text_file.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrin {

class LineBlock {
public:
    // One line from a format pattern, as ScriptWriter::add() makes it.
    void add(std::string_view pattern, std::initializer_list<FormatArg> args) {
        scratch_.clear();
        appendPattern(scratch_, pattern, args);
        text_ += scratch_;
        text_ += "\r\n";
    }
    // One line of fixed text.
    void add(std::string_view text) {
        text_ += text;
        text_ += "\r\n";
    }
    // A warning, given to the script after the lines of the blocks before it.
    void warn(std::string message) { warnings_.push_back(std::move(message)); }

    // Empties the block, keeping its memory.
    void clear() {
        text_.clear();
        warnings_.clear();
    }
    // Every line followed by CR LF.
    std::string_view text() const { return text_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::string scratch_;
    TextBuffer text_;  // large: memory of its own (model/big_memory.h)
    std::vector<std::string> warnings_;
};

}  // namespace kavrin
