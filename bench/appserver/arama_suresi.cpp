// Answer times of the stand-in server's stock search, at several catalogue sizes: for
// each size the program seeds a database, starts the server with the search limit
// lifted to the whole catalogue and times StokAraGetir on one keep-alive connection,
// from the request sent to the last byte of the answer:
//
//   all      the empty search: every part of the catalogue, in part-code order
//   words    "FREN BALATASI": the parts holding both words (one in thirty)
//
// With --before PATH the same is done with another server program (an earlier
// build) on a database of its own, its calls taking turns with this build's calls so
// that both see the same load of the machine; each figure is the median of the calls.
//
//   bench_appserver_arama [--parts 5000,50000,100000] [--repeat 9] [--before PATH]
#include "bench/appserver/ortak.h"
#include "tests/appserver/hamhttp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace dorvanto;

namespace {

const QByteArray Bayi = R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FCARINO":1001,"FMusteriTipi":3}})";

struct Olcum {
    std::vector<double> hepsi, kelime;
    qint64 satirBoyu = 0;
};

double ortanca(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One call on the connection (opened again when the server has closed it while it
// was idle); answers its time in ms and the body size, or -1.
double cagir(test::HamBaglanti &b, int port, const QByteArray &kod, qint64 &boy)
{
    if (!b.acik() || b.kapandiMi(0)) {
        b.kapat();
        if (!b.baglan(port))
            return -1;
    }
    QElapsedTimer t;
    t.start();
    if (!b.cagriGonder("StokAraGetir", "[\"" + kod + "\"," + Bayi + "]"))
        return -1;
    const test::HamBaglanti::Cevap c = b.oku(600000);
    if (c.durum != 200)
        return -1;
    boy = c.govde.size();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> boylar{5000, 50000, 100000};
    QString once;
    int tekrar = 9;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--parts") && i + 1 < a.size()) {
            boylar.clear();
            for (const QString &p : a[++i].split(u','))
                boylar << p.toInt();
        } else if (a[i] == QLatin1String("--repeat") && i + 1 < a.size()) {
            tekrar = std::max(1, a[++i].toInt());
        } else if (a[i] == QLatin1String("--before") && i + 1 < a.size()) {
            once = a[++i];
        } else {
            std::fprintf(stderr, "kullanım: bench_appserver_arama [--parts N,N,...] [--repeat R] [--before PROGRAM]\n");
            return 2;
        }
    }
    const QString bu = QStringLiteral(DORVANTO_APPSERVER_YOLU);
    QStringList programlar{bu};
    if (!once.isEmpty())
        programlar.prepend(once);
    QTemporaryDir dizin;

    std::printf("%-8s %-7s %10s %10s %12s %10s %10s\n", "parts", "server", "seed ms", "all ms", "all ms/1000", "words ms",
                "body MB");
    for (int n : boylar) {
        std::vector<bench::SunucuSureci> sunucular(size_t(programlar.size()));
        std::vector<qint64> tohum;
        std::vector<std::unique_ptr<test::HamBaglanti>> baglantilar;
        for (int i = 0; i < programlar.size(); ++i) {
            const QString db = dizin.filePath(QStringLiteral("s%1-%2.db").arg(i).arg(n));
            tohum.push_back(bench::tohumla(programlar[i], db, n));
            if (tohum.back() < 0 || !bench::baslat(sunucular[size_t(i)], programlar[i], db,
                                                   {QStringLiteral("--search-limit"), QString::number(std::max(n, 10000))})) {
                std::fprintf(stderr, "%s başlamadı\n", qPrintable(programlar[i]));
                return 1;
            }
            baglantilar.push_back(std::make_unique<test::HamBaglanti>());
        }
        std::vector<Olcum> olcumler(size_t(programlar.size()));
        // one call each to warm up, then the calls taking turns
        for (int r = 0; r <= tekrar; ++r) {
            for (size_t i = 0; i < baglantilar.size(); ++i) {
                qint64 boy = 0;
                const int port = sunucular[i].port;
                const double hepsi = cagir(*baglantilar[i], port, "", boy);
                olcumler[i].satirBoyu = boy;
                qint64 b2 = 0;
                const double kelime = cagir(*baglantilar[i], port, "FREN BALATASI", b2);
                if (r > 0) {
                    olcumler[i].hepsi.push_back(hepsi);
                    olcumler[i].kelime.push_back(kelime);
                }
            }
        }
        for (size_t i = 0; i < olcumler.size(); ++i) {
            const double h = ortanca(olcumler[i].hepsi);
            std::printf("%-8d %-7s %10lld %10.1f %12.2f %10.1f %10.1f\n", n,
                        programlar.size() > 1 && i == 0 ? "before" : "after", static_cast<long long>(tohum[i]), h,
                        h / (n / 1000.0), ortanca(olcumler[i].kelime), double(olcumler[i].satirBoyu) / 1e6);
        }
        std::fflush(stdout);
    }
    return 0;
}
