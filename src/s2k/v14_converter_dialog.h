// The converter window (TForm11, "Transfer Sap2000 V14 s2k file to Sap2000 V16"): opens a
// SAP2000 version 14 solid model, converts it with CONVERT_V14, shows the converter's messages
// and saves the version 6 file. It keeps the last conversion until the next one succeeds.
#pragma once

#include "s2k/v14_converter.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kavrin {

class Prompts;

class V14ConverterDialog : public QDialog {
    Q_OBJECT

public:
    explicit V14ConverterDialog(Prompts& prompts, QWidget* parent = nullptr);

    // File > Sap2000V14 to Sap2000 v6 (s2k), "Open S2k"; kavrin-cli convert-v14.
    // Asks for a file and converts it; the memo then shows the messages and any warnings. When
    // the user cancels nothing happens. On an error the error is shown and the memo and the last
    // conversion stay as they were. True when a file was converted.
    bool openClick();

    // "Save S2k": asks for a file name and writes V6_LINES to it, CR LF after every line (an
    // empty file before the first conversion). True when the file was written.
    bool saveClick();

    // The lines "Save S2k" writes: those of the last conversion that succeeded.
    const std::vector<std::string>& V6_LINES() const { return conversion_.V6_LINES; }

    QGroupBox* purposeGroup;
    QLabel* fromLabel;
    QLabel* toLabel;
    QPlainTextEdit* outputText;
    QPushButton* openButton;
    QPushButton* saveButton;

private:
    Prompts& prompts_;
    V14Conversion conversion_;
};

}  // namespace kavrin
