// Lines of a script made apart from it and added to it whole: the lines of the large blocks
// (nodes, transformations, elements, loads) are made on several threads at once, a chunk of
// items into each block, and added in order. Internal to src/tcl.
#pragma once

#include "model/number_format.h"
#include "model/text_file.h"
#include "tcl/script_language.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavrin {

class LineBlock {
public:
    // One command from a format pattern, as ScriptWriter::add() makes it ("%E" with the digits of
    // setDigits(), spelled in the language of setLanguage()).
    void add(std::string_view pattern, std::initializer_list<FormatArg> args) {
        scratch_.clear();
        if (!appendCommand(scratch_, language_, pattern, args, digits_)) return;
        text_ += scratch_;
        text_ += "\r\n";
    }
    // One command of fixed text.
    void add(std::string_view text) {
        if (language_ != ScriptLanguage::Tcl) {
            scratch_.clear();
            if (!appendCommandLine(scratch_, language_, text)) return;
            text = scratch_;
        }
        text_ += text;
        text_ += "\r\n";
    }
    // A warning, given to the script after the lines of the blocks before it.
    void warn(std::string message) { warnings_.push_back(std::move(message)); }

    void setDigits(int digits) { digits_ = digits; }
    void setLanguage(ScriptLanguage language) { language_ = language; }
    ScriptLanguage language() const { return language_; }
    // Makes room for BYTES at least (nothing when there is room already).
    void reserve(size_t bytes) {
        if (text_.capacity() < bytes) text_.reserve(bytes);
    }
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
    int digits_ = 4;
    ScriptLanguage language_ = ScriptLanguage::Tcl;
    TextBuffer text_;  // large: memory of its own (model/big_memory.h)
    std::vector<std::string> warnings_;
};

// Makes the lines of items FIRST..LAST by WRITE(block, begin, end) (items begin..end-1), a chunk
// at a time, on every processor when there are many, and gives the blocks to ADD in the order of
// the items. BLOCKS are the writer's, kept from call to call so that their memory is touched
// once. An error is that of the lowest item that throws, as when the items are written one by
// one; the lines of the chunks before it have been added then.
using ChunkWriter = std::function<void(LineBlock& block, int begin, int end)>;
void writeInChunks(std::vector<LineBlock>& blocks, int first, int last, const ChunkWriter& write,
                   const std::function<void(const LineBlock& block)>& add);

}  // namespace kavrin
