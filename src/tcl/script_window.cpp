#include "tcl/script_window.h"

#include "app/prompts.h"
#include "app/window_support.h"
#include "model/text_file.h"
#include "tcl/generator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavrin {

ScriptWindow::ScriptWindow(Model& model, const Settings& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), model_(model), settings_(settings), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("OpenSEES Tcl File"));

    Label1 = new QLabel(QStringLiteral("OpenSEES tcl File"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    // A plain-text memo: a script of a million lines opens without freezing the window.
    Memo1 = new QPlainTextEdit(QStringLiteral("OpenSEES Tcl File"), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(fixedPitchFont(QStringLiteral("Fixedsys")));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, QColor(0, 128, 0));
    Memo1->setPalette(palette);

    warningLabel = new QLabel(this);
    warningList = new QPlainTextEdit(this);
    warningList->setReadOnly(true);
    warningList->setLineWrapMode(QPlainTextEdit::NoWrap);
    warningList->setMaximumHeight(warningList->fontMetrics().lineSpacing() * 5);
    warningLabel->hide();
    warningList->hide();

    Button3 = new QPushButton(QStringLiteral("Generate"), this);
    Button2 = new QPushButton(QStringLiteral("Save"), this);
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* button : {Button3, Button2, Button1}) button->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    layout->addWidget(warningLabel);
    layout->addWidget(warningList);
    layout->addLayout(buttons);
    resize(640, 560);
}

bool ScriptWindow::Button3Click() {
    Script script;
    if (!runCommand(this, prompts_, [&] { script = GENOPENSEES(model_, settings_); })) return false;
    SCRIPT_LINES_ = std::move(script.lines);

    size_t size = 0;
    for (const std::string& line : SCRIPT_LINES_) size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (size_t k = 0; k < SCRIPT_LINES_.size(); ++k) {
        if (k > 0) text += '\n';
        text += SCRIPT_LINES_[k];
    }
    Memo1->setPlainText(textFromBytes(text));
    showWarnings(script.warnings);
    return true;
}

void ScriptWindow::showWarnings(const std::vector<std::string>& warnings) {
    warningList->clear();
    warningLabel->setVisible(!warnings.empty());
    warningList->setVisible(!warnings.empty());
    if (warnings.empty()) return;
    warningLabel->setText(warnings.size() == 1 ? QStringLiteral("The generator warns:")
                                               : QStringLiteral("The generator warns (%1):").arg(warnings.size()));
    QStringList lines;
    for (const std::string& warning : warnings) lines.append(textFromBytes(warning));
    warningList->setPlainText(lines.join(QLatin1Char('\n')));
}

std::vector<std::string> ScriptWindow::memoLines() const {
    std::string text = bytesFromText(Memo1->toPlainText());
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    // Every line the memo shows is saved, an empty last line included, so that a generated
    // script is saved exactly as generated.
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.emplace_back(text, start, end - start);
    lines.emplace_back(text, start);
    return lines;
}

bool ScriptWindow::Button2Click() {
    QString path = prompts_.saveFileName(this, QStringLiteral("Save OpenSEES Tcl File"),
                                         QStringLiteral("OpenSEES tcl(*.tcl)"));
    if (path.isEmpty()) return false;
    return runCommand(this, prompts_, [&] { writeTextFile(localPath(path), memoLines()); });
}

}  // namespace kavrin
