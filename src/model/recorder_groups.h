// How the script's recorders group nodes and elements into files: 100 a file, so that no line
// grows too long. The script writer writes the recorders so and the result loaders read them so;
// both take the groups from here.
#pragma once

#include <algorithm>
#include <vector>

namespace kavrin {

// One file of a group of at most 100 objects: file NUMBER holds objects FIRST..LAST.
struct RecorderGroup {
    int number, first, last;
};

// Objects 1..COUNT in files of 100, numbered from FIRSTNUMBER (node files count from 0, element
// files from 1); none when COUNT is 0 or less.
inline std::vector<RecorderGroup> recorderGroups(int count, int firstNumber) {
    std::vector<RecorderGroup> groups;
    for (int first = 1, number = firstNumber; first <= count; first += 100, ++number)
        groups.push_back({number, first, std::min(first + 99, count)});
    return groups;
}

}  // namespace kavrin
