#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QTcpServer;

// An HTTP server on 127.0.0.1 that keeps the request target (path and query,
// as sent) of every GET and answers each with the scripted body.
class LoopbackHttp : public QObject {
    Q_OBJECT
public:
    LoopbackHttp();
    // "http://127.0.0.1:<port>", no trailing "/".
    QString base() const;
    // Every request from now on gets this answer.
    void answer(const QByteArray &body, int status = 200);
    // Lets events run until this many requests have come; false on timeout.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    QStringList paths;

private:
    void serve();
    QTcpServer *server_;
    QByteArray body_;
    int status_ = 200;
};
