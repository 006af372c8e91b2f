// What the property editors (frame section, material, shell section) do with values typed and not
// stored, before they show another record or close: one convention for all three. OK stores and
// closes, Apply stores, Close and another row ask first.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kavrin {

class Prompts;

// Asks, in WINDOW, whether the changes to WHAT ("section NCOL600") are to be applied (APPLY, which
// returns whether it stored them) or discarded, or whether to stay (Cancel). True to go on.
bool settlePendingChanges(QWidget* window, Prompts& prompts, const QString& what,
                          const std::function<bool()>& apply);

}  // namespace kavrin
