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

    std::function<void()> pressed;

protected:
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

std::string bytes(const QLineEdit* edit) {
    return edit->text().toStdString();
}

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
    auto* group = new QGroupBox(QLatin1String(title), parent);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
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
    createControls();
    layOutControls();
    resize(474, 654);
}

void FrameSectionDialog::createControls() {
    ListBox1 = new QTreeWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setColumnCount(2);
    ListBox1->setHeaderLabels({QStringLiteral("Section"), QStringLiteral("Frame Type")});
    ListBox1->setRootIsDecorated(false);
    ListBox1->setUniformRowHeights(true);
    ListBox1->header()->setStretchLastSection(true);
    ListBox1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(ListBox1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
                if (!item) return;
                if (previous && !settlePendingChanges()) {
                    // Stay on the section whose changes are kept.
                    const QSignalBlocker blocker(ListBox1);
                    ListBox1->setCurrentItem(previous);
                    return;
                }
                ListBox1Click();
            });

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kSectionPreviewSize, kSectionPreviewSize);
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("PreviewWarning"));
    warning_->setWordWrap(true);
    warning_->setFixedWidth(kSectionPreviewSize + 4);
    warning_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    QPalette red = warning_->palette();
    red.setColor(QPalette::WindowText, QColor(170, 0, 0));
    warning_->setPalette(red);

    Shape1 = new ColourSwatch(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->pressed = [this] { Shape1MouseDown(); };

    ComboBox6 = makeList(this, "ComboBox6", kFrameTypeItems);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setEnabled(false);
    ComboBox2 = makeList(this, "ComboBox2", kShapeItems);
    ComboBox2->setEnabled(false);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    ComboBox4->setEnabled(false);
    // What the file gave is shown, not chosen: dark enough to be read, though disabled.
    for (QComboBox* shown : {ComboBox1, ComboBox2, ComboBox4}) {
        QPalette p = shown->palette();
        for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(QPalette::Disabled, role, QColor(60, 60, 60));
        shown->setPalette(p);
    }
    Edit6 = makeEdit(this, "Edit6", true);
    Edit2 = makeEdit(this, "Edit2", true);
    Edit3 = makeEdit(this, "Edit3", true);
    Edit4 = makeEdit(this, "Edit4", true);
    Edit5 = makeEdit(this, "Edit5", true);
    Edit11 = makeEdit(this, "Edit11", true);

    ComboBox3 = makeList(this, "ComboBox3", kSectionTypeItems);
    Edit1 = makeEdit(this, "Edit1");
    Edit7 = makeEdit(this, "Edit7");
    Edit8 = makeEdit(this, "Edit8");
    Edit9 = makeEdit(this, "Edit9");
    Edit10 = makeEdit(this, "Edit10");
    Edit12 = makeEdit(this, "Edit12");
    Edit13 = makeEdit(this, "Edit13");
    ComboBox5 = makeList(this, "ComboBox5", kGeoTransfItems);
    Edit14 = makeEdit(this, "Edit14");
    Edit14->setText(QStringLiteral("1000"));
    Edit15 = makeEdit(this, "Edit15");
    Edit15->setText(QStringLiteral("1000"));

    Button2 = plainButton(this, "Button2", "OK");
    applyButton = plainButton(this, "applyButton", "Apply");
    Button1 = plainButton(this, "Button1", "Close");
    // Export and Import have no action: shown, but not offered.
    Button3 = plainButton(this, "Button3", "Export");
    Button4 = plainButton(this, "Button4", "Import");
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { applyClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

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
    for (QLineEdit* edit : {Edit1, Edit7, Edit8, Edit9, Edit10, Edit12, Edit13, hoopAreaEdit,
                            hoopSpacingEdit, hoopYieldEdit, hoopLegs2Edit, hoopLegs3Edit})
        connect(edit, &QLineEdit::textEdited, this, [this] { DRAWSECTION(); });
    for (QComboBox* list : {ComboBox6, ComboBox3, barMaterialList, coreMaterialList, hoopKindList})
        connect(list, &QComboBox::activated, this, [this] { DRAWSECTION(); });
    connect(momentCurvatureButton, &QPushButton::clicked, this, [this] {
        if (const int k = selectedSection(); k != 0 && settlePendingChanges())
            emit momentCurvatureRequested(k);
    });
}

void FrameSectionDialog::layOutControls() {
    // The preview in a lowered panel.
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(Image1);

    auto* left = new QVBoxLayout;
    left->addWidget(ListBox1, 1);
    left->addWidget(panel, 0, Qt::AlignHCenter);
    left->addWidget(warning_);
    left->addWidget(makeGroup(this, "P-Delta", {{"GeoTransf", ComboBox5}}));
    left->addWidget(makeGroup(this, "Beam With Hinge(Hinge Length)",
                              {{"Hinge Length Node I", Edit14}, {"Hinge Length Node J", Edit15}}));

    auto* right = new QVBoxLayout;
    right->addWidget(makeGroup(this, "Section Properties",
                               {{"Frame Color", Shape1},
                                {"Frame Type", ComboBox6},
                                {"Section Name", ComboBox1},
                                {"Section Shape", ComboBox2},
                                {"Material", ComboBox4},
                                {"Dimension T1", Edit6},
                                {"Dimension T2", Edit2},
                                {"Dimension T3", Edit3},
                                {"Dimension T4", Edit4},
                                {"Dimension T5", Edit5},
                                {"Dimension T6", Edit11}}));
    right->addWidget(makeGroup(this, "Nonlinear Setting",
                               {{"Section Type", ComboBox3},
                                {"Divide FX", Edit1},
                                {"Divide FY", Edit7},
                                {"Bar Num NX", Edit8},
                                {"Bar Num NY", Edit9},
                                {"Cover", Edit10}}));
    right->addWidget(
        makeGroup(this, "Rebar Setting", {{"X-Bar(Top) ", Edit12}, {"Y-Bar(Bot)", Edit13}}));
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
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(4);
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addWidget(momentCurvatureButton);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(applyButton);
    buttons->addWidget(Button1);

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
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    ComboBox1->clear();
    for (int k = 1; k <= model_.NSECTION(); ++k) {
        auto* item = new QTreeWidgetItem(ListBox1);
        item->setText(0, text(model_.SECTIONS[k].NAME));
        ComboBox1->addItem(text(model_.SECTIONS[k].NAME));
        showElementType(k);
    }
    ComboBox4->clear();
    barMaterialList->clear();
    coreMaterialList->clear();
    barMaterialList->addItem(QString::fromUtf8(kModelWideBarMaterial));
    coreMaterialList->addItem(QString::fromUtf8(kCoverAsCore));
    for (int m = 1; m <= model_.NMAT(); ++m) {
        ComboBox4->addItem(text(model_.MATS[m].NAME));
        barMaterialList->addItem(text(model_.MATS[m].NAME));
        coreMaterialList->addItem(text(model_.MATS[m].NAME));
    }
    coreMaterialList->addItem(QString::fromUtf8(kConfinedByHoops));
    if (model_.NSECTION() == 0) return;
    ListBox1->setCurrentItem(ListBox1->topLevelItem(0));
    ListBox1Click();
}

int FrameSectionDialog::selectedSection() const {
    const QTreeWidgetItem* item = ListBox1->currentItem();
    if (!item) return 0;
    const int k = ListBox1->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1;
    // A row left from a model that has since been replaced by a smaller one holds no section.
    return model_.SECTIONS.contains(k) ? k : 0;
}

void FrameSectionDialog::showElementType(int section) {
    if (QTreeWidgetItem* item = ListBox1->topLevelItem(section - 1))
        item->setText(1, QString::fromStdString(elementTypeCaption(model_.SECTIONS[section].TY)));
}

void FrameSectionDialog::ListBox1Click() {
    const int k = selectedSection();
    if (k == 0) return;
    loaded_ = loadFrameSectionForm(model_.SECTIONS[k], model_.NMAT());
    loadedSection_ = k;
    showForm(loaded_);
    DRAWSECTION();
}

bool FrameSectionDialog::hasPendingChanges() const {
    return model_.SECTIONS.contains(loadedSection_) && !sameChoices(formFromControls(), loaded_);
}

bool FrameSectionDialog::settlePendingChanges() {
    if (!hasPendingChanges()) return true;
    const int k = loadedSection_;
    return kavrin::settlePendingChanges(this, prompts_,
                                        QStringLiteral("section ") + text(model_.SECTIONS[k].NAME),
                                        [&] { return store(k); });
}

bool FrameSectionDialog::store(int k) {
    const bool stored = runCommand(
        this, prompts_,
        [&] { storeFrameSectionForm(formFromControls(), model_, settings_, model_.SECTIONS[k]); });
    if (!stored) return false;
    showElementType(k);
    loaded_ = loadFrameSectionForm(model_.SECTIONS[k], model_.NMAT());
    DRAWSECTION();
    return true;
}

bool FrameSectionDialog::applyClick() {
    const int k = selectedSection();
    return k != 0 && store(k);
}

bool FrameSectionDialog::Button2Click() {
    if (!applyClick()) return false;
    hide();
    return true;
}

bool FrameSectionDialog::Button1Click() {
    if (!settlePendingChanges()) return false;
    // What was typed and discarded shows no more when the window comes back.
    ListBox1Click();
    hide();
    return true;
}

void FrameSectionDialog::reject() {
    Button1Click();
}

void FrameSectionDialog::Shape1MouseDown() {
    const QColor chosen = prompts_.chooseColour(this, qColour(swatch_));
    if (chosen.isValid()) setSwatch(rgb(chosen.red(), chosen.green(), chosen.blue()));
}

void FrameSectionDialog::setSwatch(Colour colour) {
    swatch_ = colour;
    Shape1->setColour(qColour(colour));
}

QString FrameSectionDialog::previewWarning() const {
    return warning_->text();
}

void FrameSectionDialog::showForm(const FrameSectionForm& form) {
    setSwatch(form.colour);
    ComboBox6->setCurrentIndex(form.frameType);
    ComboBox1->setEditText(text(form.name));
    ComboBox2->setCurrentIndex(form.shape);
    ComboBox4->setCurrentIndex(form.material);
    QLineEdit* dimensions[] = {Edit6, Edit2, Edit3, Edit4, Edit5, Edit11};
    for (size_t k = 0; k < form.dimensions.size(); ++k)
        dimensions[k]->setText(QString::fromStdString(form.dimensions[k]));
    ComboBox3->setCurrentIndex(form.sectionType);
    Edit1->setText(QString::fromStdString(form.FX));
    Edit7->setText(QString::fromStdString(form.FY));
    Edit8->setText(QString::fromStdString(form.NX));
    Edit9->setText(QString::fromStdString(form.NY));
    Edit10->setText(QString::fromStdString(form.AS1));
    Edit12->setText(QString::fromStdString(form.ASX));
    Edit13->setText(QString::fromStdString(form.ASY));
    ComboBox5->setCurrentIndex(form.geoTransf);
    Edit14->setText(QString::fromStdString(form.LPI));
    Edit15->setText(QString::fromStdString(form.LPJ));
    barMaterialList->setCurrentIndex(form.barMaterial);
    coreMaterialList->setCurrentIndex(form.coreMaterial);
    hoopAreaEdit->setText(QString::fromStdString(form.hoopArea));
    hoopSpacingEdit->setText(QString::fromStdString(form.hoopSpacing));
    hoopYieldEdit->setText(QString::fromStdString(form.hoopFy));
    hoopLegs2Edit->setText(QString::fromStdString(form.hoopLegs2));
    hoopLegs3Edit->setText(QString::fromStdString(form.hoopLegs3));
    hoopKindList->setCurrentIndex(form.hoopKind);
}

FrameSectionForm FrameSectionDialog::formFromControls() const {
    FrameSectionForm form;
    form.frameType = ComboBox6->currentIndex();
    form.sectionType = ComboBox3->currentIndex();
    form.FX = bytes(Edit1);
    form.FY = bytes(Edit7);
    form.NX = bytes(Edit8);
    form.NY = bytes(Edit9);
    form.AS1 = bytes(Edit10);
    form.ASX = bytes(Edit12);
    form.ASY = bytes(Edit13);
    form.geoTransf = ComboBox5->currentIndex();
    form.LPI = bytes(Edit14);
    form.LPJ = bytes(Edit15);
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
    if (k == 0) return;
    // The preview follows the fields as typed, before they are stored.
    const TSECTION section = typedSection(formFromControls(), model_.SECTIONS[k], model_.NMAT());
    const SectionLook look = sectionLook(model_, settings_, section);
    preview_ = renderSectionImage(section, look, devicePixelRatioF());
    Image1->setPixmap(QPixmap::fromImage(preview_));
    confinedCoreLabel->setText(QString::fromStdString(confinedCoreText(model_, section)));
    const QString warning =
        QString::fromStdString(sectionCountWarning(section, look.materials));
    warning_->setText(warning);
    warning_->setVisible(!warning.isEmpty());
}

}  // namespace kavrin
