#pragma once

#include <signal.h>

#include "PrintService.h"

// Prints with `print`, raising `signal` first: a signal that comes while
// the page is being made. Keeps what the last print returned.
class SignalDuringPrint final : public PrintService {
public:
    SignalDuringPrint(int signal, PrintService& print) : signal_(signal), print_(print) {}

    QString WhyUnavailable() override { return print_.WhyUnavailable(); }
    QString Print(QWidget& window) override {
        ::raise(signal_);
        problem = print_.Print(window);
        return problem;
    }

    QString problem = QStringLiteral("not printed");

private:
    int signal_;
    PrintService& print_;
};
