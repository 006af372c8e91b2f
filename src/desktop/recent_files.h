// File > Recent: the last eight models or projects opened or saved, newest first, kept between
// runs.
#pragma once

#include <QStringList>

namespace kavrin {

class RecentFiles {
public:
    static constexpr int kLength = 8;

    // The files, newest first.
    QStringList files() const;
    // Puts FILE first (once), dropping the oldest beyond eight.
    void add(const QString& file);
    void remove(const QString& file);
};

}  // namespace kavrin
