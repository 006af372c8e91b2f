/*
 * Puts the windows' questions to the user in modal Qt dialogs and hands URLs to the desktop. A
 * dialog call returns only once it is answered or dismissed, and a cancel comes back as an
 * ordinary value (an empty name or list, an invalid colour, -1) that the caller must test for.
 * Nothing is kept between calls: folders and proposed names come in as arguments.
 */
#include "ui/prompts.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kavrin {

QString DesktopPrompts::openFileName(QWidget* parent, const QString& caption, const QString& filter,
                                     const QString& defaultSuffix) {
    // Built by hand because the static getOpenFileName() has no argument for a default suffix.
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Completes a typed name that has no suffix: with "s2k", "frame" becomes "frame.s2k".
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString DesktopPrompts::openFileNameIn(QWidget* parent, const QString& caption,
                                       const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QStringList DesktopPrompts::openFileNamesIn(QWidget* parent, const QString& caption,
                                            const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

QString DesktopPrompts::saveFileName(QWidget* parent, const QString& caption,
                                     const QString& filter) {
    return saveFileNameAt(parent, caption, filter, QString());
}

QString DesktopPrompts::saveFileNameAt(QWidget* parent, const QString& caption,
                                       const QString& filter, const QString& proposed) {
    // The name is taken as typed (the caller adds the extension of its kind of file to a name
    // without one), and an existing file is replaced without a question (the file is written
    // beside it and renamed over it only once complete).
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void DesktopPrompts::showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Kavrin"), text);
}

int DesktopPrompts::choose(QWidget* parent, const QString& title, const QString& text,
                           const QStringList& buttons) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    // Holds the caller's buttons in the order of BUTTONS, so that a position here is the index to
    // return, wherever the platform places the button in the box.
    QList<QPushButton*> pushButtons;
    for (const QString& caption : buttons)
        pushButtons.append(box.addButton(caption, QMessageBox::AcceptRole));
    // Left out of pushButtons on purpose: the search below then misses it and gives -1. With
    // buttons A and B, a click on B gives 1.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Escape and closing the box count as a click on Cancel.
    box.setEscapeButton(cancel);
    box.exec();
    return int(pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

QColor DesktopPrompts::chooseColour(QWidget* parent, const QColor& initial) {
    return QColorDialog::getColor(initial, parent);
}

bool DesktopPrompts::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace kavrin
