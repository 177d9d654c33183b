#include "appserver/httpsunucusu.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dorvanto::appserver {

// ---- the worker pool ------------------------------------------------------------------

IsHavuzu::IsHavuzu(int enAz, int enCok, std::chrono::milliseconds bosSure)
    : m_enAz(std::max(1, enAz)), m_enCok(std::max(std::max(1, enAz), enCok)), m_bosSure(bosSure)
{
    std::lock_guard<std::mutex> l(m_kilit);
    for (int i = 0; i < m_enAz; ++i) {
        const int no = ++m_sonNo;
        ++m_canli;
        m_isciler.emplace(no, std::thread([this, no] { calis(no); }));
    }
}

IsHavuzu::~IsHavuzu() { shutdown(); }

void IsHavuzu::bitenleriTopla()
{
    for (int no : m_bitenler) {
        auto it = m_isciler.find(no);
        if (it == m_isciler.end())
            continue;
        // it has left its loop and needs the lock no more
        it->second.join();
        m_isciler.erase(it);
    }
    m_bitenler.clear();
}

void IsHavuzu::enqueue(std::function<void()> is) { ekle(std::move(is)); }

bool IsHavuzu::ekle(std::function<void()> is)
{
    {
        std::lock_guard<std::mutex> l(m_kilit);
        if (m_kapandi)
            return false;
        bitenleriTopla();
        m_isler.push_back(std::move(is));
        if (int(m_isler.size()) > m_bosta && m_canli < m_enCok) {
            const int no = ++m_sonNo;
            ++m_canli;
            m_isciler.emplace(no, std::thread([this, no] { calis(no); }));
        }
    }
    m_sart.notify_one();
    return true;
}

void IsHavuzu::calis(int no)
{
    std::unique_lock<std::mutex> l(m_kilit);
    for (;;) {
        ++m_bosta;
        const bool geldi = m_sart.wait_for(l, m_bosSure, [&] { return m_kapandi || !m_isler.empty(); });
        --m_bosta;
        if (!m_isler.empty()) {
            std::function<void()> is = std::move(m_isler.front());
            m_isler.pop_front();
            l.unlock();
            is();
            is = nullptr;
            l.lock();
            continue;
        }
        if (m_kapandi)
            break;
        if (!geldi && m_canli > m_enAz) {
            m_bitenler.push_back(no);
            break;
        }
    }
    --m_canli;
}

void IsHavuzu::shutdown()
{
    std::map<int, std::thread> isciler;
    {
        std::lock_guard<std::mutex> l(m_kilit);
        m_kapandi = true;
        isciler.swap(m_isciler);
        m_bitenler.clear();
    }
    m_sart.notify_all();
    for (auto &[no, t] : isciler)
        if (t.joinable())
            t.join();
}

int IsHavuzu::isciSayisi() const
{
    std::lock_guard<std::mutex> l(m_kilit);
    return m_canli;
}

bool IsHavuzu::kapandi() const
{
    std::lock_guard<std::mutex> l(m_kilit);
    return m_kapandi;
}

namespace {

// cpp-httplib deletes the task queue it is given at the end of its listen loop; the
// pool itself belongs to the server, which hands it idle connections after that too.
class HavuzVekili : public httplib::TaskQueue {
public:
    explicit HavuzVekili(IsHavuzu &h) : m_havuz(h) {}
    void enqueue(std::function<void()> is) override { m_havuz.enqueue(std::move(is)); }
    void shutdown() override { m_havuz.shutdown(); }

private:
    IsHavuzu &m_havuz;
};

// A request stream over one socket with a read buffer of its own: the buffer stays
// with the connection while it waits, so nothing read ahead is lost between requests.
class SoketAkisi final : public httplib::Stream {
public:
    SoketAkisi(int fd, int okumaMs, int yazmaMs) : m_fd(fd), m_okumaMs(okumaMs), m_yazmaMs(yazmaMs) {}

    bool is_readable() const override { return bekle(POLLIN, m_okumaMs); }
    bool is_writable() const override { return bekle(POLLOUT, m_yazmaMs); }

    ssize_t read(char *ptr, size_t boy) override
    {
        if (m_bas < m_son) {
            const size_t n = std::min(boy, m_son - m_bas);
            std::memcpy(ptr, m_tampon.data() + m_bas, n);
            m_bas += n;
            return ssize_t(n);
        }
        if (!is_readable())
            return -1;
        if (m_tampon.empty())
            m_tampon.resize(TamponBoyu);
        if (boy >= m_tampon.size())
            return al(ptr, boy);
        const ssize_t n = al(m_tampon.data(), m_tampon.size());
        if (n <= 0)
            return n;
        const size_t k = std::min(boy, size_t(n));
        std::memcpy(ptr, m_tampon.data(), k);
        m_bas = k;
        m_son = size_t(n);
        return ssize_t(k);
    }

    ssize_t write(const char *ptr, size_t boy) override
    {
        if (!is_writable())
            return -1;
        ssize_t n;
        do
            n = ::send(m_fd, ptr, boy, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override { adres(true, ip, port); }
    void get_local_ip_and_port(std::string &ip, int &port) const override { adres(false, ip, port); }
    socket_t socket() const override { return m_fd; }

    // Bytes of a following request already read.
    bool okunmusVar() const { return m_bas < m_son; }

private:
    static constexpr size_t TamponBoyu = 16 * 1024;

    bool bekle(short olay, int ms) const
    {
        pollfd p{m_fd, olay, 0};
        int r;
        do
            r = ::poll(&p, 1, ms);
        while (r < 0 && errno == EINTR);
        return r > 0;
    }
    ssize_t al(char *p, size_t n)
    {
        ssize_t r;
        do
            r = ::recv(m_fd, p, n, 0);
        while (r < 0 && errno == EINTR);
        return r;
    }
    void adres(bool karsi, std::string &ip, int &port) const
    {
        sockaddr_storage a{};
        socklen_t l = sizeof a;
        const int r = karsi ? ::getpeername(m_fd, reinterpret_cast<sockaddr *>(&a), &l)
                            : ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &l);
        if (r != 0)
            return;
        char ad[NI_MAXHOST];
        if (::getnameinfo(reinterpret_cast<sockaddr *>(&a), l, ad, sizeof ad, nullptr, 0, NI_NUMERICHOST) == 0)
            ip = ad;
        if (a.ss_family == AF_INET)
            port = ntohs(reinterpret_cast<sockaddr_in *>(&a)->sin_port);
        else if (a.ss_family == AF_INET6)
            port = ntohs(reinterpret_cast<sockaddr_in6 *>(&a)->sin6_port);
    }

    int m_fd;
    int m_okumaMs, m_yazmaMs;
    std::vector<char> m_tampon;
    size_t m_bas = 0, m_son = 0;
};

int milisaniye(time_t sn, time_t usn) { return int(sn * 1000 + usn / 1000); }

// A request with neither Content-Length nor Transfer-Encoding has no body (HTTP/1.1);
// cpp-httplib would read a POST's body up to the end of the connection instead, and
// answer 400 after its read time-out on a connection the client keeps open.
void bosGovde(httplib::Request &req)
{
    if (!req.has_header("Content-Length") && !req.has_header("Transfer-Encoding"))
        req.set_header("Content-Length", "0");
}

} // namespace

struct HttpSunucusu::Baglanti {
    Baglanti(int soket, int okumaMs, int yazmaMs) : fd(soket), akis(soket, okumaMs, yazmaMs) {}
    int fd;
    SoketAkisi akis;
    int istek = 0;
    bool epollda = false;
    std::chrono::steady_clock::time_point bosaldi;
    std::list<Baglanti *>::iterator yer;
};

// ---- the server -------------------------------------------------------------------------

HttpSunucusu::HttpSunucusu(const BaglantiAyari &ayar)
    : m_ayar(ayar),
      m_havuz(std::make_unique<IsHavuzu>(ayar.enAzIsci, ayar.enCokIsci, ayar.isciBosSuresi))
{
    // the Keep-Alive header of every answer states the same limits
    set_keep_alive_timeout(std::max<time_t>(1, time_t(m_ayar.bostaKalma.count() / 1000)));
    set_keep_alive_max_count(size_t(std::max(1, m_ayar.istekSiniri)));
    new_task_queue = [this] { return new HavuzVekili(*m_havuz); };
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_uyandir = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event o{};
    o.events = EPOLLIN;
    o.data.fd = m_uyandir;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_uyandir, &o);
    m_bekci = std::thread([this] { bekci(); });
}

HttpSunucusu::~HttpSunucusu()
{
    durdur();
    {
        std::lock_guard<std::mutex> l(m_kilit);
        m_durdu = true;
    }
    const std::uint64_t bir = 1;
    [[maybe_unused]] const ssize_t w = ::write(m_uyandir, &bir, sizeof bir);
    if (m_bekci.joinable())
        m_bekci.join();
    m_havuz->shutdown();
    {
        std::lock_guard<std::mutex> l(m_kilit);
        while (!m_bekleyenler.empty())
            bekleyeniKapat(m_bekleyenler.front());
    }
    ::close(m_uyandir);
    ::close(m_epoll);
}

int HttpSunucusu::bagla(const std::string &adres, int port)
{
    const int sonuc = port == 0 ? bind_to_any_port(adres) : (bind_to_port(adres, port) ? port : -1);
    // cpp-httplib listens with a backlog of 5; a room of clients connecting at once
    // needs more. listen() on a listening socket sets the new length.
    if (sonuc > 0)
        ::listen(svr_sock_, m_ayar.dinlemeKuyrugu);
    return sonuc;
}

bool HttpSunucusu::calistir()
{
    const bool ok = listen_after_bind();
    // The listen loop has ended and its workers have finished: nothing is served any
    // more, so the idle connections are closed.
    {
        std::lock_guard<std::mutex> l(m_kilit);
        m_durdu = true;
        while (!m_bekleyenler.empty())
            bekleyeniKapat(m_bekleyenler.front());
    }
    return ok;
}

void HttpSunucusu::durdur()
{
    {
        std::lock_guard<std::mutex> l(m_kilit);
        m_durdu = true;
    }
    // Closes the listening socket even before the listen loop has started (cpp-httplib's
    // stop() does nothing then, and the loop would start and run on): the loop ends, or
    // never begins, once the socket is gone.
    const socket_t soket = svr_sock_.exchange(INVALID_SOCKET);
    if (soket != INVALID_SOCKET) {
        ::shutdown(soket, SHUT_RDWR);
        ::close(soket);
    }
}

std::size_t HttpSunucusu::bekleyenSayisi() const
{
    std::lock_guard<std::mutex> l(m_kilit);
    return m_bekleyenler.size();
}

bool HttpSunucusu::process_and_close_socket(socket_t sock)
{
    hizmet(new Baglanti(sock, milisaniye(read_timeout_sec_, read_timeout_usec_),
                        milisaniye(write_timeout_sec_, write_timeout_usec_)));
    return true;
}

// Serves the requests waiting on the connection, then lets it wait without a worker.
void HttpSunucusu::hizmet(Baglanti *b)
{
    for (;;) {
        {
            std::lock_guard<std::mutex> l(m_kilit);
            if (m_durdu)
                break;
        }
        if (!b->akis.okunmusVar()) {
            pollfd p{b->fd, POLLIN, 0};
            const int r = ::poll(&p, 1, 0);
            if (r == 0)
                return beklet(b);
            if (r < 0 && errno != EINTR)
                break;
        }
        const bool son = ++b->istek >= m_ayar.istekSiniri;
        bool kapandi = false;
        if (!process_request(b->akis, son, kapandi, bosGovde) || kapandi || son)
            break;
    }
    kapat(b);
}

void HttpSunucusu::beklet(Baglanti *b)
{
    std::lock_guard<std::mutex> l(m_kilit);
    if (m_durdu) {
        ::shutdown(b->fd, SHUT_RDWR);
        ::close(b->fd);
        delete b;
        return;
    }
    b->bosaldi = std::chrono::steady_clock::now();
    b->yer = m_bekleyenler.insert(m_bekleyenler.end(), b);
    m_bekleyenSoket[b->fd] = b;
    epoll_event o{};
    o.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    o.data.fd = b->fd;
    if (::epoll_ctl(m_epoll, b->epollda ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, b->fd, &o) != 0) {
        bekleyeniKapat(b);
        return;
    }
    b->epollda = true;
    // too many idle connections: the one idle longest goes
    while (int(m_bekleyenler.size()) > std::max(1, m_ayar.bekleyenSiniri))
        bekleyeniKapat(m_bekleyenler.front());
}

void HttpSunucusu::kapat(Baglanti *b)
{
    ::shutdown(b->fd, SHUT_RDWR);
    ::close(b->fd);
    delete b;
}

void HttpSunucusu::bekleyeniKapat(Baglanti *b)
{
    m_bekleyenSoket.erase(b->fd);
    m_bekleyenler.erase(b->yer);
    kapat(b);
}

// The waiting thread: gives a connection back to the pool when a request (or the
// client's close) arrives, and closes connections idle longer than allowed.
void HttpSunucusu::bekci()
{
    epoll_event olaylar[64];
    for (;;) {
        const int n = ::epoll_wait(m_epoll, olaylar, 64, 200);
        std::lock_guard<std::mutex> l(m_kilit);
        if (m_durdu)
            return;
        for (int i = 0; i < n; ++i) {
            const int fd = olaylar[i].data.fd;
            if (fd == m_uyandir) {
                std::uint64_t x;
                [[maybe_unused]] const ssize_t r = ::read(m_uyandir, &x, sizeof x);
                continue;
            }
            // a connection closed in the meantime (its number may even be reused by a
            // newer one: that one then only wakes and waits again)
            auto it = m_bekleyenSoket.find(fd);
            if (it == m_bekleyenSoket.end())
                continue;
            Baglanti *b = it->second;
            m_bekleyenSoket.erase(it);
            m_bekleyenler.erase(b->yer);
            if (!m_havuz->ekle([this, b] { hizmet(b); }))
                kapat(b);
        }
        const auto simdi = std::chrono::steady_clock::now();
        while (!m_bekleyenler.empty() && simdi - m_bekleyenler.front()->bosaldi >= m_ayar.bostaKalma)
            bekleyeniKapat(m_bekleyenler.front());
    }
}

} // namespace dorvanto::appserver
