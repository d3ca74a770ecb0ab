#pragma once

#include <QString>
#include <QTemporaryDir>

struct Event;
struct Form;

// Prints through the real name dialog into PDF files in a temporary folder,
// never to a queue; the dialog gets the event's answer and any message box
// is dismissed.
class RandomPrint {
public:
    void operator()(Form& f, const Event& event);
    int prints() const { return prints_; }

private:
    QTemporaryDir folder_;
    int prints_ = 0;
};
