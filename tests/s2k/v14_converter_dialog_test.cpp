/*
 * Drives the converter window through its own buttons and checks what reaches the memo, the saved
 * file and the error box. ScriptedConverter overrides the window's three prompts, so a click runs
 * the real handler while the test supplies the file name and collects the error text. Expected
 * file bytes come from running convertV14File on the same input, so these tests follow the
 * window's behaviour, not the content of the conversion. A form must be created after the
 * fixture's SetUp, since widgets need an existing application object.
 */
#include "s2k/v14_converter_dialog.h"

#include "model/text_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <deque>
#include <filesystem>

namespace kavrin {
namespace {

// One application for the whole executable; it lives until the process ends.
void ensureApplication() {
    // QApplication keeps references to argc and argv for as long as it lives, so all three are
    // static; locals would dangle once this function returned.
    static int argc = 1;
    static char name[] = "kavrin_s2k_gui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// The window with its file dialogs and message box answered by the test: each ask takes the next
// prepared answer (an empty text cancels).
class ScriptedConverter : public TForm11 {
public:
    std::deque<QString> openAnswers, saveAnswers;
    QStringList errors;

    // The answer is queued before the click because click() runs the handler before it returns,
    // and the handler asks for the file name on the way.
    void clickOpen(const std::string& path) {
        openAnswers.push_back(QString::fromStdString(path));
        button("Button1")->click();
    }
    void clickSave(const std::string& path) {
        saveAnswers.push_back(QString::fromStdString(path));
        button("Button2")->click();
    }
    QString memo() const { return findChild<QPlainTextEdit*>("Memo1")->toPlainText(); }
    QPushButton* button(const char* name) const { return findChild<QPushButton*>(name); }

protected:
    QString askOpenFileName() override { return next(openAnswers); }
    QString askSaveFileName() override { return next(saveAnswers); }
    void showError(const QString& message) override { errors << message; }

private:
    static QString next(std::deque<QString>& answers) {
        // EXPECT_FALSE only records the failure and goes on, so the next line still has to leave
        // before front() is called on an empty deque. The text returned there acts as a cancel.
        EXPECT_FALSE(answers.empty()) << "a file dialog nobody answers";
        if (answers.empty()) return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class V14ConverterDialog : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
    test::TempDir dir;
    std::string cube = test::testsPath("s2k/data/cube_v14.s2k");
    const QString cubeMessages =
        "Kavrin import Sap2000 V14 S2k file\nNJOINT = 8\nNSOLID = 1\nFinish!!";
};

TEST_F(V14ConverterDialog, ShowsItsCaptionsAndIsModeless) {
    ScriptedConverter form;
    EXPECT_EQ(form.windowTitle(), "Transfer Sap2000 V14 s2k file to Sap2000 V16");
    EXPECT_FALSE(form.isModal());
    ASSERT_NE(form.findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(form.findChild<QGroupBox*>()->title(), "Use For");
    QStringList labels;
    for (QLabel* label : form.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Transfer 3D Solid model buildt in Sap2000 V14",
                                   "to Be Sap2000 V6 S2K Format Which can Import to Kavrin"}));
    EXPECT_EQ(form.button("Button1")->text(), "Open S2k");
    EXPECT_EQ(form.button("Button2")->text(), "Save S2k");
}

TEST_F(V14ConverterDialog, OpensConvertsAndSaves) {
    ScriptedConverter form;
    form.show();
    form.clickSave(dir.file("before.s2k"));
    EXPECT_EQ(test::readBytes(dir.file("before.s2k")), "");

    form.clickOpen(cube);
    EXPECT_EQ(form.memo(), cubeMessages);
    form.clickSave(dir.file("cube.s2k"));
    EXPECT_EQ(test::readBytes(dir.file("cube.s2k")), joinCrLf(convertV14File(cube).V6_LINES));
    EXPECT_TRUE(form.errors.isEmpty());
}

TEST_F(V14ConverterDialog, CancelDoesNothing) {
    ScriptedConverter form;
    form.clickOpen(cube);
    // A cancelled open must leave both the memo and the converted lines of the cube in place; the
    // real save at the end proves the latter.
    form.clickOpen("");
    EXPECT_EQ(form.memo(), cubeMessages);
    form.clickSave("");
    // Checked before the real save below, while the folder can still be empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    form.clickSave(dir.file("cube.s2k"));
    EXPECT_EQ(test::readBytes(dir.file("cube.s2k")), joinCrLf(convertV14File(cube).V6_LINES));
    EXPECT_TRUE(form.errors.isEmpty());
}

TEST_F(V14ConverterDialog, FailedConversionKeepsThePreviousOutput) {
    std::string bad =
        dir.write("bad.s2k",
                  "TABLE:  \"JOINT COORDINATES\"\n"
                  "   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0\n"
                  "   Joint=x   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0\n");
    ScriptedConverter form;
    form.clickOpen(cube);
    form.clickOpen(bad);
    form.clickOpen(dir.file("missing.s2k"));
    ASSERT_EQ(form.errors.size(), 2);
    EXPECT_EQ(form.errors[0],
              QString::fromStdString(bad + ": line 3: 'x' is not a valid integer value"));
    EXPECT_TRUE(form.errors[1].contains("missing.s2k")) << form.errors[1].toStdString();
    EXPECT_EQ(form.memo(), cubeMessages);

    form.clickSave(dir.file("out.s2k"));
    EXPECT_EQ(test::readBytes(dir.file("out.s2k")), joinCrLf(convertV14File(cube).V6_LINES));
}

TEST_F(V14ConverterDialog, ShowsWarningsAfterTheMessages) {
    std::string in = dir.write(
        "in.s2k",
        "TABLE:  \"JOINT COORDINATES\"\n"
        "   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0\n"
        "\n"
        "TABLE:  \"JOINT LOADS - FORCE\"\n"
        "   Joint=2   LoadPat=PUSH   CoordSys=GLOBAL   F1=1   F2=0   F3=0   M1=0   M2=0   M3=0\n");
    ScriptedConverter form;
    form.clickOpen(in);
    EXPECT_EQ(
        form.memo(),
        "Kavrin import Sap2000 V14 S2k file\nNJOINT = 1\nNSOLID = 0\nFinish!!\n"
        "Warning: line 5: forces on joint 2 ignored: the joint coordinate table has no such joint");
}

TEST_F(V14ConverterDialog, SaveFailureIsReported) {
    ScriptedConverter form;
    form.clickOpen(cube);
    // Nothing creates the folder, so the file cannot be opened for writing. The failure must reach
    // showError once, with the path in its text.
    form.clickSave(dir.file("no such folder/cube.s2k"));
    ASSERT_EQ(form.errors.size(), 1);
    EXPECT_TRUE(form.errors[0].contains("no such folder/cube.s2k")) << form.errors[0].toStdString();
}

}  // namespace
}  // namespace kavrin
