// The rules of the order screens that need no server: the memo of the seller's notes,
// the price dialog's preview and the plain quantity text.
#include "ordering/siparisislemleri.h"

#include <QLocale>
#include <QTest>

using namespace dorvanto;

// Tests the order-screen rules that run without a server, one slot per helper. Table-driven slots
// pair a `_data` function, which names its columns and rows, with a test that reads one row at a
// time through QFETCH and compares the helper's output with the expected text or value. The other
// slots build their own input in place, either a small TableData row or a hand-filled result
// struct. initTestCase runs first and sets the default locale that the expected number strings are
// written for.
class TestSiparisIslemleri : public QObject {
    Q_OBJECT
private slots:
    // The expected previews such as "6,172.50" use a comma for thousands and a dot for decimals,
    // which matches this locale. Under another default locale those rows would not match.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void alaninNotu_data()
    {
        QTest::addColumn<QString>("bizim");
        QTest::addColumn<QString>("satici");
        QTest::addColumn<QString>("beklenen");
        // An empty or whitespace-only seller note leaves our message unchanged. A non-blank note
        // is appended after a dashed line and a "Satıcı Notu:" heading, and it keeps its own
        // surrounding spaces, as the third row shows.
        QTest::newRow("not yok") << "Hazırlanıyor." << "" << "Hazırlanıyor.";
        QTest::newRow("yalniz bosluk") << "Hazırlanıyor." << " \t  " << "Hazırlanıyor.";
        QTest::newRow("satici notu") << "Hazırlanıyor." << "  Ödeme & sevk  "
                                     << "Hazırlanıyor.\n----------------------\nSatıcı Notu:\n  Ödeme & sevk  ";
        // When our message is empty, the result starts directly at the dashed line, with no
        // leading newline.
        QTest::newRow("bizim mesaj bos") << "" << "Aranacak." << "----------------------\nSatıcı Notu:\nAranacak.";
    }
    void alaninNotu()
    {
        QFETCH(QString, bizim);
        QFETCH(QString, satici);
        QFETCH(QString, beklenen);
        TSiparisDipAyrinti d;
        d.SetBizimMesaj(bizim);
        d.SetSaticiNotu(satici);
        QCOMPARE(AlaninNotuMetni(d), beklenen);
    }

    void netFiyat_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("kdvDahil");
        // 100 less 10 % gives a net of 90. With KDV 18 that is 90 × 1.18 = 106.20, and with KDV 20
        // it is 90 × 1.20 = 108.00.
        QTest::newRow("100, %10, KDV 18") << 100.0 << 10.0 << 18.0 << "90.00" << "106.20";
        QTest::newRow("100, %10, KDV 20") << 100.0 << 10.0 << 20.0 << "90.00" << "108.00";
        QTest::newRow("indirim 0") << 100.0 << 0.0 << 18.0 << "100.00" << "118.00";
        // A negative discount is not added to the price: the net stays 100, and with KDV 18 the
        // total is 100 × 1.18 = 118.00.
        QTest::newRow("eksi indirim fiyatin kendisi") << 100.0 << -5.0 << 18.0 << "100.00" << "118.00";
        // Values below ten still print two integer digits and two decimals.
        QTest::newRow("iki tam hane") << 5.0 << 0.0 << 0.0 << "05.00" << "05.00";
        // 12345 less 50 % is 6172.50, and 6172.50 × 1.10 = 6789.75. Both are printed with a
        // thousands separator.
        QTest::newRow("binlik") << 12345.0 << 50.0 << 10.0 << "6,172.50" << "6,789.75";
    }
    void netFiyat()
    {
        QFETCH(double, fiyat);
        QFETCH(double, iskonto);
        QFETCH(double, kdv);
        QFETCH(QString, net);
        QFETCH(QString, kdvDahil);
        const FiyatOnizleme o = NetFiyatHesapla(fiyat, iskonto, kdv);
        QCOMPARE(o.net, net);
        QCOMPARE(o.kdvDahil, kdvDahil);
    }

    void sadeSayi()
    {
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        // A whole value prints with no decimal part, and the Turkish locale supplies a comma as
        // the decimal separator.
        QCOMPARE(SadeSayi(12, tr), QStringLiteral("12"));
        QCOMPARE(SadeSayi(2.5, tr), QStringLiteral("2,5"));
        QCOMPARE(SadeSayi(1234.25, tr), QStringLiteral("1234,25"));   // no grouping
        QCOMPARE(SadeSayi(0.1 + 0.2, QLocale::c()), QStringLiteral("0.30000000000000004"));   // shortest exact form
    }

    void bakiyeSatiri()
    {
        // The columns are added in the order the `set` calls below rely on: column 7, KDV, is left
        // unset in row r. BakiyeSatiriOku is given the table and the row index.
        TableData t;
        for (const char *f : {"STOK_STOKNO", "SIRANO", "STOKHAR_NO"})
            t.addColumn(FieldDef(QLatin1String(f), FieldType::Int));
        for (const char *f : {"MIKTAR", "KALAN", "ELDEKI"})
            t.addColumn(FieldDef(QLatin1String(f), FieldType::Float));
        t.addColumn(FieldDef(QStringLiteral("BARKOD"), FieldType::String));
        t.addColumn(FieldDef(QStringLiteral("KDV"), FieldType::Int));
        const int r = t.appendRow();
        t.set(r, 0, 1042);
        t.set(r, 1, 7);
        t.set(r, 2, 500007);
        t.set(r, 3, 6.0);
        t.set(r, 4, 3.0);
        t.set(r, 5, 37.0);
        t.set(r, 6, QStringLiteral("AB-1"));
        const BakiyeSatiri s = BakiyeSatiriOku(t, r);
        QCOMPARE(s.stokno, 1042);
        QCOMPARE(s.sirano, 7);
        QCOMPARE(s.stokharNo, 500007);
        QCOMPARE(s.miktar, 6.0);
        QCOMPARE(s.kalan, 3.0);
        // ELDEKI comes back as text, and the whole value 37.0 is printed as "37".
        QCOMPARE(s.eldeki, QStringLiteral("37"));
        QCOMPARE(s.kdv, 18.0);   // KDV null: the rate of a line without one
        // A table with only SIRANO, lacking the other columns, makes BakiyeSatiriOku throw
        // TableError rather than return a partly filled line.
        TableData eksik;
        eksik.addColumn(FieldDef(QStringLiteral("SIRANO"), FieldType::Int));
        eksik.appendRow();
        QVERIFY_THROWS_EXCEPTION(TableError, BakiyeSatiriOku(eksik, 0));
    }

    void tekrarSiparisMetinleri()
    {
        // The question puts the line count into a fixed sentence.
        QCOMPARE(TekrarSiparisSorusu(3), QStringLiteral("Bu siparişin 3 satırı bugünkü fiyatlarla sepete eklensin mi ?"));
        TekrarSiparisSonucu s;
        s.eklenen = 2;
        // With no missing parts, only the count sentence is returned.
        QCOMPARE(TekrarSiparisMesaji(s), QStringLiteral("2 satır sepete eklendi."));
        // Each missing part adds one line, listed after a blank line and a heading sentence, in
        // the order the parts were appended.
        s.bulunamayan << "ESK-1 - Eski balata" << "ESK-2 - Eski disk";
        QCOMPARE(TekrarSiparisMesaji(s), QStringLiteral("2 satır sepete eklendi.\n\nŞu parçalar artık bulunamadığı için "
                                                        "sepete eklenmedi:\nESK-1 - Eski balata\nESK-2 - Eski disk"));
    }
};

QTEST_GUILESS_MAIN(TestSiparisIslemleri)
#include "test_siparisislemleri.moc"
