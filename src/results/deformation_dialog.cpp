/*
 * Reads node displacements, section deformations or a mode shape into the model when a load button
 * is pressed, and applies the scale and colour range to the view on OK. A successful load records
 * its file and its step or mode in nodeLoad_ or sectionLoad_; okClick hands the numbers in the
 * fields to reloadForOk, which reads the same files again where they differ from that record.
 * Input checks and file reading run inside runCommand, and a false result from it ends the
 * handler. The view values last shown are kept aside, so that reopening the window refills only
 * fields whose value changed elsewhere. forgetLoads must be called when the model is replaced, or
 * OK could read the old files into the new one.
 */
#include "results/deformation_dialog.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "results/node_results.h"
#include "results/section_results.h"
#include "ui/progress_bar.h"
#include "ui/window_support.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kavrin {

namespace {

// The colour scale of the section state circles, red at min to magenta at max, 155 x 40 pixels.
QPixmap legendPicture(const ViewState& view) {
    QPixmap picture(155, 40);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Six bands of 25 pixels fill the 150 pixel frame: band 1 starts at x = 2, band 6 at 127 and
    // ends where the frame does. Entry 0 of HINGE_COLORS is not part of the scale.
    for (int d = 1; d <= 6; ++d) {
        const Colour c = view.HINGE_COLORS[size_t(d)];
        painter.fillRect(2 + (d - 1) * 25, 2, 25, 20, QColor(redOf(c), greenOf(c), blueOf(c)));
    }
    painter.setPen(Qt::black);
    painter.drawRect(2, 2, 150, 20);
    QFont font = painter.font();
    // A size in pixels rather than points keeps the text inside its 16 pixel row whatever the
    // screen's resolution.
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRect(2, 23, 150, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("min"));
    painter.drawText(QRect(2, 23, 150, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("max"));
    return picture;
}

QLineEdit* edit(QWidget* parent, const char* name, const char* text) {
    auto* field = new QLineEdit(QLatin1String(text), parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

// A group of labelled fields in rows, with a button under them when there is one.
QGroupBox* group(QWidget* parent, const char* title,
                 std::initializer_list<std::pair<const char*, QWidget*>> rows,
                 QWidget* below = nullptr) {
    auto* box = new QGroupBox(QLatin1String(title), parent);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const auto& [label, field] : rows) {
        grid->addWidget(new QLabel(QLatin1String(label), box), row, 0);
        // The row advances here, after the label and its field have both used it, so after the
        // loop it is the first free row, where the button goes.
        grid->addWidget(field, row++, 1);
    }
    if (below) grid->addWidget(below, row, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return box;
}

}  // namespace

DeformationDialog::DeformationDialog(Model& model, const Settings& settings, ViewState& view,
                                     const ScriptFolder& scriptFolder, Prompts& prompts,
                                     QWidget* parent)
    : QDialog(parent),
      model_(model),
      settings_(settings),
      view_(view),
      scriptFolder_(scriptFolder),
      prompts_(prompts) {
    setObjectName(QStringLiteral("TForm10"));
    setWindowTitle(QStringLiteral("Deformation Shape"));

    loadNodeButton = plainButton(this, "loadNodeButton", "Load Node Deform Data");
    loadSectionButton = plainButton(this, "loadSectionButton", "Load Sec Deform Data");
    loadModeShapeButton = plainButton(this, "loadModeShapeButton", "Load Model Shape");
    okButton = plainButton(this, "okButton", "OK");
    cancelButton = plainButton(this, "cancelButton", "Cancel");
    fileLayoutList = new QComboBox(this);
    fileLayoutList->setObjectName(QStringLiteral("fileLayoutList"));
    // The load handlers cast the index to ResultFileLayout, so the entries must stay in the order
    // of that type's values.
    fileLayoutList->addItems({QStringLiteral("Several Files"), QStringLiteral("Single File")});
    deformationList = new QComboBox(this);
    deformationList->setObjectName(QStringLiteral("deformationList"));
    // The index is passed to LOAD_SECTION_DEFORM as the quantity: 0 axial strain, 1 Kz, 2 Ky.
    // Reordering the entries would load the wrong one.
    deformationList->addItems({QStringLiteral("Axial Strain"), QStringLiteral("Curvature Kz"),
                               QStringLiteral("Curvature Ky")});
    scaleEdit = edit(this, "scaleEdit", "1");
    // Empty: the last step of the files, whatever their length.
    stepEdit = edit(this, "stepEdit", "");
    stepEdit->setPlaceholderText(QStringLiteral("last"));
    stepsLabel = new QLabel(QStringLiteral("empty: the last step"), this);
    stepsLabel->setObjectName(QStringLiteral("stepsLabel"));
    maxValueEdit = edit(this, "maxValueEdit", "0.0001");
    minValueEdit = edit(this, "minValueEdit", "-0.0001");
    modeEdit = edit(this, "modeEdit", "1");

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("legendPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    legendImage = new QLabel(panel);
    legendImage->setObjectName(QStringLiteral("legendImage"));
    legendImage->setPixmap(legendPicture(view_));
    legendImage->setFixedSize(155, 40);
    panelLayout->addWidget(legendImage);

    auto* fileType = new QHBoxLayout;
    fileType->addWidget(new QLabel(QStringLiteral("File Import Type"), this));
    fileType->addWidget(fileLayoutList, 1);

    auto* sectionGroup = group(this, "Section Deformation",
                               {{"Deformation", deformationList},
                                {"Max Value", maxValueEdit},
                                {"Min Value", minValueEdit}});
    // The cast holds because group() gives its box a QGridLayout. The three fields take rows 0 to
    // 2, so the legend and the button go to rows 3 and 4; another field in the group would have to
    // move both down.
    auto* sectionGrid = static_cast<QGridLayout*>(sectionGroup->layout());
    sectionGrid->addWidget(panel, 3, 0, 1, 2, Qt::AlignHCenter);
    sectionGrid->addWidget(loadSectionButton, 4, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* left = new QVBoxLayout;
    left->addWidget(
        group(this, "Load Step", {{"Load Step", stepEdit}, {"", stepsLabel}}, loadNodeButton));
    left->addWidget(group(this, "Modal Shape", {{"Mode Num", modeEdit}}, loadModeShapeButton));
    left->addWidget(group(this, "Disp Scaling", {{"Scaling Factor", scaleEdit}}));
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(sectionGroup, 1, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileType);
    layout->addLayout(columns);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(loadNodeButton, &QPushButton::clicked, this, [this] { loadNodeClick(); });
    connect(loadSectionButton, &QPushButton::clicked, this, [this] { loadSectionClick(); });
    connect(loadModeShapeButton, &QPushButton::clicked, this, [this] { loadModeShapeClick(); });
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelClick(); });
    // Takes the view's present values as the baseline, so the first showing keeps the start texts
    // above unless view_ has changed by then.
    noteValuesShown();
}

void DeformationDialog::showEvent(QShowEvent* event) {
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. The fields are then left alone, since the window was not opened anew.
    if (!event->spontaneous()) showValuesInForce();
    QDialog::showEvent(event);
}

// Call this whenever the fields and view_ have been brought into line; showValuesInForce compares
// against these copies, and an exact comparison of doubles is enough because they are plain
// copies.
void DeformationDialog::noteValuesShown() {
    shownScale_ = view_.DEFORM_SCALE;
    shownMax_ = view_.SECDEF_MAX;
    shownMin_ = view_.SECDEF_MIN;
}

// Each field is judged alone. With a scale of 1 shown and in force, a typed but unapplied 5
// survives closing and reopening; if a project then sets DEFORM_SCALE to 2, the field changes to 2
// while the range fields keep their text.
void DeformationDialog::showValuesInForce() {
    // What the user typed stays unless the values in force moved away from what was shown.
    if (view_.DEFORM_SCALE != shownScale_)
        scaleEdit->setText(QString::fromStdString(formatGeneral(view_.DEFORM_SCALE)));
    if (view_.SECDEF_MAX != shownMax_)
        maxValueEdit->setText(QString::fromStdString(formatGeneral(view_.SECDEF_MAX)));
    if (view_.SECDEF_MIN != shownMin_)
        minValueEdit->setText(QString::fromStdString(formatGeneral(view_.SECDEF_MIN)));
    noteValuesShown();
}

// With both records empty, okClick parses neither step nor mode and just applies the scale and the
// range.
void DeformationDialog::forgetLoads() {
    nodeLoad_.reset();
    sectionLoad_.reset();
    loadedSteps_ = 0;
    stepsLabel->setText(QStringLiteral("empty: the last step"));
}

// The count kept here is what okClick later uses as the step when "Load Step" is empty.
void DeformationDialog::noteLoaded(int step, long long steps) {
    RESULT_STEP = step;
    loadedSteps_ = steps;
    stepsLabel->setText(QStringLiteral("step %1 of the %2 the files hold").arg(step).arg(steps));
}

QString DeformationDialog::askForFile(const QString& caption) {
    return prompts_.openFileNameIn(this, caption, QString(), scriptFolder_.path);
}

// An empty field returns early from the command without an error, so the result is true and step
// stays unset, which the loaders take as the last step. Text that is not a number or fails the
// check gives false, and RESULT_STEP keeps its former value.
bool DeformationDialog::takeResultStep(std::optional<int>& step) {
    return runCommand(this, prompts_, [&] {
        const std::string text = stepEdit->text().trimmed().toStdString();
        if (text.empty()) return;
        step = parseInt(text);
        checkResultStep(*step);
        RESULT_STEP = *step;
    });
}

bool DeformationDialog::loadNodeClick() {
    std::optional<int> step;
    // The step is checked before the file dialog opens, so a bad number is reported before the
    // user goes looking for a file.
    if (!takeResultStep(step)) return false;
    const QString chosen = askForFile(loadNodeButton->text());
    if (chosen.isEmpty()) return false;
    return runCommand(this, prompts_, [&] {
        ProgressBar progress(this, QStringLiteral("Reading node displacements..."));
        const auto layout = ResultFileLayout(fileLayoutList->currentIndex());
        const long long steps =
            LOAD_NODE_DISP(model_, localPath(chosen), layout, step, progress.callback());
        // With 200 steps in the files, an empty field records step 200, and a field of 50 records
        // 50 and shows "step 50 of the 200 the files hold".
        const int read = step.value_or(int(steps));
        // Reached only when the load did not throw, so a failed load leaves the former record in
        // place. Displacements and mode shapes share this one record, and each replaces the other.
        nodeLoad_ = NodeLoad{false, localPath(chosen), layout, read};
        noteLoaded(read, steps);
    });
}

bool DeformationDialog::loadSectionClick() {
    const int quantity = deformationList->currentIndex();
    std::optional<int> step;
    if (!takeResultStep(step)) return false;
    const QString chosen = askForFile(loadSectionButton->text());
    if (chosen.isEmpty()) return false;
    return runCommand(this, prompts_, [&] {
        ProgressBar progress(this, QStringLiteral("Reading section deformations..."));
        const auto range = LOAD_SECTION_DEFORM(model_, settings_, localPath(chosen), quantity, step,
                                               progress.callback());
        // Without a range nothing is recorded, and the fields and the step label stay as they
        // were.
        if (!range) return;
        const int read = step.value_or(int(range->steps));
        sectionLoad_ = SectionLoad{localPath(chosen), quantity, read};
        noteLoaded(read, range->steps);
        // Only the fields change here; view_ takes the new range when OK is pressed, so the user
        // can still edit it.
        maxValueEdit->setText(QString::fromStdString(formatGeneral(range->SECDEF_MAX)));
        minValueEdit->setText(QString::fromStdString(formatGeneral(range->SECDEF_MIN)));
    });
}

bool DeformationDialog::loadModeShapeClick() {
    const auto layout = ResultFileLayout(fileLayoutList->currentIndex());
    int mode = 0;
    // Only the several-files layout needs a mode number. For a single file the test stops at the
    // layout, so "Mode Num" is not even parsed and mode stays 0.
    if (layout == ResultFileLayout::SeveralFiles && !runCommand(this, prompts_, [&] {
            mode = parseInt(modeEdit->text().toStdString());
            checkModeNumber(mode);
        }))
        return false;
    const QString chosen = askForFile(loadModeShapeButton->text());
    if (chosen.isEmpty()) return false;
    return runCommand(this, prompts_, [&] {
        ProgressBar progress(this, QStringLiteral("Reading the mode shape..."));
        LOAD_MODE_SHAPE(model_, localPath(chosen), layout, mode, progress.callback());
        // A mode shape has no step count, so noteLoaded is not called: the step label and
        // loadedSteps_ still describe the last load of steps.
        nodeLoad_ = NodeLoad{true, localPath(chosen), layout, mode};
    });
}

// Errors pass through to the runCommand in okClick. Each record is updated right after its own
// read, so if a later read fails, the earlier ones still match what the model holds and are not
// repeated on the next OK.
void DeformationDialog::reloadForOk(int step, int mode, int quantity) {
    ProgressBar progress(this, QStringLiteral("Reading the results again..."));
    // With nodes read at step 10, sections at step 20 and 20 in the field, only the nodes are read
    // again.
    if (nodeLoad_ && !nodeLoad_->modeShape && nodeLoad_->stepOrMode != step) {
        LOAD_NODE_DISP(model_, nodeLoad_->chosen, nodeLoad_->layout, step, progress.callback());
        nodeLoad_->stepOrMode = step;
    }
    // A single file holds one shape, whatever "Mode Num" says.
    if (nodeLoad_ && nodeLoad_->modeShape && nodeLoad_->layout == ResultFileLayout::SeveralFiles &&
        nodeLoad_->stepOrMode != mode) {
        LOAD_MODE_SHAPE(model_, nodeLoad_->chosen, nodeLoad_->layout, mode, progress.callback());
        nodeLoad_->stepOrMode = mode;
    }
    if (sectionLoad_ && (sectionLoad_->step != step || sectionLoad_->quantity != quantity)) {
        // The range this returns is not used: the maximum and minimum in the fields are the ones
        // OK applies, even after a change of quantity.
        LOAD_SECTION_DEFORM(model_, settings_, sectionLoad_->chosen, quantity, step,
                            progress.callback());
        sectionLoad_->step = step;
        sectionLoad_->quantity = quantity;
    }
}

bool DeformationDialog::okClick() {
    const bool taken = runCommand(this, prompts_, [this] {
        // Every field first, so that a bad one leaves everything as it was.
        const double max = parseReal(maxValueEdit->text().toStdString());
        const double min = parseReal(minValueEdit->text().toStdString());
        const double scale = parseReal(scaleEdit->text().toStdString());
        // Both flags can be true, when a mode shape from several files and section deformations
        // are loaded together; the step then serves the sections and the mode the shape.
        const bool steps = (nodeLoad_ && !nodeLoad_->modeShape) || sectionLoad_;
        const bool modes = nodeLoad_ && nodeLoad_->modeShape &&
                           nodeLoad_->layout == ResultFileLayout::SeveralFiles;
        // An empty step is the last of the files loaded.
        const std::string stepText = stepEdit->text().trimmed().toStdString();
        // With no steps loaded the field is not parsed, so stray text in it cannot stop OK.
        // Otherwise, with 120 steps loaded, an empty field gives 120 and "35" gives 35.
        const int step = !steps ? 0 : stepText.empty() ? int(loadedSteps_) : parseInt(stepText);
        if (steps) checkResultStep(step);
        const int mode = modes ? parseInt(modeEdit->text().toStdString()) : 0;
        if (modes) checkModeNumber(mode);
        // Must stay ahead of the assignments to view_: a file that cannot be read throws here, and
        // the scale and range in force are then untouched.
        reloadForOk(step, mode, deformationList->currentIndex());
        if (steps) noteLoaded(step, loadedSteps_);
        view_.SECDEF_MAX = max;
        view_.SECDEF_MIN = min;
        view_.DEFORM_SCALE = scale;
        // Moves the baseline to the values just applied, so the next showing does not reformat
        // what the user typed: "2.50" stays "2.50".
        noteValuesShown();
    });
    if (!taken) return false;
    // Sent after view_ has its new values, so that the redraw uses them. Hiding the window keeps
    // its fields and load records for the next use.
    emit redrawRequested();
    hide();
    return true;
}

}  // namespace kavrin
