// Tab caption parsing: the count before "=" and the title after it.
#include "app/sekmebasligi.h"

#include <QTest>

using namespace dorvanto;

class SekmeBasligiTesti : public QObject {
    Q_OBJECT
private slots:
    // Rows pin the parse rules: only the first "=" splits, blanks around the count are dropped ("
    // 7 " gives 7 and "(7)"), and a badge shows for any count text other than zero or empty. A
    // non-integer or overflowing count ("1234.56", "99999999999") keeps sayi at 0 yet is still
    // shown in the badge, while a negative count (-4) is kept in sayi but shows no badge.
    void coz_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<int>("sayi");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<QString>("rozet");
        QTest::newRow("sifir") << "0=Sepet" << 0 << "Sepet" << "";
        QTest::newRow("oniki") << "12=Sepet" << 12 << "Sepet" << "(12)";
        QTest::newRow("esittirsiz") << "Stok Listesi" << 0 << "Stok Listesi" << "";
        QTest::newRow("ilk esittir") << "3=a=b" << 3 << "a=b" << "(3)";
        QTest::newRow("negatif") << "-4=Duyurular" << -4 << "Duyurular" << "";
        QTest::newRow("bosluklu sayi") << " 7 =Sepet" << 7 << "Sepet" << "(7)";
        QTest::newRow("bos sayi") << "=Sepet" << 0 << "Sepet" << "";
        QTest::newRow("kesirli nokta") << "1234.56=Bakiyeler" << 0 << "Bakiyeler" << "(1234.56)";
        QTest::newRow("kesirli virgul") << "12,5=Bakiyeler" << 0 << "Bakiyeler" << "(12,5)";
        QTest::newRow("kesirli sifir") << "0.00=Bakiyeler" << 0 << "Bakiyeler" << "";
        QTest::newRow("metin") << "abc=Sepet" << 0 << "Sepet" << "";
        QTest::newRow("tasan sayi") << "99999999999=Sepet" << 0 << "Sepet" << "(99999999999)";
        QTest::newRow("yalniz esittir") << "=" << 0 << "" << "";
        QTest::newRow("bos") << "" << 0 << "" << "";
    }
    void coz()
    {
        QFETCH(QString, baslik);
        QFETCH(int, sayi);
        QFETCH(QString, gorunen);
        QFETCH(QString, rozet);
        const TSonuc s = SekmeBasligiCoz(baslik);
        QCOMPARE(s.sayi, sayi);
        QCOMPARE(s.baslik, gorunen);
        QCOMPARE(s.rozet, rozet);
    }
    // With "=", a 150-character title is cut to 100 characters; the same text without "=" keeps
    // all 150.
    void baslikYuzKarakter()
    {
        const QString uzun(150, QLatin1Char('x'));
        QCOMPARE(SekmeBasligiCoz(QStringLiteral("5=") + uzun).baslik.size(), 100);
        // without "=" the caption is shown whole
        QCOMPARE(SekmeBasligiCoz(uzun).baslik.size(), 150);
    }
    // SekmeBasligi writes the count, "=", then the title, the form the parser reads back.
    void olustur() { QCOMPARE(SekmeBasligi(0, QStringLiteral("Stok Listesi")), QStringLiteral("0=Stok Listesi")); }
};

// The parser needs no application object, so the test runs without a GUI.
QTEST_APPLESS_MAIN(SekmeBasligiTesti)
#include "test_sekmebasligi.moc"
