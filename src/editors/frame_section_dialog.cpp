/*
 * Lets the user edit how each frame section of the model is analysed, by way of a form record that
 * passes between the model and the controls. Showing the window fills the lists and selects the
 * first row; sectionListClick turns that section into a form, keeps it in loaded_, copies it to
 * the controls and draws the preview. Typing redraws the preview from the controls, while the
 * model changes through store. Pending changes are the difference between the controls and
 * loaded_, so loaded_ and loadedSection_ have to be renewed whenever a section is loaded or
 * stored.
 */
#include "editors/frame_section_dialog.h"

#include "editors/pending_changes.h"
#include "editors/section_drawing.h"
#include "editors/section_image.h"
#include "ui/prompts.h"
#include "ui/window_support.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace kavrin {

// The "Frame Color" swatch: a box in the colour, which reports a click of the left button.
class ColourSwatch : public QFrame {
public:
    // The colour is drawn as the widget's background, which Qt fills from the palette's Window
    // role only while autoFillBackground is on; without it setColour would change nothing on
    // screen.
    explicit ColourSwatch(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setAutoFillBackground(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(48, 18);
    }
    void setColour(const QColor& colour) {
        QPalette p = palette();
        p.setColor(QPalette::Window, colour);
        setPalette(p);
    }

    // A plain callback, so the class needs no Q_OBJECT and no signal. It may be left empty:
    // mousePressEvent tests it first, since calling an empty std::function throws.
    std::function<void()> pressed;

protected:
    // The base handler is not called, so the event stays accepted and a press of any button ends
    // here instead of passing on to the parent widget.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && pressed) pressed();
    }
};

namespace {

QColor qColour(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

QString text(const std::string& s) {
    return textFromBytes(s);
}

// The text as UTF-8, unparsed: a half-typed number goes into the form as it stands.
std::string bytes(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// N is deduced from the array, so an item added to a table needs no change here. An item's
// position in the table becomes its index in the list, and showForm and formFromControls exchange
// those indexes; reordering a table therefore changes what an index means.
template <size_t N>
QComboBox* makeList(QWidget* parent, const char* name, const std::array<const char*, N>& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    return box;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, bool readOnly = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}

// A group frame captioned TITLE with label/control rows.
QGroupBox* makeGroup(QWidget* parent, const char* title,
                     std::initializer_list<std::pair<const char*, QWidget*>> rows) {
    // Captions are read as Latin-1, so they can't hold UTF-8 text as the list items can.
    auto* group = new QGroupBox(QLatin1String(title), parent);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    // addRow moves each control from the dialog into the group, which then owns it; the dialog's
    // member pointers stay valid because the group is itself a child of the dialog. Rows, and with
    // them the tab order on screen, should be read from the caller's list, top to bottom.
    for (auto [label, control] : rows)
        form->addRow(QLatin1String(label), control);
    return group;
}

}  // namespace

FrameSectionDialog::FrameSectionDialog(Model& model, const Settings& settings, Prompts& prompts,
                                       QWidget* parent)
    : QDialog(parent), model_(model), settings_(settings), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Frame Section (Nonlinear)"));
    setWindowFlag(Qt::Tool);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    // The controls must exist before they are laid out, as layOutControls hands their pointers to
    // the groups. No section is loaded yet: that waits for showEvent.
    createControls();
    layOutControls();
    resize(474, 654);
}

void FrameSectionDialog::createControls() {
    sectionList = new QTreeWidget(this);
    sectionList->setObjectName(QStringLiteral("sectionList"));
    sectionList->setColumnCount(2);
    sectionList->setHeaderLabels({QStringLiteral("Section"), QStringLiteral("Frame Type")});
    sectionList->setRootIsDecorated(false);
    sectionList->setUniformRowHeights(true);
    sectionList->header()->setStretchLastSection(true);
    sectionList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Qt has already moved the current row when this runs, so selectedSection() gives the new
    // section while the fields and loadedSection_ still belong to the old one. Settling must
    // therefore come before sectionListClick, which overwrites the fields.
    connect(sectionList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
                // The current item is null when the list has lost its last row; there is then
                // nothing to load.
                if (!item) return;
                if (previous && !settlePendingChanges()) {
                    // Stay on the section whose changes are kept.
                    const QSignalBlocker blocker(sectionList);
                    // With signals on, going back would run this handler again, with the refused
                    // row as the previous one, and put the same question a second time.
                    sectionList->setCurrentItem(previous);
                    return;
                }
                sectionListClick();
            });

    previewImage = new QLabel(this);
    previewImage->setObjectName(QStringLiteral("previewImage"));
    previewImage->setFixedSize(kSectionPreviewSize, kSectionPreviewSize);
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("PreviewWarning"));
    warning_->setWordWrap(true);
    // The preview's width plus the 2-pixel margin that layOutControls leaves on either side of it.
    // A fixed width makes a long warning wrap instead of widening the left column.
    warning_->setFixedWidth(kSectionPreviewSize + 4);
    warning_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    QPalette red = warning_->palette();
    red.setColor(QPalette::WindowText, QColor(170, 0, 0));
    warning_->setPalette(red);

    colourSwatch = new ColourSwatch(this);
    colourSwatch->setObjectName(QStringLiteral("colourSwatch"));
    // The swatch is a child of the dialog, so the captured pointer outlives the callback.
    colourSwatch->pressed = [this] { colourSwatchClick(); };

    frameTypeList = makeList(this, "frameTypeList", kFrameTypeItems);
    sectionNameList = new QComboBox(this);
    sectionNameList->setObjectName(QStringLiteral("sectionNameList"));
    // Editable though disabled, because setEditText in showForm works on editable lists only. The
    // name is thus shown as text, with no search for its row, and two sections of the same name
    // cause no mix-up.
    sectionNameList->setEditable(true);
    sectionNameList->setEnabled(false);
    sectionShapeList = makeList(this, "sectionShapeList", kShapeItems);
    sectionShapeList->setEnabled(false);
    materialList = new QComboBox(this);
    materialList->setObjectName(QStringLiteral("materialList"));
    materialList->setEnabled(false);
    // What the file gave is shown, not chosen: dark enough to be read, though disabled.
    for (QComboBox* shown : {sectionNameList, sectionShapeList, materialList}) {
        QPalette p = shown->palette();
        for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(QPalette::Disabled, role, QColor(60, 60, 60));
        shown->setPalette(p);
    }
    t1Edit = makeEdit(this, "t1Edit", true);
    t2Edit = makeEdit(this, "t2Edit", true);
    t3Edit = makeEdit(this, "t3Edit", true);
    t4Edit = makeEdit(this, "t4Edit", true);
    t5Edit = makeEdit(this, "t5Edit", true);
    t6Edit = makeEdit(this, "t6Edit", true);

    sectionTypeList = makeList(this, "sectionTypeList", kSectionTypeItems);
    fibresXEdit = makeEdit(this, "fibresXEdit");
    fibresYEdit = makeEdit(this, "fibresYEdit");
    barsXEdit = makeEdit(this, "barsXEdit");
    barsYEdit = makeEdit(this, "barsYEdit");
    coverEdit = makeEdit(this, "coverEdit");
    barAreaXEdit = makeEdit(this, "barAreaXEdit");
    barAreaYEdit = makeEdit(this, "barAreaYEdit");
    geoTransfList = makeList(this, "geoTransfList", kGeoTransfItems);
    hingeLengthIEdit = makeEdit(this, "hingeLengthIEdit");
    // A starting text for both hinge lengths, replaced by showForm as soon as a section is loaded.
    hingeLengthIEdit->setText(QStringLiteral("1000"));
    hingeLengthJEdit = makeEdit(this, "hingeLengthJEdit");
    hingeLengthJEdit->setText(QStringLiteral("1000"));

    okButton = plainButton(this, "okButton", "OK");
    applyButton = plainButton(this, "applyButton", "Apply");
    closeButton = plainButton(this, "closeButton", "Close");
    // Export and Import have no action: shown, but not offered.
    exportButton = plainButton(this, "exportButton", "Export");
    importButton = plainButton(this, "importButton", "Import");
    exportButton->setEnabled(false);
    importButton->setEnabled(false);
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { applyClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeClick(); });

    barMaterialList = new QComboBox(this);
    barMaterialList->setObjectName(QStringLiteral("barMaterialList"));
    coreMaterialList = new QComboBox(this);
    coreMaterialList->setObjectName(QStringLiteral("coreMaterialList"));
    hoopAreaEdit = makeEdit(this, "hoopAreaEdit");
    hoopSpacingEdit = makeEdit(this, "hoopSpacingEdit");
    hoopYieldEdit = makeEdit(this, "hoopYieldEdit");
    hoopLegs2Edit = makeEdit(this, "hoopLegs2Edit");
    hoopLegs3Edit = makeEdit(this, "hoopLegs3Edit");
    hoopKindList = makeList(this, "hoopKindList", kHoopKindItems);
    confinedCoreLabel = new QLabel(this);
    confinedCoreLabel->setObjectName(QStringLiteral("confinedCoreLabel"));
    confinedCoreLabel->setWordWrap(true);
    momentCurvatureButton = plainButton(this, "momentCurvatureButton", "Moment-Curvature...");
    momentCurvatureButton->setToolTip(
        QStringLiteral("Runs the section in OpenSees under a constant axial load and a growing "
                       "curvature, and draws its moment-curvature curve"));
    // The preview follows what is typed.
    for (QLineEdit* edit :
         {fibresXEdit, fibresYEdit, barsXEdit, barsYEdit, coverEdit, barAreaXEdit, barAreaYEdit,
          hoopAreaEdit, hoopSpacingEdit, hoopYieldEdit, hoopLegs2Edit, hoopLegs3Edit})
        connect(edit, &QLineEdit::textEdited, this, [this] { DRAWSECTION(); });
    // Both textEdited and activated report what the user does, not what setText or setCurrentIndex
    // does. This matters in showForm, which would otherwise redraw after each field, from a
    // mixture of the old section and the new one. The P-Delta list and the hinge lengths are not
    // connected: changing them redraws nothing.
    for (QComboBox* list :
         {frameTypeList, sectionTypeList, barMaterialList, coreMaterialList, hoopKindList})
        connect(list, &QComboBox::activated, this, [this] { DRAWSECTION(); });
    connect(momentCurvatureButton, &QPushButton::clicked, this, [this] {
        // Pending changes are settled first because the receiver gets a section number, not the
        // typed values, and works from the stored record. If the user chooses to stay, no signal
        // is sent.
        if (const int k = selectedSection(); k != 0 && settlePendingChanges())
            emit momentCurvatureRequested(k);
    });
}

void FrameSectionDialog::layOutControls() {
    // The preview in a lowered panel.
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The panel keeps its size, so extra height in the left column goes to the section list, which
    // has the stretch factor.
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(previewImage);

    auto* left = new QVBoxLayout;
    left->addWidget(sectionList, 1);
    left->addWidget(panel, 0, Qt::AlignHCenter);
    left->addWidget(warning_);
    left->addWidget(makeGroup(this, "P-Delta", {{"GeoTransf", geoTransfList}}));
    left->addWidget(makeGroup(
        this, "Beam With Hinge(Hinge Length)",
        {{"Hinge Length Node I", hingeLengthIEdit}, {"Hinge Length Node J", hingeLengthJEdit}}));

    auto* right = new QVBoxLayout;
    right->addWidget(makeGroup(this, "Section Properties",
                               {{"Frame Color", colourSwatch},
                                {"Frame Type", frameTypeList},
                                {"Section Name", sectionNameList},
                                {"Section Shape", sectionShapeList},
                                {"Material", materialList},
                                {"Dimension T1", t1Edit},
                                {"Dimension T2", t2Edit},
                                {"Dimension T3", t3Edit},
                                {"Dimension T4", t4Edit},
                                {"Dimension T5", t5Edit},
                                {"Dimension T6", t6Edit}}));
    right->addWidget(makeGroup(this, "Nonlinear Setting",
                               {{"Section Type", sectionTypeList},
                                {"Divide FX", fibresXEdit},
                                {"Divide FY", fibresYEdit},
                                {"Bar Num NX", barsXEdit},
                                {"Bar Num NY", barsYEdit},
                                {"Cover", coverEdit}}));
    right->addWidget(makeGroup(this, "Rebar Setting",
                               {{"X-Bar(Top) ", barAreaXEdit}, {"Y-Bar(Bot)", barAreaYEdit}}));
    right->addWidget(makeGroup(this, "Bars and Confinement",
                               {{"Bar Material", barMaterialList},
                                {"Core Material", coreMaterialList},
                                {"Hoop Bar Area", hoopAreaEdit},
                                {"Hoop Spacing", hoopSpacingEdit},
                                {"Hoop Yield Stress", hoopYieldEdit},
                                {"Hoop Legs Along 2", hoopLegs2Edit},
                                {"Hoop Legs Along 3", hoopLegs3Edit},
                                {"Hoop Kind", hoopKindList},
                                {"Confined Core", confinedCoreLabel}}));
    // Takes up the spare height, so that the groups stay together at the top when the window is
    // made taller.
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(4);
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addWidget(importButton);
    buttons->addWidget(momentCurvatureButton);
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(applyButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

void FrameSectionDialog::showEvent(QShowEvent* event) {
    // Reload when the program shows the window, not when the desktop restores it.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void FrameSectionDialog::hideEvent(QHideEvent* event) {
    // Closed by "Close", the close box or Escape (not minimised with the main window).
    if (!event->spontaneous()) emit redrawRequested();
    QDialog::hideEvent(event);
}

void FrameSectionDialog::FormShow() {
    // Clearing the list and adding rows can change the current row; blocked, those changes neither
    // ask about pending fields nor load a section from a half-filled list.
    const QSignalBlocker blocker(sectionList);
    sectionList->clear();
    sectionNameList->clear();
    // Sections are numbered from 1 and rows from 0, and rows are added in section order, so
    // section k sits in row k - 1. selectedSection and showElementType depend on this: sorting the
    // list would break both.
    for (int k = 1; k <= model_.NSECTION(); ++k) {
        auto* item = new QTreeWidgetItem(sectionList);
        item->setText(0, text(model_.SECTIONS[k].NAME));
        sectionNameList->addItem(text(model_.SECTIONS[k].NAME));
        // Finds the row by its number, so the item must already be in the list.
        showElementType(k);
    }
    materialList->clear();
    barMaterialList->clear();
    coreMaterialList->clear();
    barMaterialList->addItem(QString::fromUtf8(kModelWideBarMaterial));
    coreMaterialList->addItem(QString::fromUtf8(kCoverAsCore));
    // The lists place material m differently: at index m - 1 in the material list, but at index m
    // in the bar and core lists, which have an extra first entry. With 3 materials, material 2 is
    // at index 1 in the former and 2 in the latter, and the hoop-confined entry of the core list
    // lands at index 4, that is NMAT + 1.
    for (int m = 1; m <= model_.NMAT(); ++m) {
        materialList->addItem(text(model_.MATS[m].NAME));
        barMaterialList->addItem(text(model_.MATS[m].NAME));
        coreMaterialList->addItem(text(model_.MATS[m].NAME));
    }
    coreMaterialList->addItem(QString::fromUtf8(kConfinedByHoops));
    // Without sections the material lists are still filled, but no record is loaded and the
    // preview is not redrawn.
    if (model_.NSECTION() == 0) return;
    sectionList->setCurrentItem(sectionList->topLevelItem(0));
    // Called by hand because the blocker has silenced the signal that would do it. It must follow
    // the filling of the material lists, since loading sets their current index and an index needs
    // its entry to be there.
    sectionListClick();
}

int FrameSectionDialog::selectedSection() const {
    const QTreeWidgetItem* item = sectionList->currentItem();
    if (!item) return 0;
    // The first row, index 0, gives section 1, which leaves 0 free to mean no section. The cast is
    // needed only because indexOfTopLevelItem takes a non-const pointer; the item is not changed.
    const int k = sectionList->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1;
    // A row left from a model that has since been replaced by a smaller one holds no section.
    return model_.SECTIONS.contains(k) ? k : 0;
}

void FrameSectionDialog::showElementType(int section) {
    // A section without a row is passed over, as topLevelItem returns null for an index outside
    // the list.
    if (QTreeWidgetItem* item = sectionList->topLevelItem(section - 1))
        item->setText(1, QString::fromStdString(elementTypeCaption(model_.SECTIONS[section].TY)));
}

// Reads the record afresh, so anything typed and not stored is lost; callers that must not lose it
// settle pending changes first.
void FrameSectionDialog::sectionListClick() {
    const int k = selectedSection();
    if (k == 0) return;
    loaded_ = loadFrameSectionForm(model_.SECTIONS[k], model_.NMAT());
    loadedSection_ = k;
    showForm(loaded_);
    // Must come after showForm, because the drawing reads the controls and not loaded_.
    DRAWSECTION();
}

bool FrameSectionDialog::hasPendingChanges() const {
    // loadedSection_ is 0 until the first load, and may name a section that a replaced model no
    // longer has; the contains test keeps both from counting as changed.
    return model_.SECTIONS.contains(loadedSection_) && !sameChoices(formFromControls(), loaded_);
}

bool FrameSectionDialog::settlePendingChanges() {
    if (!hasPendingChanges()) return true;
    // Taken from loadedSection_, not from the selected row. If the fields hold section 2 and the
    // user clicks section 5, the row already says 5, and storing there would write the values of
    // section 2 into section 5.
    const int k = loadedSection_;
    // The namespace is spelled out because this method hides the free function of the same name;
    // unqualified, the call would look for a member with these arguments and not compile.
    return kavrin::settlePendingChanges(this, prompts_,
                                        QStringLiteral("section ") + text(model_.SECTIONS[k].NAME),
                                        [&] { return store(k); });
}

bool FrameSectionDialog::store(int k) {
    const bool stored = runCommand(
        this, prompts_,
        [&] { storeFrameSectionForm(formFromControls(), model_, settings_, model_.SECTIONS[k]); });
    // loaded_ is left alone after a failure, so the rejected values still count as pending and the
    // user can correct them.
    if (!stored) return false;
    showElementType(k);
    // The snapshot is read back from the record, not copied from the controls, so later
    // comparisons are made against what the model really holds. The controls keep their text as
    // typed.
    loaded_ = loadFrameSectionForm(model_.SECTIONS[k], model_.NMAT());
    DRAWSECTION();
    return true;
}

bool FrameSectionDialog::applyClick() {
    const int k = selectedSection();
    return k != 0 && store(k);
}

bool FrameSectionDialog::okClick() {
    // After a rejected field the window stays open, with the values still in it.
    if (!applyClick()) return false;
    hide();
    return true;
}

bool FrameSectionDialog::closeClick() {
    if (!settlePendingChanges()) return false;
    // What was typed and discarded shows no more when the window comes back.
    sectionListClick();
    // hide() leads to hideEvent, which asks the main view to redraw.
    hide();
    return true;
}

// QDialog sends both Escape and the close box here. The base version is not called because it
// would hide the window even when the user chooses to stay; as long as the window remains visible,
// QDialog also ignores the close event.
void FrameSectionDialog::reject() {
    closeClick();
}

void FrameSectionDialog::colourSwatchClick() {
    const QColor chosen = prompts_.chooseColour(this, qColour(swatch_));
    // A cancelled colour dialog returns an invalid colour, and the swatch then stays as it was. A
    // new colour sits in swatch_ until it is stored, and formFromControls reads it from there, so
    // it counts as a pending change like any typed field.
    if (chosen.isValid()) setSwatch(rgb(chosen.red(), chosen.green(), chosen.blue()));
}

// The one place that sets both the value and the painted box; assigning swatch_ directly would
// leave the box showing a colour other than the one stored.
void FrameSectionDialog::setSwatch(Colour colour) {
    swatch_ = colour;
    colourSwatch->setColour(qColour(colour));
}

QString FrameSectionDialog::previewWarning() const {
    return warning_->text();
}

void FrameSectionDialog::showForm(const FrameSectionForm& form) {
    setSwatch(form.colour);
    frameTypeList->setCurrentIndex(form.frameType);
    sectionNameList->setEditText(text(form.name));
    sectionShapeList->setCurrentIndex(form.shape);
    materialList->setCurrentIndex(form.material);
    // In the order of form.dimensions, so T1 is entry 0 and T6 entry 5. The loop runs to the size
    // of the form's array, which must not exceed the six edits listed here.
    QLineEdit* dimensions[] = {t1Edit, t2Edit, t3Edit, t4Edit, t5Edit, t6Edit};
    for (size_t k = 0; k < form.dimensions.size(); ++k)
        dimensions[k]->setText(QString::fromStdString(form.dimensions[k]));
    sectionTypeList->setCurrentIndex(form.sectionType);
    fibresXEdit->setText(QString::fromStdString(form.FX));
    fibresYEdit->setText(QString::fromStdString(form.FY));
    barsXEdit->setText(QString::fromStdString(form.NX));
    barsYEdit->setText(QString::fromStdString(form.NY));
    coverEdit->setText(QString::fromStdString(form.AS1));
    barAreaXEdit->setText(QString::fromStdString(form.ASX));
    barAreaYEdit->setText(QString::fromStdString(form.ASY));
    geoTransfList->setCurrentIndex(form.geoTransf);
    hingeLengthIEdit->setText(QString::fromStdString(form.LPI));
    hingeLengthJEdit->setText(QString::fromStdString(form.LPJ));
    barMaterialList->setCurrentIndex(form.barMaterial);
    coreMaterialList->setCurrentIndex(form.coreMaterial);
    hoopAreaEdit->setText(QString::fromStdString(form.hoopArea));
    hoopSpacingEdit->setText(QString::fromStdString(form.hoopSpacing));
    hoopYieldEdit->setText(QString::fromStdString(form.hoopFy));
    hoopLegs2Edit->setText(QString::fromStdString(form.hoopLegs2));
    hoopLegs3Edit->setText(QString::fromStdString(form.hoopLegs3));
    hoopKindList->setCurrentIndex(form.hoopKind);
}

// The counterpart of showForm for the editable fields. Name, shape, material and T1 to T6 are not
// read back, so they keep their defaults in the result, and code using it must take them from the
// record. A new editable field has to be added both here and in showForm, or its edits will not
// reach the model.
FrameSectionForm FrameSectionDialog::formFromControls() const {
    FrameSectionForm form;
    form.frameType = frameTypeList->currentIndex();
    form.sectionType = sectionTypeList->currentIndex();
    form.FX = bytes(fibresXEdit);
    form.FY = bytes(fibresYEdit);
    form.NX = bytes(barsXEdit);
    form.NY = bytes(barsYEdit);
    form.AS1 = bytes(coverEdit);
    form.ASX = bytes(barAreaXEdit);
    form.ASY = bytes(barAreaYEdit);
    form.geoTransf = geoTransfList->currentIndex();
    form.LPI = bytes(hingeLengthIEdit);
    form.LPJ = bytes(hingeLengthJEdit);
    form.colour = swatch_;
    form.barMaterial = barMaterialList->currentIndex();
    form.coreMaterial = coreMaterialList->currentIndex();
    form.hoopArea = bytes(hoopAreaEdit);
    form.hoopSpacing = bytes(hoopSpacingEdit);
    form.hoopFy = bytes(hoopYieldEdit);
    form.hoopLegs2 = bytes(hoopLegs2Edit);
    form.hoopLegs3 = bytes(hoopLegs3Edit);
    form.hoopKind = hoopKindList->currentIndex();
    return form;
}

void FrameSectionDialog::DRAWSECTION() {
    const int k = selectedSection();
    // With no section selected, the last image, core text and warning stay as they were.
    if (k == 0) return;
    // The preview follows the fields as typed, before they are stored.
    const TSECTION section = typedSection(formFromControls(), model_.SECTIONS[k], model_.NMAT());
    const SectionLook look = sectionLook(model_, settings_, section);
    // The screen's scale factor, such as 1.5 at 150%, is passed on so that the image can be
    // rendered for the screen's real pixels instead of being enlarged afterwards.
    preview_ = renderSectionImage(section, look, devicePixelRatioF());
    previewImage->setPixmap(QPixmap::fromImage(preview_));
    confinedCoreLabel->setText(QString::fromStdString(confinedCoreText(model_, section)));
    const QString warning =
        QString::fromStdString(sectionCountWarning(section, look.materials));
    warning_->setText(warning);
    // Hidden when empty, so that it takes no room in the left column; the section list gets the
    // height instead.
    warning_->setVisible(!warning.isEmpty());
}

}  // namespace kavrin
