// The Curves window (Post > Curves): the load-displacement curve of a static run, the
// displacement history of chosen nodes in a dynamic run, the modal periods, the storey drift
// profile of a run or a suite, or the IDA curves and the collapse fragility of an IDA folder,
// read from the recorder files of a results folder (at first the folder of the last script that was run or
// saved) and drawn with Qt Charts; the chart exports as PNG or SVG, its data as CSV. Nodes are
// typed or clicked in the model view ("Pick in View"). It loads its choices from the analysis
// settings each time it is shown, and follows the analysis type when it changes while the window
// is open.
#pragma once

#include "ida/ida_views.h"
#include "model/model.h"
#include "model/settings.h"
#include "results/curves.h"
#include "results/drift.h"
#include "ui/script_folder.h"

#include <QDialog>

#include <optional>

class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kavrin {

class Prompts;

class CurvesWindow : public QDialog {
    Q_OBJECT

public:
    CurvesWindow(const Model& model, const Settings& settings, const ScriptFolder& scriptFolder,
                 Prompts& prompts, QWidget* parent = nullptr);

    // Loads the controls: the curve of the analysis type, CTRL_NODE, CTRL_DOF, and the folder of
    // the last script when that changed since the window last took it.
    void FormShow();

    // "Folder...": any file of a run's results; the window reads its folder. False when
    // cancelled.
    bool chooseFolder();
    void setFolder(const QString& folder);
    QString folder() const { return folder_; }

    // "Draw": reads the curve the controls ask for and shows it. False when it failed: the error
    // is shown and the chart left empty. An analysis type changed since the window took it
    // first brings its own curve.
    bool draw();

    // Shows the storey drift profile of FOLDER: one run's results or a suite folder.
    bool showDriftProfile(const QString& folder);
    // Shows the IDA curves (VIEW 0) or the collapse fragility (VIEW 1) of the IDA folder FOLDER.
    bool showIdaResults(const QString& folder, int view);

    // The model, read from MODEL_FILE, whose results are drawn from now on (its name is given
    // when an IDA folder holds another model's runs).
    void modelReplaced(const QString& modelFile);

    // A node clicked in the model view: the node of a load-displacement curve, or one more node
    // of a response history. Draws again when a curve is on show. Ignored while the window is
    // hidden.
    void notePickedNode(int node);

    // "PNG...", "SVG...", "CSV...": what is on show, into a file the user names (".png", ".svg"
    // or ".csv" added to a name typed without an extension). False when cancelled, failed (the
    // error is shown) or nothing is on show.
    bool exportPng();
    bool exportSvg();
    bool exportCsv();

    // The curve on show, if any.
    const std::optional<Curve>& curve() const { return curve_; }
    // The drift profile on show, if any.
    const std::optional<DriftProfile>& driftProfile() const { return drift_; }
    // The IDA results on show, if any.
    const std::optional<IdaResults>& idaResults() const { return ida_; }

    QLabel* analysisLabel;
    QLineEdit* folderEdit;
    QComboBox* kindBox;
    QLineEdit* nodesEdit;
    QComboBox* dofBox;
    QCheckBox *baseShearBox, *gravityBox;
    QPushButton *folderButton, *pickButton, *drawButton;
    QPushButton *pngButton, *svgButton, *csvButton, *closeButton;
    QChartView* chartView;
    QTableWidget* periodTable;
    QLineEdit* limitEdit;     // the drift limit in %, drawn as a vertical line
    QTableWidget* driftTable;  // the peak drift ratios per storey and record
    QTableWidget* idaTable;    // the records of the IDA curves, or the fragility's points
    QLabel* notesLabel;

signals:
    // "Pick in View": the model view should report the next nodes clicked.
    void nodePickRequested();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CurveRequest request() const;
    // The analysis type's name and curve, when the type is not the one taken last.
    void followAnalysisType();
    // Shows CURVE (the chart, the period table, the notes), or the empty chart.
    void display(std::optional<Curve> curve);
    // The periods of CURVE with their mass ratios, when the run wrote them; the sum that first
    // reaches 90 % in each direction is marked (bold on green).
    void fillPeriodTable(const Curve& curve);
    // Shows PROFILE (the chart, the storey table, the records left out).
    void displayDrift(DriftProfile profile);
    bool drawDrift();
    int driftDirection() const;
    double driftLimit() const;
    // The two IDA views (curves_window_ida.cpp): read, shown and exported.
    std::optional<IdaView> idaViewChosen() const;
    bool drawIda(IdaView view);
    void displayIda(IdaResults results, IdaView view);
    QImage idaImage(qreal ratio) const;
    QByteArray idaSvg() const;
    void enableControls();
    QString exportName(const QString& caption, const QString& filter, const QString& suffix);

    const Model& model_;
    const Settings& settings_;
    const ScriptFolder& scriptFolder_;
    Prompts& prompts_;
    QString folder_;
    QString scriptFolderTaken_;  // the script folder the window last took
    int analysisTypeTaken_ = 0;  // the analysis type the curve kind was taken from
    std::optional<Curve> curve_;
    std::optional<DriftProfile> drift_;
    std::optional<IdaResults> ida_;
    IdaView idaView_ = IdaView::Curves;
    QString modelFile_;
};

}  // namespace kavrin
