/*
 * Has the kernel queue the names of files created in or moved into a folder from construction on,
 * until Made drains them.
 */
#pragma once
// Every file made in a folder while this watches it, also one removed again.
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>

class FolderWatch {
public:
    explicit FolderWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watching_ = fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                                  IN_CREATE | IN_MOVED_TO) >= 0;
    }
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool watching() const { return watching_; }

    // The names made since the last call.
    QStringList Made() {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        // The descriptor is non-blocking, so an empty queue makes read return -1 and ends the
        // loop.
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                names << QFile::decodeName(event->len ? event->name : "?");
                // Records vary in length: a 16-byte header with len 16, padding included, puts the
                // next one 32 bytes on.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
    bool watching_ = false;
};
