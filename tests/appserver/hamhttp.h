// A plain HTTP/1.1 connection over a POSIX socket, for the tests and figures of the
// stand-in server's connection handling: it keeps its connection open (keep-alive),
// can send a request without reading the answer, and tells when the server has
// closed the connection. Every wait is bounded.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace dorvanto::test {

class HamBaglanti {
public:
    HamBaglanti() = default;
    ~HamBaglanti() { kapat(); }
    HamBaglanti(const HamBaglanti &) = delete;
    HamBaglanti &operator=(const HamBaglanti &) = delete;

    bool baglan(int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return false;
        int bir = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    }
    void kapat()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool acik() const { return m_fd >= 0; }

    bool gonder(const QByteArray &veri)
    {
        qsizetype gonderilen = 0;
        while (gonderilen < veri.size()) {
            const ssize_t n = ::send(m_fd, veri.constData() + gonderilen, size_t(veri.size() - gonderilen), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            gonderilen += n;
        }
        return true;
    }

    // POST of a server method with {"_parameters": parametreler} on this connection.
    bool cagriGonder(const QByteArray &yontem, const QByteArray &parametreler)
    {
        const QByteArray govde = "{\"_parameters\":" + parametreler + "}";
        return gonder("POST /datasnap/rest/TServerMethods1/" + yontem + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                      "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n"
                      + govde);
    }

    struct Cevap {
        int durum = 0;  // 0: no complete answer within the time
        QByteArray basliklar;
        QByteArray govde;
        bool baslik(const QByteArray &ad, const QByteArray &deger) const
        {
            return basliklar.toLower().contains("\r\n" + ad.toLower() + ": " + deger.toLower());
        }
    };

    // Reads one answer (with Content-Length) within `ms`.
    Cevap oku(int ms)
    {
        Cevap c;
        QElapsedTimer t;
        t.start();
        for (;;) {
            const qsizetype son = m_tampon.indexOf("\r\n\r\n");
            if (son >= 0) {
                const QByteArray baslik = m_tampon.left(son);
                qsizetype uzunluk = 0;
                for (const QByteArray &satir : baslik.split('\n'))
                    if (satir.toLower().startsWith("content-length:"))
                        uzunluk = satir.mid(15).trimmed().toLongLong();
                if (m_tampon.size() >= son + 4 + uzunluk) {
                    c.basliklar = baslik + "\r\n";
                    c.govde = m_tampon.mid(son + 4, uzunluk);
                    const QList<QByteArray> ilk = baslik.left(baslik.indexOf('\r')).split(' ');
                    c.durum = ilk.size() > 1 ? ilk[1].toInt() : 0;
                    m_tampon.remove(0, son + 4 + uzunluk);
                    return c;
                }
            }
            const qint64 kalan = ms - t.elapsed();
            if (kalan <= 0 || !bekle(int(kalan)))
                return c;
            char b[65536];
            const ssize_t n = ::recv(m_fd, b, sizeof b, 0);
            if (n <= 0)
                return c;
            m_tampon.append(b, n);
        }
    }

    // True when the server closes the connection (end of stream) within `ms`, with no
    // bytes before it.
    bool kapandiMi(int ms)
    {
        if (!bekle(ms))
            return false;
        char b[16];
        const ssize_t n = ::recv(m_fd, b, sizeof b, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }

private:
    bool bekle(int ms)
    {
        pollfd p{m_fd, POLLIN, 0};
        int r;
        do
            r = ::poll(&p, 1, ms);
        while (r < 0 && errno == EINTR);
        return r > 0;
    }

    int m_fd = -1;
    QByteArray m_tampon;
};

} // namespace dorvanto::test
