// The statement's rules without a display: the running balance and its mark, the kind of
// document behind a row, the names of downloaded documents, the overdue amount, the
// chart's points.
#include "account/ekstrehesap.h"

#include "server/sonuctablosu.h"

#include <QTest>

using namespace dorvanto;

// Registers QVector<Hareket> with the meta-type system, which QTest::addColumn and QFETCH need
// before they can carry it as a data column.
Q_DECLARE_METATYPE(QVector<Hareket>)

class EkstreHesapTesti : public QObject {
    Q_OBJECT
private slots:
    // Sets the default locale to Turkish for every test function, so any locale-aware formatting
    // or parsing inside the tested functions uses the comma as the decimal and the dot as the
    // thousands separator.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // Each Hareket is written as {debit, credit}, and each expected balance is the running sum of
    // debit minus credit: 100, then 100 - 150 = -50, then -50 + 50 = 0. The mark is "B" above
    // zero, "A" below and a blank at zero.
    void yuruyenBakiye_data()
    {
        QTest::addColumn<QVector<Hareket>>("hareketler");
        QTest::addColumn<QList<double>>("bakiyeler");
        QTest::addColumn<QStringList>("isaretler");
        QTest::newRow("debit, credit, settled") << QVector<Hareket>{{100, 0}, {0, 150}, {50, 0}}
                                                << QList<double>{100, -50, 0} << QStringList{"B", "A", " "};
        // No movements must give no balance rows and no failure.
        QTest::newRow("empty") << QVector<Hareket>{} << QList<double>{} << QStringList{};
        // 0.1 + 0.2 - 0.3 is 5.55e-17 in doubles: a settled account must not read "B"
        QTest::newRow("cents settle to zero") << QVector<Hareket>{{0.1, 0}, {0.2, 0}, {0, 0.3}}
                                              << QList<double>{0.1, 0.3, 0} << QStringList{"B", "B", " "};
        // 1 + 1e16 - 1e16 is 0 in doubles; 1 + (1e16 - 1e16) is 1
        QTest::newRow("difference taken first") << QVector<Hareket>{{1, 0}, {1e16, 1e16}, {0, 3}}
                                                << QList<double>{1, 1, -2} << QStringList{"B", "B", "A"};
        // The first row holds equal debit and credit and nets to 0 with a blank mark. The second
        // gives 10 - 10.01 = -0.01, so a cent of credit must still read "A" even though the cents
        // case above rounds a tiny residue to zero.
        QTest::newRow("both sides in one row") << QVector<Hareket>{{250.75, 250.75}, {10, 10.01}}
                                               << QList<double>{0, -0.01} << QStringList{" ", "A"};
    }
    void yuruyenBakiye()
    {
        QFETCH(QVector<Hareket>, hareketler);
        QFETCH(QList<double>, bakiyeler);
        QFETCH(QStringList, isaretler);
        const QVector<BakiyeSatiri> s = YuruyenBakiye(hareketler);
        // The sizes are compared first so that the loop below never indexes past the expected
        // lists.
        QCOMPARE(s.size(), bakiyeler.size());
        for (int i = 0; i < s.size(); ++i) {
            QCOMPARE(s[i].bakiye, bakiyeler[i]);
            QCOMPARE(s[i].d, isaretler[i]);
        }
    }

    // The pass over a table rewrites BAKIYE and D of every row from 0, whatever the
    // server had put there, and leaves the cursor on the first row.
    void tablodaBakiye()
    {
        // The columns are added in the order BORC, ALACAK, BAKIYE, D, and the test later reads
        // BAKIYE and D by their positions 2 and 3.
        TableData t;
        t.addColumn(FieldDef(QStringLiteral("BORC"), FieldType::Float));
        t.addColumn(FieldDef(QStringLiteral("ALACAK"), FieldType::Float));
        t.addColumn(FieldDef(QStringLiteral("BAKIYE"), FieldType::Float));
        t.addColumn(FieldDef(QStringLiteral("D"), FieldType::String, 1));
        const double satirlar[][2] = {{100, 0}, {0, 150}, {50, 0}, {0, 20.5}};
        for (const auto &s : satirlar) {
            const int r = t.appendRow();
            t.set(r, 0, s[0]);
            t.set(r, 1, s[1]);
            // 999 and "X" are stale values that the pass must overwrite in every row.
            t.set(r, 2, 999.0);
            t.set(r, 3, QStringLiteral("X"));
        }
        ResultTable ekstre;
        ekstre.loadFromPacket(t);
        // Moving the cursor to the last row first is what lets the recNo check below show that the
        // pass brings it back to row 0.
        ekstre.setRecNo(3);
        EkstreBakiyeHesapla(ekstre);
        // 100; 100 - 150 = -50; -50 + 50 = 0; 0 - 20.5 = -20.5.
        const double beklenen[] = {100, -50, 0, -20.5};
        const char *isaret[] = {"B", "A", " ", "A"};
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(ekstre.asFloat(r, 2), beklenen[r]);
            QCOMPARE(ekstre.asString(r, 3), QLatin1String(isaret[r]));
        }
        QCOMPARE(ekstre.recNo(), 0);
        // The pass must leave the table's controls enabled when it finishes.
        QVERIFY(!ekstre.controlsDisabled());
        // twice gives the same: every pass starts from 0
        EkstreBakiyeHesapla(ekstre);
        QCOMPARE(ekstre.asFloat(3, 2), -20.5);

        // This table has BORC alone, without ALACAK, BAKIYE or D, and the pass must throw
        // TableError on it.
        ResultTable eksik;
        TableData e;
        e.addColumn(FieldDef(QStringLiteral("BORC"), FieldType::Float));
        e.appendRow();
        eksik.loadFromPacket(e);
        QVERIFY_THROWS_EXCEPTION(TableError, EkstreBakiyeHesapla(eksik));
    }

    void evrakTuru_data()
    {
        QTest::addColumn<QString>("turadi");
        QTest::addColumn<int>("tur");
        QTest::newRow("Tahsilat") << "Tahsilat" << int(EvrakTuru::Tahsilat);
        // "Tediye" maps to the same kind as "Tahsilat".
        QTest::newRow("Tediye") << "Tediye" << int(EvrakTuru::Tahsilat);
        // The match is exact and case-sensitive: a lower-case name or a trailing blank gives Yok.
        QTest::newRow("lower case") << "tahsilat" << int(EvrakTuru::Yok);
        QTest::newRow("trailing blank") << "Tediye " << int(EvrakTuru::Yok);
        // The three invoice names share only the capitalised word "Fatura"; the lower-case
        // "faturası" in the next row does not count.
        QTest::newRow("sales invoice") << "Toptan Satış Faturası" << int(EvrakTuru::Fatura);
        QTest::newRow("return invoice") << "Satış İade Faturası" << int(EvrakTuru::Fatura);
        QTest::newRow("Fatura alone") << "Fatura" << int(EvrakTuru::Fatura);
        QTest::newRow("lower-case fatura") << "satış faturası" << int(EvrakTuru::Yok);
        QTest::newRow("carried balance") << "Devir Bakiyesi" << int(EvrakTuru::Yok);
        QTest::newRow("empty") << "" << int(EvrakTuru::Yok);
    }
    void evrakTuru()
    {
        QFETCH(QString, turadi);
        QFETCH(int, tur);
        QCOMPARE(int(EvrakTuruBul(turadi)), tur);
    }

    void dosyaAdlari()
    {
        // The path is folder + name + number + ".pdf". A slash is added when the folder lacks one,
        // and no second slash is added when the folder already ends with one, as the "/d/" case
        // shows.
        QCOMPARE(BelgeDosyaYolu(QStringLiteral("/home/u/Belgeler"), QStringLiteral("sanalposodeme"), 9446),
                 QStringLiteral("/home/u/Belgeler/sanalposodeme9446.pdf"));
        // report 6 for customer 150: the sum of the two numbers
        QCOMPARE(BelgeDosyaYolu(QStringLiteral("/d/"), QStringLiteral("rapor"), 6 + 150), QStringLiteral("/d/rapor156.pdf"));
    }

    void uyariTutari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<bool>("var");
        // Turkish separators: a dot groups thousands and a comma marks decimals, so "12.345,67" is
        // 12345.67.
        QTest::newRow("server's text") << "Vadesi 42 gün geçmiş 12.345,67 TL bakiyeniz bulunmaktadır. Lütfen ödemenizi yapınız."
                                       << 12345.67 << true;
        QTest::newRow("small amount") << "Vadesi 3 gün geçmiş 5,10 TL bakiyeniz var" << 5.10 << true;
        // The English form, with commas for thousands and a dot for decimals, must also give
        // 1234567.89.
        QTest::newRow("English separators") << "Overdue 1,234,567.89 TL" << 1234567.89 << true;
        // "1.500" with no decimal part is read as 1500, with the dot taken as a thousands
        // separator rather than as 1.5.
        QTest::newRow("no decimals") << "Gecikmiş 1.500 TL" << 1500.0 << true;
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("no amount") << "Lütfen ödemenizi yapınız." << 0.0 << false;
    }
    void uyariTutari()
    {
        QFETCH(QString, metin);
        QFETCH(double, tutar);
        QFETCH(bool, var);
        // has_value is compared before any dereference, so rows with no amount never read *t.
        const std::optional<double> t = UyariTutari(metin);
        QCOMPARE(t.has_value(), var);
        if (var)
            QCOMPARE(*t, tutar);
    }

    // One point per day, the day's last balance, in the statement's order.
    void grafikNoktalari()
    {
        TableData t;
        t.addColumn(FieldDef(QStringLiteral("TARIH"), FieldType::Date));
        t.addColumn(FieldDef(QStringLiteral("BAKIYE"), FieldType::Float));
        // TARIH holds serial days. The two rows on day 46000 collapse to the last balance, -5; day
        // 46003 gives 7 and day 46010 gives 0.
        const double satirlar[][2] = {{46000, 10}, {46000, -5}, {46003, 7}, {46010, 0}};
        for (const auto &s : satirlar) {
            const int r = t.appendRow();
            t.set(r, 0, s[0]);
            t.set(r, 1, s[1]);
        }
        // The dateless row is dropped, so four dated rows yield three points.
        t.appendRow();   // a row without a date
        ResultTable e;
        e.loadFromPacket(t);
        const QVector<GrafikNoktasi> n = BakiyeGrafigiNoktalari(e);
        QCOMPARE(n.size(), 3);
        // The serial day is counted from 1899-12-30.
        QCOMPARE(n[0].tarih, QDate(1899, 12, 30).addDays(46000));
        QCOMPARE(n[0].bakiye, -5.0);
        QCOMPARE(n[1].bakiye, 7.0);
        QCOMPARE(n[2].tarih, QDate(1899, 12, 30).addDays(46010));
        QCOMPARE(n[2].bakiye, 0.0);
    }
};

// No window is shown, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(EkstreHesapTesti)
#include "test_ekstrehesap.moc"
