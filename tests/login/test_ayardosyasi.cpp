// ayar.ini: literal UTF-8 keys, mode 0600, defaults, other contents kept; and the
// endpoint choice of the login.
#include "login/ayardosyasi.h"
#include "login/disipal.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace dorvanto;

class AyarDosyasiTesti : public QObject {
    Q_OBJECT
private slots:
    // Each row is written with AyarYaz and read back with AyarOku, so every row must come back
    // unchanged.
    void yazOku_data()
    {
        QTest::addColumn<QString>("isim");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("hatirla");
        QTest::newRow("hatirla") << "AHMET" << "GIZLI1" << true;
        QTest::newRow("hatirlama") << "AHMET" << "GIZLI1" << false;
        // Turkish letters in the name, and '=' and ';' in the password, must survive the round
        // trip even though both signs have a meaning in the ini format.
        QTest::newRow("turkce") << "ŞÜKRÜ ÇİĞDEM" << "ŞİFRE=İ;X" << true;
        // Empty name and password must still round-trip, with the box ticked.
        QTest::newRow("bos") << "" << "" << true;
    }
    void yazOku()
    {
        QFETCH(QString, isim);
        QFETCH(QString, sifre);
        QFETCH(bool, hatirla);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ayar.ini"));
        QVERIFY(AyarYaz(yol, {isim, sifre, hatirla}));
        HatirlananGiris g;
        // Seeding the opposite of the written value means the check below passes only if AyarOku
        // really overwrote hatirla.
        g.hatirla = !hatirla;
        QVERIFY(AyarOku(yol, g));
        QCOMPARE(g.isim, isim);
        QCOMPARE(g.sifre, sifre);
        QCOMPARE(g.hatirla, hatirla);
    }
    void dosyaBicimi()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ayar.ini"));
        QVERIFY(AyarYaz(yol, {QStringLiteral("ALİ"), QStringLiteral("X1"), true}));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray icerik = f.readAll();
        // The section header must be the very first bytes of the file.
        QVERIFY(icerik.startsWith("[kullanici]"));
        // The key is written literally in UTF-8 with the dotless ı, not escaped the way QSettings
        // would escape it.
        QVERIFY(icerik.contains(QStringLiteral("hatırla=1").toUtf8()));
        QVERIFY(icerik.contains(QStringLiteral("isim=ALİ").toUtf8()));
        QVERIFY(icerik.contains("sifre=X1"));
        // No group or other read/write bit may be set, while the owner can both read and write.
        QCOMPARE(QFileInfo(yol).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(QFileInfo(yol).permissions().testFlag(QFile::ReadOwner));
        QVERIFY(QFileInfo(yol).permissions().testFlag(QFile::WriteOwner));
    }
    void digerIcerikKalir()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ayar.ini"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A CRLF file with a comment line, a foreign section and an upper-case KULLANICI section
        // holding an extra key. The write below must keep all of it.
        f.write("; not\r\n[baska]\r\nanahtar=deger\r\n\r\n[KULLANICI]\r\nisim=ESKI\r\nekstra=1\r\n");
        f.close();
        QVERIFY(AyarYaz(yol, {QStringLiteral("YENI"), QStringLiteral("S"), false}));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray icerik = f.readAll();
        // After the write, the foreign section, the extra key and the new name can all be read, so
        // the upper-case section was matched and updated in place.
        QCOMPARE(IniDegeri(icerik, QStringLiteral("baska"), QStringLiteral("anahtar"), {}), QStringLiteral("deger"));
        QCOMPARE(IniDegeri(icerik, QStringLiteral("kullanici"), QStringLiteral("ekstra"), {}), QStringLiteral("1"));
        QCOMPARE(IniDegeri(icerik, QStringLiteral("kullanici"), QStringLiteral("isim"), {}), QStringLiteral("YENI"));
        // Exactly one isim= line means the name was replaced, not appended as a second copy.
        QCOMPARE(icerik.count("isim="), 1);
    }
    void eksikAnahtarlar()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ayar.ini"));
        HatirlananGiris g;
        // With no file, AyarOku returns false and hatirla stays ticked.
        QVERIFY(!AyarOku(yol, g));   // no file: defaults
        QVERIFY(g.hatirla);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only isim is present, and the file starts with three bytes before the section header. A
        // missing sifre reads as an empty string.
        f.write("\xEF\xBB\xBF[kullanici]\nisim=VELI\n");
        f.close();
        QVERIFY(AyarOku(yol, g));
        QCOMPARE(g.isim, QStringLiteral("VELI"));
        QCOMPARE(g.sifre, QString());
        QVERIFY(g.hatirla);   // "hatırla" defaults to ticked
    }
    void yazilamayanDosya()
    {
        QString hata;
        // No file can be created under this path, so AyarYaz must fail and put a non-empty reason
        // into hata.
        QVERIFY(!AyarYaz(QStringLiteral("/proc/olmayan/ayar.ini"), {}, &hata));
        QVERIFY(!hata.isEmpty());
    }
    void ucNokta_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("ofis");
        QTest::addColumn<QString>("sunucu");
        QTest::addColumn<QString>("resim");
        // Only an exact text match with DORVANTO_OFFICE_PUBLIC_IP picks the LAN host and the LAN
        // image base. Any other address picks the public ones.
        QTest::newRow("ofis") << "198.51.100.7" << true << "10.0.0.5" << "http://10.0.0.5:8080/resimgoster.ashx?id=";
        QTest::newRow("dis") << "203.0.113.99" << false << "b2b.example.net" << "http://b2b.example.net/resimgoster.ashx?id=";
        // A trailing space is enough to make the match fail: the address is compared as text, not
        // parsed.
        QTest::newRow("metin olarak") << "198.51.100.7 " << false << "b2b.example.net" << "http://b2b.example.net/resimgoster.ashx?id=";
    }
    void ucNokta()
    {
        QFETCH(QString, ip);
        QFETCH(bool, ofis);
        QFETCH(QString, sunucu);
        QFETCH(QString, resim);
        qputenv("DORVANTO_OFFICE_PUBLIC_IP", "198.51.100.7");
        qputenv("DORVANTO_LAN_HOST", "10.0.0.5");
        qputenv("DORVANTO_PUBLIC_HOST", "b2b.example.net");
        qputenv("DORVANTO_LAN_WEB_BASE", "http://10.0.0.5:8080/");
        qputenv("DORVANTO_WEB_BASE", "http://b2b.example.net/");
        const UcNokta u = UcNoktaSec(ip);
        QCOMPARE(u.ofis, ofis);
        QCOMPARE(u.sunucu, sunucu);
        QCOMPARE(u.resimTabani, resim);
        // The web base is the public one in every row, whichever host is chosen.
        QCOMPARE(u.webTabani, QStringLiteral("http://b2b.example.net/"));
    }
};

QTEST_GUILESS_MAIN(AyarDosyasiTesti)
#include "test_ayardosyasi.moc"
