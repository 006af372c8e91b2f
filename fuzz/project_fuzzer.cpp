// libFuzzer target: any bytes as a project file. Reading must either give a project, whose
// choices then apply to a small model, or raise an InputError.
#include "model/errors.h"
#include "model/text_file.h"
#include "project/project.h"
#include "s2k/importer.h"

#include <cstdint>
#include <string>

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Model frame = [] {
        Model model;
        ImportLog log;
        importModel(TextLines::fromText("JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=3000\n\n"
                                        "MATERIAL\n  NAME=C30  IDES=C\n    T=0  E=30000  U=.2\n\n"
                                        "FRAME SECTION\n  NAME=NCOL  MAT=C30  SH=R  T=600,600\n\n"
                                        "SHELL SECTION\n  NAME=SLAB  MAT=C  X=0  Shell  TH=2,2\n\n"
                                        "FRAME\n  1  J=1,2  SEC=NCOL  NSEG=4  ANG=0\n\n"),
                    model, nullptr, log);
        return model;
    }();
    try {
        Project project =
            parseProject(std::string(reinterpret_cast<const char*>(data), size), "fuzz.kavrin");
        Model model = frame;
        Settings settings;
        ResultDisplay display;
        applyChoices(project, model, settings, display);
        projectText(project);
    } catch (const InputError&) {
    }
    return 0;
}
