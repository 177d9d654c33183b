// dorvanto-appserver: the stand-in application server of the Dorvanto B2B client.
// The usage is the text of kullanimMetni() below (dorvanto-appserver --help).
#include "appserver/demoveri.h"
#include "appserver/sema.h"
#include "appserver/sunucu.h"
#include "appserver/veritabani.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <thread>

using namespace dorvanto::appserver;

namespace {

// Both outputs share this text: --help prints it to stdout with exit status 0, and every refused
// command line prints it to stderr after the reason.
const char *kullanimMetni()
{
    return "kullanım:\n"
           "  dorvanto-appserver [--listen HOST:PORT] --db FILE [--seed demo] [--parts N] [--search-limit N]\n"
           "                     [--keep-alive-timeout S] [--keep-alive-requests N]\n"
           "                     [--test-control [--call-log-limit N]] [--allow-remote] [--init-only]\n"
           "  dorvanto-appserver --db FILE [--seed demo] --register COMPUTERID --user NAME --password PASS --type N\n"
           "                     [--customer CARINO] [--version V]\n"
           "  dorvanto-appserver --help\n"
           "\n"
           "  --listen HOST:PORT         dinlenecek adres (varsayılan 127.0.0.1:9090; port 0 boş bir port seçer)\n"
           "  --db FILE                  SQLite veritabanı dosyası (yoksa oluşturulur)\n"
           "  --seed demo                boş veritabanına demo verisini yükler; dolu veritabanına dokunmaz\n"
           "  --parts N                  demo verisindeki parça sayısı (varsayılan 5000, en az 10)\n"
           "  --search-limit N           bir stok aramasının en çok satır sayısı (varsayılan 10000)\n"
           "  --keep-alive-timeout S     boşta bekleyen bağlantı S saniye sonra kapatılır (varsayılan 30)\n"
           "  --keep-alive-requests N    bir bağlantıda en çok N istek; sonuncusunun cevabı bağlantıyı kapatır\n"
           "                             (varsayılan 1000)\n"
           "  --test-control             sınama denetimi: çağrı kaydı, sıfırlama, arıza (/__control/...)\n"
           "  --call-log-limit N         çağrı kaydı en yeni N çağrıyı tutar (varsayılan 10000)\n"
           "  --allow-remote             geri dönüş (loopback) dışındaki adreslerde de dinler\n"
           "  --init-only                veritabanını kurar (ve --seed ile doldurur), sunucuyu başlatmaz\n"
           "  --register COMPUTERID      bilgisayarı kaydeder (--user, --password, --type ile), sunucuyu başlatmaz;\n"
           "                             --seed demo ile önce demo verisi yüklenir, sonra kayıt yapılır\n"
           "  --help                     bu metni yazar\n";
}

// Every usage error in main returns exit status 2 through here, while failures after start-up
// return 1.
int kullanim(const QString &neden)
{
    std::cerr << "dorvanto-appserver: " << neden.toStdString() << "\n" << kullanimMetni();
    return 2;
}

bool geriDonusAdresi(const QString &host)
{
    if (host == QLatin1String("localhost"))
        return true;
    QHostAddress a;
    return a.setAddress(host) && a.isLoopback();
}

// Qt's GUI start-up looks for a Flatpak marker in the runtime folder and, with
// XDG_RUNTIME_DIR unset, notes on stderr that it falls back to one of its own. The
// server uses no runtime folder (it only draws pictures off-screen), so that note is
// left out while the GUI side starts; every other message goes out as before.
QtMessageHandler oncekiIsleyici = nullptr;
// Drops only messages that begin with the XDG_RUNTIME_DIR note. All others go to the handler that
// was installed before, or, when there was none, are formatted with Qt's log pattern and written
// to stderr.
void baslangicIsleyicisi(QtMsgType tur, const QMessageLogContext &baglam, const QString &mesaj)
{
    if (mesaj.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (oncekiIsleyici)
        oncekiIsleyici(tur, baglam, mesaj);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tur, baglam, mesaj)));
}

// The limit defaults come from default-built SunucuAyari and BaglantiAyari, so the command line
// starts from the server's own values. The idle timeout's count is divided by 1000 to get whole
// seconds. tip at -1 means --type was not given. The ...Var flags record that --user or --password
// appeared even when the value is empty.
struct Secenekler {
    QString dinle = QStringLiteral("127.0.0.1:9090"), db, seed, kayitId, kullanici, sifre;
    int parca = 5000, tip = -1, cari = 0, surum = 4, aramaSiniri = SunucuAyari{}.aramaSiniri;
    int bostaKalma = int(BaglantiAyari{}.bostaKalma.count() / 1000), istekSiniri = BaglantiAyari{}.istekSiniri;
    int cagriKaydiSiniri = SunucuAyari{}.cagriKaydiSiniri;
    bool test = false, uzak = false, sadeceKur = false, kayit = false, sifreVar = false, kullaniciVar = false;
    bool yardim = false;
};

// Reads the command line; answers an empty text or the reason it is refused.
QString oku(const QStringList &args, Secenekler &s)
{
    // Index 0 is the program name; options are read in order, and the first bad one ends the loop
    // with its reason.
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // Takes the next argument as the value and moves i past it. It fails when the option is
        // the last word on the line.
        auto deger = [&](QString &hedef) {
            if (i + 1 >= args.size())
                return false;
            hedef = args[++i];
            return true;
        };
        // A value that toInt cannot read, such as "12x", makes the option fail, even though the
        // target has already been overwritten.
        auto sayi = [&](int &hedef) {
            QString t;
            bool ok = false;
            if (!deger(t))
                return false;
            hedef = t.toInt(&ok);
            return ok;
        };
        // Options whose failure uses the generic message below report through ok; --parts under 10
        // also counts as a failure. The four limit options return their own message instead.
        bool ok = true;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) s.yardim = true;
        else if (a == QLatin1String("--listen")) ok = deger(s.dinle);
        else if (a == QLatin1String("--db")) ok = deger(s.db);
        else if (a == QLatin1String("--seed")) ok = deger(s.seed);
        else if (a == QLatin1String("--parts")) ok = sayi(s.parca) && s.parca >= 10;
        else if (a == QLatin1String("--search-limit")) {
            if (!sayi(s.aramaSiniri) || s.aramaSiniri < 1)
                return QStringLiteral("--search-limit 1 ya da daha büyük bir tam sayı olmalı");
        }
        else if (a == QLatin1String("--keep-alive-timeout")) {
            if (!sayi(s.bostaKalma) || s.bostaKalma < 1)
                return QStringLiteral("--keep-alive-timeout 1 ya da daha büyük bir tam sayı (saniye) olmalı");
        }
        else if (a == QLatin1String("--keep-alive-requests")) {
            if (!sayi(s.istekSiniri) || s.istekSiniri < 1)
                return QStringLiteral("--keep-alive-requests 1 ya da daha büyük bir tam sayı olmalı");
        }
        else if (a == QLatin1String("--call-log-limit")) {
            if (!sayi(s.cagriKaydiSiniri) || s.cagriKaydiSiniri < 1)
                return QStringLiteral("--call-log-limit 1 ya da daha büyük bir tam sayı olmalı");
        }
        else if (a == QLatin1String("--test-control")) s.test = true;
        else if (a == QLatin1String("--allow-remote")) s.uzak = true;
        else if (a == QLatin1String("--init-only")) s.sadeceKur = true;
        else if (a == QLatin1String("--register")) { ok = deger(s.kayitId); s.kayit = true; }
        else if (a == QLatin1String("--user")) { ok = deger(s.kullanici); s.kullaniciVar = true; }
        else if (a == QLatin1String("--password")) { ok = deger(s.sifre); s.sifreVar = true; }
        else if (a == QLatin1String("--type")) ok = sayi(s.tip);
        else if (a == QLatin1String("--customer")) ok = sayi(s.cari);
        else if (a == QLatin1String("--version")) ok = sayi(s.surum);
        else return QStringLiteral("bilinmeyen seçenek: ") + a;
        if (!ok)
            return QStringLiteral("eksik ya da hatalı değer: ") + a;
    }
    // Help skips the checks below only if --help came before any bad option. With "--help
    // --bogus", main still prints help. With "--bogus --help", parsing returns at the unknown
    // option while yardim is still false.
    if (s.yardim)
        return {};
    if (s.db.isEmpty())
        return QStringLiteral("--db FILE gerekli");
    if (!s.seed.isEmpty() && s.seed != QLatin1String("demo"))
        return QStringLiteral("--seed yalnızca 'demo' alır");
    // Registration needs a user and a password (either may be empty) and a type of 0 or more.
    // --customer and --version keep 0 and 4 when absent.
    if (s.kayit && (!s.kullaniciVar || !s.sifreVar || s.tip < 0))
        return QStringLiteral("--register için --user, --password ve --type gerekli");
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    Secenekler s;
    const QString hata = oku(args, s);
    if (s.yardim) {
        std::cout << "dorvanto-appserver: Dorvanto B2B deneme uygulama sunucusu\n" << kullanimMetni();
        return 0;
    }
    if (!hata.isEmpty())
        return kullanim(hata);

    // The server draws pictures but never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The filter is installed only while QGuiApplication is constructed, and the previous handler
    // is put back right after, so later messages are untouched.
    oncekiIsleyici = qInstallMessageHandler(baslangicIsleyicisi);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(oncekiIsleyici);

    // Any std::exception from the database, seeding, registration or server is reported on stderr
    // with exit status 1.
    try {
        QElapsedTimer sure;
        sure.start();
        {
            // The database object lives only in this block and is destroyed before the server is
            // built; the server is given just the file path.
            Vt vt(s.db);
            SemayiKur(vt);
            // The seed comes first, so a machine can be registered on the demo data in
            // the same run.
            if (s.seed == QLatin1String("demo")) {
                // A non-empty summary means the database already holds data. It is printed, and
                // the demo seed is skipped rather than mixed in.
                const QString dolu = VeriOzeti(vt);
                if (!dolu.isEmpty()) {
                    std::cout << "dorvanto-appserver: veritabanında zaten veri var (" << dolu.toStdString()
                              << "); demo verisi yalnızca boş bir veritabanına yüklenir, veritabanı değiştirilmedi"
                              << std::endl;
                } else {
                    DemoVeriYukle(vt, TohumAyari{s.parca});
                    std::cout << "dorvanto-appserver: demo verisi yüklendi (" << s.parca << " parça), " << sure.elapsed()
                              << " ms" << std::endl;
                }
            }
            if (s.kayit) {
                MakineKaydi k{s.kayitId, s.kullanici, s.sifre, s.tip, s.cari, s.surum};
                // A --register run ends here with status 0, even when --init-only or --listen was
                // also given.
                const int no = MakineyiKaydet(vt, k);
                std::cout << "dorvanto-appserver: " << s.kayitId.toStdString() << " kaydedildi, kullanıcı no " << no
                          << std::endl;
                return 0;
            }
        }
        if (s.sadeceKur)
            return 0;

        // Splitting at the last colon keeps IPv6 working. "[::1]:9090" gives iki 5, port 9090 and
        // host "::1" once the brackets are stripped. ":9090" gives iki 0, so ok stays false and
        // the value is refused.
        const int iki = int(s.dinle.lastIndexOf(u':'));
        bool ok = false;
        const int port = iki > 0 ? s.dinle.mid(iki + 1).toInt(&ok) : 0;
        QString host = iki > 0 ? s.dinle.left(iki) : QString();
        if (host.startsWith(u'[') && host.endsWith(u']'))
            host = host.mid(1, host.size() - 2);
        // Port 0 is allowed, and bagla then picks a free port, which is reported below.
        if (!ok || port < 0 || port > 65535 || host.isEmpty())
            return kullanim(QStringLiteral("--listen HOST:PORT biçiminde olmalı"));
        if (!geriDonusAdresi(host) && !s.uzak)
            return kullanim(
                QStringLiteral("yalnızca geri dönüş (loopback) adresinde dinlenir; başka adres için --allow-remote verin"));

        // SIGINT/SIGTERM end the server through a waiting thread.
        sigset_t sinyaller;
        sigemptyset(&sinyaller);
        sigaddset(&sinyaller, SIGINT);
        sigaddset(&sinyaller, SIGTERM);
        // The signals are blocked before the server or the watcher thread exist. Every thread
        // created later inherits the mask, so the signals stay pending for sigwait instead of
        // ending the process.
        pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);
        // Ignoring SIGPIPE keeps a write to a socket the peer has closed from ending the server.
        std::signal(SIGPIPE, SIG_IGN);

        SunucuAyari ayar;
        ayar.veritabani = s.db;
        ayar.testDenetimi = s.test;
        ayar.aramaSiniri = s.aramaSiniri;
        ayar.cagriKaydiSiniri = s.cagriKaydiSiniri;
        ayar.baglanti.bostaKalma = std::chrono::seconds(s.bostaKalma);
        ayar.baglanti.istekSiniri = s.istekSiniri;
        Sunucu sunucu(ayar);
        // Returns the port actually bound, which differs from the requested port when 0 was asked
        // for; zero or below means binding failed.
        const int gercekPort = sunucu.bagla(host.toStdString(), port);
        if (gercekPort <= 0) {
            std::cerr << "dorvanto-appserver: " << s.dinle.toStdString() << " adresinde dinlenemiyor" << std::endl;
            return 1;
        }
        // The detached watcher waits for the first SIGINT or SIGTERM and calls durdur on the
        // server owned by this frame. main returns 0 once calistir returns.
        std::thread bekci([&] {
            int sinyal = 0;
            sigwait(&sinyaller, &sinyal);
            sunucu.durdur();
        });
        bekci.detach();
        std::cout << "dorvanto-appserver: listening on " << host.toStdString() << ":" << gercekPort << std::endl;
        // The listening line carries the real port and is flushed before calistir blocks, so a
        // process reading the output can learn the port.
        std::fflush(stdout);
        sunucu.calistir();
        return 0;
    } catch (const std::exception &e) {
        std::cerr << "dorvanto-appserver: " << e.what() << std::endl;
        return 1;
    }
}
