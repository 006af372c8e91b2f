// Helpers of the window tests: answers for the file dialogs and questions, a record of the
// messages shown, and a QApplication for the whole test run (offscreen).
#pragma once

#include "ui/prompts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

#include <functional>
#include <ostream>

// Lets test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kavrin::test {

// Answers every prompt from queues filled by the test; an empty queue means "cancel".
// Records what was asked and every error shown.
class ScriptedPrompts : public Prompts {
public:
    QStringList openAnswers;   // file names for the open dialogs, in order
    QStringList saveAnswers;   // file names for the save dialogs
    QList<int> choices;        // answers to choose(), -1 for dismissing
    QList<QStringList> openManyAnswers;  // for the dialogs that take several files at once
    QList<QColor> colours;     // answers to chooseColour(); an invalid colour for cancelling
    bool browserOpens = true;  // what openUrl() reports

    QStringList openFilters;  // the filter of every open dialog shown
    QStringList openFolders;  // the folder every open dialog started in ("" for the platform's)
    QStringList saveFilters;
    QStringList saveProposals;   // what every save dialog proposed ("" for nothing)
    QStringList errors;          // the text of every error shown
    QStringList questions;       // the text of every question asked
    QList<QColor> colourStarts;  // the colour each colour dialog opened at
    QList<QUrl> openedUrls;

    QString openFileName(QWidget*, const QString&, const QString& filter, const QString&) override {
        openFilters.append(filter);
        openFolders.append(QString());
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString openFileNameIn(QWidget* parent, const QString& caption, const QString& filter,
                           const QString& folder) override {
        QString answer = openFileName(parent, caption, filter, QString());
        openFolders.last() = folder;
        return answer;
    }
    QStringList openFileNamesIn(QWidget*, const QString&, const QString& filter,
                                const QString& folder) override {
        openFilters.append(filter);
        openFolders.append(folder);
        return openManyAnswers.isEmpty() ? QStringList() : openManyAnswers.takeFirst();
    }
    QString saveFileName(QWidget*, const QString&, const QString& filter) override {
        saveFilters.append(filter);
        saveProposals.append(QString());
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    QString saveFileNameAt(QWidget* parent, const QString& caption, const QString& filter,
                           const QString& proposed) override {
        QString answer = saveFileName(parent, caption, filter);
        saveProposals.last() = proposed;
        return answer;
    }
    void showError(QWidget*, const QString& text) override { errors.append(text); }
    int choose(QWidget*, const QString&, const QString& text, const QStringList&) override {
        questions.append(text);
        return choices.isEmpty() ? -1 : choices.takeFirst();
    }
    QColor chooseColour(QWidget*, const QColor& initial) override {
        colourStarts.append(initial);
        return colours.isEmpty() ? QColor() : colours.takeFirst();
    }
    bool openUrl(const QUrl& url) override {
        openedUrls.append(url);
        return browserOpens;
    }
};

// Runs the event loop until DONE returns true or TIMEOUT_MS pass; returns DONE().
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

QString qtPath(const std::string& path);

// Whether WIDGET shows its text in a fixed-pitch face: the face drawn (not only the one asked
// for) is fixed-pitch, and narrow and wide letters take the same room.
bool drawsFixedPitch(const QWidget& widget);

}  // namespace kavrin::test
