// A small HTTP server on a loopback port for the answers the stand-in server never
// gives: a body sent in parts with pauses, with or without its length, a blank body,
// a connection cut in the middle of the body or closed without an answer. It runs on
// the thread that made it (the test's), so a client waiting in a nested event loop or
// on a worker thread is served while the test waits.
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace dorvanto::test {

class YerelHttpSunucusu {
public:
    enum class Bicim {
        Uzunluklu,       // "Content-Length"
        ParcaliAktarim,  // "Transfer-Encoding: chunked", no length
        KapanarakBiter,  // no length; the body ends when the connection closes
        CevapYok,        // the connection is closed as soon as it is made
    };
    struct Ayar {
        QByteArray govde;
        Bicim bicim = Bicim::Uzunluklu;
        int parcaBoyu = 0;   // the body is written in parts of this size (0: at once)
        int araMs = 0;       // pause after each part
        int kesBayt = -1;    // the connection is cut after this many bytes of the body
    };

    explicit YerelHttpSunucusu(Ayar ayar) : m_ayar(std::move(ayar))
    {
        QObject::connect(&m_sunucu, &QTcpServer::newConnection, &m_sunucu, [this] {
            while (QTcpSocket *s = m_sunucu.nextPendingConnection()) {
                ++m_baglanti;
                if (m_ayar.bicim == Bicim::CevapYok) {
                    s->abort();
                    s->deleteLater();
                    continue;
                }
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Oku(s); });
            }
        });
        m_sunucu.listen(QHostAddress::LocalHost);
    }

    QString adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_sunucu.serverPort()); }
    int baglantiSayisi() const { return m_baglanti; }
    QList<QByteArray> yollar() const { return m_yollar; }   // the paths asked, in order

private:
    void Oku(QTcpSocket *s)
    {
        QByteArray &gelen = m_gelen[s];
        gelen += s->readAll();
        if (!gelen.contains("\r\n\r\n"))
            return;
        m_yollar << gelen.left(gelen.indexOf("\r\n")).split(' ').value(1);
        m_gelen.remove(s);

        QByteArray bas = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
        if (m_ayar.bicim == Bicim::Uzunluklu)
            bas += "Content-Length: " + QByteArray::number(m_ayar.govde.size()) + "\r\n";
        else if (m_ayar.bicim == Bicim::ParcaliAktarim)
            bas += "Transfer-Encoding: chunked\r\n";
        s->write(bas + "\r\n");

        QByteArray govde = m_ayar.govde;
        const bool kes = m_ayar.kesBayt >= 0 && m_ayar.kesBayt < govde.size();
        if (kes)
            govde.truncate(m_ayar.kesBayt);
        QList<QByteArray> parcalar;
        const int boy = m_ayar.parcaBoyu > 0 ? m_ayar.parcaBoyu : int(std::max<qsizetype>(1, govde.size()));
        for (qsizetype i = 0; i < govde.size(); i += boy)
            parcalar << govde.mid(i, boy);
        Gonder(s, parcalar, kes);
    }

    // Writes the first part, and the rest after the pause.
    void Gonder(QPointer<QTcpSocket> s, QList<QByteArray> parcalar, bool kes)
    {
        if (!s)
            return;
        if (parcalar.isEmpty()) {
            // a cut body ends without the closing chunk, or short of its length
            if (!kes && m_ayar.bicim == Bicim::ParcaliAktarim)
                s->write("0\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const QByteArray parca = parcalar.takeFirst();
        if (m_ayar.bicim == Bicim::ParcaliAktarim)
            s->write(QByteArray::number(parca.size(), 16) + "\r\n" + parca + "\r\n");
        else
            s->write(parca);
        s->flush();
        QTimer::singleShot(m_ayar.araMs, s, [this, s, parcalar, kes] { Gonder(s, parcalar, kes); });
    }

    Ayar m_ayar;
    QTcpServer m_sunucu;
    int m_baglanti = 0;
    QList<QByteArray> m_yollar;
    QHash<QTcpSocket *, QByteArray> m_gelen;
};

} // namespace dorvanto::test
