#pragma once

#include <QString>
#include <memory>

class QPrinter;

// The printer of the system's printing service the window prints on: the
// default printer, or the first one there is when none is the default.
// Returns null and says why in `problem` when the printing service does not
// answer within a few seconds (the window keeps painting while it waits),
// when there is no printer, when it is in an error state or stopped, or
// when its queue refuses jobs.
std::unique_ptr<QPrinter> SystemPrinter(QString* problem);

// After a job went to the printing service: why the service did not take
// it, empty when it did. Only meaningful right after the job was sent.
QString LastJobProblem();
