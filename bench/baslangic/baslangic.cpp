// Start-up of the client against the stand-in server, from outside the process:
//
//   process start → main()         exec, the dynamic loader (every shared library the
//                                  client links), static initialisation
//   process start → login shown    plus the application object, the look, the
//                                  translations, the main window's construction and
//                                  the login window's first show
//   "Giriş" → main window ready    the login call, the main window's layout for the
//                                  customer type and the start-up task with its
//                                  continuation (TForm1::baslangicBitti)
//
// The program starts copies of itself (`--cocuk <start time>`) that run the client's
// own entry point, ProgramiCalistir(), unchanged; a filter on the application's events
// sees the windows appear and answers the login as a dealer would (machine DEMO-BAYI,
// BAYI / 1234). Each copy prints its figures; the parent prints medians and bests.
//
//   bench_baslangic [runs]        default: 7
#include "app/anaform.h"
#include "catalogue/acilisreklam.h"
#include "login/girisform.h"
#include "tests/app/anaformgiris.h"
#include "tests/support/testsunucusu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace dorvanto;

namespace {

qint64 simdi()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

qint64 g_baslangic = 0, g_main = 0, g_giris = 0, g_tiklama = 0, g_hazir = 0;

class Izleyici : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show)
            return false;
        if (auto *g = qobject_cast<Tgirisform *>(o); g && !g_giris) {
            g_giris = simdi();
            QTimer::singleShot(0, g, [g] {
                g->idsi = QStringLiteral("DEMO-BAYI");
                g->findChild<QLineEdit *>(QStringLiteral("adi"))->setText(QStringLiteral("BAYI"));
                g->findChild<QLineEdit *>(QStringLiteral("sifre"))->setText(QStringLiteral("1234"));
                g_tiklama = simdi();
                g->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            });
        } else if (auto *f = qobject_cast<TForm1 *>(o); f && !m_bagli) {
            m_bagli = true;
            connect(f, &TForm1::baslangicBitti, f, [] {
                g_hazir = simdi();
                std::printf("OLCUM %lld %lld %lld %lld\n", (long long)(g_main - g_baslangic),
                            (long long)(g_giris - g_baslangic), (long long)(g_hazir - g_tiklama),
                            (long long)(g_hazir - g_baslangic));
                std::fflush(stdout);
                // the figures are taken; how the program ends is not measured here
                std::_Exit(0);
            });
        } else if (auto *r = qobject_cast<Tacilisreklam *>(o)) {
            QTimer::singleShot(0, r, [r] {
                if (auto *k = r->findChild<QAbstractButton *>(QStringLiteral("Kapat")))
                    k->click();
            });
        }
        return false;
    }

private:
    bool m_bagli = false;
};

void izleyiciKur() { qApp->installEventFilter(new Izleyici(qApp)); }

double ortanca(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

// Runs when the client's application object exists: the filter sees its windows.
Q_COREAPP_STARTUP_FUNCTION(izleyiciKur)

int main(int argc, char **argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "--cocuk") {
        g_main = simdi();
        g_baslangic = QByteArray(argv[2]).toLongLong();
        char *argv2[] = {argv[0], nullptr};
        return ProgramiCalistir(1, argv2);
    }

    QCoreApplication app(argc, argv);
    const int tur = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;
    test::TestSunucusu sunucu;
    if (!sunucu.basladi()) {
        std::printf("server: %s\n", qPrintable(sunucu.hata()));
        return 1;
    }
    test::SunucuOrtami(sunucu);
    std::vector<double> mainS, girisS, hazirS, toplamS;
    for (int i = 0; i < tur; ++i) {
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        if (!ortam.contains(QStringLiteral("QT_QPA_PLATFORM")))
            ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(ortam);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        const qint64 t0 = simdi();
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cocuk"), QString::number(t0)});
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished(5000);
            std::printf("run %d: did not end\n%s\n%s\n", i + 1, p.readAllStandardOutput().constData(),
                        p.readAllStandardError().right(3000).constData());
            std::fflush(stdout);
            continue;
        }
        const QList<QByteArray> satirlar = p.readAllStandardOutput().split('\n');
        bool bulundu = false;
        for (const QByteArray &s : satirlar) {
            const QList<QByteArray> a = s.split(' ');
            if (a.size() != 5 || a[0] != "OLCUM")
                continue;
            bulundu = true;
            mainS.push_back(a[1].toDouble() / 1e6);
            girisS.push_back(a[2].toDouble() / 1e6);
            hazirS.push_back(a[3].toDouble() / 1e6);
            toplamS.push_back(a[4].toDouble() / 1e6);
            std::printf("run %d: start → main() %6.1f ms, start → login shown %6.1f ms, "
                        "Giriş → main window ready %6.1f ms\n",
                        i + 1, mainS.back(), girisS.back(), hazirS.back());
        }
        if (!bulundu)
            std::printf("run %d: no figures (exit %d)\n%s\n", i + 1, p.exitCode(), p.readAllStandardError().constData());
    }
    if (mainS.empty())
        return 1;
    auto enAz = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("=> %zu runs, median (best):\n", mainS.size());
    std::printf("   process start → main()           %7.1f ms (%.1f)\n", ortanca(mainS), enAz(mainS));
    std::printf("   process start → login shown      %7.1f ms (%.1f)\n", ortanca(girisS), enAz(girisS));
    std::printf("   \"Giriş\" → main window ready      %7.1f ms (%.1f)\n", ortanca(hazirS), enAz(hazirS));
    std::printf("   process start → main window ready %6.1f ms (%.1f, login answered at once)\n", ortanca(toplamS),
                enAz(toplamS));
    return 0;
}
