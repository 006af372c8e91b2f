// The converter window (File > Sap2000V14 to Sap2000 v6 (s2k)): opens a SAP2000 version 14 solid
// model, converts it with CONVERT_V14 and saves the version 6 file. Modeless; it keeps the last
// conversion until the next one succeeds.
#pragma once

#include "s2k/v14_converter.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace kavrin {

class TForm11 : public QDialog {
    Q_OBJECT

public:
    explicit TForm11(QWidget* parent = nullptr);

protected:
    // Seams for the file dialogs and the message box (tests answer them without a person).
    // The file name asks return an empty text when the user cancels.
    virtual QString askOpenFileName();
    virtual QString askSaveFileName();
    virtual void showError(const QString& message);

private slots:
    // "Open S2k": converts the chosen file; on an error the memo and the last conversion stay.
    void Button1Click();
    // "Save S2k": writes the last conversion (an empty file before the first one).
    void Button2Click();

private:
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;

    V14Conversion conversion_;
};

}  // namespace kavrin
