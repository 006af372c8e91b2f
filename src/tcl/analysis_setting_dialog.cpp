/*
 * Builds the window where the analysis settings are edited and moves their values between a
 * Settings object and the controls. The constructor creates and arranges the controls; showing the
 * window runs load, which fills them from the stored settings, and OK runs store, which parses
 * them into a copy, checks ranges and then conflicts with the model, and assigns the copy last. A
 * failed check leaves as an exception, so the stored settings keep their old values and the window
 * stays open. The ground-motion part works beside this: showRecord rereads the chosen record and
 * redraws its note, chart and spectrum whenever the record or a number it depends on has been
 * edited. Lists are tied to setting codes by position, so the order of their items is part of the
 * data format.
 */
#include "tcl/analysis_setting_dialog.h"

#include "charts/chart_drawing.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "records/ground_motion.h"
#include "records/record_chart.h"
#include "records/record_source.h"
#include "records/record_units.h"
#include "records/spectrum_view.h"
#include "tcl/analysis_checks.h"
#include "ui/prompts.h"
#include "ui/window_support.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>


namespace kavrin {

namespace {

// The width follows a minimum of 12 characters instead of the longest item, so a long load case
// name does not widen the whole window. With items given, Qt selects the first one; without, the
// list starts with no selection.
QComboBox* makeList(QWidget* parent, const char* name, const QStringList& items = {}) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    box->addItems(items);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const char* text) {
    auto* edit = new QLineEdit(QLatin1String(text), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(90);
    return edit;
}

// The caption is taken as Latin-1. Text with characters outside ASCII needs QStringLiteral, as
// factorHint uses for its superscript, or it would show as wrong letters.
QCheckBox* makeCheck(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A group box with caption TITLE holding label/control rows.
QGroupBox* makeGroup(QWidget* parent, const char* title,
                     std::initializer_list<std::pair<const char*, QWidget*>> rows) {
    // Adding a control to the form makes the group its parent, in place of the dialog that was
    // passed when the control was created. The dialog still owns it through the group.
    auto* group = new QGroupBox(QLatin1String(title), parent);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (auto [label, control] : rows) {
        // A null label makes the control span both columns. The check boxes use this because they
        // carry their own caption.
        if (label)
            form->addRow(QLatin1String(label), control);
        else
            form->addRow(control);
    }
    return group;
}

// The number in EDIT; a bad one names the field ("Control Node: '1OO' is not a valid integer
// value"), since the window has nine of them.
template <class Parse>
auto parseField(const QLineEdit* edit, const char* field, Parse parse) {
    // The parser's return type becomes the field's, so one template serves integers and reals.
    // Just FormatError is caught, and it is thrown again as the same type with the caption in
    // front; other exceptions pass through unchanged.
    try {
        return parse(edit->text().toStdString());
    } catch (const FormatError& error) {
        throw FormatError(std::string(field) + ": " + error.what());
    }
}
int parseEdit(const QLineEdit* edit, const char* field) {
    return parseField(edit, field, [](const std::string& text) { return parseInt(text); });
}
double parseRealEdit(const QLineEdit* edit, const char* field) {
    return parseField(edit, field, [](const std::string& text) { return parseReal(text); });
}
// A ticked box is stored as -1, not 1. Code that reads these settings should test for nonzero, as
// load does, and not compare with 1.
int flag(const QCheckBox* box) {
    return box->isChecked() ? -1 : 0;
}

// The settings the window stores, with the captions that name them.
const std::pair<const char*, const char*> kFields[] = {
    {"ANA_NSTEP", "Load Steps"},
    {"ANA_LFACTOR", "Load Factor"},
    {"ANA_LCASE", "Load Case"},
    {"ANA_LVEC", "Load Vector"},
    {"ANA_TYPE", "Analysis Type"},
    {"REBAR_MAT", "Rebar Material Number"},
    {"NUM_INTGR_PTS", "Force/Disp Beam Column numIntgrPts"},
    {"DISP_NSTEP", "Analysis Step"},
    {"CTRL_DOF", "Control Dof"},
    {"CTRL_DISP", "Control Disp"},
    {"CTRL_NODE", "Control Node"},
    {"SEC_AGGREGATOR", "Torsional Constant and Shear Area"},
    {"NUM_MODES", "Modal Number"},
    {"GEN_NDMAT", "Gen ND Material Plate Fiber Information"},
    {"GEN_MASS", "Gen Mass Information"},
    {"SHELL_ELEM_TYPE", "Shell Element"},
    {"GM_DT", "Time Step"},
    {"GM_NSTEP", "Steps"},
    {"GM_FACTOR", "Factor"},
    {"GM_DIR", "Direction"},
    {"DAMP_TYPE", "Damping"},
    {"DAMP_RATIO", "Damping Ratio"},
    {"DAMP_MODE_I", "Mode I"},
    {"DAMP_MODE_J", "Mode J"},
    {"DAMP_STIFFNESS", "Stiffness"},
    {"DAMP_MODES", "Modes Damped"},
    {"NUM_DIGITS", "Significant Digits"},
};

// A message that starts a message box: its first letter in upper case.
QString sentence(const std::string& message) {
    QString text = QString::fromStdString(message);
    // The check for empty text comes first because text[0] needs a character to exist. "control
    // node 7 is not a node" becomes "Control node 7 is not a node"; the rest of the message is
    // left as it is.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// What the factor does for a record in g, in the model's length unit.
QString factorHint(const std::string& unit) {
    const double g = modelGravity(unit);
    const QString name = unit.empty() ? QStringLiteral("mm") : QString::fromStdString(unit);
    // The two-argument form of arg fills both places of %1 and both of %2 in one pass, so a
    // percent sign in the unit's name cannot be taken for a place marker. Gravity is shown with
    // five significant digits: 386.089 appears as 386.09.
    return QStringLiteral("A record in g needs the factor %1 for a model in %2 (1 g = %1 %2/s²).")
        .arg(QString::number(g, 'g', 5), name);
}

// Selects item CODE - 1; a code outside the list leaves the list without selection.
void selectCode(QComboBox* box, int code) {
    // Codes count from 1 and rows from 0: in a list of three, code 3 selects row 2, while codes 0
    // and 4 select nothing. Reading the list back as currentIndex() + 1 then gives 0, so an
    // invalid code is not silently turned into a valid one.
    box->setCurrentIndex(code >= 1 && code <= box->count() ? code - 1 : -1);
}

}  // namespace

// Controls are created first, then connected, then laid out. The handlers reach several controls
// at once, so a signal must not be connected before the controls its handler touches exist.
AnalysisSettingDialog::AnalysisSettingDialog(const Model& model, Settings& settings,
                                             Prompts& prompts, QWidget* parent)
    : QDialog(parent), model_(model), settings_(settings), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Analysis Setting"));

    // The row plus 1 is stored as ANA_TYPE, so the third item, "Gravity+PushOver", is type 3.
    // Inserting or reordering items here would change what already stored settings mean; a new
    // type belongs at the end, with its matching code. The direction and damping lists follow the
    // same rule.
    analysisTypeList = makeList(
        this, "analysisTypeList",
        {"Single Load Control", "Single Displacement Control", "Gravity+PushOver", "Modal Analysis",
         "Time History Analysis", "D+L+Time Hist Analysis", "MultipleSupport Excitation"});
    analysisTypeList->setCurrentIndex(0);
    loadCaseList = makeList(this, "loadCaseList");
    loadVectorList = makeList(this, "loadVectorList");
    // This list is stored by its row without adding 1: ShellMITC4 is 0 and ShellNLDKGQ is 1.
    shellElementList = makeList(this, "shellElementList", {"ShellMITC4", "ShellNLDKGQ"});
    shellElementList->setCurrentIndex(0);
    // The texts given to the edits here are placeholders: load replaces them when the program
    // shows the window. Changing a default therefore means changing it in Settings, not here.
    loadStepsEdit = makeEdit(this, "loadStepsEdit", "10");
    loadFactorEdit = makeEdit(this, "loadFactorEdit", "1");
    controlNodeEdit = makeEdit(this, "controlNodeEdit", "10");
    controlDispEdit = makeEdit(this, "controlDispEdit", "1");
    controlDofEdit = makeEdit(this, "controlDofEdit", "1");
    analysisStepsEdit = makeEdit(this, "analysisStepsEdit", "100");
    integrationPointsEdit = makeEdit(this, "integrationPointsEdit", "3");
    rebarMaterialEdit = makeEdit(this, "rebarMaterialEdit", "1");
    modesEdit = makeEdit(this, "modesEdit", "12");
    ndMaterialBox = makeCheck(this, "ndMaterialBox", "Gen ND Material Plate Fiber Information");
    aggregatorBox = makeCheck(this, "aggregatorBox", "Torsional Constant and Shear Area");
    massBox = makeCheck(this, "massBox", "Gen Mass Information");
    recordEdit = makeEdit(this, "recordEdit", "GMX.txt");
    recordEdit->setToolTip(QStringLiteral(
        "A plain file of accelerations, or a PEER .AT2 file. A bare name is read by OpenSees "
        "beside the script; any other record is copied there."));
    recordButton = new QPushButton(QStringLiteral("Browse..."), this);
    recordButton->setObjectName(QStringLiteral("recordButton"));
    // Buttons in a QDialog are automatic defaults unless told otherwise. Turning this off for
    // Browse and Cancel leaves OK as the button that Enter presses, so Enter in a field does not
    // open the file prompt or drop the edits.
    recordButton->setAutoDefault(false);
    recordDtEdit = makeEdit(this, "recordDtEdit", "0.02");
    recordDtEdit->setToolTip(QStringLiteral("0: the time step of the .AT2 header"));
    recordStepsEdit = makeEdit(this, "recordStepsEdit", "1000");
    recordStepsEdit->setToolTip(QStringLiteral("0: as many steps as the record has values"));
    recordFactorEdit = makeEdit(this, "recordFactorEdit", "0.1");
    recordDirectionBox =
        makeList(this, "recordDirectionBox",
                 {QStringLiteral("X (1)"), QStringLiteral("Y (2)"), QStringLiteral("Z (3)")});
    recordNote = new QLabel(this);
    recordNote->setObjectName(QStringLiteral("recordNote"));
    recordNote->setWordWrap(true);
    recordChart = new QChartView(new QChart, this);
    recordChart->setObjectName(QStringLiteral("recordChart"));
    recordChart->setRenderHint(QPainter::Antialiasing);
    recordChart->setMinimumSize(300, 150);
    recordSpectrum = new SpectrumView(this, QStringLiteral("Choose a record to see its spectrum"));
    recordSpectrum->setToolTip(QStringLiteral(
        "Sa of the record as the script applies it: its values times Factor, in g of the model"));
    dampingTypeBox = makeList(this, "dampingTypeBox", {"Rayleigh", "Modal"});
    dampingTypeBox->setToolTip(QStringLiteral(
        "Rayleigh: mass and stiffness proportional, exact at modes I and J. Modal: the ratio on "
        "each of the first modes."));
    dampingRatioEdit = makeEdit(this, "dampingRatioEdit", "0.05");
    dampingRatioEdit->setToolTip(QStringLiteral("Ratio of critical damping: 0.05 is 5 %"));
    dampingModeIEdit = makeEdit(this, "dampingModeIEdit", "1");
    dampingModeJEdit = makeEdit(this, "dampingModeJEdit", "2");
    dampingModeJEdit->setToolTip(QStringLiteral(
        "A later mode than I: in a 3D building modes 1 and 2 are often the two sway directions"));
    dampingStiffnessBox =
        makeList(this, "dampingStiffnessBox", {"Current", "Initial", "Last Committed"});
    dampingStiffnessBox->setToolTip(
        QStringLiteral("The stiffness the stiffness-proportional part follows"));
    dampingModesEdit = makeEdit(this, "dampingModesEdit", "12");
    // Connected after the damping fields exist, since the handler enables and disables them.
    // Filling the list above has already selected its first row, and that change goes unheard;
    // load calls enableDampingFields itself to set the first state.
    connect(dampingTypeBox, &QComboBox::currentIndexChanged, this,
            [this] { enableDampingFields(); });
    digitsEdit = makeEdit(this, "digitsEdit", "4");
    digitsEdit->setToolTip(QStringLiteral(
        "Significant digits of the script's loads, masses, materials and sections: 4 to 17 "
        "(17 writes every number exactly)"));
    connect(recordButton, &QPushButton::clicked, this, [this] { chooseRecord(); });
    // editingFinished comes on Enter or when the field loses focus, not at each key, so the record
    // file is not read again while its name is being typed. It is not sent for setText either,
    // which is why load and chooseRecord call showRecord themselves. The Steps field is left out
    // because showRecord does not use it.
    for (QLineEdit* edit : {recordEdit, recordDtEdit, recordFactorEdit, dampingRatioEdit})
        connect(edit, &QLineEdit::editingFinished, this, [this] { showRecord(); });

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    // Cancel just hides the window. Nothing has been written to the settings by then, and the
    // edits left in the controls are overwritten by load at the next showing.
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::hide);

    auto* type = new QFormLayout;
    type->addRow(QStringLiteral("Analysis Type"), analysisTypeList);

    auto* left = new QVBoxLayout;
    left->addWidget(makeGroup(this, "Load Control Case (Const)",
                              {{"Load Case", loadCaseList},
                               {"Load Steps", loadStepsEdit},
                               {"Load Factor", loadFactorEdit}}));
    left->addWidget(makeGroup(this, "Disp Control Case (Linear)",
                              {{"Load Vector", loadVectorList},
                               {"Control Node", controlNodeEdit},
                               {"Control Disp", controlDispEdit},
                               {"Control Dof", controlDofEdit},
                               {"Analysis Step", analysisStepsEdit}}));
    left->addWidget(makeGroup(this, "Damping (Time History)",
                              {{"Damping", dampingTypeBox},
                               {"Damping Ratio", dampingRatioEdit},
                               {"Mode I", dampingModeIEdit},
                               {"Mode J", dampingModeJEdit},
                               {"Stiffness", dampingStiffnessBox},
                               {"Modes Damped", dampingModesEdit}}));
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(makeGroup(this, "Nonlinear Setting",
                               {{"Force/Disp Beam Column numIntgrPts", integrationPointsEdit},
                                {"Rebar Material Number", rebarMaterialEdit}}));
    right->addWidget(makeGroup(this, "Section Aggregator", {{nullptr, aggregatorBox}}));
    right->addWidget(makeGroup(this, "Modal Number", {{"Modal Number", modesEdit}}));
    right->addWidget(makeGroup(this, "Gen ND material", {{nullptr, ndMaterialBox}}));
    right->addWidget(makeGroup(this, "Gen Node Mass", {{nullptr, massBox}}));
    right->addWidget(makeGroup(this, "Shell Element Type", {{"Shell Element", shellElementList}}));
    right->addWidget(makeGroup(this, "Script Numbers", {{"Significant Digits", digitsEdit}}));
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* record = new QGroupBox(QStringLiteral("Ground Motion (Time History)"), this);
    auto* recordGrid = new QGridLayout(record);
    recordGrid->addWidget(new QLabel(QStringLiteral("Record"), record), 0, 0);
    recordGrid->addWidget(recordEdit, 0, 1, 1, 6);
    recordGrid->addWidget(recordButton, 0, 7);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Time Step", recordDtEdit}, {"Steps", recordStepsEdit}, {"Factor", recordFactorEdit}};
    // Labels go to columns 0, 2 and 4 and their edits to 1, 3 and 5. Direction then takes 6 and 7,
    // which makes the eight columns that the record row, the note and the two charts span.
    for (int k = 0; k < 3; ++k) {
        recordGrid->addWidget(new QLabel(QLatin1String(fields[k].first), record), 1, 2 * k);
        recordGrid->addWidget(fields[k].second, 1, 2 * k + 1);
    }
    recordGrid->addWidget(new QLabel(QStringLiteral("Direction"), record), 1, 6);
    recordGrid->addWidget(recordDirectionBox, 1, 7);
    recordGrid->addWidget(recordNote, 2, 0, 1, 8);
    recordGrid->addWidget(recordChart, 3, 0, 1, 4);
    recordGrid->addWidget(recordSpectrum, 3, 4, 1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(type);
    layout->addLayout(columns, 1);
    layout->addWidget(record);
    layout->addLayout(buttons);
}

// The window is hidden rather than destroyed on OK and Cancel, so the same controls come back at
// the next showing. Reloading here brings in a model or settings changed in the meantime; doing it
// on a restore from minimized would throw away unsaved edits.
void AnalysisSettingDialog::showEvent(QShowEvent* event) {
    // Reload when the program shows the window, not when the desktop restores it.
    if (!event->spontaneous()) load(model_, settings_);
    QDialog::showEvent(event);
}

// The model passed in supplies the load case names, but showRecord at the end takes the length
// unit from model_. Callers should therefore pass the dialog's own model, as showEvent does.
void AnalysisSettingDialog::load(const Model& model, const Settings& settings) {
    // Both lists must be refilled before selectCode runs below, because it checks the code against
    // the number of rows. Load case c sits in row c - 1.
    for (QComboBox* list : {loadCaseList, loadVectorList}) {
        list->clear();
        for (int c = 1; c <= model.NLOADCASE(); ++c)
            list->addItem(textFromBytes(model.loadCaseName(c)));
    }
    // With three load cases, ANA_LVEC = 2 selects the second row, and a leftover ANA_LVEC = 5
    // selects none. The user then sees an empty choice instead of some other load case.
    selectCode(analysisTypeList, settings.ANA_TYPE);
    selectCode(loadCaseList, settings.ANA_LCASE);
    selectCode(loadVectorList, settings.ANA_LVEC);

    loadStepsEdit->setText(QString::fromStdString(formatInt(settings.ANA_NSTEP)));
    loadFactorEdit->setText(QString::fromStdString(formatE(settings.ANA_LFACTOR, 3)));
    controlNodeEdit->setText(QString::fromStdString(formatInt(settings.CTRL_NODE)));
    controlDispEdit->setText(QString::fromStdString(formatE(settings.CTRL_DISP, 3)));
    controlDofEdit->setText(QString::fromStdString(formatInt(settings.CTRL_DOF)));
    analysisStepsEdit->setText(QString::fromStdString(formatInt(settings.DISP_NSTEP)));
    integrationPointsEdit->setText(QString::fromStdString(formatInt(settings.NUM_INTGR_PTS)));
    rebarMaterialEdit->setText(QString::fromStdString(formatInt(settings.REBAR_MAT)));

    aggregatorBox->setChecked(settings.SEC_AGGREGATOR != 0);
    modesEdit->setText(QString::fromStdString(formatInt(settings.NUM_MODES)));
    ndMaterialBox->setChecked(settings.GEN_NDMAT != 0);
    massBox->setChecked(settings.GEN_MASS != 0);
    const int shell = settings.SHELL_ELEM_TYPE;
    // The shell code is the row itself, so selectCode, which subtracts 1, cannot be used here.
    shellElementList->setCurrentIndex(shell >= 0 && shell < shellElementList->count() ? shell : -1);

    recordEdit->setText(QString::fromStdString(settings.GM_FILE));
    recordDtEdit->setText(QString::fromStdString(formatGeneral(settings.GM_DT)));
    recordStepsEdit->setText(QString::fromStdString(formatInt(settings.GM_NSTEP)));
    recordFactorEdit->setText(QString::fromStdString(formatGeneral(settings.GM_FACTOR)));
    selectCode(recordDirectionBox, settings.GM_DIR);

    selectCode(dampingTypeBox, settings.DAMP_TYPE);
    dampingRatioEdit->setText(QString::fromStdString(formatGeneral(settings.DAMP_RATIO)));
    dampingModeIEdit->setText(QString::fromStdString(formatInt(settings.DAMP_MODE_I)));
    dampingModeJEdit->setText(QString::fromStdString(formatInt(settings.DAMP_MODE_J)));
    selectCode(dampingStiffnessBox, settings.DAMP_STIFFNESS);
    dampingModesEdit->setText(QString::fromStdString(formatInt(settings.DAMP_MODES)));
    // Called directly because the list sends no change signal when the loaded type is the one
    // already selected.
    enableDampingFields();
    digitsEdit->setText(QString::fromStdString(formatInt(settings.NUM_DIGITS)));
    showRecord();  // last: the record's spectrum is drawn at the Damping Ratio just filled in
}

void AnalysisSettingDialog::enableDampingFields() {
    const bool rayleigh = dampingTypeBox->currentIndex() == 0;
    for (QWidget* field : {dampingModeIEdit, dampingModeJEdit})
        field->setEnabled(rayleigh);
    dampingStiffnessBox->setEnabled(rayleigh);
    dampingModesEdit->setEnabled(!rayleigh);
}

// Maps the setting named by a failed check to the control to focus. The result is null for a
// setting without a row in the table; store then shows the message without moving the focus, so a
// check that reports another setting needs a row here as well.
QWidget* AnalysisSettingDialog::controlOf(const std::string& name) const {
    const std::pair<const char*, QWidget*> controls[] = {
        {"ANA_LCASE", loadCaseList},       {"ANA_LVEC", loadVectorList},
        {"CTRL_NODE", controlNodeEdit},    {"CTRL_DOF", controlDofEdit},
        {"NUM_MODES", modesEdit},          {"DAMP_MODE_I", dampingModeIEdit},
        {"DAMP_MODE_J", dampingModeJEdit}, {"DAMP_MODES", dampingModesEdit},
    };
    for (const auto& [setting, control] : controls)
        if (name == setting) return control;
    return nullptr;
}

void AnalysisSettingDialog::store(Settings& settings) const {
    // Every field is read and checked into a copy first, so that nothing is half-applied.
    Settings s = settings;
    // The first field that does not parse throws, and the fields after it are not looked at. The
    // user is thus told of one bad entry at a time, in the order of these lines.
    s.ANA_NSTEP = parseEdit(loadStepsEdit, "Load Steps");
    s.ANA_LFACTOR = parseRealEdit(loadFactorEdit, "Load Factor");
    // A list without selection has index -1 and is stored as 0, which names no load case. For a
    // displacement-controlled analysis, analysisProblem refuses an ANA_LVEC of 0.
    s.ANA_LCASE = loadCaseList->currentIndex() + 1;
    s.ANA_LVEC = loadVectorList->currentIndex() + 1;
    s.ANA_TYPE = analysisTypeList->currentIndex() + 1;
    s.REBAR_MAT = parseEdit(rebarMaterialEdit, "Rebar Material Number");
    s.NUM_INTGR_PTS = parseEdit(integrationPointsEdit, "Force/Disp Beam Column numIntgrPts");
    s.DISP_NSTEP = parseEdit(analysisStepsEdit, "Analysis Step");
    s.CTRL_DOF = parseEdit(controlDofEdit, "Control Dof");
    s.CTRL_DISP = parseRealEdit(controlDispEdit, "Control Disp");
    s.CTRL_NODE = parseEdit(controlNodeEdit, "Control Node");
    s.SEC_AGGREGATOR = flag(aggregatorBox);
    s.NUM_MODES = parseEdit(modesEdit, "Modal Number");
    s.GEN_NDMAT = flag(ndMaterialBox);
    s.GEN_MASS = flag(massBox);
    s.SHELL_ELEM_TYPE = shellElementList->currentIndex();
    s.GM_FILE = recordEdit->text().trimmed().toStdString();
    s.GM_DT = parseRealEdit(recordDtEdit, "Time Step");
    s.GM_NSTEP = parseEdit(recordStepsEdit, "Steps");
    s.GM_FACTOR = parseRealEdit(recordFactorEdit, "Factor");
    s.GM_DIR = recordDirectionBox->currentIndex() + 1;
    s.DAMP_TYPE = dampingTypeBox->currentIndex() + 1;
    s.DAMP_RATIO = parseRealEdit(dampingRatioEdit, "Damping Ratio");
    s.DAMP_MODE_I = parseEdit(dampingModeIEdit, "Mode I");
    s.DAMP_MODE_J = parseEdit(dampingModeJEdit, "Mode J");
    s.DAMP_STIFFNESS = dampingStiffnessBox->currentIndex() + 1;
    s.DAMP_MODES = parseEdit(dampingModesEdit, "Modes Damped");
    s.NUM_DIGITS = parseEdit(digitsEdit, "Significant Digits");
    // Ranges are checked before the model checks below, because analysisProblem uses CTRL_DOF to
    // index a load's components and needs a sensible value. Each name in kFields must be one that
    // findSetting knows, since its result is dereferenced at once. The caption in front gives the
    // user the name seen in the window instead of the setting's own.
    for (const auto& [name, caption] : kFields) {
        const SettingInfo& info = *findSetting(name);
        if (auto problem = settingRangeProblem(info, settingValue(s, info)))
            throw CommandError(std::string(caption) + ": " + *problem);
    }
    // After an import the load vector may name no case and the control node no node: said here,
    // where they are chosen, not only when the script is written.
    for (const auto& problem : {settingsConflict(s), analysisProblem(model_, s)}) {
        // Both checks have already run when the loop starts; their order decides which problem is
        // reported if there are two. A conflict among the settings themselves goes before one with
        // the model.
        if (!problem) continue;
        // The focus is set before the throw, since nothing after it runs here.
        if (QWidget* control = controlOf(problem->setting)) control->setFocus();
        throw CommandError(sentence(problem->message).toStdString());
    }
    // The one write to the caller's settings, reached when every check above has passed.
    settings = s;
}

bool AnalysisSettingDialog::chooseRecord() {
    const QString file = prompts_.openFileName(
        this, QStringLiteral("Ground-Motion Record"),
        QStringLiteral("Records (*.AT2 *.at2 *.txt *.acc *.dat);;All files (*)"), QString());
    // An empty name means the prompt was cancelled: the record fields stay as they were and the
    // caller gets false.
    if (file.isEmpty()) return false;
    recordEdit->setText(file);
    // An .AT2 header states its own time step and number of values, and 0 in these fields asks for
    // those. Numbers left from an earlier record would override them. For other files the fields
    // are kept, as the user has to supply the time step.
    if (isAt2Path(file.toStdString())) {
        recordDtEdit->setText(QStringLiteral("0"));
        recordStepsEdit->setText(QStringLiteral("0"));
    }
    showRecord();
    return true;
}

void AnalysisSettingDialog::showRecord() {
    const std::string file = recordEdit->text().trimmed().toStdString();
    QString note;
    QChart* chart = nullptr;
    bool readable = false;
    try {
        const GroundMotionRecord record = readGroundMotion(file);
        // Set as soon as the file has been read, before the chart is made. If makeRecordChart then
        // throws, the note and chart are replaced in the handler, but the values still go to the
        // spectrum below.
        readable = true;
        // A time step that does not parse counts as 0 here instead of raising an error, so the
        // preview never interrupts editing. The same field is parsed strictly in store when OK is
        // pressed.
        const double dt = tryParseReal(recordDtEdit->text().toStdString()).value_or(0);
        note = QStringLiteral("%1 values").arg(record.values.size());
        if (record.dt > 0) note += QStringLiteral(", time step %1 s").arg(record.dt);
        if (!record.units.empty()) note += QStringLiteral(" (%1)").arg(textFromBytes(record.units));
        note += QStringLiteral(". ") + factorHint(model_.lengthUnit);
        chart = makeRecordChart(record, dt);
    } catch (const std::exception& error) {
        // A bare name such as GMX.txt may be a file that will lie beside the script, so failing to
        // read it here is answered with a hint and not an error. A name with a folder, or an .AT2
        // file, shows the reason it could not be read.
        note = file.find_first_of("/\\") == std::string::npos && !isAt2Path(file)
                   ? QStringLiteral("OpenSees reads %1 beside the script. ")
                             .arg(QString::fromStdString(file)) +
                         factorHint(model_.lengthUnit)
                   : textFromBytes(error.what());
        // An empty chart takes the place of the previous record's curve, which would otherwise
        // seem to belong to the new name.
        chart = new QChart;
    }
    recordNote->setText(note);
    showChart(recordChart, chart);
    // The spectrum of what the script applies: the values times Factor, back in g of the model;
    // a record that cannot be read has no spectrum (the note above says why).
    std::vector<SpectrumRecord> records;
    const double g = modelGravity(model_.lengthUnit);
    const double factor =
        tryParseReal(recordFactorEdit->text().trimmed().toStdString()).value_or(0);
    // Dividing Factor by the model's gravity gives the scale in g. With a gravity of 9810, a
    // Factor of 9810 gives 1, and a record in g is drawn unchanged; a Factor of 981 gives 0.1. A
    // Factor that does not parse counts as 0 and flattens the spectrum.
    if (readable)
        records.push_back(
            {recordName(file),
             {file, &accelerationUnits().front(), recordDirectionBox->currentIndex() + 1},
             factor / g});
    // The damping is changed only when the text is a number; otherwise the view keeps the ratio it
    // had.
    if (const auto damping = tryParseReal(dampingRatioEdit->text().trimmed().toStdString()))
        recordSpectrum->setDamping(*damping);
    // Called for an unreadable record too: the list is then empty, which takes the old spectrum
    // away.
    recordSpectrum->setRecords(
        records, tryParseReal(recordDtEdit->text().trimmed().toStdString()).value_or(0));
    // A longer note wraps to more lines than the window's minimum height allowed for: the
    // window grows to hold them rather than squashing the fields above.
    layout()->activate();
    // The layout is activated first so that the height is computed with the new note. The window
    // is made taller when the note needs it but is not shrunk for a shorter one, which keeps a
    // size the user has chosen. A layout with no height-for-width answers -1, which never triggers
    // a resize.
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height()) resize(width(), needed);
}

// Passes the period on to the spectrum view alone. It is not a setting, so load and store do not
// touch it.
void AnalysisSettingDialog::setFirstPeriod(double seconds) {
    recordSpectrum->setFirstPeriod(seconds);
}

bool AnalysisSettingDialog::okClick() {
    // If the command fails, the window stays open with the user's entries and the focus where
    // store put it, and the false result tells the caller that nothing was accepted.
    if (!runCommand(this, prompts_, [this] { store(settings_); })) return false;
    hide();
    return true;
}

}  // namespace kavrin
