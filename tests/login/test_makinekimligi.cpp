// Computer ID rules with a fake source of disk serials and adapters, the 15-character
// names, trimming, and the real sysfs reader on a fake /sys/block tree.
#include "login/makinekimligi.h"

#include "common/dagitimdegerleri.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace dorvanto;

namespace {
// Fake identity source: it returns whatever the test put in `seri` and `adaptorler`, so
// BilgisayarIdAl can be checked without real disks or network cards.
class SahteKaynak : public KimlikKaynagi {
public:
    QString seri;
    QList<Adaptor> adaptorler;
    QString DiskSeriNo() const override { return seri; }
    QList<Adaptor> Adaptorler() const override { return adaptorler; }
};

// Builds an adapter from hex text, for example "001a2b3c4d5e" gives 6 bytes. An empty text with
// `okunabildi` false gives the unreadable adapter the rows below use.
KimlikKaynagi::Adaptor Adaptor(const QByteArray &hex, bool okunabildi = true)
{
    KimlikKaynagi::Adaptor a;
    a.okunabildi = okunabildi;
    a.adres = QByteArray::fromHex(hex);
    return a;
}
} // namespace

// Without this, QTest::addColumn and QFETCH cannot carry a list of adapters as a column.
Q_DECLARE_METATYPE(QList<dorvanto::KimlikKaynagi::Adaptor>)

class MakineKimligiTesti : public QObject {
    Q_OBJECT
private slots:
    // The rows pin down the ID rule. A non-blank serial wins after all whitespace is removed and
    // it is uppercased. Otherwise the first adapter with a non-zero address gives the ID as
    // uppercase hex pairs joined by '-'. The result is then looked up in the alias table.
    void bilgisayarId_data()
    {
        QTest::addColumn<QString>("seri");
        QTest::addColumn<QList<KimlikKaynagi::Adaptor>>("adaptorler");
        QTest::addColumn<QString>("beklenen");
        using L = QList<KimlikKaynagi::Adaptor>;
        const L yok;
        const L bir{Adaptor("001a2b3c4d5e")};
        const KimlikKaynagi::Adaptor sifir = Adaptor("000000000000");
        const KimlikKaynagi::Adaptor okunamayan = Adaptor("", false);
        QTest::newRow("seri") << "WD123456" << bir << "WD123456";
        // Inner spaces go too, not only the ends: "  WD 12 34 56  " becomes "WD123456".
        QTest::newRow("bosluklar bas ic son") << "  WD 12 34 56  " << bir << "WD123456";
        QTest::newRow("kucuk harf buyur") << "ab12cd" << yok << "AB12CD";
        QTest::newRow("sekme ve satir sonu kirpilir") << "\tXY 9\r\n" << yok << "XY9";
        QTest::newRow("seri yok adaptor") << "" << bir << "00-1A-2B-3C-4D-5E";
        QTest::newRow("yalniz bosluk seri adaptor") << "   " << bir << "00-1A-2B-3C-4D-5E";
        QTest::newRow("sifir adaptor atlanir") << "" << L{sifir, Adaptor("a0b1c2d3e4f5")} << "A0-B1-C2-D3-E4-F5";
        // An unreadable adapter seen before any zero address ends the search with an empty ID,
        // even though a real adapter follows.
        QTest::newRow("ilk okunamayan arama biter") << "" << L{okunamayan, Adaptor("a0b1c2d3e4f5")} << "";
        // an unreadable adapter leaves the zeros as they are: the search goes on
        QTest::newRow("sifirdan sonra okunamayan") << "" << L{sifir, okunamayan} << "00-00-00-00-00-00";
        QTest::newRow("sifir okunamayan gercek")
            << "" << L{sifir, okunamayan, Adaptor("001a2b3c4d5e")} << "00-1A-2B-3C-4D-5E";
        // When only zero addresses exist, the zeros are the result, not an empty ID.
        QTest::newRow("hepsi sifir") << "" << L{sifir, sifir} << "00-00-00-00-00-00";
        QTest::newRow("ikinci gercek adaptor kullanilmaz")
            << "" << L{Adaptor("001a2b3c4d5e"), Adaptor("a0b1c2d3e4f5")} << "00-1A-2B-3C-4D-5E";
        QTest::newRow("hic adaptor yok") << "" << yok << "";
        // the lookup in the alias table (the test's own table, below)
        QTest::newRow("takma ad 15") << "WDWCC4N7KX2P1ZA" << yok << "100200300400";
        // The serial is cleaned before the lookup, so " S3Z9 NB0K 8123 45X " becomes
        // "S3Z9NB0K812345X" and matches the table's key.
        QTest::newRow("takma ad bosluklu") << " S3Z9 NB0K 8123 45X " << yok << "100200300400";
        // This lowercase 40-character serial matches only because it is uppercased before the
        // lookup.
        QTest::newRow("takma ad 40") << "4a3f_0b21_9c7d_11e2_8f00_ac1f_6b2d_0e14." << yok << "2003004005006";
        // A 16-character serial that merely starts with a key is not replaced.
        QTest::newRow("takma ad tam esit olmali") << "WDWCC4N7KX2P1ZAX" << yok << "WDWCC4N7KX2P1ZAX";
        // Adapter 0a0b0c0d0e0f is formatted as "0A-0B-0C-0D-0E-0F", which the table below maps to
        // "777". So aliases apply to adapter IDs as well.
        QTest::newRow("takma ad adaptor adresine de") << "" << L{Adaptor("0a0b0c0d0e0f")} << "777";
    }
    void bilgisayarId()
    {
        QFETCH(QString, seri);
        QFETCH(QList<KimlikKaynagi::Adaptor>, adaptorler);
        QFETCH(QString, beklenen);
        SahteKaynak k;
        k.seri = seri;
        k.adaptorler = adaptorler;
        // The keys are written in their already-cleaned form (uppercase, no spaces), because the
        // lookup compares the cleaned ID with them.
        const TakmaAdTablosu tablo = {
            {QStringLiteral("WDWCC4N7KX2P1ZA"), QStringLiteral("100200300400")},
            {QStringLiteral("S3Z9NB0K812345X"), QStringLiteral("100200300400")},
            {QStringLiteral("4A3F_0B21_9C7D_11E2_8F00_AC1F_6B2D_0E14."), QStringLiteral("2003004005006")},
            {QStringLiteral("0A-0B-0C-0D-0E-0F"), QStringLiteral("777")},
        };
        QCOMPARE(BilgisayarIdAl(k, tablo), beklenen);
    }

    // Interfaces whose hardware address is not 6 bytes are no adapters: a tunnel
    // before the Ethernet card does not empty the computer ID.
    void donanimAdresleri_data()
    {
        QTest::addColumn<QStringList>("adresler");
        QTest::addColumn<QString>("beklenen");
        // Only lo (6 zero bytes) and eth0 survive the conversion. The zero address is skipped, so
        // eth0 gives the ID.
        QTest::newRow("lo tunl0 sit0 eth0")
            << QStringList{"00:00:00:00:00:00", "00:00:00:00", "00:00:00:00", "00:1A:2B:3C:4D:5E"} << "00-1A-2B-3C-4D-5E";
        QTest::newRow("adressiz arayuz") << QStringList{"", "A0:B1:C2:D3:E4:F5"} << "A0-B1-C2-D3-E4-F5";
        QTest::newRow("infiniband")
            << QStringList{"80:00:02:08:FE:80:00:00:00:00:00:00:00:02:C9:03:00:0A:BC:DE", "00:1A:2B:3C:4D:5F"}
            << "00-1A-2B-3C-4D-5F";
        // The 4-byte tunnel address is dropped, leaving no adapter at all and so an empty ID.
        QTest::newRow("yalniz tunel") << QStringList{"00:00:00:00"} << "";
        QTest::newRow("yalniz lo") << QStringList{"00:00:00:00:00:00"} << "00-00-00-00-00-00";
    }
    void donanimAdresleri()
    {
        QFETCH(QStringList, adresler);
        QFETCH(QString, beklenen);
        SahteKaynak k;
        k.adaptorler = DonanimAdresleriAdaptorleri(adresler);
        // Whatever DonanimAdresleriAdaptorleri keeps must be readable and exactly 6 bytes long.
        for (const KimlikKaynagi::Adaptor &a : k.adaptorler) {
            QVERIFY(a.okunabildi);
            QCOMPARE(a.adres.size(), 6);
        }
        QCOMPARE(AdaptorAdresi(k), beklenen);
    }

    void takmaAdTablosuOku_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("ciftler");   // "seri>yerine" per pair, in order
        QTest::newRow("bos") << "" << QStringList{};
        QTest::newRow("bir") << "ABC=42" << QStringList{"ABC>42"};
        QTest::newRow("uc, nokta ve alt cizgi")
            << "WDWCC4N7KX2P1ZA=100200300400;S3Z9NB0K812345X=100200300400;4A3F_0B21_9C7D_11E2_8F00_AC1F_6B2D_0E14.=2003004005006"
            << QStringList{"WDWCC4N7KX2P1ZA>100200300400", "S3Z9NB0K812345X>100200300400",
                           "4A3F_0B21_9C7D_11E2_8F00_AC1F_6B2D_0E14.>2003004005006"};
        QTest::newRow("bosluklar kirpilir") << " A = 1 ; B=2;" << QStringList{"A>1", "B>2"};
        // "A" has no '=', "=1" has no key and "B=" has no value, so only C=3 is kept.
        QTest::newRow("eksik ciftler atlanir") << "A;=1;B=;C=3" << QStringList{"C>3"};
    }
    void takmaAdTablosuOku()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, ciftler);
        QStringList okunan;
        // Each pair is joined as "seri>yerine", so both content and order are compared in one
        // list.
        for (const auto &[seri, yerine] : TakmaAdTablosuOku(metin))
            okunan << seri + QLatin1Char('>') + yerine;
        QCOMPARE(okunan, ciftler);
    }

    // The table this build carries: the deployment's, read from its text form.
    void dagitimTablosu()
    {
        const TakmaAdTablosu &t = TakmaAdlar();
        // The table in use has exactly as many entries as the deployment text parses to.
        QCOMPARE(int(t.size()), int(TakmaAdTablosuOku(dagitim::TakmaAdlar()).size()));
        // Each key must come back unchanged through the cleaning in BilgisayarIdAl. A key with
        // lowercase letters or spaces would fail here.
        for (const auto &[seri, yerine] : t) {
            SahteKaynak k;
            k.seri = seri;
            QCOMPARE(BilgisayarIdAl(k, t), yerine);
        }
#ifdef DAGITIM_VARSAYILAN_TAKMA_ADLAR
        // The default table: two serials of 15 characters and one of 40, mapped to
        // IDs of 12 and 13 digits; the two short serials share one ID.
        QCOMPARE(int(t.size()), 3);
        QCOMPARE(t[0].first.size(), 15);
        QCOMPARE(t[1].first.size(), 15);
        QCOMPARE(t[2].first.size(), 40);
        QCOMPARE(t[0].second, t[1].second);
        QCOMPARE(t[0].second.size(), 12);
        QCOMPARE(t[2].second.size(), 13);
#endif
    }
    void ozelTablo()
    {
        SahteKaynak k;
        k.seri = QStringLiteral("ABC");
        // The table passed as argument is the one consulted: "ABC" maps to "42".
        QCOMPARE(BilgisayarIdAl(k, {{QStringLiteral("ABC"), QStringLiteral("42")}}), QStringLiteral("42"));
    }
    void onbesKarakter()
    {
        QCOMPARE(OnbesKarakterSiniri(QStringLiteral("123456789012345")), QStringLiteral("123456789012345"));
        // Sixteen characters give an empty string rather than a cut-off one.
        QCOMPARE(OnbesKarakterSiniri(QStringLiteral("1234567890123456")), QString());
        QVERIFY(BilgisayarAdiAl().size() <= 15);
        QVERIFY(KullaniciAdiAl().size() <= 15);
    }
    void kirp()
    {
        // Control characters and spaces are removed only at the ends. The inner space of "a b"
        // stays, unlike in the ID rule.
        QCOMPARE(Kirp(QStringLiteral("\x01 a b \x1f")), QStringLiteral("a b"));
        QCOMPARE(Kirp(QStringLiteral("   ")), QString());
    }
    void yerelIp()
    {
        const QString ip = YerelIpAl();
        // Only the dotted IPv4 form (three dots) is checked, not the address itself.
        QCOMPARE(ip.count(QLatin1Char('.')), 3);
    }
    void sysfsOkuyucu()
    {
        // The temporary tree stands in for /sys/block and is removed when `d` goes out of scope.
        QTemporaryDir d;
        QDir k(d.path());
        // loop devices are no disks; the first real disk in name order wins
        for (const char *yol : {"loop0/device", "sda/device", "sdb/device"})
            QVERIFY(k.mkpath(QLatin1String(yol)));
        auto yaz = [&](const char *yol, const QByteArray &icerik) {
            QFile f(k.filePath(QLatin1String(yol)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        };
        yaz("loop0/device/serial", "LOOPSERI");
        yaz("sdb/device/serial", "IKINCI");
        // The reader is given the fake root instead of the system path.
        SistemKimlikKaynagi kaynak(d.path());
        QCOMPARE(kaynak.DiskSeriNo(), QString());   // sda has none: not taken from sdb
        // With sda/device/serial absent, sda/serial is used: the spaces and line end are cleaned
        // away to give "S12".
        yaz("sda/serial", "  S 1 2\n");
        QCOMPARE(BilgisayarIdAl(kaynak, {}), QStringLiteral("S12"));
        // Once sda/device/serial exists it is preferred over sda/serial.
        yaz("sda/device/serial", "DEVSERI\n");
        // The value is compared after Kirp, so a trailing newline left by the reader does not
        // matter.
        QCOMPARE(Kirp(kaynak.DiskSeriNo()), QStringLiteral("DEVSERI"));
    }
    void ayarKlasoru()
    {
        // Test mode sends the standard locations to a test area, so the user's real settings
        // folder is not created or touched.
        QStandardPaths::setTestModeEnabled(true);
        const QString k = AyarKlasoru();
        QVERIFY(k.endsWith(QStringLiteral("/dorvanto")));
        // AyarKlasoru creates the folder as well as naming it.
        QVERIFY(QDir(k).exists());
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(MakineKimligiTesti)
#include "test_makinekimligi.moc"
