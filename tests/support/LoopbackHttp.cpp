/*
 * Serves scripted HTTP replies from the test's own event loop: serve() takes connections, stores
 * the request target in paths and replies with what answer() last set. Nothing moves unless events
 * run, which waitForRequests() sees to.
 */
#include "LoopbackHttp.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

LoopbackHttp::LoopbackHttp() : server_(new QTcpServer(this))
{
    // With no port given the system picks a free one, which base() reads back.
    server_->listen(QHostAddress::LocalHost);
    connect(server_, &QTcpServer::newConnection, this, &LoopbackHttp::serve);
}

QString LoopbackHttp::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort());
}

void LoopbackHttp::answer(const QByteArray &body, int status)
{
    body_ = body;
    status_ = status;
}

bool LoopbackHttp::waitForRequests(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return paths.size() >= count; }, timeoutMs);
}

void LoopbackHttp::serve()
{
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Headers may arrive in several pieces, so each connection gathers its own bytes until the
        // blank line.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            if (!received->contains("\r\n\r\n")) return;
            // "GET <target> HTTP/1.1"
            const QList<QByteArray> requestLine = received->left(received->indexOf("\r\n")).split(' ');
            paths << QString::fromLatin1(requestLine.value(1));
            socket->write("HTTP/1.1 " + QByteArray::number(status_) + " Scripted\r\nContent-Type: text/plain\r\n"
                          "Content-Length: " + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n"
                          + body_);
            // Closes only after the queued reply has been written.
            socket->disconnectFromHost();
        });
    }
}
