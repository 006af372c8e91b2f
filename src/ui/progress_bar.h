// A progress bar for a long load, with a Cancel button. It appears only when the load takes
// longer than half a second. While it shows, the windows keep drawing: each report lets the
// waiting events through (at most every 50 ms). It is application-modal, so that no command can
// change the model while a load fills it.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace kavrin {

class ProgressBar {
public:
    ProgressBar(QWidget* parent, const QString& text);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Reports DONE of TOTAL; false once the user has pressed Cancel. Pass it to a core load.
    bool report(long long done, long long total);
    // report() as the function the core loads take.
    std::function<bool(long long, long long)> callback() {
        return [this](long long done, long long total) { return report(done, total); };
    }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer sinceReport_;
};

}  // namespace kavrin
