/*
 * Takes the user's choice of results folder, step, component, scale and frames, and puts the
 * matching force diagram on the model view. FormShow fills the controls from the stored choices;
 * OKClick reads them back through choicesOfControls, loads the end forces and builds the diagram
 * in local variables, and stores choices and diagram after that has succeeded. Model, view and
 * choices are references to objects owned elsewhere, so changes made here are announced with
 * redrawRequested and shapeReplaced. The folder in use is folder_; its edit merely shows it with
 * native separators.
 */
#include "results/force_window.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "results/force_results.h"
#include "results/node_results.h"
#include "ui/progress_bar.h"
#include "ui/window_support.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

namespace kavrin {

namespace {

// Hands the widget back with its own type, so that it can be created, named and assigned in one
// expression.
template <class Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The items of the frames list, in the order of ForceFrames.
const char* const kFrames[] = {"All frames", "Picked frame", "Frames of section"};

}  // namespace

ForceWindow::ForceWindow(Model& model, const Settings& settings, ViewState& view,
                         ForceChoices& choices, const QWidget& surface,
                         const ScriptFolder& scriptFolder, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      model_(model),
      settings_(settings),
      view_(view),
      choices_(choices),
      surface_(surface),
      scriptFolder_(scriptFolder),
      prompts_(prompts) {
    setObjectName(QStringLiteral("Force"));
    setWindowTitle(QStringLiteral("Force"));

    folderEdit = named(new QLineEdit(this), "folderEdit");
    // Typing is barred so that the text cannot drift from folder_, which is what OK reads.
    folderEdit->setReadOnly(true);
    folderEdit->setPlaceholderText(QStringLiteral("the folder OpenSees wrote ele1.out into"));
    folderButton = plainButton(this, "folderButton", "Folder...");
    stepEdit = named(new QLineEdit(this), "stepEdit");
    stepEdit->setPlaceholderText(QStringLiteral("last"));
    stepLabel = named(new QLabel(this), "stepLabel");
    componentBox = named(new QComboBox(this), "componentBox");
    // Added in table order, so that an item's index is its ForceComponent value; FormShow and
    // choicesOfControls pass the index on unchanged.
    for (const ForceComponentInfo& info : forceComponentTable())
        componentBox->addItem(QString::fromUtf8(info.caption));
    componentBox->setToolTip(
        QStringLiteral("OpenSees's components in the element's local axes, with the model's "
                       "axes beside them"));
    scaleEdit = named(new QLineEdit(this), "scaleEdit");
    // The sixteenth in this text is kForceDiagramShare; change the two together.
    scaleEdit->setToolTip(
        QStringLiteral("1 draws the largest value over a sixteenth of the view's smaller side"));
    framesBox = named(new QComboBox(this), "framesBox");
    for (const char* frames : kFrames)
        framesBox->addItem(QString::fromUtf8(frames));
    sectionBox = named(new QComboBox(this), "sectionBox");
    pickedLabel = named(new QLabel(this), "pickedLabel");
    okButton = plainButton(this, "okButton", "OK");
    okButton->setDefault(true);
    clearButton = plainButton(this, "clearButton", "Clear");
    closeButton = plainButton(this, "closeButton", "Close");

    auto* grid = new QGridLayout;
    int row = 0;
    // Captures row by reference, so each call fills the next line of the grid.
    auto addRow = [&](const char* label, QWidget* field, QWidget* beside = nullptr) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        grid->addWidget(field, row, 1);
        if (beside) grid->addWidget(beside, row, 2);
        ++row;
    };
    addRow("Results", folderEdit, folderButton);
    addRow("Load Step", stepEdit, stepLabel);
    addRow("Component", componentBox);
    addRow("Scale", scaleEdit);
    addRow("Frames", framesBox, pickedLabel);
    addRow("Section", sectionBox);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(clearButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(folderButton, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(okButton, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { ClearClick(); });
    // Hiding leaves the diagram on the view and the window ready to be shown again.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
    // Connected after the controls exist: adding the first item to framesBox already changes its
    // index, and enableControls uses sectionBox and pickedLabel, which are created later.
    connect(framesBox, &QComboBox::currentIndexChanged, this, [this] { enableControls(); });
    resize(520, 0);
}

void ForceWindow::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, as when a minimized window is restored.
    // Reloading then would throw away what the user has typed.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void ForceWindow::FormShow() {
    folder_ = QString::fromStdString(choices_.folder);
    if (folder_.isEmpty()) folder_ = scriptFolder_.path;
    folderEdit->setText(QDir::toNativeSeparators(folder_));
    // Step 0 stands for the last and is shown as an empty field with its "last" placeholder;
    // choicesOfControls turns the empty field back into 0.
    stepEdit->setText(choices_.step > 0 ? QString::number(choices_.step) : QString());
    // A stored component outside the six leaves the box as it is, since the index would match no
    // item.
    if (choices_.component >= FORCE_N && choices_.component <= FORCE_MZ)
        componentBox->setCurrentIndex(choices_.component);
    scaleEdit->setText(QString::fromStdString(formatGeneral(choices_.scale)));
    // Each item keeps the name's bytes, which need not be UTF-8.
    sectionBox->clear();
    // Sections that share a name are listed once: "C1", "B1", "C1" give two items.
    for (int s = 1; s <= model_.NSECTION(); ++s) {
        const std::string& name = model_.SECTIONS[s].NAME;
        const QByteArray bytes(name.data(), qsizetype(name.size()));
        if (sectionBox->findData(bytes) < 0) sectionBox->addItem(textFromBytes(name), bytes);
    }
    const QByteArray chosen(choices_.section.data(), qsizetype(choices_.section.size()));
    // findData gives -1 for a name the model no longer has, and the first section is then chosen
    // instead. With an empty list the index stays -1.
    sectionBox->setCurrentIndex(std::max(0, sectionBox->findData(chosen)));
    if (choices_.frames >= FORCE_FRAMES_ALL && choices_.frames <= FORCE_FRAMES_SECTION)
        framesBox->setCurrentIndex(choices_.frames);
    // Called even though framesBox has a connection to it: setting the index it already has emits
    // nothing, and the sections or the picked frame may have changed.
    enableControls();
}

void ForceWindow::enableControls() {
    sectionBox->setEnabled(framesBox->currentIndex() == FORCE_FRAMES_SECTION &&
                           sectionBox->count() > 0);
    pickedLabel->setText(view_.SEL_FRAME != 0
                             ? QStringLiteral("frame %1 picked").arg(view_.SEL_FRAME)
                             : QStringLiteral("no frame picked"));
}

bool ForceWindow::chooseFolder() {
    const QString file = prompts_.openFileNameIn(this, QStringLiteral("Any file of the results"),
                                                 QString(), folder_);
    if (file.isEmpty()) return false;
    // Which file was picked does not matter, as the names of the force files are built from the
    // folder when they are loaded.
    folder_ = QFileInfo(file).absolutePath();
    folderEdit->setText(QDir::toNativeSeparators(folder_));
    return true;
}

ForceChoices ForceWindow::choicesOfControls() const {
    ForceChoices c;
    c.folder = localPath(folder_);
    const QString step = stepEdit->text().trimmed();
    if (!step.isEmpty()) {
        c.step = parseInt(step.toStdString());
        // Checked just when a step was typed, so a typed 0 is refused and does not pass for the
        // last step.
        checkResultStep(c.step);
    }
    c.component = componentBox->currentIndex();
    c.scale = parseReal(scaleEdit->text().trimmed().toStdString());
    if (auto problem = rangeProblem(kForceScaleRange, false, c.scale))
        throw CommandError("Scale " + *problem);
    c.frames = framesBox->currentIndex();
    c.picked = view_.SEL_FRAME;
    // Without a current item the data is an invalid QVariant, which becomes an empty name.
    c.section = sectionBox->currentData().toByteArray().toStdString();
    return c;
}

bool ForceWindow::OKClick() {
    // A frame may have been picked in the view since the window was shown, so the label is brought
    // up to date with the pick that OK is about to use.
    enableControls();
    ForceChoices chosen;
    std::shared_ptr<ForceDiagram> diagram;
    ElementForces forces;
    // The command assigns to local variables alone, so a failure at whatever point leaves the
    // choices and the diagram on show untouched.
    const bool drawn = runCommand(this, prompts_, [&] {
        chosen = choicesOfControls();
        // Stopped here because the loader would take an empty folder for the current one.
        if (chosen.folder.empty())
            throw CommandError(
                "no results folder was chosen: press Folder... and pick any file OpenSees wrote");
        ProgressBar progress(this, QStringLiteral("Reading element forces..."));
        forces = LOAD_ELEMENT_FORCES(
            model_, chosen.folder, chosen.step > 0 ? std::optional<int>(chosen.step) : std::nullopt,
            progress.callback());
        // The reach is a model length worked out from the view as it is at OK. On a surface of
        // 1200 x 800 the largest value spans 800 / 16 = 50 pixels at scale 1 and 100 at scale 2.
        const double reach = diagramReach(view_, surface_.width(), surface_.height(), chosen.scale);
        diagram = std::make_shared<ForceDiagram>(
            makeForceDiagram(model_, settings_, forces, chosen, reach));
    });
    if (!drawn) return false;
    // Passes the step that was read, because chosen.step is 0 when the last was asked for. The
    // choices keep that 0, so the next OK again takes the last step of whatever the folder then
    // holds.
    const QString shape = showShapeOf(chosen.folder, forces.step);
    choices_ = chosen;
    view_.FORCE_DIAGRAM = diagram;
    stepLabel->setText(QStringLiteral("step %1 of %2, time %3")
                           .arg(forces.step)
                           .arg(forces.steps())
                           .arg(QString::fromStdString(formatGeneral(forces.time()))) +
                       shape);
    emit redrawRequested();
    return true;
}

QString ForceWindow::showShapeOf(const std::string& folder, int step) {
    // Only a deformed shape on show needs replacing: the undeformed model is the same for all.
    if (view_.DEFORM_SCALE == 0 || !hasNodeDisplacements(model_)) return QString();
    // Sent ahead of the load because the shape on show is replaced on both paths below, by the new
    // displacements or by none.
    emit shapeReplaced();
    // A failure here is caught and reported in the step label: the forces are already loaded, and
    // their diagram can still be drawn on the undeformed model.
    try {
        const RecordedNodeFiles files = recordedNodeFiles(settings_, folder);
        LOAD_NODE_DISP(model_, files.chosen, files.layout, step);
        return QStringLiteral("; on the deformed shape of that step");
    } catch (const std::exception&) {
        // A shape of another run or step would put the diagram where these forces are not.
        clearNodeDisplacements(model_);
        return QStringLiteral(
            "; on the undeformed model (the folder holds no displacements of "
            "that step)");
    }
}

void ForceWindow::ClearClick() {
    // Lets go of the view's diagram alone. The choices and a deformed shape on show stay, so OK
    // can draw the same diagram again.
    view_.FORCE_DIAGRAM.reset();
    stepLabel->clear();
    emit redrawRequested();
}

}  // namespace kavrin
