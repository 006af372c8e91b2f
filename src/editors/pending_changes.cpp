/*
 * Turns the user's answer about unstored edits into whether the caller may go on.
 */
#include "editors/pending_changes.h"

#include "ui/prompts.h"

#include <QWidget>

namespace kavrin {

bool settlePendingChanges(QWidget* window, Prompts& prompts, const QString& what,
                          const std::function<bool()>& apply) {
    // The prompt adds Cancel itself.
    const int answer = prompts.choose(
        window, window->windowTitle(),
        QStringLiteral("The changes to %1 are not stored. Apply them?").arg(what),
        {QStringLiteral("Apply"), QStringLiteral("Discard")});
    // Discard goes on without calling apply; answers other than 0 and 1 stay.
    if (answer == 1) return true;
    if (answer != 0) return false;
    return apply();
}

}  // namespace kavrin
