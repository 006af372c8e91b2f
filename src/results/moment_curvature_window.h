// The Moment-Curvature window (Define > Frame Section, "Moment-Curvature..."): runs the fibres of
// one frame section in OpenSees under a constant axial force and a growing curvature, and draws
// the moment-curvature curve with the first yield and the peak marked; the chart exports as PNG
// or SVG, its data as CSV. The run takes the section as the frame section editor stored it.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "results/moment_curvature.h"

#include <QDialog>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavrin {

class Prompts;
class SuiteRunner;

class MomentCurvatureWindow : public QDialog {
    Q_OBJECT

public:
    // FIND_OPENSEES gives the program to run (empty when there is none: the caller has told the
    // user).
    MomentCurvatureWindow(const Model& model, const Settings& settings, Prompts& prompts,
                          std::function<QString()> findOpenSees, QWidget* parent = nullptr);
    ~MomentCurvatureWindow() override;

    // Shows the window for section S (its name in the title, the curve of another one cleared).
    void showSection(int s);
    int section() const { return section_; }

    // "Run": checks the fields and the section, then starts OpenSees. False when nothing was
    // started (a bad field or section, no OpenSees: the reason is shown).
    bool run();
    bool isRunning() const;
    // "Stop": stops the run; what it recorded is not drawn.
    void stop();

    // "PNG...", "SVG...", "CSV...": the curve on show into a file the user names. False when
    // cancelled, failed (the error is shown) or nothing is on show.
    bool exportPng();
    bool exportSvg();
    bool exportCsv();

    const std::optional<MomentCurvature>& curve() const { return curve_; }

    QLabel* sectionLabel;
    QComboBox* axisBox;    // 3, 2
    QLineEdit* axialEdit;  // compression negative
    QLineEdit* curvatureEdit;  // empty: chosen from the section
    QLineEdit* stepsEdit;
    QPushButton *runButton, *stopButton;
    QPushButton *pngButton, *svgButton, *csvButton, *closeButton;
    QChartView* chartView;
    QLabel* statusLabel;

signals:
    // The run ended, drawn or not.
    void runEnded();

private:
    MomentCurvatureOptions options() const;
    void whenFinished();
    void display(std::optional<MomentCurvature> curve);
    void enableControls();
    QString exportName(const QString& caption, const QString& filter, const QString& suffix);

    const Model& model_;
    const Settings& settings_;
    Prompts& prompts_;
    std::function<QString()> findOpenSees_;
    int section_ = 0;
    // The run on the way: its folder, its runner, and what it was started with.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<SuiteRunner> runner_;
    std::optional<Model> runModel_;
    MomentCurvatureOptions runOptions_;
    bool stopped_ = false;
    std::optional<MomentCurvature> curve_;
};

}  // namespace kavrin
