// Shared by the result loader fuzz targets: one input becomes a few parameter bytes and the
// recorder files of a result folder. The loaders read files by name, so the files are written
// into a folder of this process, emptied before every input.
//
// Input layout: PARAMETERS bytes, then the files' contents separated by NUL bytes; file k gets
// NAME(k). Missing parameter bytes count as 0.
#pragma once

#include "model/text_file.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin::fuzz {

class ResultFolder {
public:
    ResultFolder() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kavrin-fuzz-results-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~ResultFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ResultFolder(const ResultFolder&) = delete;
    ResultFolder& operator=(const ResultFolder&) = delete;

    // Removes every file of the folder.
    void clear() {
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            std::filesystem::remove(entry.path());
    }

    // Splits DATA: the first COUNT bytes into parameters, the rest into files named by NAME.
    void fill(const std::uint8_t* data, std::size_t size, std::size_t count,
              const std::function<std::string(int)>& name) {
        clear();
        parameters_.assign(count, 0);
        for (std::size_t k = 0; k < count && k < size; ++k)
            parameters_[k] = data[k];
        std::string_view rest(reinterpret_cast<const char*>(data), size);
        rest.remove_prefix(std::min(count, size));
        for (int k = 0; k < 8; ++k) {
            const size_t nul = rest.find('\0');
            writeFileBytes(file(name(k)), rest.substr(0, nul));
            if (nul == std::string_view::npos) break;
            rest.remove_prefix(nul + 1);
        }
    }

    int parameter(std::size_t k) const { return parameters_[k]; }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
    std::vector<std::uint8_t> parameters_;
};

}  // namespace kavrin::fuzz
