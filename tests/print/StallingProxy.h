#pragma once
// A printing service that stops answering at one point of the conversation:
// stalling_proxy.py in front of the private CUPS server's socket, started
// here and stopped by its process id when this goes.
#include <signal.h>

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

class StallingProxy {
public:
    // `action` "stall" or "hangup"; `where` a request's number or
    // "create-job" or "send-document"; `bytes` of that request's body passed
    // on first, all of it when negative.
    StallingProxy(const QString& folder, const QString& upstream, const QString& action,
                  const QString& where, int bytes)
        : socket_(QDir(folder).filePath(QStringLiteral("proxy.sock"))) {
        QStringList arguments = {QStringLiteral(STALLING_PROXY), socket_, upstream, action, where};
        if (bytes >= 0) arguments << QString::number(bytes);
        process_.start(QStringLiteral("python3"), arguments);
        ready_ = process_.waitForStarted(10'000) && process_.waitForReadyRead(10'000) &&
                 process_.readAllStandardOutput().startsWith("ready");
        process_.setReadChannel(QProcess::StandardError);
    }
    ~StallingProxy() {
        if (process_.processId() > 0) ::kill(pid_t(process_.processId()), SIGTERM);
        process_.waitForFinished(5000);
    }

    bool ready() const { return ready_; }
    const QString& socket() const { return socket_; }
    // What it did, one line per request and action.
    const QString& log() {
        // What it wrote while nothing here read its output.
        while (process_.waitForReadyRead(100)) {
        }
        log_ += QString::fromUtf8(process_.readAllStandardError());
        return log_;
    }

private:
    QString socket_;
    QProcess process_;
    bool ready_ = false;
    QString log_;
};
