/*
 * A loopback HTTP server for tests that gives every answered request the same status line and
 * body. The system chooses the port, and url() reports it. Incoming bytes collect in one buffer
 * shared by all connections, and a reply goes out once that buffer holds a blank line. Tests set
 * status and body, then read connections to see how many clients came.
 */
#pragma once
// A web server on this computer that serves one update information file.

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// Answers every request with one fixed HTTP response.
class InfoServer : public QObject {
public:
    InfoServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    // Content-Length is taken from body at the moment of the reply, so a body
                    // changed between requests is what the next reply carries.
                    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/update/ORVIK/JOVWEZ.inf").arg(m_server.serverPort()));
    }
    QByteArray status = "200 OK";
    QByteArray body;
    int connections = 0;

private:
    QTcpServer m_server;
    QByteArray m_request;
};
