// The connection handling of the stand-in server over cpp-httplib: a worker pool that
// grows with the load, and keep-alive connections that hold no worker while they are
// idle. cpp-httplib itself keeps a worker on every keep-alive connection until the
// client closes it or it has been idle for the keep-alive time, so a few idle clients
// could take every worker and leave a new client unanswered. Here a worker serves the
// requests that are waiting on a connection and then hands the connection to one
// waiting thread (epoll), which gives it back to the pool when the next request
// arrives, and closes it when it has been idle too long or when too many idle
// connections are held.
#pragma once

#include "appserver/baglantiayari.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace dorvanto::appserver {

// A pool of worker threads for cpp-httplib: a job finds an idle worker or gets a new
// one, up to enCokIsci; beyond it jobs wait in order. Workers above enAzIsci end after
// isciBosSuresi without work. shutdown() runs the jobs already queued, then joins.
class IsHavuzu : public httplib::TaskQueue {
public:
    IsHavuzu(int enAz, int enCok, std::chrono::milliseconds bosSure);
    ~IsHavuzu() override;
    void enqueue(std::function<void()> is) override;
    // As enqueue(); false (and the job dropped) once the pool is shut down.
    bool ekle(std::function<void()> is);
    void shutdown() override;
    int isciSayisi() const;
    bool kapandi() const;

private:
    void calis(int no);
    void bitenleriTopla();  // under m_kilit

    const int m_enAz, m_enCok;
    const std::chrono::milliseconds m_bosSure;
    mutable std::mutex m_kilit;
    std::condition_variable m_sart;
    std::deque<std::function<void()>> m_isler;
    std::map<int, std::thread> m_isciler;
    std::vector<int> m_bitenler;
    int m_bosta = 0;
    int m_canli = 0;
    int m_sonNo = 0;
    bool m_kapandi = false;
};

class HttpSunucusu : public httplib::Server {
public:
    explicit HttpSunucusu(const BaglantiAyari &ayar);
    ~HttpSunucusu() override;

    // Binds; port 0 picks a free one. Answers the bound port, or -1.
    int bagla(const std::string &adres, int port);
    // Serves until durdur(); blocks. Closes the idle connections on the way out.
    bool calistir();
    void durdur();

    // Idle keep-alive connections held now.
    std::size_t bekleyenSayisi() const;

    struct Baglanti;

private:
    bool process_and_close_socket(socket_t sock) override;
    void hizmet(Baglanti *b);
    void beklet(Baglanti *b);
    void kapat(Baglanti *b);           // closes and frees
    void bekleyeniKapat(Baglanti *b);  // under m_kilit: takes it out of the waiting set, closes
    void bekci();

    const BaglantiAyari m_ayar;
    std::unique_ptr<IsHavuzu> m_havuz;
    mutable std::mutex m_kilit;
    bool m_durdu = false;
    int m_epoll = -1;
    int m_uyandir = -1;  // eventfd that wakes the waiting thread
    std::list<Baglanti *> m_bekleyenler;  // idle connections, longest idle first
    std::unordered_map<int, Baglanti *> m_bekleyenSoket;
    std::thread m_bekci;
};

} // namespace dorvanto::appserver
