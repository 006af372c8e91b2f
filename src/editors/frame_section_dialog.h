// The frame section editor (TForm2, "Frame Section (Nonlinear)", Define > Frame Section): how
// each imported frame section is modelled. The list shows every section with its element type;
// selecting one loads its record and draws its preview; "OK" stores the editable fields into it.
// Selecting another section while fields are changed but not stored asks whether to apply them,
// discard them or stay. "Moment-Curvature..." asks for the moment-curvature window of the section
// on show. Created once, modeless, reloaded on every show.
#pragma once

#include "editors/frame_section_form.h"
#include "model/model.h"
#include "model/settings.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kavrin {

class ColourSwatch;
class Prompts;

class FrameSectionDialog : public QDialog {
    Q_OBJECT

public:
    FrameSectionDialog(Model& model, const Settings& settings, Prompts& prompts,
                       QWidget* parent = nullptr);

    // Fills the section list and the name and material lists afresh, then selects the first
    // section, if any, and loads it.
    void FormShow();
    // Loads every control from the selected section and draws its preview.
    void sectionListClick();
    // "Apply": stores the controls into the selected section and redraws the preview. A field
    // that is not a number or lies outside its range shows the message and stores nothing. False
    // when nothing was stored (no section, or a bad field).
    bool applyClick();
    // "OK": as "Apply", then hides the window when something was stored.
    bool okClick();
    // "Close" (and the close box, Escape): hides the window, asking first whether values typed
    // and not stored are to be applied, discarded or kept (the window then stays). Hiding it
    // redraws the main view so that new colours show. False when the window stays.
    bool closeClick();
    // Whether the fields differ from what the selected section holds (OK would change it).
    bool hasPendingChanges() const;
    // A click on the colour swatch: the colour dialog; a confirmed colour paints the swatch.
    // The section's COLOR changes only with the next "OK".
    void colourSwatchClick();

    // Number of the section of the selected row, 0 when no row holds a section.
    int selectedSection() const;
    // The colour the swatch shows.
    Colour swatchColour() const { return swatch_; }
    // The preview as last drawn, and the line under it.
    const QImage& preview() const { return preview_; }
    QString previewWarning() const;

    QTreeWidget* sectionList;  // column 0 the section name, column 1 its element type
    QLabel* previewImage;
    ColourSwatch* colourSwatch;
    QComboBox* frameTypeList;                                        // Frame Type
    QComboBox* sectionNameList;                                      // Section Name (disabled)
    QComboBox* sectionShapeList;                                     // Section Shape (disabled)
    QComboBox* materialList;                                         // Material (disabled)
    QLineEdit *t1Edit, *t2Edit, *t3Edit, *t4Edit, *t5Edit, *t6Edit;  // T1..T6, read-only
    QComboBox* sectionTypeList;                                      // Section Type
    QLineEdit *fibresXEdit, *fibresYEdit, *barsXEdit, *barsYEdit,
        *coverEdit;                                  // FX, FY, NX, NY, cover
    QLineEdit *barAreaXEdit, *barAreaYEdit;          // X-Bar (top), Y-Bar (bottom)
    QComboBox* geoTransfList;                        // GeoTransf
    QLineEdit *hingeLengthIEdit, *hingeLengthJEdit;  // hinge lengths
    QPushButton *okButton, *closeButton, *exportButton,
        *importButton;  // OK, Close, Export, Import (disabled)
    QPushButton* applyButton;
    // Reinforced concrete.
    QComboBox* barMaterialList;   // the model-wide setting, then the materials
    QComboBox* coreMaterialList;  // the section's material, the materials, confined by the hoops
    QLineEdit *hoopAreaEdit, *hoopSpacingEdit, *hoopYieldEdit, *hoopLegs2Edit, *hoopLegs3Edit;
    QComboBox* hoopKindList;
    QLabel* confinedCoreLabel;  // what the hoops make of the core
    QPushButton* momentCurvatureButton;

signals:
    // The window was closed: the main view redraws, so that changed colours appear.
    void redrawRequested();
    // "Moment-Curvature...": the moment-curvature window of section SECTION, as stored.
    void momentCurvatureRequested(int section);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    void createControls();
    void layOutControls();
    FrameSectionForm formFromControls() const;
    void showForm(const FrameSectionForm& form);
    void setSwatch(Colour colour);
    void showElementType(int section);
    // Before another section is shown: changes of the one on show are applied, discarded or kept
    // (then the selection stays), as the user answers. True to go on.
    bool settlePendingChanges();
    // Stores the controls into section K; the error is shown when that fails.
    bool store(int k);
    // DRAWSECTION of the selected section as its fields are typed into previewImage, with its
    // warning line and what its hoops make of its core.
    void DRAWSECTION();

    Model& model_;
    const Settings& settings_;
    Prompts& prompts_;
    Colour swatch_ = 0;
    int loadedSection_ = 0;    // the section whose record the fields were loaded from
    FrameSectionForm loaded_;  // the fields as loaded or stored last
    QImage preview_;
    QLabel* warning_;
};

}  // namespace kavrin
