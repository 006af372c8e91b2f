/*
 * Builds a quoted JSON string in one pass over the bytes, with short escapes for quotes,
 * backslashes, line ends and tabs, and four-digit hex escapes for the other control bytes.
 */
#include "app/json.h"

#include <cstdio>

namespace kavrin {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Without the cast, a byte such as 0xC3 would be negative where char is signed,
                // and would wrongly be escaped as a control byte.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace kavrin
