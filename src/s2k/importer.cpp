/*
 * Builds a complete new model from the lines of a file before the caller's model is touched.
 * importModelFile reads the file, importModel chooses the layout and swaps the result in, and
 * READSAP2000 works through a table of steps for the version 6 layout. Errors pass up as
 * exceptions.
 */
#include "s2k/importer.h"

#include "model/errors.h"
#include "s2k/reader_context.h"
#include "s2k/table_file.h"
#include "s2k/table_importer.h"

namespace kavrin {

Model READSAP2000(const TextLines& S2K_LINES, const ImportProgress& progress, ImportLog& log) {
    Model model;  // GET_BLANK: every count of a fresh model is 0
    ReaderContext ctx(S2K_LINES, model, log.warnings);

    struct Step {
        const char* message;
        void (*reader)(ReaderContext&);
    };
    // The order matters: GET_NODE rounds by the length unit, GET_FIX asks which joints diaphragms
    // tie, and addDiaphragmMasters must know which joints elements use. A null message makes a
    // step silent.
    static constexpr Step steps[] = {
        {"Import Model:", GET_UNITS},
        {"Import Node Information", GET_NODE},
        {"Import Diaphram Information", GET_DIAPH},
        {"Import Nodal Support Information", GET_FIX},
        {"Import Mass Information", GET_MASS},
        {"Import Material Information", GET_MAT},
        {"Import FrameSection Information", GET_SECTION},
        {"Import AreaSection Information", GET_AREASEC},
        {"Import Frame Information", GET_FRAME},
        {"Import Shell Information", GET_SHELL},
        {"Import SolidElement Information", GET_SOLID},
        {"Import Loading Information", GET_LOAD},
        {"Import RigidLink Information", GET_RIGID},
        {nullptr, addDiaphragmMasters},
        {"Finished!", nullptr},
    };
    for (const Step& step : steps) {
        // An empty std::function throws when called, hence the test.
        if (progress && step.message) progress(step.message);
        if (step.reader) step.reader(ctx);
    }
    return model;
}

void importModel(const TextLines& S2K_LINES, Model& model, const ImportProgress& progress,
                 ImportLog& log) {
    // Warnings gather here first, so a failed import adds none to LOG.
    ImportLog fresh;
    fresh.warnings = S2K_LINES.warnings();
    Model imported = isTableLayout(S2K_LINES) ? readSapTables(S2K_LINES, progress, fresh)
                                              : READSAP2000(S2K_LINES, progress, fresh);
    model = std::move(imported);
    log.warnings.insert(log.warnings.end(), fresh.warnings.begin(), fresh.warnings.end());
}

void importModelFile(const std::string& path, Model& model, const ImportProgress& progress,
                     ImportLog& log) {
    TextLines lines = readTextFile(path);
    // Reading stays outside the try block: only InputError from the import needs the path added.
    try {
        importModel(lines, model, progress, log);
    } catch (const InputError& error) {
        throw error.inFile(path);
    }
}

}  // namespace kavrin
