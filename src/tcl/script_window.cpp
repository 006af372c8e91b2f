#include "tcl/script_window.h"

#include "model/text_file.h"
#include "tcl/generator.h"
#include "ui/file_folders.h"
#include "ui/prompts.h"
#include "ui/window_support.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kavrin {

namespace {

// Scripts up to this many characters go into the memo at once; longer ones are laid out in
// slices of about kSliceMs between events.
constexpr qsizetype kFillAtOnce = 1 << 20;
// The clock is read only between pieces, so a slice can run over its time by one piece. A script
// of 3,000,000 characters goes in as 46 pieces.
constexpr qsizetype kPiece = 1 << 16;
constexpr int kSliceMs = 30;

}  // namespace

ScriptWindow::ScriptWindow(Model& model, Settings& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), model_(model), settings_(settings), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("OpenSEES Tcl File"));

    titleLabel = new QLabel(QStringLiteral("OpenSEES tcl File"), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    languageBox = new QComboBox(this);
    languageBox->setObjectName(QStringLiteral("languageBox"));
    for (ScriptLanguage language : {ScriptLanguage::Tcl, ScriptLanguage::Python})
        languageBox->addItem(QString::fromLatin1(languageName(language)), int(language));
    languageBox->setToolTip(
        QStringLiteral("Tcl for the OpenSees program, Python for OpenSeesPy: the same analysis "
                       "and the same recorder files"));
    connect(languageBox, &QComboBox::currentIndexChanged, this, [this] {
        setScriptLanguage(settings_, ScriptLanguage(languageBox->currentData().toInt()));
        // A script shown keeps its own language until the next Generate.
        if (SCRIPT_LINES_.empty()) shownLanguage_ = scriptLanguageOf(settings_);
    });

    // A plain-text memo: a script of a million lines opens without freezing the window.
    scriptText = new QPlainTextEdit(QStringLiteral("OpenSEES Tcl File"), this);
    scriptText->setObjectName(QStringLiteral("scriptText"));
    scriptText->setFont(fixedPitchFont(QStringLiteral("Fixedsys")));
    scriptText->setLineWrapMode(QPlainTextEdit::NoWrap);
    scriptText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scriptText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = scriptText->palette();
    palette.setColor(QPalette::Text, QColor(0, 128, 0));
    scriptText->setPalette(palette);

    progressLabel = new QLabel(this);
    progressLabel->hide();
    warningLabel = new QLabel(this);
    warningList = new QPlainTextEdit(this);
    warningList->setObjectName(QStringLiteral("warningList"));
    warningList->setReadOnly(true);
    // A warning's advice is read whole: lines wrap, and the list takes the room its warnings
    // need (up to half the window), the splitter above it moving as the user likes.
    warningList->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    warningLabel->hide();
    warningList->hide();

    generateButton = new QPushButton(QStringLiteral("Generate"), this);
    saveButton = new QPushButton(QStringLiteral("Save"), this);
    closeButton = new QPushButton(QStringLiteral("Close"), this);
    generateButton->setObjectName(QStringLiteral("generateButton"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton* button : {generateButton, saveButton, closeButton})
        button->setAutoDefault(false);
    connect(generateButton, &QPushButton::clicked, this, [this] { generateClick(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(generateButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);

    auto* warnings = new QWidget(this);
    auto* warningsLayout = new QVBoxLayout(warnings);
    warningsLayout->setContentsMargins(0, 0, 0, 0);
    warningsLayout->addWidget(warningLabel);
    warningsLayout->addWidget(warningList, 1);
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->addWidget(scriptText);
    splitter_->addWidget(warnings);
    splitter_->setStretchFactor(0, 1);
    splitter_->setChildrenCollapsible(false);

    auto* heading = new QHBoxLayout;
    heading->addWidget(titleLabel, 1);
    auto* languageLabel = new QLabel(QStringLiteral("Language:"), this);
    languageLabel->setBuddy(languageBox);
    heading->addWidget(languageLabel);
    heading->addWidget(languageBox);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(splitter_, 1);
    layout->addWidget(progressLabel);
    layout->addLayout(buttons);
    resize(640, 560);

    fillTimer_.setInterval(0);
    connect(&fillTimer_, &QTimer::timeout, this, &ScriptWindow::fillSlice);
}

void ScriptWindow::showEvent(QShowEvent* event) {
    languageBox->setCurrentIndex(languageBox->findData(int(scriptLanguageOf(settings_))));
    QDialog::showEvent(event);
}

bool ScriptWindow::generateClick() {
    Script script;
    if (!runCommand(this, prompts_, [&] { script = GENOPENSEES(model_, settings_); })) return false;
    shownLanguage_ = scriptLanguageOf(settings_);
    SCRIPT_LINES_ = std::move(script.lines);
    besideFiles_ = std::move(script.besideFiles);
    showWarnings(script.warnings);
    showScript(SCRIPT_LINES_);
    return true;
}

void ScriptWindow::showScript(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) text += '\n';
        text += lines[k];
    }

    // A fresh document for the memo: the text goes straight into the document shown, so that
    // its layout grows with it and nothing is laid out twice.
    fillTimer_.stop();
    QTextDocument* shown = scriptText->document();
    bool ours = shown->parent() == scriptText;  // the memo's first document is not ours to delete
    filling_ = new QTextDocument(scriptText);
    filling_->setDocumentLayout(new QPlainTextDocumentLayout(filling_));
    filling_->setUndoRedoEnabled(false);
    filling_->setDefaultFont(scriptText->font());
    scriptText->setDocument(filling_);
    if (ours) delete shown;

    encoding_ = encodingOf(text);
    pendingText_ = textFromBytes(text, encoding_);
    pendingPos_ = 0;
    if (pendingText_.size() <= kFillAtOnce) {
        filling_->setPlainText(pendingText_);
        finishFilling();
        return;
    }
    // Until the whole script is in, the memo is read-only and Save waits: Save writes what the
    // memo shows.
    scriptText->setReadOnly(true);
    saveButton->setEnabled(false);
    progressLabel->show();
    fillSlice();
    fillTimer_.start();
}

void ScriptWindow::fillSlice() {
    if (!filling_) return;
    QElapsedTimer slice;
    slice.start();
    // A cursor of its own, starting at the top of the document, hence the move to the end; the
    // memo's visible cursor is not used for inserting.
    QTextCursor cursor(filling_);
    cursor.movePosition(QTextCursor::End);
    while (pendingPos_ < pendingText_.size() && slice.elapsed() < kSliceMs) {
        qsizetype length = std::min(kPiece, pendingText_.size() - pendingPos_);
        // A character outside the basic plane takes two UTF-16 units. If the piece would end on
        // the first of them it takes one more, 65537 units instead of 65536, so that the pair is
        // not split between two inserts.
        if (pendingText_.at(pendingPos_ + length - 1).isHighSurrogate()) ++length;
        cursor.insertText(QStringView(pendingText_).mid(pendingPos_, length).toString());
        pendingPos_ += length;
    }
    if (pendingPos_ < pendingText_.size()) {
        // Rounded down: after 16 pieces, 1,048,576 of 3,000,000 characters, the label says 34 %.
        progressLabel->setText(
            QStringLiteral("Showing the script: %1 %")
                .arg(int(100.0 * double(pendingPos_) / double(pendingText_.size()))));
        return;
    }
    finishFilling();
}

void ScriptWindow::finishFilling() {
    fillTimer_.stop();
    pendingText_.clear();
    filling_->setUndoRedoEnabled(true);
    filling_ = nullptr;
    scriptText->moveCursor(QTextCursor::Start);
    scriptText->setReadOnly(false);
    progressLabel->hide();
    saveButton->setEnabled(true);
    emit scriptShown();
}

void ScriptWindow::showWarnings(const std::vector<std::string>& warnings) {
    warningList->clear();
    warningLabel->setVisible(!warnings.empty());
    warningList->setVisible(!warnings.empty());
    if (warnings.empty()) return;
    warningLabel->setText(warnings.size() == 1
                              ? QStringLiteral("The generator warns:")
                              : QStringLiteral("The generator warns (%1):").arg(warnings.size()));
    QStringList lines;
    for (const std::string& warning : warnings)
        lines.append(textFromBytes(warning));
    warningList->setPlainText(lines.join(QLatin1Char('\n')));

    // Room for every warning as it wraps at the list's width, up to half of what the memo and
    // the list share.
    const QFontMetrics metrics(warningList->font());
    const int width = std::max(100, splitter_->width() - 2 * warningList->frameWidth() - 24);
    int needed = metrics.height() + 2 * warningList->frameWidth() + 12;  // the label, margins
    for (const QString& line : lines)
        needed +=
            metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, line).height();
    const int total = std::max(splitter_->height(), 200);
    const int list = std::min(needed, total / 2);
    splitter_->setSizes({total - list, list});
}

std::vector<std::string> ScriptWindow::memoLines() const {
    std::string text = bytesFromText(scriptText->toPlainText(), encoding_);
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

bool ScriptWindow::saveClick() {
    const bool python = shownLanguage_ == ScriptLanguage::Python;
    QString path = prompts_.saveFileNameAt(
        this, python ? QStringLiteral("Save OpenSeesPy Script") : QStringLiteral("Save OpenSEES Tcl File"),
        python ? QStringLiteral("OpenSeesPy script(*.py)") : QStringLiteral("OpenSEES tcl(*.tcl)"),
        proposedName());
    if (path.isEmpty()) return false;
    // A name typed without an extension gets the script's, as the chart exports get theirs.
    if (QFileInfo(path).suffix().isEmpty())
        path += QString::fromLatin1(scriptExtension(shownLanguage_));
    if (!runCommand(this, prompts_, [&] {
            Script beside;
            beside.besideFiles = besideFiles_;
            writeBesideFiles(beside, localPath(path));
            writeTextFile(localPath(path), memoLines());
        }))
        return false;
    rememberFolder(QStringLiteral("script"), path);
    emit scriptSaved(path);
    return true;
}

QString ScriptWindow::proposedName() const {
    // The model's name with ".tcl", in the folder scripts were saved to last (else the model's).
    if (modelFile_.isEmpty()) return lastFolder(QStringLiteral("script"));
    const QFileInfo model(modelFile_);
    QString folder = lastFolder(QStringLiteral("script"));
    if (folder.isEmpty()) folder = model.absolutePath();
    return QDir(folder).filePath(model.completeBaseName() +
                                 QString::fromLatin1(scriptExtension(shownLanguage_)));
}

void ScriptWindow::modelReplaced(const QString& modelFile) {
    // The script of the previous model must not be saved as this model's.
    modelFile_ = modelFile;
    fillTimer_.stop();
    if (filling_) finishFilling();
    SCRIPT_LINES_.clear();
    besideFiles_.clear();
    scriptText->clear();
    showWarnings({});
    saveButton->setEnabled(false);
    languageBox->setCurrentIndex(languageBox->findData(int(scriptLanguageOf(settings_))));
    shownLanguage_ = scriptLanguageOf(settings_);
}

}  // namespace kavrin
