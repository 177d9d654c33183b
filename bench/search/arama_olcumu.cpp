// The stock search from Enter to the grid painted, against the stand-in server on
// loopback (empty search text: every part of the catalogue). For each row count the
// program seeds its own database with that many parts, starts the server with the
// search limit lifted to it and measures:
//
//   server      request sent → first byte of the answer (the server builds the whole
//               body before it answers: its own time plus one loopback round trip)
//   wire        first byte → last byte of the body
//   decoding    the client's table codec on the same body
//   client call the same call through the client's own connection (ServerConnection):
//               request sent → body in hand, and the reading thread's processor time
//               (what reading the body costs the client, apart from waiting for it)
//   end to end  Enter → the page's completion step done → the grid's viewport painted
//   completion  the completion step on the GUI thread (rows taken over, grid attached,
//               layout); with the paint it is the grid's share. The paint's processor
//               time is printed beside it: on two shared cores the wall time of a few
//               milliseconds moves with the other programs, the processor time does not
//   longest block  the longest the GUI thread spent on one thing during a search: one
//               event delivered (timers, posted events, deferred deletes, paints), the
//               Enter handling or the paint — what keeps the window from answering
//   timer wait  the longest wait between two ticks of a 1 ms timer on the GUI thread;
//               besides the program's own blocks it holds the machine's scheduling
//               (two shared cores, a virtual machine's stolen time, shown as "steal")
//
// Targets: 5,000 rows under 300 ms end to end; no GUI-thread block above 50 ms.
//
//   bench_arama [rows...]            default: 5000 50000
//   bench_arama --narrow [rows...]   the window at 1100 px (narrow layout, price block)
//   bench_arama --gaps [rows...]     also lists every event and timer wait above 10 ms
//   bench_arama --paint [rows...]    after the searches, paints the loaded grid 200 times
//                                    (the first paint after a load and the repaints alone)
#include "server/baglanti.h"
#include "common/grid/datagrid.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "app/rozetlisekmeler.h"
#include "ordering/sepetislemleri.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "catalogue/stoklistesi.h"
#include "server/tablojson.h"
#include "tests/support/stokcercevesi.h"
#include "tests/support/testsunucusu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTabWidget>
#include <QTableView>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace dorvanto;

namespace {

// A stand-in server on its own database of `parca` parts, search limit lifted.
class OlcumSunucusu {
public:
    explicit OlcumSunucusu(int parca)
    {
        const QString program = test::TestSunucusu::sunucuProgrami();
        m_db = m_dizin.filePath(QStringLiteral("olcum.db"));
        QProcess tohum;
        tohum.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        tohum.start(program, {"--db", m_db, "--seed", "demo", "--parts", QString::number(parca), "--init-only"});
        if (!tohum.waitForFinished(600000) || tohum.exitCode() != 0) {
            m_hata = QStringLiteral("seeding failed");
            return;
        }
        m_tohumMs = t.elapsed();
        m_surec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_surec.start(program, {"--listen", "127.0.0.1:0", "--db", m_db, "--search-limit",
                                QString::number(std::max(parca, 10000))});
        static const QRegularExpression satir(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
        while (m_surec.waitForReadyRead(30000)) {
            while (m_surec.canReadLine()) {
                const auto m = satir.match(QString::fromUtf8(m_surec.readLine()));
                if (m.hasMatch()) {
                    m_port = m.captured(1).toInt();
                    return;
                }
            }
        }
        m_hata = QStringLiteral("the server did not start");
    }
    ~OlcumSunucusu()
    {
        m_surec.terminate();
        if (!m_surec.waitForFinished(10000))
            m_surec.kill();
        m_surec.waitForFinished(5000);
    }
    int port() const { return m_port; }
    QString hata() const { return m_hata; }
    qint64 tohumMs() const { return m_tohumMs; }

private:
    QTemporaryDir m_dizin;
    QString m_db;
    QProcess m_surec;
    int m_port = 0;
    qint64 m_tohumMs = 0;
    QString m_hata;
};

struct HamCagri {
    double sunucuMs = 0;   // request sent → first byte
    double telMs = 0;      // first byte → last byte
    QByteArray govde;
};

// One POST on a fresh loopback connection, its body read to Content-Length.
HamCagri hamCagri(int port, const QByteArray &yontem, const QJsonArray &parametreler)
{
    HamCagri c;
    const QByteArray istek = QJsonDocument(QJsonObject{{"_parameters", parametreler}}).toJson(QJsonDocument::Compact);
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!s.waitForConnected(5000))
        return c;
    s.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QElapsedTimer t;
    t.start();
    s.write("POST /datasnap/rest/TServerMethods1/" + yontem + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Content-Type: application/json; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(istek.size()) + "\r\n\r\n" + istek);
    QByteArray gelen;
    qsizetype basEnd = -1, uzunluk = -1;
    while (s.waitForReadyRead(60000)) {
        if (gelen.isEmpty())
            c.sunucuMs = t.nsecsElapsed() / 1e6;
        gelen += s.readAll();
        if (basEnd < 0 && (basEnd = gelen.indexOf("\r\n\r\n")) >= 0) {
            static const QRegularExpression u(QStringLiteral("(?i)content-length:\\s*(\\d+)"));
            uzunluk = u.match(QString::fromLatin1(gelen.left(basEnd))).captured(1).toLongLong();
        }
        if (basEnd >= 0 && gelen.size() - basEnd - 4 >= uzunluk)
            break;
    }
    c.telMs = t.nsecsElapsed() / 1e6 - c.sunucuMs;
    c.govde = basEnd >= 0 ? gelen.mid(basEnd + 4) : QByteArray();
    return c;
}

// A 1 ms timer on the GUI thread: the longest wait between two ticks.
struct Nabiz {
    QTimer ticker;
    QElapsedTimer duvar, baslangic;
    double enUzun = 0;
    QStringList gunluk;   // waits above 10 ms and marks, with their time since start

    void basla()
    {
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [this] { tik(); });
        baslangic.start();
        duvar.start();
        ticker.start();
    }
    void tik()
    {
        const double bosluk = duvar.nsecsElapsed() / 1e6;
        enUzun = std::max(enUzun, bosluk);
        if (bosluk > 10)
            gunluk << QStringLiteral("timer wait %1 ms ending at %2 ms")
                          .arg(bosluk, 0, 'f', 1)
                          .arg(baslangic.nsecsElapsed() / 1e6, 0, 'f', 1);
        duvar.restart();
    }
    double suAnkiBosluk() const { return duvar.nsecsElapsed() / 1e6; }
    void isaretle(const char *ne)
    {
        gunluk << QStringLiteral("%1 at %2 ms").arg(QLatin1String(ne)).arg(baslangic.nsecsElapsed() / 1e6, 0, 'f', 1);
    }
    void bitir()
    {
        tik();
        ticker.stop();
    }
};

// Time the machine took from this virtual machine's processors (Linux /proc/stat), in ms.
double calinanMs()
{
    QFile f(QStringLiteral("/proc/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> alanlar = f.readLine().simplified().split(' ');
    return alanlar.size() > 8 ? alanlar[8].toDouble() * 1000.0 / double(sysconf(_SC_CLK_TCK)) : 0;
}

// Processor time of the calling thread, in ms: unlike the wall clock it leaves out the
// time other programs on the shared cores took.
double isParcacigiMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool bosluklariYaz = false;
bool boyamaTurlari = false;
constexpr int Turlar = 5;

// Times every event the GUI thread delivers (outermost deliveries only): the longest
// one, and with --gaps each one above 10 ms by receiver class and event type.
class OlcumUygulamasi : public QApplication {
public:
    using QApplication::QApplication;
    bool olc = false;
    double enUzunOlay = 0;
    QStringList *gunluk = nullptr;
    const QElapsedTimer *saat = nullptr;
    bool notify(QObject *alici, QEvent *olay) override
    {
        if (!olc || derinlik > 0)
            return QApplication::notify(alici, olay);
        const int tur = int(olay->type());
        const char *sinif = alici->metaObject()->className();
        ++derinlik;
        QElapsedTimer t;
        t.start();
        const bool sonuc = QApplication::notify(alici, olay);
        --derinlik;
        const double ms = t.nsecsElapsed() / 1e6;
        enUzunOlay = std::max(enUzunOlay, ms);
        if (gunluk && ms > 10)
            *gunluk << QStringLiteral("event %1 to %2: %3 ms, ended at %4 ms")
                           .arg(tur)
                           .arg(QLatin1String(sinif))
                           .arg(ms, 0, 'f', 1)
                           .arg(saat ? saat->nsecsElapsed() / 1e6 : 0.0, 0, 'f', 1);
        return sonuc;
    }

private:
    int derinlik = 0;
};

void olc(int parca, int pencereGenisligi)
{
    OlcumSunucusu sunucu(parca);
    if (sunucu.port() <= 0) {
        std::printf("%d parts: %s\n", parca, qPrintable(sunucu.hata()));
        return;
    }
    // the stock screen in the main window's font and badge-drawing page control
    test::StokCercevesi c(QStringLiteral("127.0.0.1"), sunucu.port(), QStringLiteral("DEMO-BAYI"));
    StokListesiSayfasi &s = *c.ekran;
    const TSonucBilgisi &sbilgi = c.oturum.sbilgi;
    DataGrid *grid = c.bul<DataGrid>("cxGrid1");
    QLineEdit *araedit = c.bul<QLineEdit>("araedit");
    const ResultTable &stok = *grid->table();
    QWidget &ana = c.ana;
    ana.resize(pencereGenisligi, 800);
    ana.show();
    QCoreApplication::processEvents();

    QFile yuk(QStringLiteral("/proc/loadavg"));
    const QByteArray ortalama = yuk.open(QIODevice::ReadOnly) ? yuk.readLine().split(' ').value(0) : QByteArray("?");
    std::printf("%d parts (database seeded in %lld ms), window %d px (%s layout), machine load %s on %d cores\n",
                parca, static_cast<long long>(sunucu.tohumMs()), pencereGenisligi, s.genisDuzen() ? "wide" : "narrow",
                ortalama.constData(), QThread::idealThreadCount());

    // Server, wire and decoding of the same call, outside the page (median of three).
    std::vector<double> sunucuMs, telMs, cozmeMs;
    int hamSatir = 0;
    qsizetype boyut = 0;
    for (int i = 0; i < 3; ++i) {
        const HamCagri c = hamCagri(sunucu.port(), "StokAraGetir", QJsonArray{"", sbilgi.Json()});
        const int basla = int(c.govde.indexOf('[')) + 1;
        if (basla <= 0 || c.govde.size() < basla + 2) {
            std::printf("  raw call: no answer\n");
            return;
        }
        QElapsedTimer t;
        t.start();
        const TableData td =
            TabloJsonOku(std::string_view(c.govde.constData() + basla, size_t(c.govde.size() - basla - 2)));
        cozmeMs.push_back(t.nsecsElapsed() / 1e6);
        sunucuMs.push_back(c.sunucuMs);
        telMs.push_back(c.telMs);
        hamSatir = td.rowCount;
        boyut = c.govde.size();
    }
    auto orta = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("  raw call: %d rows, %.1f MB body; server %.1f ms, wire %.1f ms, decoding %.1f ms (medians of 3)\n",
                hamSatir, boyut / 1e6, orta(sunucuMs), orta(telMs), orta(cozmeMs));

    // The same call through the client's own connection: request sent → body in hand,
    // and the processor time of the reading thread (what the read itself costs).
    std::vector<double> istemciMs, istemciIslemci;
    {
        ServerConnection bag;
        bag.setHostName(QStringLiteral("127.0.0.1"));
        bag.setPort(sunucu.port());
        const QByteArray istek = QJsonDocument(QJsonObject{{"_parameters", QJsonArray{"", sbilgi.Json()}}})
                                     .toJson(QJsonDocument::Compact);
        for (int i = 0; i < 3; ++i) {
            QByteArray cevap;
            bag.Open();
            QElapsedTimer t;
            const double i0 = isParcacigiMs();
            t.start();
            bag.Post(QStringLiteral("/datasnap/rest/TServerMethods1/StokAraGetir"), istek, cevap);
            istemciMs.push_back(t.nsecsElapsed() / 1e6);
            istemciIslemci.push_back(isParcacigiMs() - i0);
            bag.Close();
        }
    }
    std::printf("  client call: request sent to body in hand %.1f ms, of it the reader's processor time %.1f ms "
                "(medians of 3)\n",
                orta(istemciMs), orta(istemciIslemci));

    std::vector<double> uctanUca, bloklar, beklemeler;
    auto *uyg = static_cast<OlcumUygulamasi *>(QCoreApplication::instance());
    for (int tur = 0; tur < Turlar; ++tur) {
        Nabiz nabiz;
        // The completion step: from the last tick before it to its signal.
        double tamamlama = 0;
        auto baglanti = QObject::connect(&s, &StokListesiSayfasi::aramaBitti, [&] {
            tamamlama = nabiz.suAnkiBosluk();
            nabiz.isaretle("completion step done");
        });
        QSignalSpy bitti(&s, &StokListesiSayfasi::aramaBitti);
        const double calinan0 = calinanMs();
        QElapsedTimer uc;
        uc.start();
        nabiz.basla();
        uyg->enUzunOlay = 0;
        uyg->olc = true;
        uyg->gunluk = bosluklariYaz ? &nabiz.gunluk : nullptr;
        uyg->saat = &nabiz.baslangic;
        const double e0 = isParcacigiMs();
        QTest::keyClick(araedit, Qt::Key_Return);
        const double enter = uc.nsecsElapsed() / 1e6;
        const double enterIslemci = isParcacigiMs() - e0;
        const bool geldi = bitti.wait(120000);
        QElapsedTimer g;
        const double i0 = isParcacigiMs();
        g.start();
        grid->view()->viewport()->repaint();
        const double boya = g.nsecsElapsed() / 1e6;
        const double boyaIslemci = isParcacigiMs() - i0;
        const double toplam = uc.nsecsElapsed() / 1e6;
        // The loop goes on a while: whatever was queued behind the completion step counts too.
        QElapsedTimer son;
        son.start();
        while (son.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        nabiz.bitir();
        uyg->olc = false;
        uyg->gunluk = nullptr;
        uyg->saat = nullptr;
        QObject::disconnect(baglanti);
        const double blok = std::max({uyg->enUzunOlay, enter, boya});
        uctanUca.push_back(toplam);
        bloklar.push_back(blok);
        beklemeler.push_back(nabiz.enUzun);
        std::printf("  search %d: %6d rows%s: end to end %6.1f ms (Enter %4.1f, its processor time %4.1f, completion %5.1f, paint %5.1f, its processor time %4.1f); "
                    "longest block %5.1f ms; timer wait %6.1f ms, steal %4.0f ms\n",
                    tur + 1, stok.recordCount(), geldi && bitti.value(0).value(0).toBool() ? "" : " (FAILED)", toplam,
                    enter, enterIslemci, tamamlama, boya, boyaIslemci, blok, nabiz.enUzun, calinanMs() - calinan0);
        if (bosluklariYaz)
            for (const QString &satir : nabiz.gunluk)
                std::printf("      %s\n", qPrintable(satir));
    }
    std::printf("  => %d rows: end to end median %.1f ms (best %.1f); longest GUI-thread block %.1f ms "
                "(median %.1f); longest timer wait %.1f ms\n",
                stok.recordCount(), orta(uctanUca), *std::min_element(uctanUca.begin(), uctanUca.end()),
                *std::max_element(bloklar.begin(), bloklar.end()), orta(bloklar),
                *std::max_element(beklemeler.begin(), beklemeler.end()));
    if (boyamaTurlari) {
        std::vector<double> boyamalar, islemci;
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer g;
            const double i0 = isParcacigiMs();
            g.start();
            grid->view()->viewport()->repaint();
            boyamalar.push_back(g.nsecsElapsed() / 1e6);
            islemci.push_back(isParcacigiMs() - i0);
        }
        std::printf("  => repaint of the grid's viewport: median %.2f ms, best %.2f ms, worst %.2f ms; "
                    "processor time median %.2f ms (200 paints)\n",
                    orta(boyamalar), *std::min_element(boyamalar.begin(), boyamalar.end()),
                    *std::max_element(boyamalar.begin(), boyamalar.end()), orta(islemci));
    }
}

} // namespace

int main(int argc, char **argv)
{
    OlcumUygulamasi app(argc, argv);
    GorunumUygula(app);
    MesajSinama::Ac();
    QList<int> parcalar;
    int genislik = 1400;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--narrow")
            genislik = 1100;
        else if (QByteArray(argv[i]) == "--gaps")
            bosluklariYaz = true;
        else if (QByteArray(argv[i]) == "--paint")
            boyamaTurlari = true;
        else
            parcalar << QString::fromLocal8Bit(argv[i]).toInt();
    }
    if (parcalar.isEmpty())
        parcalar = {5000, 50000};
    for (int n : parcalar)
        olc(n, genislik);
    return 0;
}
