/*
 * Runs two loopback test peers, each on its own thread. SahteSunucu wraps an httplib server with
 * one POST route: it takes the method name from the last path segment, records the method and
 * body, and answers from the table that cevapla fills. All of that shared state is guarded by
 * m_kilit, because the handler runs on the server's thread while tests read it from theirs.
 * HamSunucu owns a listening socket and a poll loop that, according to its Davranis, drops each
 * request, holds it without answering, or sends a truncated answer. Its destructor stops the loop
 * through m_dur.
 */
#include "tests/server/sahtesunucu.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

SahteSunucu::SahteSunucu() : m_sunucu(std::make_unique<httplib::Server>())
{
    // Only method names made of letters, digits and underscores match this route, and the first
    // capture group becomes the recorded method name.
    m_sunucu->Post(R"(/datasnap/rest/TServerMethods1/([A-Za-z0-9_]+))",
                   [this](const httplib::Request &istek, httplib::Response &cevap) {
                       std::lock_guard<std::mutex> k(m_kilit);
                       const QString metot = QString::fromStdString(istek.matches[1]);
                       m_sonYol = QString::fromStdString(istek.path);
                       m_cagrilar.append({metot, QByteArray::fromStdString(istek.body)});
                       // A method that cevapla never set answers 404 with a JSON error body, so a
                       // test that forgets an answer still gets a well-formed failure.
                       const auto c = m_cevaplar.value(metot, {404, QByteArray("{\"error\":\"Bilinmeyen metot\"}")});
                       cevap.status = c.first;
                       cevap.set_content(c.second.toStdString(), "application/json; charset=utf-8");
                   });
    // Binding happens before the thread starts, so m_port is already valid when the constructor
    // returns.
    m_port = m_sunucu->bind_to_any_port("127.0.0.1");
    m_is = std::thread([this] { m_sunucu->listen_after_bind(); });
    // Spins until the listen loop is running, so a test can connect and the destructor's stop()
    // meets a serving server.
    while (!m_sunucu->is_running())
        std::this_thread::yield();
}

SahteSunucu::~SahteSunucu()
{
    // stop() makes listen_after_bind return on the worker thread; only then can join() finish.
    m_sunucu->stop();
    m_is.join();
}

void SahteSunucu::cevapla(const QString &method, const QByteArray &govde, int durum)
{
    std::lock_guard<std::mutex> k(m_kilit);
    m_cevaplar[method] = {durum, govde};
}

QList<QPair<QString, QByteArray>> SahteSunucu::cagrilar() const
{
    std::lock_guard<std::mutex> k(m_kilit);
    return m_cagrilar;
}

QByteArray SahteSunucu::sonGovde() const
{
    std::lock_guard<std::mutex> k(m_kilit);
    return m_cagrilar.isEmpty() ? QByteArray() : m_cagrilar.last().second;
}

QString SahteSunucu::sonYol() const
{
    std::lock_guard<std::mutex> k(m_kilit);
    return m_sonYol;
}

namespace {
// Binds to loopback port 0 so the kernel picks a free port, then reads the chosen port back with
// getsockname into the out parameter.
int dinle(int &port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n);
    port = ntohs(a.sin_port);
    return s;
}
} // namespace

HamSunucu::HamSunucu(Davranis d) : m_davranis(d)
{
    m_dinleyici = dinle(m_port);
    ::listen(m_dinleyici, 8);
    m_is = std::thread([this] { calis(); });
}

HamSunucu::~HamSunucu()
{
    // The loop polls with a 20 ms timeout, so it sees m_dur within about one timeout and join()
    // does not hang.
    m_dur = true;
    m_is.join();
    ::close(m_dinleyici);
}

void HamSunucu::calis()
{
    // Accepted sockets stay open here until a request or a hangup closes them; Sustur keeps them
    // open indefinitely.
    std::vector<int> tutulan;
    while (!m_dur) {
        // Index 0 is always the listener and the held sockets follow in tutulan order, so the loop
        // below starts at 1.
        std::vector<pollfd> fds{{m_dinleyici, POLLIN, 0}};
        for (int s : tutulan)
            fds.push_back({s, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 20) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int s = ::accept(m_dinleyici, nullptr, nullptr);
            if (s >= 0) {
                // Atomic, because kabulSayisi reads it from the test thread while this loop runs.
                ++m_kabul;
                tutulan.push_back(s);
            }
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            // POLLHUP is included so a peer that left is read (giving 0) and its socket closed.
            if (!(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char tampon[4096];
            const auto n = ::read(fds[i].fd, tampon, sizeof tampon);
            if (n > 0 && m_davranis == Yarida) {
                // a body cut short: its head, part of it, then the end of the connection
                std::string cevap = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                    + std::to_string(YaridaUzunluk) + "\r\n\r\n{\"result\":[\"";
                // The body prefix `{"result":["` is 12 bytes, so padding with YaridaGonderilen -
                // 12 'x' makes exactly 300000 body bytes out of the 1000000 announced.
                cevap.resize(cevap.size() + YaridaGonderilen - 12, 'x');
                for (std::size_t yazilan = 0; yazilan < cevap.size();) {
                    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; the loop resends what
                    // a partial send left over.
                    const auto w = ::send(fds[i].fd, cevap.data() + yazilan, cevap.size() - yazilan, MSG_NOSIGNAL);
                    if (w <= 0)
                        break;
                    yazilan += std::size_t(w);
                }
            }
            // Under Sustur a socket is closed only when its peer has gone (n <= 0); Kopar and
            // Yarida close it after each read.
            if (n <= 0 || m_davranis == Kopar || m_davranis == Yarida) {
                // A request arrived (or the peer left): drop the connection unanswered.
                ::close(fds[i].fd);
                // Erasing by descriptor value leaves fds untouched for the rest of this pass.
                std::erase(tutulan, fds[i].fd);
            }
        }
    }
    for (int s : tutulan)
        ::close(s);
}

// The port was just released by the kernel, so a connect to it is refused rather than left
// hanging.
int KapaliPort()
{
    int port = 0;
    const int s = dinle(port);
    ::close(s); // bound but never listening, now released: connects are refused
    return port;
}
