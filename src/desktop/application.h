// The desktop application object: like every event loop of the program's windows, it shows the
// text of an error that escapes a command in a message box, and the program carries on.
#pragma once

#include <QApplication>

namespace kavrin {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kavrin
