#include "ui/progress_bar.h"

#include <QProgressDialog>

namespace kavrin {

ProgressBar::ProgressBar(QWidget* parent, const QString& text)
    : dialog_(std::make_unique<QProgressDialog>(text, QStringLiteral("Cancel"), 0, 1000, parent)) {
    dialog_->setWindowTitle(QStringLiteral("Kavrin"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(500);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

ProgressBar::~ProgressBar() = default;

bool ProgressBar::report(long long done, long long total) {
    // Each value set lets the events through; a few thousand of them would slow the load down.
    if (sinceReport_.isValid() && sinceReport_.elapsed() < 50) return !dialog_->wasCanceled();
    sinceReport_.start();
    dialog_->setValue(total > 0 ? int(done * 1000 / total) : 0);
    return !dialog_->wasCanceled();
}

}  // namespace kavrin
