#include "s2k/name_table.h"

#include "model/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrin {
namespace {

TEST(NameTable, NumberedAndTextNamesAreDistinctTexts) {
    // Decimal names go by value while their value is dense, any other text by hash: a name is
    // found whichever way it went, and "7", "07" and "+7" are three names.
    const std::vector<std::string> names = {"7",          "07", "+7", "0",  "A12", "90000",
                                            "1234567890", "12", "7 ", "-1", "a",   "A"};
    NameTable table("joint", "JOINT COORDINATES");
    for (size_t k = 0; k < names.size(); ++k)
        table.define(names[k], int(k) + 1, int(k));
    // Enough numbered names that the dense range grows past 90000, which went to the hash table
    // while the range was small.
    std::vector<std::string> many;
    for (int v = 100; v < 100100; ++v)
        if (v != 90000) many.push_back(std::to_string(v));
    for (size_t k = 0; k < many.size(); ++k)
        table.define(many[k], int(names.size() + k) + 1, 100 + int(k));

    for (size_t k = 0; k < names.size(); ++k) {
        EXPECT_EQ(table.find(names[k]), int(k) + 1) << names[k];
        EXPECT_EQ(table.name(int(k) + 1), names[k]);
        EXPECT_EQ(table.line(int(k) + 1), int(k));
    }
    for (size_t k = 0; k < many.size(); k += 997)
        EXPECT_EQ(table.find(many[k]), int(names.size() + k) + 1) << many[k];
    for (const char* absent : {"8", "007", "90001x", "A13", "", "100100"}) {
        EXPECT_FALSE(table.defines(absent)) << absent;
        EXPECT_EQ(table.find(absent), 0);
    }

    for (const char* twice : {"07", "12", "90000", "A12", "100099"}) {
        try {
            table.define(twice, 99999, 500000);
            ADD_FAILURE() << twice;
        } catch (const InputError& error) {
            EXPECT_EQ(error.line(), 500001);
            EXPECT_EQ(error.message().rfind(
                          std::string("joint ") + twice + " is defined twice (first on line ", 0),
                      0u)
                << error.message();
        }
    }
}

TEST(NameTable, ObjectsWithoutARecordAreKnownByName) {
    NameTable table("area", "CONNECTIVITY - AREA");
    table.define("P5", 0, 3);
    table.define("Q", 1, 4);
    EXPECT_TRUE(table.defines("P5"));
    EXPECT_EQ(table.find("P5"), 0);
    EXPECT_EQ(table.find("Q"), 1);
    EXPECT_EQ(table.name(1), "Q");
    EXPECT_EQ(table.name(2), "");
}

}  // namespace
}  // namespace kavrin
