// How long a new client waits for its first answer while other clients hold
// connections to the stand-in server, each scenario on a freshly started server:
//
//   idle 100           100 clients have opened a keep-alive connection and send nothing yet
//   called 100         100 clients each made one call and keep their connection open
//   persistent 33      33 clients each call every half second on their own connection
//   idle 100, busy 32  as the first, and 32 more clients each wait on a call that the
//                      server's test control delays by 20 s
//
// A wait is cut at 30 s ("none in 30 s"). With --before PATH the scenarios run on that
// server program (an earlier build) first.
//
//   bench_appserver_aclik [--before PATH]
#include "bench/appserver/ortak.h"
#include "tests/appserver/hamhttp.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace dorvanto;

namespace {

constexpr int Sinir = 30000;

// The new client's wait in ms, or -1 when no answer came within Sinir.
qint64 yeniIstemci(int port)
{
    QElapsedTimer t;
    t.start();
    test::HamBaglanti b;
    if (!b.baglan(port) || !b.cagriGonder("EchoString", "[\"yeni\"]"))
        return -1;
    return b.oku(Sinir).durum == 200 ? t.elapsed() : -1;
}

// n connections; with `cagir` each makes one call first (all sent, then all read).
std::vector<std::unique_ptr<test::HamBaglanti>> bostakiler(int port, int n, bool cagir)
{
    std::vector<std::unique_ptr<test::HamBaglanti>> v;
    for (int i = 0; i < n; ++i) {
        auto b = std::make_unique<test::HamBaglanti>();
        b->baglan(port);
        if (cagir)
            b->cagriGonder("EchoString", "[\"bosta\"]");
        v.push_back(std::move(b));
    }
    if (cagir)
        for (auto &b : v)
            b->oku(60000);
    return v;
}

void yaz(const char *senaryo, const char *sunucu, qint64 ms)
{
    if (ms < 0)
        std::printf("%-22s %-7s none in %d s\n", senaryo, sunucu, Sinir / 1000);
    else
        std::printf("%-22s %-7s %lld ms\n", senaryo, sunucu, static_cast<long long>(ms));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString once;
    const QStringList a = app.arguments();
    if (a.size() == 3 && a[1] == QLatin1String("--before"))
        once = a[2];
    else if (a.size() != 1) {
        std::fprintf(stderr, "kullanım: bench_appserver_aclik [--before PROGRAM]\n");
        return 2;
    }
    QStringList programlar{QStringLiteral(DORVANTO_APPSERVER_YOLU)};
    if (!once.isEmpty())
        programlar.prepend(once);
    QTemporaryDir dizin;
    for (int i = 0; i < programlar.size(); ++i) {
        const char *ad = programlar.size() > 1 && i == 0 ? "before" : "after";
        const QString db = dizin.filePath(QStringLiteral("s%1.db").arg(i));
        if (bench::tohumla(programlar[i], db, 1000) < 0)
            return 1;
        const QStringList ekler{QStringLiteral("--test-control")};
        {
            bench::SunucuSureci s;
            if (!bench::baslat(s, programlar[i], db, ekler))
                return 1;
            auto bosta = bostakiler(s.port, 100, false);
            QThread::msleep(200);
            yaz("idle 100", ad, yeniIstemci(s.port));
        }
        {
            bench::SunucuSureci s;
            if (!bench::baslat(s, programlar[i], db, ekler))
                return 1;
            auto bosta = bostakiler(s.port, 100, true);
            yaz("called 100", ad, yeniIstemci(s.port));
        }
        {
            bench::SunucuSureci s;
            if (!bench::baslat(s, programlar[i], db, ekler))
                return 1;
            std::atomic<bool> dur{false};
            std::vector<std::thread> isler;
            for (int k = 0; k < 33; ++k)
                isler.emplace_back([&, port = s.port] {
                    test::HamBaglanti b;
                    if (!b.baglan(port))
                        return;
                    while (!dur) {
                        if (!b.cagriGonder("EchoString", "[\"surekli\"]") || b.oku(Sinir + 5000).durum != 200)
                            return;
                        QThread::msleep(500);
                    }
                });
            QThread::msleep(2000);
            yaz("persistent 33", ad, yeniIstemci(s.port));
            dur = true;
            for (auto &t : isler)
                t.join();
        }
        {
            bench::SunucuSureci s;
            if (!bench::baslat(s, programlar[i], db, ekler))
                return 1;
            test::HamBaglanti ariza;
            ariza.baglan(s.port);
            const QByteArray g = R"({"method":"KayanYaziGetir","kind":"delay","count":32,"ms":20000})";
            ariza.gonder("POST /__control/fault HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(g.size())
                         + "\r\n\r\n" + g);
            ariza.oku(10000);
            std::vector<std::unique_ptr<test::HamBaglanti>> mesgul;
            for (int k = 0; k < 32; ++k) {
                mesgul.push_back(std::make_unique<test::HamBaglanti>());
                mesgul.back()->baglan(s.port);
                mesgul.back()->cagriGonder("KayanYaziGetir", "[]");
            }
            QThread::msleep(500);
            auto bosta = bostakiler(s.port, 100, false);
            QThread::msleep(200);
            yaz("idle 100, busy 32", ad, yeniIstemci(s.port));
        }
    }
    return 0;
}
