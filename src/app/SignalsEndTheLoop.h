#pragma once

#include <QObject>

class QSocketNotifier;

// While it lives, SIGTERM, SIGINT and SIGHUP end the application's event
// loops as the exit button does, instead of killing the process: a print
// being sent is given half a second to finish and is then cancelled, an
// open name dialog is cancelled, and the program then leaves main()
// normally. The handler
// only writes the signal's number into a pipe; the notifier reads it on the
// user-interface thread, where everything else runs.
class SignalsEndTheLoop : public QObject {
    Q_OBJECT
public:
    explicit SignalsEndTheLoop(QObject* parent = nullptr);
    ~SignalsEndTheLoop() override;

    // The number of the signal that ended the loop, 0 if none did.
    int received() const { return received_; }

private:
    void Take();

    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};
