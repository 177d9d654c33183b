// The self-update window: download, save, start with "/silent", end; and its errors.
#include "login/dosyaindir.h"
#include "tests/login/modalbekle.h"
#include "tests/login/yerelhttp.h"

#include "app/mesajgoster.h"
#include "tests/support/testsunucusu.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QWindow>

#include <optional>

using namespace dorvanto;
using dorvanto::test::Kayitci;
using dorvanto::test::TestSunucusu;
using dorvanto::test::YerelHttpSunucusu;
using Bicim = YerelHttpSunucusu::Bicim;

namespace {
// An installer body whose every byte depends on its place.
QByteArray Kurulum(int boy)
{
    // Every byte of the buffer is set in the loop below, so it does not need to be cleared first.
    QByteArray b(boy, Qt::Uninitialized);
    for (int i = 0; i < boy; ++i)
        b[i] = char((i * 7 + i / 251) & 0xff);
    // Because each byte depends on its index, a body that is cut short, shifted or reordered never
    // compares equal. Example: byte 0 is 0, and byte 251 is (1757 + 1) & 0xff = 222.
    return b;
}
} // namespace

class DosyaIndirTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    // The hooks installed by Kur capture this member's address, so it must live as long as the
    // test object, and Sifirla clears it between tests.
    Kayitci kayit;

    // The installer on disk is `govde`, started once with "/silent", and the program
    // ended without a message.
    void KurulumBaslatildi(const QByteArray &govde)
    {
        // The installer is looked for at the path Tdosyaindir itself reports, and the program must
        // have been started from that same path.
        const QString dosya = Tdosyaindir::KurulumDosyasi();
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == govde);
        QCOMPARE(kayit.baslatilan.size(), 1);
        QCOMPARE(kayit.baslatilan.first().first, dosya);
        QCOMPARE(kayit.baslatilan.first().second, QStringList{QStringLiteral("/silent")});
        QCOMPARE(kayit.cikis, 1);
        // A clean run ends without showing any message box.
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

private slots:
    void initTestCase()
    {
        // Test mode sends QStandardPaths lookups to separate test directories, so the installer
        // file and the settings never touch the user's real ones.
        QStandardPaths::setTestModeEnabled(true);
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        // The hooks are installed once for the whole case; each test only resets the counters.
        kayit.Kur();
    }
    void init()
    {
        MesajSinama::Ac();
        kayit.Sifirla();
        // Tests that start their own local server point the download host at it; the others use
        // the shared server.
        qputenv("DORVANTO_DOWNLOAD_HOST", sunucu->adres().toUtf8());
    }

    void bilgiMetni_data()
    {
        QTest::addColumn<QString>("yerel");
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<qint64>("alinan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tr yarim") << "tr_TR" << qint64(2 * 1024 * 1024) << qint64(1024 * 1024)
                                  << "Bilgi: %50,00  İndirilen: 1,00/2,00 Mb";
        // One MiB of three is 33.33 percent. The en_US locale uses a dot for decimals, while tr_TR
        // gives "1,00/2,00" with commas.
        QTest::newRow("en ucte bir") << "en_US" << qint64(3 * 1024 * 1024) << qint64(1024 * 1024)
                                     << "Bilgi: %33.33  İndirilen: 1.00/3.00 Mb";
        QTest::newRow("tamam") << "tr_TR" << qint64(512 * 1024) << qint64(512 * 1024)
                               << "Bilgi: %100,00  İndirilen: 0,50/0,50 Mb";
    }
    void bilgiMetni()
    {
        QFETCH(QString, yerel);
        QFETCH(qint64, toplam);
        QFETCH(qint64, alinan);
        QFETCH(QString, beklenen);
        QCOMPARE(IndirmeBilgisi(toplam, alinan, QLocale(yerel)), beklenen);
    }

    void pencere()
    {
        Tdosyaindir d(nullptr, 5);
        QCOMPARE(d.windowTitle(), QStringLiteral("Dosya İndir"));
        QCOMPARE(d.size(), QSize(543, 309));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("sLabel1"))->text(),
                 QStringLiteral("Dorvanto Otomotiv B2B Programının\nYeni versiyonu indirilecektir\nLütfen Bekleyiniz...!\nVersion: 5-4"));
        // The info label stays empty until the reply reports progress.
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("bilgi"))->text(), QString());
    }

    // The progress the window shows comes from the reply's own reports while the body
    // arrives in parts: "received/total" in that order and a bar that fills; a reply
    // without a length shows none. Every way the installer is saved and started.
    void ilerleme_data()
    {
        // The enum is carried through the data table as an int and cast back with Bicim(bicim).
        QTest::addColumn<int>("bicim");
        QTest::addColumn<bool>("ilerlemeVar");
        QTest::newRow("uzunluk bildirilir") << int(Bicim::Uzunluklu) << true;
        QTest::newRow("uzunluksuz, parçalı aktarım") << int(Bicim::ParcaliAktarim) << false;
        QTest::newRow("uzunluksuz, bağlantı kapanarak") << int(Bicim::KapanarakBiter) << false;
    }
    void ilerleme()
    {
        QFETCH(int, bicim);
        QFETCH(bool, ilerlemeVar);
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        // The Turkish default locale makes the window write decimal commas, which the pattern
        // below expects.
        QLocale::setDefault(tr);
        const QByteArray govde = Kurulum(2 * 1024 * 1024);
        // A two-MiB body served by the local server, which the header comment describes as
        // arriving in parts.
        YerelHttpSunucusu http({govde, Bicim(bicim), 256 * 1024, 120});
        qputenv("DORVANTO_DOWNLOAD_HOST", http.adres().toUtf8());

        Tdosyaindir d(nullptr, 5);
        auto *bilgi = d.findChild<QLabel *>(QStringLiteral("bilgi"));
        auto *bar = d.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        // what the window showed at each step of the bar
        struct An {
            int deger, enCok;
            QString metin;
        };
        QList<An> anlar;
        // Each bar step records the maximum and the label text at that moment, so label and bar
        // can be checked against each other.
        connect(bar, &QProgressBar::valueChanged, this,
                [&](int v) { anlar << An{v, bar->maximum(), bilgi->text()}; });
        // exec() runs until the download and the start of the installer are done; a successful
        // download closes the window with Accepted.
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QLocale::setDefault(QLocale::c());

        QCOMPARE(http.yollar(), QList<QByteArray>{"/exe/DorvantoSetup.exe"});
        KurulumBaslatildi(govde);
        // A failed QVERIFY inside the helper only returns from the helper, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;

        if (!ilerlemeVar) {
            QVERIFY(anlar.isEmpty());
            QCOMPARE(bilgi->text(), QString());
            // Without a length the bar keeps maximum 0, which Qt draws as a busy indicator.
            QCOMPARE(bar->maximum(), 0);   // still the busy bar
            return;
        }
        // At least two steps show that progress was reported while the body was still arriving,
        // not only at its end.
        QVERIFY2(anlar.size() >= 2, qPrintable(QString::number(anlar.size())));
        static const QRegularExpression bicimi(QStringLiteral("^Bilgi: %(\\d+,\\d\\d)  İndirilen: (\\d+,\\d\\d)/2,00 Mb$"));
        int onceki = -1;
        for (const An &a : std::as_const(anlar)) {
            // The bar's maximum is the body size in bytes.
            QCOMPARE(a.enCok, govde.size());
            QVERIFY(a.deger > onceki);
            onceki = a.deger;
            const QRegularExpressionMatch m = bicimi.match(a.metin);
            QVERIFY2(m.hasMatch(), qPrintable(a.metin));
            // the numbers shown are those of the bar's position, to two decimals
            QVERIFY2(qAbs(tr.toDouble(m.captured(1)) - a.deger * 100.0 / govde.size()) <= 0.005, qPrintable(a.metin));
            QVERIFY2(qAbs(tr.toDouble(m.captured(2)) - a.deger / 1048576.0) <= 0.005, qPrintable(a.metin));
        }
        // The first step comes before the end, and the last one reaches the full size with the
        // label at 100 percent.
        QVERIFY(anlar.first().deger < govde.size());
        QCOMPARE(anlar.last().deger, govde.size());
        QCOMPARE(anlar.last().metin, QStringLiteral("Bilgi: %100,00  İndirilen: 2,00/2,00 Mb"));
        QCOMPARE(bar->value(), bar->maximum());
    }

    // There is no way to skip the update: Escape and the title bar's close do nothing
    // while the installer comes, and the download goes on to its end.
    void kullaniciKapatamaz()
    {
        const QByteArray govde = Kurulum(1024 * 1024);
        YerelHttpSunucusu http({govde, Bicim::Uzunluklu, 128 * 1024, 80});
        qputenv("DORVANTO_DOWNLOAD_HOST", http.adres().toUtf8());
        Tdosyaindir d(nullptr, 5);
        auto *bar = d.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        int denendi = 0;
        bool hepAcik = true;
        // On the first two progress steps before the end, the handler tries Escape and the window
        // system's close, then checks that the window is still visible.
        connect(bar, &QProgressBar::valueChanged, this, [&](int v) {
            if (v >= govde.size() || denendi >= 2)
                return;
            ++denendi;
            QTest::keyClick(&d, Qt::Key_Escape);
            d.windowHandle()->close();
            hepAcik = hepAcik && d.isVisible();
        });
        // Both close attempts were ignored, so the download still ends with Accepted and the
        // installer is started.
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(denendi, 2);
        QVERIFY(hepAcik);
        KurulumBaslatildi(govde);
    }

    void indirirBaslatirBitirir()
    {
        // A leftover file from an earlier run is written first; the compare in KurulumBaslatildi
        // then proves it was replaced.
        const QString dosya = Tdosyaindir::KurulumDosyasi();
        {
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("ONCEKI CALISMADAN KALAN");
        }
        Tdosyaindir d(nullptr, 3);
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        // The expected installer bytes are fetched from the same server path the window downloads.
        const QByteArray kurulum = sunucu->istek("GET", "/exe/DorvantoSetup.exe").govde;
        QVERIFY(!kurulum.isEmpty());
        KurulumBaslatildi(kurulum);
    }

    void hata_data()
    {
        QTest::addColumn<QString>("sunucuAdresi");   // empty: a local server that cuts the body
        QTest::addColumn<int>("bicim");
        QTcpServer s;
        // Listening and then closing yields a local port where nothing listens, so connecting to
        // it fails.
        s.listen(QHostAddress::LocalHost);
        const int kapali = s.serverPort();
        s.close();
        // For rows with a fixed address, the bicim column is not used.
        QTest::newRow("baglanti yok") << QStringLiteral("http://127.0.0.1:%1").arg(kapali) << -1;
        QTest::newRow("dosya yok 404") << QStringLiteral("%1/olmayan").arg(sunucu->adres()) << -1;
        QTest::newRow("uzunluğundan kısa kesilir") << QString() << int(Bicim::Uzunluklu);
        QTest::newRow("parçalı aktarım yarıda kesilir") << QString() << int(Bicim::ParcaliAktarim);
        QTest::newRow("cevapsız kapanır") << QString() << int(Bicim::CevapYok);
    }
    void hata()
    {
        QFETCH(QString, sunucuAdresi);
        QFETCH(int, bicim);
        std::optional<YerelHttpSunucusu> http;
        if (sunucuAdresi.isEmpty()) {
            // A local server that serves a 64-KiB body in the chosen way and breaks off, as the
            // column comment says.
            http.emplace(YerelHttpSunucusu::Ayar{Kurulum(64 * 1024), Bicim(bicim), 16 * 1024, 20, 40 * 1024});
            sunucuAdresi = http->adres();
        }
        qputenv("DORVANTO_DOWNLOAD_HOST", sunucuAdresi.toUtf8());
        const QString dosya = Tdosyaindir::KurulumDosyasi();
        {
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            // A leftover file that the failed download must not leave in place.
            eski.write("ESKI");
        }
        Tdosyaindir d(nullptr, 5);
        // A failure rejects the window, ends the program once, starts nothing and shows exactly
        // one standard message.
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(kayit.cikis, 1);
        QVERIFY(kayit.baslatilan.isEmpty());
        const QList<GosterilenMesaj> k = MesajSinama::Kayitlar();
        QCOMPARE(k.size(), 1);
        QVERIFY(k.first().standart);
        QVERIFY2(k.first().metin.startsWith(QStringLiteral("Hata Oluştu !\nHata: ")), qPrintable(k.first().metin));
        // The text after the fixed prefix carries the reason, so it must be longer than the prefix
        // alone.
        QVERIFY(k.first().metin.size() > QStringLiteral("Hata Oluştu !\nHata: ").size());
        // nothing half-downloaded or left over stays behind as the installer
        QVERIFY(!QFile::exists(dosya));
    }
};

QTEST_MAIN(DosyaIndirTesti)
#include "test_dosyaindir.moc"
