// The basket tab against the stand-in server whose basket load stalls for the given
// time. While the tab is shown (and its basket loads), a timer on the GUI thread ticks
// every 50 ms; the program prints the longest gap between two ticks, the time until
// the load ended, the messages shown and the basket's rows before and after.
//
//     bench_pencere_donmasi [stall-ms=8000] [method=SepetVer2]
#include "app/mesajgoster.h"
#include "ordering/sepetislemleri.h"
#include "ordering/sepetsayfasi.h"
#include "server/oturum.h"
#include "tests/support/testsunucusu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace dorvanto;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int durma = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 8000;
    const QString yontem = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("SepetVer2");

    test::TestSunucusu sunucu;
    if (!sunucu.basladi()) {
        std::fprintf(stderr, "sunucu başlamadı: %s\n", qPrintable(sunucu.hata()));
        return 1;
    }
    MesajSinama::Ac();
    BaglantiMesajKancasiniKur();
    Oturum oturum;
    oturum.bagc.setHostName(sunucu.host());
    oturum.bagc.setPort(sunucu.port());
    oturum.sbilgi.SetCARINO(1001);
    oturum.sbilgi.SetSirano(1);
    oturum.sbilgi.SetMusteriTipi(3);
    ResultTable sepet;
    SepetIslemleri islem(oturum.bagc, oturum.sbilgi, sepet);
    TSepetSayfasi sayfa(oturum, islem);
    sayfa.resize(1200, 700);
    sayfa.show();
    islem.SepetYukle();
    const int once = sepet.recordCount();

    QElapsedTimer saat;
    qint64 son = 0, enUzun = 0;
    QTimer tik;
    tik.setInterval(50);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        const qint64 simdi = saat.elapsed();
        enUzun = std::max(enUzun, simdi - son);
        son = simdi;
    });
    sunucu.fault(yontem, QStringLiteral("delay"), 1, durma);
    saat.start();
    tik.start();
    sayfa.goster();
    const qint64 bitis = saat.elapsed();
    enUzun = std::max(enUzun, bitis - son);
    tik.stop();

    std::printf("durma %d ms (%s): en uzun GUI boşluğu %lld ms, çağrı %lld ms sürdü, satır önce %d sonra %d\n", durma,
                qPrintable(yontem), enUzun, bitis, once, sepet.recordCount());
    for (const GosterilenMesaj &m : MesajSinama::Kayitlar())
        std::printf("  mesaj: %s\n", qPrintable(m.metin));
    return 0;
}
