#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

class ServiceWait;
struct PrinterTalk;

// The print's way to the system's printing service. Everything it asks of
// the service goes through libcups on a thread of its own, so that a
// service that stops answering holds up that thread and not the window;
// the window waits for it through `wait`, painting meanwhile.
class SystemPrinter {
public:
    // Starts asking the service for its printer.
    explicit SystemPrinter(ServiceWait& wait);
    // What is not finished is given up: a job left on the server is
    // cancelled on that thread, which ends by itself.
    ~SystemPrinter();
    SystemPrinter(const SystemPrinter&) = delete;
    SystemPrinter& operator=(const SystemPrinter&) = delete;

    // The page of the printer the print goes to, portrait (the default
    // printer, or the first one there is when none is the default). Null,
    // and why in `problem`, when the service does not answer within a few
    // seconds, when there is no printer, when it is in an error state or
    // stopped, or when its queue refuses jobs.
    std::optional<QPageLayout> Page(QString* problem);

    // Sends `pdf` as the print job and waits until the service has taken
    // it, within the wait's deadline. Returns why it did not, or an empty
    // text. At the deadline the job is cancelled on the server.
    QString Send(QByteArray pdf);

private:
    ServiceWait& wait_;
    std::shared_ptr<PrinterTalk> talk_;
};
