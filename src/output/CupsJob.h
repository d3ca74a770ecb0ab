#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <chrono>
#include <functional>
#include <set>

struct cups_dest_s;
struct _cups_dinfo_s;
struct _http_s;

// One print's conversation with the printing service through libcups, all
// of it on the thread that made the object: the connection is the job's
// own, and libcups keeps its last error per thread. Every call blocks while
// the service takes its time, for as long as `keepWaiting` says: it is asked
// every tenth of a second of silence, and false gives up.
class CupsJob {
public:
    using KeepWaiting = std::function<bool()>;
    struct Patience {
        KeepWaiting keepWaiting;
        bool gaveUp = false;  // keepWaiting said no once
    };

    explicit CupsJob(KeepWaiting keepWaiting);
    ~CupsJob();
    CupsJob(const CupsJob&) = delete;
    CupsJob& operator=(const CupsJob&) = delete;

    // Connects and chooses the printer: the default one, or the first one
    // there is. Returns why it cannot print, or an empty text with `page`
    // set to the printer's default paper, portrait, its margins at least
    // 10 points all round.
    QString Choose(QPageLayout* page);

    // Sends `pdf` as the job to the chosen printer. Returns why the service
    // did not take it, or an empty text.
    QString Submit(const QByteArray& pdf);

    // Cancels, on a connection of its own that waits until `until` at most,
    // the job a Submit that failed or was given up may have left on the
    // server, also one whose number never came back.
    void CancelLeftover(std::chrono::steady_clock::time_point until);

    // The job's title, as the server lists it.
    static const char* Title();

private:
    bool Failed(int status) const;
    QString JobProblem() const;
    QString Reason() const;
    std::set<int> MyJobs(_http_s* http) const;

    Patience patience_;
    _http_s* http_ = nullptr;
    cups_dest_s* dest_ = nullptr;
    _cups_dinfo_s* info_ = nullptr;
    std::set<int> jobsBefore_;  // of this user on the printer, before the job was made
    bool jobAsked_ = false;     // Create-Job was sent
    int job_ = 0;               // its number, once the server gave it
    bool jobDone_ = false;      // the server took the whole document
};
