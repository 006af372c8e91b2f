// libFuzzer target: any bytes as a table-layout S2K file, read by the table importer whatever
// its first line. The import must either succeed or raise an InputError; an imported model must
// then generate a script (or a CommandError), with every material model too, and draw.
#include "imported_model_fuzz.h"
#include "model/errors.h"
#include "model/text_file.h"
#include "s2k/table_importer.h"
#include "tcl/generator.h"

#include <cstdint>
#include <string>

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextLines lines =
        TextLines::fromFileBytes(std::string(reinterpret_cast<const char*>(data), size));
    Model model;
    ImportLog log;
    try {
        model = readSapTables(lines, nullptr, log);
    } catch (const InputError&) {
        return 0;
    }
    Settings settings;
    for (int type : {1, 2, 4}) {
        settings.ANA_TYPE = type;
        settings.SEC_AGGREGATOR = type == 2 ? -1 : 0;
        try {
            GENOPENSEES(model, settings);
        } catch (const CommandError&) {
        }
    }
    fuzz::generateWithEveryMaterialModel(model, settings);
    fuzz::drawWithEveryLabel(model, 2);
    return 0;
}
