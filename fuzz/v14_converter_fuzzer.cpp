// libFuzzer target: any bytes as a SAP2000 version 14 file. The conversion must either succeed
// or raise an InputError.
#include "model/errors.h"
#include "model/text_file.h"
#include "s2k/v14_converter.h"

#include <cstdint>
#include <string>

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextLines lines =
        TextLines::fromFileBytes(std::string(reinterpret_cast<const char*>(data), size));
    try {
        CONVERT_V14(lines);
    } catch (const InputError&) {
    }
    return 0;
}
