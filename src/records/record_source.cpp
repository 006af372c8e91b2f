/*
 * Takes apart a record's text, a file name with an optional unit and direction after colons, and
 * loads the file it names with its values converted to g. Parsing works from the right end and
 * asks the file system on the way, because a file name may hold colons itself. The resulting
 * source can be written back as text or handed to readRecordInG.
 */
#include "records/record_source.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "records/ground_motion.h"

#include <filesystem>

namespace kavrin {

namespace {

// With the error code, a failed lookup counts as no file instead of throwing.
bool namesFile(std::string_view text) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(std::string(text)), error);
}

// What stands after a colon of a record that is no unit but part of its file's name: a path
// ("C:/gm/r.AT2") or a name with an extension ("odd:name.txt").
bool looksLikePath(std::string_view word) {
    // A slash counts only at the front, so a word like "m/s2" is still taken as a unit.
    return word.starts_with('/') || word.find_first_of(".\\") != std::string_view::npos;
}

std::string fileName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// A dot at the front is no extension: ".AT2" stays whole, while "gm/r.1.AT2" gives "r.1".
std::string recordName(std::string_view file) {
    std::string name = fileName(file);
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
}

RecordSource parseRecordSource(std::string_view text, bool withDirection, int direction) {
    RecordSource source;
    source.unit = &accelerationUnits().front();
    source.direction = direction;
    std::string_view rest = text;
    // Text that names an existing file is taken whole, with the default unit and the given
    // direction.
    if (!namesFile(text)) {
        size_t colon = rest.rfind(':');
        if (withDirection && colon != std::string_view::npos) {
            const std::string_view last = rest.substr(colon + 1);
            // "r.AT2:g:2" gives direction 2 and leaves "r.AT2:g"; a last word that is no integer
            // stays for the unit step.
            if (auto d = tryParseInt(last)) {
                if (*d < 1 || *d > 3)
                    throw CommandError("the record " + quoteWord(text) +
                                       ": the direction must be 1 (X), 2 (Y) or 3 (Z), not " +
                                       quoteWord(last));
                source.direction = *d;
                rest = rest.substr(0, colon);
                // The old position now lies at the end of the shortened text, so the unit's colon
                // must be searched for again.
                colon = rest.rfind(':');
            }
        }
        // A known unit is accepted whatever it looks like. In "C:/gm/r.AT2" the part after the
        // colon looks like a path, so the name stays whole.
        if (colon != std::string_view::npos && !namesFile(rest) &&
            (findAccelerationUnit(rest.substr(colon + 1)) || !looksLikePath(rest.substr(colon + 1)))) {
            const std::string_view unit = rest.substr(colon + 1);
            rest = rest.substr(0, colon);
            source.unit = findAccelerationUnit(unit);
            if (!source.unit)
                throw CommandError("unknown unit " + quoteWord(unit) + " of the record " +
                                   fileName(rest) + ": give " + accelerationUnitNames());
        }
    }
    // Reached by ":2" with a direction allowed, for example.
    if (rest.empty()) throw CommandError("the record " + quoteWord(text) + " names no file");
    source.file = std::string(rest);
    return source;
}

std::string recordSourceText(const RecordSource& source) {
    return source.file + ":" + (source.unit ? source.unit->name : "g") + ":" +
           std::to_string(source.direction);
}

RecordInG readRecordInG(const RecordSource& source, double plainDt) {
    GroundMotionRecord record = readGroundMotion(source.file);
    RecordInG inG;
    inG.file = source.file;
    inG.dt = record.dt > 0 ? record.dt : plainDt;
    if (!(inG.dt > 0))
        throw CommandError("the plain record " + fileName(source.file) +
                           " has no time step of its own: give it (--dt, GM_DT)");
    // Dividing brings the values to g: with perG 980, 490 becomes 0.5. A source without a unit
    // counts as g, as in recordSourceText.
    const double perG = source.unit ? source.unit->perG : 1;
    inG.values = std::move(record.values);
    for (double& v : inG.values)
        v /= perG;
    return inG;
}

}  // namespace kavrin
