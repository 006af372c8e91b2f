// What the windows ask of the person at the screen: file names, error messages, choices, and
// the desktop's browser. Every window takes a Prompts& so that tests can answer in its place.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace kavrin {

class Prompts {
public:
    virtual ~Prompts() = default;

    // A file to open; empty when the user cancels. FILTER is in Qt's form ("s2k file (*.s2k)").
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    // The same, the dialog opening in FOLDER (where the platform chooses when FOLDER is empty).
    virtual QString openFileNameIn(QWidget* parent, const QString& caption, const QString& filter,
                                   const QString& /*folder*/) {
        return openFileName(parent, caption, filter, QString());
    }
    // Files to open, one or more picked at once, the dialog opening in FOLDER; none when the user
    // cancels.
    virtual QStringList openFileNamesIn(QWidget* parent, const QString& caption,
                                        const QString& filter, const QString& folder) {
        const QString file = openFileNameIn(parent, caption, filter, folder);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    // A file name to save under; empty when the user cancels. Nothing is appended to the name.
    virtual QString saveFileName(QWidget* parent, const QString& caption,
                                 const QString& filter) = 0;
    // The same, the dialog proposing PROPOSED (a folder, or a folder and a file name).
    virtual QString saveFileNameAt(QWidget* parent, const QString& caption, const QString& filter,
                                   const QString& /*proposed*/) {
        return saveFileName(parent, caption, filter);
    }
    // Tells the user that a command failed; TEXT says what and where.
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // Asks the user to pick one of BUTTONS or Cancel, which the question always offers (so BUTTONS
    // holds none); the index of the choice, -1 for Cancel or a question dismissed.
    virtual int choose(QWidget* parent, const QString& title, const QString& text,
                       const QStringList& buttons) = 0;
    // A colour from the colour dialog, which opens at INITIAL; an invalid colour when the user
    // cancels.
    virtual QColor chooseColour(QWidget* parent, const QColor& initial) = 0;
    // Opens URL in the desktop's default browser; false when the desktop cannot.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The real dialogs: QFileDialog, QMessageBox, QColorDialog and QDesktopServices.
class DesktopPrompts : public Prompts {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& defaultSuffix) override;
    QString openFileNameIn(QWidget* parent, const QString& caption, const QString& filter,
                           const QString& folder) override;
    QStringList openFileNamesIn(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& folder) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileNameAt(QWidget* parent, const QString& caption, const QString& filter,
                           const QString& proposed) override;
    void showError(QWidget* parent, const QString& text) override;
    int choose(QWidget* parent, const QString& title, const QString& text,
               const QStringList& buttons) override;
    QColor chooseColour(QWidget* parent, const QColor& initial) override;
    bool openUrl(const QUrl& url) override;
};

}  // namespace kavrin
