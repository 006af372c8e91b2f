// The `.kavrin` file: one JSON object, UTF-8.
//
//   {"format": "kavrin-project", "format_version": 1,
//    "model": {"path": "building3d.s2k", "size": 5123, "sha256": "..."},
//    "settings": {"ANA_TYPE": 3, ..., "CTRL_DISP": 0.5, ...},
//    "frame_sections": [{"name": "NCOL600", "TY": 2, ..., "COLOR": "#ff0000"}, ...],
//    "shell_sections": [{"name": "SLAB", "NON_TY": 0}, ...],
//    "materials": [{"name": "C35", "TY": 5, "Fy": 355, ..., "Ets": 2246}, ...],
//    "results": {"DEFORM_SCALE": 10, "SECDEF_MAX": 0.0001, "SECDEF_MIN": -0.0001,
//                "force_diagram": {"folder": "run1", "step": 0, "component": "My", "scale": 1,
//                                  "frames": "all", "picked": 0, "section": ""}},
//    "ida": {"records": [{"file": "gm/pulse.AT2", "unit": "g", "direction": 1}, ...],
//            "mode": "levels", "levels": [0.2, 0.4], "runs": 12, "first": 0.1, "step": 0.1,
//            "measure": "sa", "period": 0, "damping": 0.05, "collapse_drift": 10,
//            "folder": "ida", "jobs": 0}}
//
// Every value is checked for its type on reading; an error names the key's path
// ("frame_sections[2].FX"). What the file leaves out keeps its starting value (project.h).
#include "model/errors.h"
#include "model/material_models.h"
#include "model/section_fields.h"
#include "project/project.h"
#include "records/record_units.h"

#include <nlohmann/json.hpp>

#include <limits.h>
#include <algorithm>
#include <climits>
#include <cstdio>

namespace kavrin {

namespace {

using Json = nlohmann::ordered_json;

// Both sides use this value: projectText writes it, and parseProject compares it before it looks
// at the version, so any other JSON file is refused as not a project at all.
const char* const kFormat = "kavrin-project";

// A project is three levels deep; anything much deeper is not one, and would only cost memory
// and stack in what reads and describes it.
constexpr int kDeepest = 64;

#ifdef PATH_MAX
// The limit on model.path, taken from the platform's limits.h where that defines one; parseProject
// refuses a longer path before anything tries to open it.
constexpr size_t kLongestPath = PATH_MAX;
#else
constexpr size_t kLongestPath = 4096;
#endif

// TEXT in double quotes, its first 40 characters and "..." when longer.
std::string quotedText(std::string_view text) {
    // quoteWord does the shortening. Its first and last characters are then overwritten, so this
    // relies on its result beginning and ending with a quote mark, also for an empty text.
    std::string q = quoteWord(text);
    q.front() = q.back() = '"';
    return q;
}

// The form Reader::colour reads back: red 255, green 0 and blue 0 give "#ff0000".
std::string colourText(Colour colour) {
    // Seven characters and the terminating zero, which is exact as long as each part is from 0 to
    // 255 and so takes two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", redOf(colour), greenOf(colour),
                  blueOf(colour));
    return text;
}

// Writes one key for each row of settingTable(), so a setting added to the table reaches the file
// without a change here, and readSettings finds it through the same table. The field of a row is a
// variant of member pointers, and the alternative it holds picks the JSON type.
Json settingsJson(const Settings& settings) {
    Json json = Json::object();
    for (const SettingInfo& info : settingTable()) {
        if (auto field = std::get_if<int Settings::*>(&info.field))
            json[info.name] = settings.*(*field);
        else if (auto real = std::get_if<double Settings::*>(&info.field))
            json[info.name] = settings.*(*real);
        else  // JSON holds UTF-8 only
            json[info.name] = utf8Name(settings.*std::get<std::string Settings::*>(info.field));
    }
    return json;
}

// The names of ForceFrames in a project file.
const char* const kForceFrames[] = {"all", "picked", "section"};

// The component and the frames choice are stored as numbers in memory but written as names, so
// renumbering the constants would not change what an existing file means. The two range checks
// keep a number outside the tables from being used as an index.
Json forceChoicesJson(const ForceChoices& c) {
    const bool known = c.frames >= FORCE_FRAMES_ALL && c.frames <= FORCE_FRAMES_SECTION;
    const bool component = c.component >= FORCE_N && c.component <= FORCE_MZ;
    return Json{{"folder", c.folder},
                {"step", c.step},
                {"component", component ? forceComponentTable()[size_t(c.component)].name : ""},
                {"scale", c.scale},
                {"frames", known ? kForceFrames[c.frames] : ""},
                {"picked", c.picked},
                {"section", c.section}};
}

// Writes the hunt's settings and the levels whichever mode is chosen, so switching the mode after
// reopening brings back what was entered for the other one. A record without a unit is written as
// "g".
Json idaChoicesJson(const IdaChoices& c) {
    Json records = Json::array();
    for (const RecordSource& r : c.records)
        records.push_back(Json{{"file", utf8Name(r.file)},
                               {"unit", r.unit ? r.unit->name : "g"},
                               {"direction", r.direction}});
    const IdaOptions& o = c.options;
    return Json{{"records", records},
                {"mode", o.mode == IdaMode::HuntFill ? "hunt" : "levels"},
                {"levels", o.levels},
                {"runs", o.runs},
                {"first", o.first},
                {"step", o.step},
                {"measure", intensityKeyword(o.measure)},
                {"period", o.period},
                {"damping", o.damping},
                {"collapse_drift", o.collapseDrift},
                {"folder", utf8Name(c.folder)},
                {"jobs", c.jobs}};
}

// Each row of the field table holds a pointer to an int or a double member; the visit writes the
// member in its own type, so an integer field stays an integer, as readFrameSection demands on the
// way back. COLOR is not in that table and is added by hand.
Json frameSectionJson(const FrameSectionChoice& c) {
    Json json{{"name", c.name}};
    for (const SectionFieldInfo& info : sectionFieldTable())
        std::visit([&](auto field) { json[info.name] = c.choices.*field; }, info.field);
    json["COLOR"] = colourText(c.choices.COLOR);
    return json;
}

// Writes the parameters of every model, not just those TY uses, so values entered for another type
// are kept when the type is changed back.
Json materialJson(const MaterialChoice& c) {
    Json json{{"name", c.name}, {"TY", c.choices.TY}};
    for (const MaterialParameterInfo& p : materialParameterTable())
        json[p.name] = c.choices.*(p.field);
    return json;
}

// Reading: each value is taken through one of these, which name the key on a mismatch.
class Reader {
public:
    explicit Reader(const std::string& fileName) : fileName_(fileName) {}

    [[noreturn]] void fail(const std::string& key, const std::string& message) const {
        throw InputError(0, key + ": " + message, fileName_);
    }

    // The member NAME of OBJECT. A required one that is missing fails with its full path; an
    // optional one gives a shared null value, so a key left out and a key written as null look the
    // same to the caller. The reference points into OBJECT or to that static null, so it is valid
    // as long as the parsed document is.
    const Json& member(const Json& object, const std::string& path, const char* name,
                       bool required = true) const {
        static const Json none;
        auto it = object.find(name);
        if (it == object.end()) {
            if (required) fail(join(path, name), "missing");
            return none;
        }
        return *it;
    }

    // The member NAME of OBJECT, or nullptr when the file leaves it out: then NAME goes into
    // ABSENT, and what it would give keeps its starting value. A null value is the caller's to
    // judge.
    const Json* optional(const Json& object, const char* name,
                         std::vector<std::string>& absent) const {
        return optionalAt(object, "", name, absent);
    }
    // The same for OBJECT at PATH: a NAME left out goes into ABSENT as "PATH.NAME".
    const Json* optionalAt(const Json& object, const std::string& path, const char* name,
                           std::vector<std::string>& absent) const {
        // A lookup in a value that is not an object finds nothing, so callers check with object()
        // first; otherwise a number in place of an object would pass as one with all its keys left
        // out.
        auto it = object.find(name);
        if (it != object.end()) return &*it;
        absent.push_back(join(path, name));
        return nullptr;
    }
    // The object NAME of OBJECT, or an empty one when the file leaves it out or gives null (then
    // NAME goes into ABSENT): the keys it would hold are then noted one by one.
    const Json& objectOf(const Json& object, const char* name,
                         std::vector<std::string>& absent) const {
        static const Json none = Json::object();
        const Json* value = optional(object, name, absent);
        // A missing key was already noted by optional(); only an explicit null still has to be
        // added, so the name goes in once in either case.
        if (value && value->is_null()) absent.emplace_back(name);
        // A value of another wrong type is handed on as it is, and the caller's object() check
        // then refuses it.
        return value && !value->is_null() ? *value : none;
    }

    // This and the typed readers below take the key only for the message. Each either returns the
    // checked value or throws, so callers need no error path of their own.
    const Json& object(const Json& value, const std::string& key) const {
        if (!value.is_object()) fail(key, "expected an object, found " + typeOf(value));
        return value;
    }
    const Json& array(const Json& value, const std::string& key) const {
        if (!value.is_array()) fail(key, "expected an array, found " + typeOf(value));
        return value;
    }
    // Accepts whole numbers that fit an int. A number written with a decimal point, such as 3.0,
    // is a float to the parser and is refused.
    int integer(const Json& value, const std::string& key) const {
        if (value.is_number_integer()) {
            const auto v = value.get<long long>();
            // An unsigned value above the range of long long turns negative in the conversion:
            // 18446744073709551615 becomes -1, which would pass the two limits. The last condition
            // catches it.
            if (v >= INT_MIN && v <= INT_MAX && !(value.is_number_unsigned() && v < 0))
                return int(v);
            fail(key, "the integer " + value.dump() + " is out of range");
        }
        fail(key, "expected an integer, found " + typeOf(value));
    }
    // Integers are taken as well, so "DEFORM_SCALE": 10 reads as 10.0.
    double real(const Json& value, const std::string& key) const {
        if (!value.is_number()) fail(key, "expected a number, found " + typeOf(value));
        return value.get<double>();
    }
    std::string text(const Json& value, const std::string& key) const {
        if (!value.is_string()) fail(key, "expected a text, found " + typeOf(value));
        return value.get<std::string>();
    }
    Colour colour(const Json& value, const std::string& key) const {
        const std::string t = text(value, key);
        unsigned r, g, b;
        char end;
        // The trailing %c must find nothing, so exactly three conversions mean the text ended
        // after the third pair. The digit check is needed too, because %2x also accepts blanks and
        // signs: "#+f0000" has seven characters but is not a colour. "#ff0000" gives 255, 0, 0.
        if (t.size() != 7 || std::sscanf(t.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &end) != 3 ||
            !std::all_of(t.begin() + 1, t.end(),
                         [](char c) { return std::isxdigit((unsigned char)c); }))
            fail(key, "expected a colour \"#rrggbb\", found " + quotedText(t));
        return rgb(int(r), int(g), int(b));
    }

    const std::string& fileName() const { return fileName_; }

    // An empty path stands for the top level: "" and "format" give "format", while "results" and
    // "SECDEF_MAX" give "results.SECDEF_MAX".
    static std::string join(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "." + name;
    }

    // VALUE as a message shows it: a number or a word as written, a text quoted short.
    static std::string shown(const Json& value) {
        if (value.is_string()) return quotedText(value.get_ref<const std::string&>());
        if (value.is_array() || value.is_object()) return typeOf(value);
        return value.dump();
    }

private:
    // The words after "found" in a type mismatch. Numbers are shown with their value, since the
    // usual mistake there is a fraction where a whole number is needed; texts, arrays and objects
    // are named by type alone because they may be long.
    static std::string typeOf(const Json& value) {
        // Floats must be asked for first, as is_number() is true for them as well.
        if (value.is_number_float()) return "the number " + value.dump();
        if (value.is_number()) return "the integer " + value.dump();
        if (value.is_string()) return "a text";
        if (value.is_array()) return "an array";
        if (value.is_object()) return "an object";
        if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
        return value.type_name() == std::string("null") ? "null"
                                                        : std::string("an ") + value.type_name();
    }

    std::string fileName_;
};

// 1-based line of byte offset BYTE (1-based, as the JSON parser reports it) in TEXT.
int lineAt(const std::string& text, size_t byte) {
    const size_t end = std::min(text.size(), byte == 0 ? 0 : byte - 1);
    return 1 + int(std::count(text.begin(), text.begin() + long(end), '\n'));
}

// Throws InputError at the first bracket that opens level kDeepest + 1.
void checkDepth(const std::string& text, const std::string& fileName) {
    // One pass over the raw text, run before the parser so that no deep tree is ever built. It
    // only counts brackets: whether they match, and whether the text is JSON at all, is left to
    // the parser.
    int depth = 0;
    bool inString = false;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string, which would make brackets inside the text count as levels.
            if (c == '\\')
                ++k;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th level still passes and the 65th throws. The offset k is 0-based and lineAt
            // takes a 1-based one, hence the + 1.
            if (++depth > kDeepest)
                throw InputError(lineAt(text, k + 1),
                                 "nested more than " + std::to_string(kDeepest) +
                                     " levels deep: not a Kavrin project",
                                 fileName);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

Json parseJson(const std::string& text, const std::string& fileName) {
    checkDepth(text, fileName);
    try {
        // The parser's errors become InputError here, so callers see one exception type for bad
        // text. The parse_error handler has to stay first: it derives from Json::exception, and
        // the general handler would catch it and lose its byte position.
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        std::string reason = error.what();
        // Cuts the parser's prefix up to the first ": ". The position it contains is not lost, as
        // the line goes into the InputError.
        const size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        throw InputError(lineAt(text, error.byte), "not valid JSON: " + reason, fileName);
    } catch (const Json::exception& error) {
        // Numbers too large for a double: "[json.exception.out_of_range.406] number overflow
        // parsing '1E555'". The parser gives no position; the number's first place does.
        std::string reason = error.what();
        const size_t bracket = reason.find("] ");
        if (bracket != std::string::npos) reason = reason.substr(bracket + 2);
        // 0 remains when the message quotes no number or the quoted text is not found in the file.
        int line = 0;
        const size_t open = reason.find('\''), close = reason.rfind('\'');
        if (open != std::string::npos && close > open + 1) {
            // The text between the outer quotes of the message, 1E555 in the example above, is
            // looked up in the file.
            const size_t at = text.find(reason.substr(open + 1, close - open - 1));
            if (at != std::string::npos) line = lineAt(text, at + 1);
        }
        throw InputError(line, "not valid JSON: " + reason, fileName);
    }
}

void readSettings(const Reader& r, const Json& json, Project& project) {
    // Checked before the loop, since only an object's iterator has a key().
    r.object(json, "settings");
    // Goes through the file's keys rather than the table, because only this way do names the
    // program does not know turn up. They are collected without a look at their values and do not
    // stop the reading.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const SettingInfo* info = findSetting(it.key());
        const std::string key = "settings." + it.key();
        if (!info) {
            project.unknownSettings.push_back(it.key());
            continue;
        }
        if (auto field = std::get_if<int Settings::*>(&info->field))
            project.settings.*(*field) = r.integer(it.value(), key);
        else if (auto real = std::get_if<double Settings::*>(&info->field))
            project.settings.*(*real) = r.real(it.value(), key);
        else
            project.settings.*std::get<std::string Settings::*>(info->field) =
                r.text(it.value(), key);
        // Texts have no range. Numbers are checked after they are stored, which does no harm: a
        // failure throws, and the half-filled project never leaves parseProject.
        if (info->kind == SettingInfo::Kind::Text) continue;
        if (auto problem = settingRangeProblem(*info, settingValue(project.settings, *info)))
            r.fail(key, *problem);
    }
    // The second pass goes the other way, from the table to the file, to find the settings left
    // out. A setting given as null is not one of them: it has already failed its type check.
    for (const SettingInfo& info : settingTable())
        if (!json.contains(info.name)) project.absentSettings.emplace_back(info.name);
}

// Only the name is required, since the choice is applied by it. Every other key may be missing and
// then goes into the choice's own absent list, while its field keeps the record's initial value,
// which must not be taken for a choice.
FrameSectionChoice readFrameSection(const Reader& r, const Json& json, const std::string& path) {
    r.object(json, path);
    FrameSectionChoice c;
    c.name = r.text(r.member(json, path, "name"), path + ".name");
    for (const SectionFieldInfo& info : sectionFieldTable()) {
        const std::string key = path + "." + info.name;
        const Json* value = r.optional(json, info.name, c.absent);
        if (!value) continue;
        if (auto field = std::get_if<int TSECTION::*>(&info.field))
            c.choices.*(*field) = r.integer(*value, key);
        else
            c.choices.*std::get<double TSECTION::*>(info.field) = r.real(*value, key);
        // Judged field by field, right after storing, so the message can name the exact key, such
        // as "frame_sections[2].FX".
        if (auto problem = sectionFieldProblem(info, sectionFieldValue(c.choices, info)))
            r.fail(key, *problem);
    }
    if (const Json* colour = r.optional(json, "COLOR", c.absent))
        c.choices.COLOR = r.colour(*colour, path + ".COLOR");
    return c;
}

// The Force window's choices; the keys the file leaves out go into ABSENT as "PATH.NAME".
ForceChoices readForceChoices(const Reader& r, const Json& json, const std::string& path,
                              std::vector<std::string>& absent) {
    r.object(json, path);
    ForceChoices c;
    // Gives a null value for a key left out, so each line below needs a single test and an
    // explicit null leaves the starting value as well.
    auto optional = [&](const char* name) -> const Json& {
        static const Json none;
        const Json* value = r.optionalAt(json, path, name, absent);
        return value ? *value : none;  // null, as left out
    };
    if (const Json& v = optional("folder"); !v.is_null()) c.folder = r.text(v, path + ".folder");
    if (const Json& v = optional("step"); !v.is_null()) {
        c.step = r.integer(v, path + ".step");
        // 0 is a valid choice and means the last step; whether the step exists in the results
        // cannot be known here.
        if (c.step < 0) r.fail(path + ".step", "must be 0 (the last) or more, not " + v.dump());
    }
    if (const Json& v = optional("component"); !v.is_null()) {
        const std::string name = r.text(v, path + ".component");
        const auto component = findForceComponent(name);
        if (!component)
            r.fail(path + ".component",
                   "expected N, Vy, Vz, T, My or Mz, found " + quotedText(name));
        c.component = *component;
    }
    if (const Json& v = optional("scale"); !v.is_null()) {
        c.scale = r.real(v, path + ".scale");
        if (auto problem = rangeProblem(kForceScaleRange, false, c.scale))
            r.fail(path + ".scale", *problem);
    }
    if (const Json& v = optional("frames"); !v.is_null()) {
        const std::string name = r.text(v, path + ".frames");
        // The position in kForceFrames is the number stored, so the order of that array must
        // follow the ForceFrames constants. "section" is found at position 2.
        const auto* found = std::find(std::begin(kForceFrames), std::end(kForceFrames), name);
        if (found == std::end(kForceFrames))
            r.fail(path + ".frames",
                   "expected \"all\", \"picked\" or \"section\", found " + quotedText(name));
        c.frames = int(found - std::begin(kForceFrames));
    }
    if (const Json& v = optional("picked"); !v.is_null()) c.picked = r.integer(v, path + ".picked");
    if (const Json& v = optional("section"); !v.is_null()) c.section = r.text(v, path + ".section");
    return c;
}

// The IDA window's choices; the keys the file leaves out go into ABSENT as "PATH.NAME" and keep
// their starting values. The options must be ones an IDA can run with, but that there may be no
// levels yet.
IdaChoices readIdaChoices(const Reader& r, const Json& json, const std::string& path,
                          std::vector<std::string>& absent) {
    // Each key is checked by itself first, and the options are judged together at the end, when
    // all of them are known.
    r.object(json, path);
    IdaChoices c;
    IdaOptions& o = c.options;
    auto optional = [&](const char* name) -> const Json& {
        static const Json none;
        const Json* value = r.optionalAt(json, path, name, absent);
        return value ? *value : none;  // null, as left out
    };
    auto key = [&](const std::string& name) { return path + "." + name; };
    if (const Json& v = optional("records"); !v.is_null()) {
        r.array(v, key("records"));
        for (size_t k = 0; k < v.size(); ++k) {
            const std::string at = key("records[" + std::to_string(k) + "]");
            r.object(v[k], at);
            RecordSource record;
            // A record must name its file, while a missing unit or direction keeps a starting
            // value without going into the absent list.
            record.file = r.text(r.member(v[k], at, "file"), at + ".file");
            if (record.file.empty()) r.fail(at + ".file", "empty");
            // The first unit of the table stands in until the file names one.
            record.unit = &accelerationUnits().front();
            if (const Json& unit = r.member(v[k], at, "unit", false); !unit.is_null()) {
                const std::string name = r.text(unit, at + ".unit");
                record.unit = findAccelerationUnit(name);
                if (!record.unit)
                    r.fail(at + ".unit",
                           "expected " + accelerationUnitNames() + ", found " + quotedText(name));
            }
            if (const Json& d = r.member(v[k], at, "direction", false); !d.is_null()) {
                record.direction = r.integer(d, at + ".direction");
                if (record.direction < 1 || record.direction > 3)
                    r.fail(at + ".direction", "must be 1, 2 or 3, not " + d.dump());
            }
            c.records.push_back(std::move(record));
        }
    }
    if (const Json& v = optional("mode"); !v.is_null()) {
        const std::string mode = r.text(v, key("mode"));
        if (mode != "levels" && mode != "hunt")
            r.fail(key("mode"), "expected \"levels\" or \"hunt\", found " + quotedText(mode));
        o.mode = mode == "hunt" ? IdaMode::HuntFill : IdaMode::FixedLevels;
    }
    if (const Json& v = optional("levels"); !v.is_null()) {
        r.array(v, key("levels"));
        for (size_t k = 0; k < v.size(); ++k) {
            const std::string at = key("levels[" + std::to_string(k) + "]");
            o.levels.push_back(r.real(v[k], at));
            // Written as a negated "above", so that anything not comparable would fail too. The
            // levels must also rise strictly: 0.2, 0.4 passes, and 0.4, 0.4 fails at levels[1].
            if (!(o.levels.back() > 0)) r.fail(at, "must be above 0 g, not " + v[k].dump());
            if (k > 0 && !(o.levels.back() > o.levels[k - 1]))
                r.fail(at, "the levels must increase, and " + v[k].dump() + " comes after " +
                               v[k - 1].dump());
        }
    }
    if (const Json& v = optional("runs"); !v.is_null()) o.runs = r.integer(v, key("runs"));
    // The table pairs each key with the address of its option, so the loop writes straight into
    // the choices. These take any number here; their limits are checked by checkIdaOptions below.
    for (auto [name, value] : {std::pair{"first", &o.first},
                               {"step", &o.step},
                               {"period", &o.period},
                               {"damping", &o.damping},
                               {"collapse_drift", &o.collapseDrift}})
        if (const Json& v = optional(name); !v.is_null()) *value = r.real(v, key(name));
    if (const Json& v = optional("measure"); !v.is_null()) {
        const std::string measure = r.text(v, key("measure"));
        // The exception for a command line word is replaced by one that names the key and the
        // project file.
        try {
            o.measure = parseIntensityMeasure(measure);
        } catch (const CommandError&) {
            r.fail(key("measure"), "expected \"sa\" or \"pga\", found " + quotedText(measure));
        }
    }
    if (const Json& v = optional("folder"); !v.is_null()) c.folder = r.text(v, key("folder"));
    if (const Json& v = optional("jobs"); !v.is_null()) {
        c.jobs = r.integer(v, key("jobs"));
        if (c.jobs < 0 || c.jobs > 256)
            r.fail(key("jobs"), "must be from 0 (one per processor) to 256, not " + v.dump());
    }
    // The names checkIdaOptions uses in its messages, given as the keys of the file. Their order
    // must follow the members of IdaOptionNames.
    const IdaOptionNames names{"ida.levels", "ida.runs",    "ida.first",         "ida.step",
                               "ida.period", "ida.damping", "ida.collapse_drift"};
    // The hunt's settings are kept, and checked, while fixed levels are chosen too; the levels
    // were checked above.
    IdaOptions checked = o;
    checked.mode = IdaMode::HuntFill;
    try {
        checkIdaOptions(checked, names);
    } catch (const CommandError& error) {
        // Thrown directly, since fail() would put another key in front of the message.
        throw InputError(0, error.what(), r.fileName());
    }
    return c;
}

ShellSectionChoice readShellSection(const Reader& r, const Json& json, const std::string& path) {
    r.object(json, path);
    ShellSectionChoice c;
    c.name = r.text(r.member(json, path, "name"), path + ".name");
    if (const Json* value = r.optional(json, "NON_TY", c.absent)) {
        c.NON_TY = r.integer(*value, path + ".NON_TY");
        // Only a formulation the file gives is judged; one left out is noted in absent instead.
        if (auto problem = shellFormulationProblem(c.NON_TY)) r.fail(path + ".NON_TY", *problem);
    }
    return c;
}

// A material's type and parameters; those of the chosen type must make sense, as in the
// material dialog. Where the file leaves the type or some of them out, the whole is judged once
// the starting values are known, when the choice is applied.
MaterialChoice readMaterial(const Reader& r, const Json& json, const std::string& path) {
    r.object(json, path);
    MaterialChoice c;
    c.name = r.text(r.member(json, path, "name"), path + ".name");
    c.choices.NAME = c.name;
    const MaterialModelInfo* model = nullptr;
    if (const Json* TY = r.optional(json, "TY", c.absent)) {
        c.choices.TY = r.integer(*TY, path + ".TY");
        // A null model here means a number that is no material type. Further down, a model that is
        // still null means the file gave no type.
        model = materialModel(c.choices.TY);
        if (!model)
            r.fail(path + ".TY", "must be from 1 to 5, not " + std::to_string(c.choices.TY));
    }
    // Reads the parameters of all types, so those of a type not chosen are checked to be numbers
    // but not for their range.
    for (const MaterialParameterInfo& p : materialParameterTable())
        if (const Json* value = r.optional(json, p.name, c.absent))
            c.choices.*(p.field) = r.real(*value, path + "." + p.name);
    // Without a type it is not known which parameters count, so nothing more can be judged here.
    if (!model) return c;
    auto given = [&](const MaterialParameterInfo* p) {
        return std::find(c.absent.begin(), c.absent.end(), p->name) == c.absent.end();
    };
    for (const MaterialParameterInfo* p : model->parameters)
        if (given(p))
            if (auto problem = parameterProblem(*p, c.choices.*(p->field)))
                r.fail(path + "." + p->name, *problem);
    // The check of the parameters against each other needs them all. With one left out, the record
    // holds its initial value and not the one the import will give, and a good file could be
    // refused.
    if (std::all_of(model->parameters.begin(), model->parameters.end(), given))
        if (auto problem = materialProblem(c.choices)) r.fail(path, *problem);
    return c;
}

}  // namespace

// Writes every field, whatever the absent lists say; these and the unknown settings describe one
// reading and are not part of the file. The keys appear in the order they are set here, because
// ordered_json keeps it. The text is indented by two blanks and ends in a line break.
std::string projectText(const Project& project) {
    Json json = Json::object();
    json["format"] = kFormat;
    json["format_version"] = kProjectFormatVersion;
    json["model"] = Json{
        {"path", project.modelPath}, {"size", project.modelSize}, {"sha256", project.modelSha256}};
    json["settings"] = settingsJson(project.settings);
    json["frame_sections"] = Json::array();
    for (const FrameSectionChoice& choice : project.frameSections)
        json["frame_sections"].push_back(frameSectionJson(choice));
    json["shell_sections"] = Json::array();
    for (const ShellSectionChoice& choice : project.shellSections)
        json["shell_sections"].push_back(Json{{"name", choice.name}, {"NON_TY", choice.NON_TY}});
    // A project without material choices is written without the key, so it reads back as having
    // none. An empty array would mean something else: choices that were saved, for a model with no
    // materials.
    if (project.materials) {
        json["materials"] = Json::array();
        for (const MaterialChoice& choice : *project.materials)
            json["materials"].push_back(materialJson(choice));
    }
    json["results"] = Json{{"DEFORM_SCALE", project.display.DEFORM_SCALE},
                           {"SECDEF_MAX", project.display.SECDEF_MAX},
                           {"SECDEF_MIN", project.display.SECDEF_MIN},
                           {"force_diagram", forceChoicesJson(project.display.forces)}};
    json["ida"] = idaChoicesJson(project.display.ida);
    // Names from 8-bit files were turned into UTF-8 before; anything else left is replaced
    // rather than written as invalid JSON.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Goes from the outside in: nesting, JSON, format and version are settled before any content is
// read, so a foreign or newer file gets the message that fits instead of a complaint about some
// key. The first problem throws, and no partly read project is returned.
Project parseProject(const std::string& text, const std::string& fileName) {
    const Reader r(fileName);
    const Json json = parseJson(text, fileName);
    if (!json.is_object()) r.fail("(top level)", "expected an object: not a Kavrin project");
    // Compared as JSON values, so a missing format, one of another type and a different text all
    // end in the same message.
    if (r.member(json, "", "format", false) != Json(kFormat))
        r.fail("format", "expected \"kavrin-project\": not a Kavrin project");
    const int version = r.integer(r.member(json, "", "format_version"), "format_version");
    if (version != kProjectFormatVersion)
        r.fail("format_version", "unknown format version " + std::to_string(version) +
                                     " (this program reads version " +
                                     std::to_string(kProjectFormatVersion) + ")");

    Project project;
    const Json& model = r.object(r.member(json, "", "model"), "model");
    project.modelPath = r.text(r.member(model, "model", "path"), "model.path");
    if (project.modelPath.empty()) r.fail("model.path", "empty");
    if (project.modelPath.size() > kLongestPath)
        r.fail("model.path",
               "longer than the " + std::to_string(kLongestPath) + " characters a path may have");
    const Json& size = r.member(model, "model", "size");
    // The parser stores whole numbers without a sign as unsigned, so -1 and 5123.5 are both
    // refused. The integer() reader is not used because it stops at the int limit, and a model
    // file may be larger than 2 GB.
    if (!size.is_number_unsigned())
        r.fail("model.size", "expected a whole number of bytes, found " + Reader::shown(size));
    project.modelSize = size.get<std::uint64_t>();
    project.modelSha256 = r.text(r.member(model, "model", "sha256"), "model.sha256");

    // Takes the names of whole objects left out and is then dropped. A file without "results" is
    // noted as "results.DEFORM_SCALE", "results.SECDEF_MAX" and so on, since the empty object put
    // in its place lacks each key.
    std::vector<std::string> objects;  // their keys are noted instead
    readSettings(r, r.objectOf(json, "settings", objects), project);

    // A missing or null list gives no choices and leaves the vector empty.
    if (const Json& sections = r.member(json, "", "frame_sections", false); !sections.is_null()) {
        r.array(sections, "frame_sections");
        for (size_t k = 0; k < sections.size(); ++k)
            project.frameSections.push_back(
                readFrameSection(r, sections[k], "frame_sections[" + std::to_string(k) + "]"));
    }
    if (const Json& sections = r.member(json, "", "shell_sections", false); !sections.is_null()) {
        r.array(sections, "shell_sections");
        for (size_t k = 0; k < sections.size(); ++k)
            project.shellSections.push_back(
                readShellSection(r, sections[k], "shell_sections[" + std::to_string(k) + "]"));
    }
    if (const Json& materials = r.member(json, "", "materials", false); !materials.is_null()) {
        r.array(materials, "materials");
        // Created before the loop so that an empty array still counts as given; only a missing or
        // null key leaves the optional without a value.
        project.materials.emplace();
        for (size_t k = 0; k < materials.size(); ++k)
            project.materials->push_back(
                readMaterial(r, materials[k], "materials[" + std::to_string(k) + "]"));
    }
    const Json& results = r.object(r.objectOf(json, "results", objects), "results");
    std::vector<std::string>& absent = project.absentDisplay;
    // Unlike the keys of the force diagram and of the IDA, a null is refused here as not being a
    // number.
    auto real = [&](const char* name, double& value) {
        if (const Json* v = r.optionalAt(results, "results", name, absent))
            value = r.real(*v, std::string("results.") + name);
    };
    real("DEFORM_SCALE", project.display.DEFORM_SCALE);
    real("SECDEF_MAX", project.display.SECDEF_MAX);
    real("SECDEF_MIN", project.display.SECDEF_MIN);
    project.display.forces = readForceChoices(r, r.objectOf(results, "force_diagram", objects),
                                              "results.force_diagram", absent);
    project.display.ida = readIdaChoices(r, r.objectOf(json, "ida", objects), "ida", absent);
    return project;
}

}  // namespace kavrin
