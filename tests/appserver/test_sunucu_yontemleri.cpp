// Every server method of the stand-in, called through the client's own proxy:
// the columns and types the screens rely on, and the round trips of the basket,
// the orders and the balances.
#include "tests/support/testsunucusu.h"

#include "server/baglanti.h"
#include "server/servermethods.h"
#include "server/tablodata.h"
#include "server/transfernesneleri.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace dorvanto;
using dorvanto::test::TestSunucusu;

namespace {

// One expected column: its exact name and its field type.
struct Beklenen {
    const char *ad;
    FieldType tur;
};

// Fails the test unless every expected column is present with its type.
void sutunlariDenetle(const TableData &t, std::initializer_list<Beklenen> beklenen)
{
    // A failing QVERIFY2 returns from this helper only. QTest still marks the case failed, and the
    // caller carries on.
    for (const Beklenen &b : beklenen) {
        const int i = t.indexOf(QLatin1String(b.ad));
        QVERIFY2(i >= 0, b.ad);
        QVERIFY2(t.columns[size_t(i)].def.type == b.tur, b.ad);
        QCOMPARE(t.columns[size_t(i)].def.name, QString::fromUtf8(b.ad));  // exact capitals
    }
}

// Column names in table order, for checks of the whole layout.
QStringList adlar(const TableData &t)
{
    QStringList a;
    for (const ColumnData &c : t.columns)
        a << c.def.name;
    return a;
}

// Scans the rows in order and returns the first whose column holds deger as an integer, or -1 when
// none does.
int satirBul(const TableData &t, const char *sutun, qint64 deger)
{
    const int c = t.indexOf(QLatin1String(sutun));
    for (int r = 0; r < t.rowCount; ++r)
        if (t.asInt64(r, c) == deger)
            return r;
    return -1;
}

// Cell readers that look the column up by name, so the checks do not depend on column positions.
double hucre(const TableData &t, int r, const char *sutun) { return t.asFloat(r, t.indexOf(QLatin1String(sutun))); }
QString metin(const TableData &t, int r, const char *sutun) { return t.asString(r, t.indexOf(QLatin1String(sutun))); }

} // namespace

// Each case gets its own server in init, so changes made by one case never reach the next.
class TestSunucuYontemleri : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> s;
    // The proxy is built on *bag, so the connection must outlive it. Declaring bag before vekil
    // destroys vekil first.
    std::unique_ptr<ServerConnection> bag;
    std::unique_ptr<TServerMethods1Client> vekil;
    // Login records fetched once per case. bayi is the demo dealer and satici the demo sales
    // representative.
    TSonucBilgisi bayi;   // type 3, customer 1001
    TSonucBilgisi satici; // type 1

    // Drops the old proxy before its connection is replaced, so no proxy ever refers to a
    // destroyed connection.
    void baglan()
    {
        vekil.reset();
        bag = std::make_unique<ServerConnection>();
        bag->setHostName(s->host());
        bag->setPort(s->port());
        bag->Open();
        vekil = std::make_unique<TServerMethods1Client>(*bag);
    }
    // BuyukGetir may return null for an unknown machine. The copy then stays default-built, and
    // init catches that through Varmi.
    TSonucBilgisi kayit(const QString &id)
    {
        TSonucBilgisi *b = vekil->BuyukGetir(id);
        TSonucBilgisi k;
        if (b)
            k.Kopyala(*b);
        return k;
    }

private slots:
    // Runs before every case, so all counts below assume the untouched demo data.
    void init()
    {
        // every case gets a fresh copy of the demo data
        s = std::make_unique<TestSunucusu>();
        QVERIFY2(s->basladi(), qPrintable(s->hata()));
        baglan();
        bayi = kayit(QStringLiteral("DEMO-BAYI"));
        satici = kayit(QStringLiteral("DEMO-SATICI"));
        QVERIFY(bayi.Varmi());
        QCOMPARE(satici.MusteriTipi(), 1);
    }
    // Tears down in dependency order: proxy, connection, then server.
    void cleanup()
    {
        vekil.reset();
        bag.reset();
        s.reset();
    }

    void stokArama()
    {
        DataPacket *p = vekil->StokAraGetir(QStringLiteral("FREN BALATASI"), bayi.Kopya());
        QVERIFY(p);
        const TableData &t = p->data;
        // More than 10 matches are expected, and every row's ADI must contain the search term.
        QVERIFY(t.rowCount > 10);
        sutunlariDenetle(t, {{"STOK_STOKNO", FieldType::Int}, {"BARKOD", FieldType::String}, {"ADI", FieldType::String},
                             {"DIGERADI", FieldType::String}, {"OEM1", FieldType::String}, {"OEM4", FieldType::String},
                             {"OEMNO", FieldType::String}, {"FINISHKOD", FieldType::String},
                             {"URETICIKODU", FieldType::String}, {"OZELKOD", FieldType::String},
                             {"MARKA", FieldType::String}, {"MODEL", FieldType::String}, {"ANAGRUP", FieldType::String},
                             {"BIRIM", FieldType::String}, {"KALAN", FieldType::Float},
                             {"ALINANSIPARIS", FieldType::Float}, {"VERILENSIPARIS", FieldType::Float},
                             {"KDV", FieldType::Int}, {"FIYAT", FieldType::Float}, {"LISTEFIYAT1", FieldType::Float},
                             {"KAMPFIYAT", FieldType::Float}, {"NETFIYAT", FieldType::Float},
                             {"KDVDAHIL", FieldType::Float}, {"INDIRIMYAZI", FieldType::String},
                             {"IND1", FieldType::Float}, {"IND2", FieldType::Float}, {"IND3", FieldType::Float},
                             {"IND4", FieldType::Float}, {"DURUM", FieldType::Int}, {"RESIM", FieldType::Int},
                             {"Y", FieldType::Int}, {"K", FieldType::Int}, {"BARKOD_BARKODNO", FieldType::String},
                             {"DPKOD", FieldType::String}, {"PKOD", FieldType::String}});
        for (int r = 0; r < t.rowCount; ++r)
            QVERIFY(metin(t, r, "ADI").contains(QStringLiteral("FREN BALATASI")));
        // customer 1001 has 25 % and 10 %: the prices follow from them
        for (int r = 0; r < t.rowCount; ++r) {
            // Campaign rows take the campaign price and carry no customer discount.
            if (hucre(t, r, "K") > 0) {
                QCOMPARE(hucre(t, r, "FIYAT"), hucre(t, r, "KAMPFIYAT"));
                QCOMPARE(hucre(t, r, "IND1"), 0.0);
                continue;
            }
            // Other rows carry the customer's two discounts. Worked example: a list price of 100
            // gives 100 × 0.75 × 0.9 = 67.50 net, which becomes 81.00 with 20 % KDV.
            QCOMPARE(hucre(t, r, "IND1"), 25.0);
            QCOMPARE(hucre(t, r, "IND2"), 10.0);
            QCOMPARE(metin(t, r, "INDIRIMYAZI"), QStringLiteral("25+10"));
            QCOMPARE(hucre(t, r, "FIYAT"), hucre(t, r, "LISTEFIYAT1"));
            // half a cent rounds away from zero
            const double net = std::round(hucre(t, r, "FIYAT") * 0.75 * 0.9 * 100 + 1e-6) / 100;
            QVERIFY(qAbs(hucre(t, r, "NETFIYAT") - net) < 0.006);
            const double kdvli = std::round(hucre(t, r, "NETFIYAT") * (1 + hucre(t, r, "KDV") / 100) * 100 + 1e-6) / 100;
            QVERIFY(qAbs(hucre(t, r, "KDVDAHIL") - kdvli) < 0.006);
        }
    }

    void stokAramaKatlamaVeSinir()
    {
        // Turkish letters are folded as the search box folds them
        const int a = vekil->StokAraGetir(QStringLiteral("SÜSPANSİYON"), bayi.Kopya())->data.rowCount;
        // The dotless and dotted spellings must find the same rows, so the server folds Turkish
        // letters before matching.
        const int b = vekil->StokAraGetir(QStringLiteral("SUSPANSIYON"), bayi.Kopya())->data.rowCount;
        QVERIFY(a > 0);
        QCOMPARE(a, b);
        QCOMPARE(vekil->StokAraGetir(QStringLiteral("ZZZYOKBOYLE"), bayi.Kopya())->data.rowCount, 0);
        // an empty search lists the whole catalogue
        QCOMPARE(vekil->StokAraGetir(QString(), bayi.Kopya())->data.rowCount, 5000);
    }

    void yeniVeKampanya()
    {
        // Every row from the new-items list is marked Y = 1.
        TableData y = vekil->YenilerVer2(1001)->data;
        QVERIFY(y.rowCount > 50);
        sutunlariDenetle(y, {{"INDIRIM", FieldType::Float}, {"LISTEFIYAT1", FieldType::Float}, {"KAMPFIYAT", FieldType::Float},
                             {"IND1", FieldType::Float}, {"STOK_STOKNO", FieldType::Int}});
        for (int r = 0; r < y.rowCount; ++r)
            QCOMPARE(hucre(y, r, "Y"), 1.0);
        // For customer type 3, every campaign row is marked K = 1 and is cheaper than its old
        // price.
        TableData k = vekil->KampanyaliVer2(1001, 3)->data;
        QVERIFY(k.rowCount > 50);
        sutunlariDenetle(k, {{"ESKIFIYAT", FieldType::Float}, {"INDIRIM", FieldType::Float}, {"FIYAT", FieldType::Float},
                             {"DURUM", FieldType::Int}, {"RESIM", FieldType::Int}});
        for (int r = 0; r < k.rowCount; ++r) {
            QCOMPARE(hucre(k, r, "K"), 1.0);
            QVERIFY(hucre(k, r, "FIYAT") < hucre(k, r, "ESKIFIYAT"));
        }
        QCOMPARE(vekil->KampanyaliVer2(1002, 4)->data.rowCount, 0);  // type 4 sees no campaign
    }

    void durumlarinHepsiVar()
    {
        // Over the whole catalogue, every status from 0 to 5 must occur at least once. The RESIM
        // values summed over all rows must pass 2000.
        const TableData t = vekil->StokAraGetir(QString(), bayi.Kopya())->data;
        QSet<qint64> durumlar;
        int resimli = 0;
        for (int r = 0; r < t.rowCount; ++r) {
            durumlar.insert(qint64(hucre(t, r, "DURUM")));
            resimli += int(hucre(t, r, "RESIM"));
        }
        QCOMPARE(durumlar, QSet<qint64>({0, 1, 2, 3, 4, 5}));
        QVERIFY(resimli > 2000);
    }

    void sepetGidisDonus()
    {
        // The demo basket of customer 1001 starts with five lines.
        TableData sepet = vekil->SepetVer2(1001)->data;
        const int ilk = sepet.rowCount;
        QCOMPARE(ilk, 5);
        sutunlariDenetle(sepet, {{"SIRANO", FieldType::Int}, {"SEC", FieldType::Int}, {"STOKNO", FieldType::Int},
                                 {"BARKOD", FieldType::String}, {"STOKADI", FieldType::String}, {"MARKA", FieldType::String},
                                 {"FINISHKOD", FieldType::String}, {"MODEL", FieldType::String}, {"MIKTAR", FieldType::Float},
                                 {"BIRIMFIYAT", FieldType::Float}, {"NETBIRIMFIYAT", FieldType::Float}, {"KDV", FieldType::Int},
                                 {"TUTAR", FieldType::Float}, {"INDIRIMTUTAR", FieldType::Float},
                                 {"INDIRIMORANI1", FieldType::Float}, {"INDIRIMORANI2", FieldType::Float},
                                 {"INDIRIMORANI3", FieldType::Float}, {"INDIRIMORANI4", FieldType::Float},
                                 {"VERILISTARIHI", FieldType::Date}, {"TARIH", FieldType::Date}, {"NETTUTAR", FieldType::Float},
                                 {"VERGITUTARI", FieldType::Float}, {"INDIRIMYAZI", FieldType::String},
                                 {"VEREN", FieldType::String}, {"DURUM", FieldType::Int}, {"KALAN", FieldType::Float},
                                 {"STOK_STOKNO", FieldType::Int}, {"CARIKOD", FieldType::String}});
        // The selection column must come first, ahead of every other basket column.
        QCOMPARE(adlar(sepet).first(), QStringLiteral("SEC"));

        // add
        QCOMPARE(vekil->SepetEkle2(bayi.Kopya(), 1001, 1500, QStringLiteral("X"), QStringLiteral("Y"), 3, 20, 100.0, 25,
                                   bayi.Sirano(), 0, 10, 0, 0),
                 1);
        sepet = vekil->SepetVer2(1001)->data;
        QCOMPARE(sepet.rowCount, ilk + 1);
        const int r = sepet.rowCount - 1;
        // The new line's SIRANO is kept, because updates and ticks address a line by it.
        const int sirano = int(hucre(sepet, r, "SIRANO"));
        QCOMPARE(qint64(hucre(sepet, r, "STOKNO")), 1500);
        QCOMPARE(hucre(sepet, r, "MIKTAR"), 3.0);
        // Worked example: 3 units at 100 make TUTAR 300. The net unit price is 100 × 0.75 × 0.9 =
        // 67.50, so the discount is 300 − 3 × 67.50 = 97.50.
        QCOMPARE(hucre(sepet, r, "TUTAR"), 300.0);
        QCOMPARE(hucre(sepet, r, "NETBIRIMFIYAT"), 67.5);
        QCOMPARE(hucre(sepet, r, "INDIRIMTUTAR"), 97.5);
        QCOMPARE(hucre(sepet, r, "SEC"), 0.0);
        QCOMPARE(metin(sepet, r, "INDIRIMYAZI"), QStringLiteral("25+10"));
        QCOMPARE(metin(sepet, r, "VEREN"), QStringLiteral("BAYI"));
        QVERIFY(metin(sepet, r, "BARKOD").endsWith(QStringLiteral("001500")));  // the server's own code, not "X"

        // change the line addressed by its SIRANO
        QCOMPARE(vekil->SepetGuncelle2(bayi.Kopya(), 1001, 1500, {}, {}, 5, 20, 80.0, 0, bayi.Sirano(), sirano, 0, 0, 0), 1);
        sepet = vekil->SepetVer2(1001)->data;
        const int r2 = satirBul(sepet, "SIRANO", sirano);
        // The update set the quantity to 5, the price to 80 and no discount, so TUTAR is 400 and
        // INDIRIMTUTAR is 0.
        QCOMPARE(hucre(sepet, r2, "MIKTAR"), 5.0);
        QCOMPARE(hucre(sepet, r2, "TUTAR"), 400.0);
        QCOMPARE(hucre(sepet, r2, "INDIRIMTUTAR"), 0.0);
        // An update aimed at a SIRANO that does not exist returns 0.
        QCOMPARE(vekil->SepetGuncelle2(bayi.Kopya(), 1001, 1500, {}, {}, 5, 20, 80.0, 0, 0, 987654, 0, 0, 0), 0);

        // tick
        vekil->SepetSecimGuncelle(sirano, 1);
        // Reuses row index r2 from before the tick, which holds only while the basket order stays
        // the same.
        QCOMPARE(hucre(vekil->SepetVer2(1001)->data, r2, "SEC"), 1.0);

        // delete one line
        vekil->SepetSatirSil(bayi.Kopya(), int(hucre(sepet, 0, "SIRANO")), QStringLiteral("silindi"));
        // One line was added and one deleted, so the count is back to five.
        QCOMPARE(vekil->SepetVer2(1001)->data.rowCount, ilk);

        // the badge follows
        QCOMPARE(vekil->BalonGetir(bayi.Kopya())->data.asInt64(0, 0), qint64(ilk));

        // everything
        QCOMPARE(vekil->SepetHepsiniSil(bayi.Kopya()), ilk);
        // SepetHepsiniSil returned the number of lines it removed; 1001's basket is now empty.
        QCOMPARE(vekil->SepetVer2(1001)->data.rowCount, 0);
        QCOMPARE(vekil->SepetVer2(1002)->data.rowCount, 2);  // other customers untouched
    }

    // Each row breaks one rule of the basket add: unknown part, quantity of zero or below,
    // negative price, discount above 100 %, or unknown customer.
    void sepetEkleReddeder_data()
    {
        QTest::addColumn<int>("carino");
        QTest::addColumn<int>("stokno");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("ind1");
        QTest::newRow("bilinmeyen parça") << 1001 << 999999 << 1.0 << 10.0 << 0.0;
        QTest::newRow("sıfır miktar") << 1001 << 1500 << 0.0 << 10.0 << 0.0;
        QTest::newRow("eksi miktar") << 1001 << 1500 << -2.0 << 10.0 << 0.0;
        QTest::newRow("eksi fiyat") << 1001 << 1500 << 1.0 << -10.0 << 0.0;
        QTest::newRow("yüzde yüzü aşan indirim") << 1001 << 1500 << 1.0 << 10.0 << 150.0;
        QTest::newRow("bilinmeyen cari") << 424242 << 1500 << 1.0 << 10.0 << 0.0;
    }
    // A refused add returns 0 and leaves both 1001's basket and the target customer's basket as
    // they were. An unknown customer has none.
    void sepetEkleReddeder()
    {
        QFETCH(int, carino);
        QFETCH(int, stokno);
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(double, ind1);
        const int once = vekil->SepetVer2(1001)->data.rowCount;
        QCOMPARE(vekil->SepetEkle2(bayi.Kopya(), carino, stokno, {}, {}, miktar, 20, fiyat, ind1, 0, 0, 0, 0, 0), 0);
        QCOMPARE(vekil->SepetVer2(1001)->data.rowCount, once);
        QCOMPARE(vekil->SepetVer2(carino)->data.rowCount, carino == 1001 ? once : 0);
    }

    void siparisGidisDonus()
    {
        // The order list is taken before ordering, so exactly one new order can be counted
        // afterwards.
        const TableData onceSiparis = vekil->OncekiSiparisler(1001)->data;
        TableData sepet = vekil->SepetVer2(1001)->data;
        // the demo basket of 1001 has its first two lines ticked
        double tutar = 0, indirim = 0;
        int secili = 0;
        // Adds up the lines ticked in the demo basket. Their TUTAR minus INDIRIMTUTAR is what the
        // order's net total must match.
        for (int r = 0; r < sepet.rowCount; ++r)
            if (hucre(sepet, r, "SEC") == 1) {
                tutar += hucre(sepet, r, "TUTAR");
                indirim += hucre(sepet, r, "INDIRIMTUTAR");
                ++secili;
            }
        QCOMPARE(secili, 2);
        // Delivery 1, cargo type 1 and company 2 are a valid combination here. Ordering removes
        // exactly the two ticked lines from the basket.
        QVERIFY(vekil->SiparisKaydet(bayi.Kopya(), 1001, 1, 1, QStringLiteral("Acil lütfen"), bayi.Sirano(), 2));
        QCOMPARE(vekil->SepetVer2(1001)->data.rowCount, sepet.rowCount - 2);

        const TableData sip = vekil->OncekiSiparisler(1001)->data;
        QCOMPARE(sip.rowCount, onceSiparis.rowCount + 1);
        sutunlariDenetle(sip, {{"IDNO", FieldType::Int}, {"TARIH", FieldType::Date}, {"KARGO", FieldType::String},
                               {"TESLIM", FieldType::String}, {"VEREN", FieldType::String}, {"VERGI", FieldType::Float},
                               {"NETTUTAR", FieldType::Float}, {"TUTAR", FieldType::Float}, {"DURUM", FieldType::String},
                               {"KARGOADI", FieldType::String}, {"VERENINNOTU", FieldType::Memo},
                               {"ALANNOTU", FieldType::Memo}, {"CARINO", FieldType::Int}});
        const int idno = int(sip.asInt64(0, sip.indexOf(QStringLiteral("IDNO"))));  // newest first
        QCOMPARE(metin(sip, 0, "DURUM"), QStringLiteral("Alındı"));
        QCOMPARE(metin(sip, 0, "VERENINNOTU"), QStringLiteral("Acil lütfen"));
        QCOMPARE(metin(sip, 0, "KARGOADI"), QStringLiteral("ARAS KARGO"));
        // The net total agrees with the ticked lines within about one cent.
        QVERIFY(qAbs(hucre(sip, 0, "NETTUTAR") - (tutar - indirim)) < 0.011);

        const TableData satir = vekil->SiparisAyrintisi2(1001, idno)->data;
        // One detail line is expected per ticked basket line. Nothing has been delivered yet, so
        // KALAN equals MIKTAR.
        QCOMPARE(satir.rowCount, 2);
        sutunlariDenetle(satir, {{"TESLIMEDILEN", FieldType::Float}, {"KALAN", FieldType::Float},
                                 {"TESLIM", FieldType::String}, {"KARGO", FieldType::String}, {"STOKADI", FieldType::String}});
        QCOMPARE(hucre(satir, 0, "KALAN"), hucre(satir, 0, "MIKTAR"));
        QCOMPARE(vekil->SiparisAyrintisi2(1002, idno)->data.rowCount, 0);  // not another customer's

        // The footer echoes the order's note and status, plus the names of the delivery and cargo
        // choices made at ordering.
        TSiparisDipAyrinti *dip = vekil->SiparisAytintisiDip(0, idno);
        QVERIFY(dip);
        QCOMPARE(dip->SizinMesaj(), QStringLiteral("Acil lütfen"));
        QCOMPARE(dip->Durumu(), QStringLiteral("Alındı"));
        QCOMPARE(dip->Kargo(), QStringLiteral("ARAS KARGO"));
        QCOMPARE(dip->TeslimCinsi(), QStringLiteral("Gönderilsin"));
        QCOMPARE(dip->KargoCinsi(), QStringLiteral("Anlaşmalı Kargo"));
        // An order number that does not exist yields a null footer.
        QVERIFY(!vekil->SiparisAytintisiDip(0, 99999999));

        // the new order is an open balance and an order movement
        const TableData bak = vekil->BakiyelerVer2(1001)->data;
        // The new order number must occur in exactly two balance rows.
        int bulunan = 0;
        for (int r = 0; r < bak.rowCount; ++r)
            bulunan += hucre(bak, r, "IDNO") == idno;
        QCOMPARE(bulunan, 2);
        // The full order list has at least as many rows as the balance list.
        const int hepsi = vekil->TumSiparislerVer(1001, 0)->data.rowCount;
        QVERIFY(hepsi >= bak.rowCount);
        // nothing selected any more: no order
        QVERIFY(!vekil->SiparisKaydet(bayi.Kopya(), 1001, 1, 1, {}, bayi.Sirano(), 0));
        // With nothing ticked the order is refused, and the order count stays one higher than at
        // the start.
        QCOMPARE(vekil->OncekiSiparisler(1001)->data.rowCount, onceSiparis.rowCount + 1);
    }

    // Each row picks something invalid: a delivery kind that does not exist, a cargo type that
    // does not exist, or company 1, which does not belong to cargo type 2.
    void siparisGecersizSecimler_data()
    {
        QTest::addColumn<int>("teslim");
        QTest::addColumn<int>("kargo");
        QTest::addColumn<int>("firma");
        QTest::newRow("teslim yok") << 9 << 1 << 0;
        QTest::newRow("kargo türü yok") << 1 << 9 << 0;
        QTest::newRow("firma başka türün") << 1 << 2 << 1;
    }
    // An invalid choice places no order and leaves every basket line in place.
    void siparisGecersizSecimler()
    {
        QFETCH(int, teslim);
        QFETCH(int, kargo);
        QFETCH(int, firma);
        const int sepet = vekil->SepetVer2(1001)->data.rowCount;
        QVERIFY(!vekil->SiparisKaydet(bayi.Kopya(), 1001, teslim, kargo, {}, bayi.Sirano(), firma));
        QCOMPARE(vekil->SepetVer2(1001)->data.rowCount, sepet);
    }

    void bakiyeIslemleri()
    {
        TableData bak = vekil->BakiyelerVer2(1001)->data;
        QVERIFY(bak.rowCount >= 2);
        sutunlariDenetle(bak, {{"SIRANO", FieldType::Int}, {"STOKHAR_NO", FieldType::Int}, {"STOK_STOKNO", FieldType::Int},
                               {"IDNO", FieldType::Int}, {"MIKTAR", FieldType::Float}, {"KALAN", FieldType::Float},
                               {"TESLIMEDILEN", FieldType::Float}, {"ELDEKI", FieldType::Float},
                               {"BIRIMFIYAT", FieldType::Float}, {"INDIRIMORANI1", FieldType::Float},
                               {"ACIKLAMA", FieldType::String}, {"ILKFIYAT", FieldType::Float},
                               {"ALINANSIPARIS", FieldType::Float}, {"VERILENSIPARIS", FieldType::Float},
                               {"TUTAR", FieldType::Float}, {"INDIRIMTUTAR", FieldType::Float}});
        // Every open balance row still has something left to deliver.
        for (int r = 0; r < bak.rowCount; ++r)
            QVERIFY(hucre(bak, r, "KALAN") > 0);
        // The lambdas capture bak by reference, so after bak is reassigned they read the latest
        // fetch.
        auto satirNo = [&](int r) { return int(hucre(bak, r, "SIRANO")); };
        auto harNo = [&](int r) { return int(hucre(bak, r, "STOKHAR_NO")); };
        // Rows may move after each change, so from here on a, b and later rows are found again by
        // SIRANO.
        const int a = satirNo(0), b = satirNo(1);
        // change the balance of the first line to 1
        vekil->BakiyeDegistir(bayi.Kopya(), 0, a, harNo(0), 1, 1, {});
        bak = vekil->BakiyelerVer2(1001)->data;
        // Uses row 0 while it still holds line a; otherwise it searches for a.
        QCOMPARE(hucre(bak, satirNo(0) == a ? 0 : satirBul(bak, "SIRANO", a), "KALAN"), 1.0);
        // price and discount
        vekil->BakiyeFiyatDegistir(bayi.Kopya(), 0, a, harNo(satirBul(bak, "SIRANO", a)), 1, 1, {}, 50.0, 10);
        bak = vekil->BakiyelerVer2(1001)->data;
        const int ra = satirBul(bak, "SIRANO", a);
        QCOMPARE(hucre(bak, ra, "BIRIMFIYAT"), 50.0);
        QCOMPARE(hucre(bak, ra, "INDIRIMORANI1"), 10.0);
        // delete the second; a wrong movement number deletes nothing
        const int rb = satirBul(bak, "SIRANO", b);
        // The delete needs both the line number and its movement number. A movement number one too
        // high removes nothing and returns 0.
        QCOMPARE(vekil->BakiyeDuzenle(bayi.Kopya(), 0, b, harNo(rb) + 1, 1, 1, {}), 0);
        QCOMPARE(vekil->BakiyeDuzenle(bayi.Kopya(), 0, b, int(hucre(bak, rb, "STOKHAR_NO")), 1, 1, {}), 1);
        bak = vekil->BakiyelerVer2(1001)->data;
        QCOMPARE(satirBul(bak, "SIRANO", b), -1);
        // another customer's record cannot touch these lines
        TSonucBilgisi baska = bayi;
        baska.SetCARINO(1002);
        QCOMPARE(vekil->BakiyeDuzenle(baska.Kopya(), 0, a, int(hucre(bak, ra, "STOKHAR_NO")), 1, 1, {}), 0);
    }

    void ekstreVeBelgeler()
    {
        const TableData e = vekil->CariEkstreVer(1001)->data;
        QVERIFY(e.rowCount > 3);
        QCOMPARE(adlar(e), QStringList({"CARINO", "TARIH", "TURADI", "EVRAK", "BORC", "ALACAK", "KUR", "BAKIYE", "D", "IDNO",
                                        "ACIKLAMA"}));
        sutunlariDenetle(e, {{"TURADI", FieldType::String}, {"IDNO", FieldType::Int}, {"BORC", FieldType::Float},
                             {"ALACAK", FieldType::Float}, {"BAKIYE", FieldType::Float}, {"D", FieldType::String},
                             {"TARIH", FieldType::Date}});
        // Rebuilds the running balance row by row as debit minus credit. The statement's BAKIYE
        // must agree within a cent.
        double bakiye = 0;
        int fatura = -1, tahsilat = -1;
        for (int r = 0; r < e.rowCount; ++r) {
            bakiye += hucre(e, r, "BORC") - hucre(e, r, "ALACAK");
            QVERIFY(qAbs(hucre(e, r, "BAKIYE") - bakiye) < 0.011);
            QVERIFY(!metin(e, r, "D").isEmpty());
            if (fatura < 0 && metin(e, r, "TURADI").contains(QStringLiteral("Fatura")))
                fatura = r;
            if (tahsilat < 0 && metin(e, r, "TURADI") == QStringLiteral("Tahsilat"))
                tahsilat = r;
        }
        QVERIFY(fatura >= 0);
        QVERIFY(tahsilat >= 0);
        // The first invoice row's IDNO opens that invoice. The same number asked for under
        // customer 1002 must give no rows.
        const int fid = int(hucre(e, fatura, "IDNO"));
        const TableData f = vekil->FaturaGetir(1001, fid)->data;
        QVERIFY(f.rowCount > 0);
        sutunlariDenetle(f, {{"OEMNO", FieldType::String}, {"STOKADI", FieldType::String}, {"STOKHAR_MIKTAR", FieldType::Float},
                             {"STOKHAR_HAREKETTARIHI", FieldType::Date}, {"STOKHAR_HAREKETTIPI2", FieldType::String},
                             {"SATICIADI", FieldType::String}, {"EVRAKNO", FieldType::String}, {"STOKHAR_VADE", FieldType::Int},
                             {"STOKHAR_NETTLTUTAR", FieldType::Float}, {"STOKHAR_INDIRIM8", FieldType::Float},
                             {"IRSALIYETIP2", FieldType::String}, {"IDNO", FieldType::Int}, {"KDV", FieldType::Int}});
        QCOMPARE(vekil->FaturaGetir(1002, fid)->data.rowCount, 0);
        const TableData alt = vekil->FaturaAltGetir(fid)->data;
        QCOMPARE(adlar(alt), QStringList({"TOPLAM", "TOPLAMINDIRIM", "MATRAH", "KDVTUTAR", "KDVDAHIL"}));
        QCOMPARE(alt.rowCount, 1);
        double net = 0;
        for (int r = 0; r < f.rowCount; ++r)
            net += hucre(f, r, "STOKHAR_NETTLTUTAR");
        // The tax base is the sum of the lines' net totals, and the total with KDV equals the
        // invoice's debit in the statement.
        QVERIFY(qAbs(hucre(alt, 0, "MATRAH") - net) < 0.011);
        // the invoice total is what the statement charged
        QVERIFY(qAbs(hucre(alt, 0, "KDVDAHIL") - hucre(e, fatura, "BORC")) < 0.011);

        const int tid = int(hucre(e, tahsilat, "IDNO"));
        const TableData t = vekil->Tahsilat(tid)->data;
        QCOMPARE(adlar(t), QStringList({"Tarih", "Türü", "Cins", "EvrakNo", "Vade", "Tutar", "Kur", "KurTL", "Açıklama",
                                        "Döviz Tutar", "Ref", "Saat"}));
        QCOMPARE(t.rowCount, 1);
        // The collection record's amount equals the credit of the statement row it came from.
        QCOMPARE(hucre(t, 0, "Tutar"), hucre(e, tahsilat, "ALACAK"));
    }

    void sanalPosMakbuzu()
    {
        // find a card collection anywhere in the demo statements
        int pos = 0;
        // Walks customers 1001 to 1040 until some collection row has a virtual POS serial above
        // zero.
        for (int c = 1001; c <= 1040 && pos <= 0; ++c) {
            const TableData e = vekil->CariEkstreVer(c)->data;
            for (int r = 0; r < e.rowCount && pos <= 0; ++r)
                if (metin(e, r, "TURADI") == QStringLiteral("Tahsilat"))
                    pos = vekil->SanalposSiranoVer(int(hucre(e, r, "IDNO")));
        }
        QVERIFY(pos > 0);
        qint64 boy = 0;
        // boy is an out parameter. AkisiOku succeeds only if the stream yields that many bytes.
        QIODevice *akis = vekil->SAnalPosPdfVer(pos, boy);
        QByteArray pdf;
        QVERIFY(AkisiOku(akis, boy, pdf));
        QVERIFY(pdf.startsWith("%PDF-1.4"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // An unknown serial still returns a stream, but with a length of zero. A collection number
        // that does not exist gives serial 0.
        QVERIFY(vekil->SAnalPosPdfVer(999999, boy));
        QCOMPARE(boy, 0);
        QCOMPARE(vekil->SanalposSiranoVer(424242), 0);
    }

    void raporlar()
    {
        // The bounds are day numbers passed as doubles.
        const double t1 = 46000, t2 = 47000;  // 2025-12-09 .. 2028-09-04: the whole demo
        const TableData a = vekil->RaporAlinanSiparisler(satici.Kopya(), t1, t2)->data;
        QCOMPARE(adlar(a), QStringList({"SATICIADI", "IDNO", "CARINO", "TARIH", "KUR", "KURTL", "VERENIDNO", "KARGO", "TESLIM",
                                        "VEREN", "CARIKOD", "CARIADI", "DURUM", "KARGOADI", "VERGI", "NETTUTAR", "TUTAR"}));
        // Expected type of each column, in the layout order listed just above.
        const std::vector<FieldType> turA = {FieldType::String, FieldType::Float, FieldType::Int, FieldType::Date,
                                             FieldType::String, FieldType::Float, FieldType::Int, FieldType::String,
                                             FieldType::String, FieldType::String, FieldType::String, FieldType::String,
                                             FieldType::String, FieldType::String, FieldType::Float, FieldType::Float,
                                             FieldType::Float};
        for (int i = 0; i < a.columnCount(); ++i)
            QVERIFY2(a.columns[size_t(i)].def.type == turA[size_t(i)], qPrintable(a.columns[size_t(i)].def.name));
        // The declared sizes of four string columns are checked against fixed values.
        QCOMPARE(a.columns[0].def.size, 50);
        QCOMPARE(a.columns[4].def.size, 5);
        QCOMPARE(a.columns[10].def.size, 25);
        QCOMPARE(a.columns[11].def.size, 100);
        QVERIFY(a.rowCount > 20);
        for (int r = 0; r < a.rowCount; ++r)
            QCOMPARE(metin(a, r, "SATICIADI"), QStringLiteral("MEHMET YILMAZ"));  // only the representative's customers
        // The manager's record sees every customer's orders, so it gets more rows. A range with no
        // demo dates gives none.
        const int hepsi = vekil->RaporAlinanSiparisler(kayit(QStringLiteral("DEMO-YONETICI")).Kopya(), t1, t2)->data.rowCount;
        QVERIFY(hepsi > a.rowCount);
        QCOMPARE(vekil->RaporAlinanSiparisler(satici.Kopya(), 10, 20)->data.rowCount, 0);

        const TableData st = vekil->RaporEnCokSatilanStoklar(satici.Kopya(), t1, t2)->data;
        QCOMPARE(adlar(st), QStringList({"BARKOD", "KOD", "ADI", "DEPARTMAN", "MIKTAR", "NETTUTAR", "TLVERGI", "TUTAR"}));
        QVERIFY(st.rowCount > 0);
        for (int i = 4; i < 8; ++i)
            QVERIFY(st.columns[size_t(i)].def.type == FieldType::Float);
        // The best-selling list is sorted by quantity, highest first.
        for (int r = 1; r < st.rowCount; ++r)
            QVERIFY(hucre(st, r - 1, "MIKTAR") >= hucre(st, r, "MIKTAR"));

        // Reports 6 and 7 both come back as PDF streams for the representative and customer 1003.
        for (int rapor : {6, 7}) {
            qint64 boy = 0;
            QByteArray pdf;
            QIODevice *akis = vekil->RaporGetir(rapor, rapor, satici.Sirano(), 1003, QStringLiteral("MEHMET YILMAZ"), t1, t2, boy);
            QVERIFY(AkisiOku(akis, boy, pdf));
            QVERIFY(pdf.startsWith("%PDF"));
        }
        qint64 boy = 0;
        QByteArray pdf;
        // Even a single-day range for customer 0 still produces a PDF.
        QIODevice *akis = vekil->RaporGetir(6, 6, satici.Sirano(), 0, QStringLiteral("."), t2, t2, boy);
        QVERIFY(AkisiOku(akis, boy, pdf));
        QVERIFY(pdf.startsWith("%PDF"));
        // An unknown report number reaches the client as a ServerError.
        QVERIFY_THROWS_EXCEPTION(ServerError, vekil->RaporGetir(99, 99, 1, 1, {}, t1, t2, boy));
    }

    void cariSecimi()
    {
        const TableData c = vekil->CariAra(satici.Kopya(), QString())->data;
        // Searching with an empty term lists all 30 of the representative's customers. The first
        // eleven columns come in a fixed order, and the others only need to be present.
        QCOMPARE(c.rowCount, 30);  // the representative's dozens of customers
        QCOMPARE(adlar(c).mid(0, 11), QStringList({"CARIKOD", "CARIADI", "SATICISI", "TLBAKIYE", "DURUM", "SEPET", "ALINDI",
                                                   "ONAYLANDI", "GORULDU", "HAZIRLANDI", "PARCALIHAZIRLANDI"}));
        for (const char *ad : {"CARINO", "OZELKOD", "KOD1", "KOD5", "TEL1", "TEL2", "ILCE", "IL", "GSM", "YETKILI", "INDIRIM",
                               "VADE", "VADEKONTROLGUN", "VADEKONTROLAY", "VERGIDAIRESI", "VERGINO", "ADRES1", "ADRES2",
                               "ANAGRUP", "ALTGRUP", "FAX1", "FAX2", "EMAIL"})
            QVERIFY2(c.indexOf(QLatin1String(ad)) >= 0, ad);
        sutunlariDenetle(c, {{"TLBAKIYE", FieldType::Float}, {"CARINO", FieldType::Int}, {"SEPET", FieldType::Int}});
        // The manager sees all 60 customers, while the dealer sees only its own.
        QCOMPARE(vekil->CariAra(kayit(QStringLiteral("DEMO-YONETICI")).Kopya(), QString())->data.rowCount, 60);
        QCOMPARE(vekil->CariAra(bayi.Kopya(), QString())->data.rowCount, 1);
        // searching folds Turkish letters: "ÖZTÜRK" is found as "OZTURK"
        const int a = vekil->CariAra(kayit(QStringLiteral("DEMO-YONETICI")).Kopya(), QStringLiteral("OZTURK"))->data.rowCount;
        QVERIFY(a > 0);
        // A lowercase, accented search term finds the same customers as the plain uppercase one.
        QCOMPARE(vekil->CariAra(kayit(QStringLiteral("DEMO-YONETICI")).Kopya(), QStringLiteral("öztürk"))->data.rowCount, a);

        TTusSonuclari *t = vekil->TusSonuclariVer(satici.Kopya());
        QVERIFY(t);
        // The status counters of the representative's customers. The shipped count is positive but
        // is not the whole total.
        const int toplam = t->Alindi() + t->Onaylandi() + t->ParcaliHazirlandi() + t->SevkEdildi() + t->Hazirlandi() + t->Goruldu();
        QVERIFY(t->SevkEdildi() > 0);
        QVERIFY(toplam > t->SevkEdildi());
        const int sepetli = vekil->SepetSayisi(satici.Kopya());
        QVERIFY(sepetli > 0);
        // Mode 1 lists as many customers as SepetSayisi counts, mode 7 uses the same columns as
        // the search, and mode 0 lists nothing.
        QCOMPARE(vekil->CariSepetVer(satici.Kopya(), 1)->data.rowCount, sepetli);
        const TableData sevk = vekil->CariSepetVer(satici.Kopya(), 7)->data;
        QVERIFY(sevk.rowCount > 0);
        QCOMPARE(adlar(sevk), adlar(c));
        QCOMPARE(vekil->CariSepetVer(satici.Kopya(), 0)->data.rowCount, 0);
    }

    void teslimVeKargo()
    {
        const TableData t = vekil->TeslimVer()->data;
        QVERIFY(t.rowCount >= 2);
        QVERIFY(t.columns[0].def.type == FieldType::Int);
        QVERIFY(t.columns[1].def.type == FieldType::String);
        const TableData k = vekil->KargoVer()->data;
        QVERIFY(k.rowCount >= 2);
        int tek = 0, cok = 0;
        for (int r = 0; r < k.rowCount; ++r) {
            // Loads the company list of each cargo type. At least one type has a single company
            // and at least one has several.
            const TableData f = vekil->KargolarVer(int(k.asInt64(r, 0)))->data;
            QCOMPARE(adlar(f), QStringList({"SIRANO", "ADI", "UYARI"}));
            tek += f.rowCount == 1;
            cok += f.rowCount > 1;
        }
        QVERIFY(tek >= 1);
        QVERIFY(cok >= 1);
    }

    void duyuruVeAfisler()
    {
        const QString yazi = vekil->KayanYaziGetir();
        QVERIFY(yazi.contains(QStringLiteral("<b>")));
        for (int i = 1; i <= 3; ++i) {
            qint64 boy = 0;
            // The first two banners are GIF and the third is a BMP; each must also decode as an
            // image.
            QIODevice *a = i == 1 ? vekil->BannerResimVer(boy) : i == 2 ? vekil->BannerResimVer2(boy) : vekil->BannerResimVer3(boy);
            QByteArray b;
            QVERIFY(AkisiOku(a, boy, b));
            QVERIFY(b.startsWith(i < 3 ? "GIF89a" : "BM"));
            QImage img;
            QVERIFY(img.loadFromData(b));
        }
        // Each opening advert carries a 600×400 JPEG as a hex string, which is decoded before
        // loading.
        const int adet = vekil->AcilisReklamAdet();
        QVERIFY(adet >= 2);
        QStringList aramalar;
        for (int i = 0; i < adet; ++i) {
            TAcilisEkran *e = vekil->AcilisREklamVer(i);
            QVERIFY(e);
            QVERIFY(!e->Baslik().isEmpty());
            QImage img;
            QVERIFY(img.loadFromData(QByteArray::fromHex(e->Resim().toLatin1()), "JPEG"));
            QCOMPARE(img.size(), QSize(600, 400));
        }
        // An index past the end or below zero yields null.
        QVERIFY(!vekil->AcilisREklamVer(adet));
        QVERIFY(!vekil->AcilisREklamVer(-1));
        TAcilisEkranlariki *d = vekil->AcilisEkranlarVer2();
        QVERIFY(d);
        for (const TAcilisEkran &e : d->Ekranlar())
            aramalar << e.Arama();
        QVERIFY(aramalar.contains(QStringLiteral("#KAMPANYA#")));
        QVERIFY(aramalar.contains(QStringLiteral("#YENİ#")));
        QVERIFY(aramalar.contains(QString()));
        QVERIFY(std::any_of(aramalar.begin(), aramalar.end(), [](const QString &a) { return a.contains(u'-'); }));  // a part code
        // The badge row has five columns. Column 0 counts 1001's basket lines, column 3 the
        // announcements, and column 4 is a positive number.
        const TableData b = vekil->BalonGetir(bayi.Kopya())->data;
        QCOMPARE(b.columnCount(), 5);
        QCOMPARE(b.rowCount, 1);
        QCOMPARE(b.asInt64(0, 0), 5);                                 // basket lines of 1001
        QCOMPARE(b.asInt64(0, 3), qint64(d->Ekranlar().size()));   // announcements
        QVERIFY(b.columns[4].def.type == FieldType::Float);
        QVERIFY(b.asFloat(0, 4) > 0);
    }

    void cariMetinleriVeIstekler()
    {
        const QString bakiye = vekil->CariDurumVer(1001);
        // The balance text ends in " TL", optionally followed by the debit or credit word. An
        // unknown customer gets an empty string.
        QVERIFY(bakiye.endsWith(QStringLiteral(" TL Borç")) || bakiye.endsWith(QStringLiteral(" TL Alacak")) || bakiye.endsWith(QStringLiteral(" TL")));
        QCOMPARE(vekil->CariDurumVer(424242), QString());
        // somewhere in the demo a customer is overdue, and one without invoices is not
        bool gecikmis = false;
        // Stops at the first customer whose overdue text is non-empty.
        for (int c = 1001; c <= 1040 && !gecikmis; ++c)
            gecikmis = !vekil->CariVadeGunGecmismiBul(c).isEmpty();
        QVERIFY(gecikmis);
        QCOMPARE(vekil->CariVadeGunGecmismiBul(424242), QString());
        // 1005 has paid everything
        QCOMPARE(vekil->CariVadeGunGecmismiBul(1005), QString());
        QCOMPARE(vekil->CariDurumVer(1005), QStringLiteral("0,00 TL"));

        // Looks up a customer by machine ID. An unknown ID still returns an object, with customer
        // number 0.
        TMobilCariBilgisi *m = vekil->MobilCariBilgisiGetir(0, QStringLiteral("DEMO-BAYI"));
        QVERIFY(m);
        QCOMPARE(m->CARINO(), 1001);
        QVERIFY(!m->ADRES1().isEmpty());
        QVERIFY(!m->VERGINO().isEmpty());
        QCOMPARE(m->KULLANICIADI(), QStringLiteral("BAYI"));
        m = vekil->MobilCariBilgisiGetir(0, QStringLiteral("BILINMEYEN"));
        QVERIFY(m);
        QCOMPARE(m->CARINO(), 0);

        QStringList f;
        // Sixteen placeholder fields; the call replaces the second with a subject.
        for (int i = 0; i < 16; ++i)
            f << QStringLiteral("alan%1").arg(i);
        QCOMPARE(vekil->MailGonserCari(f[0], QStringLiteral("Şifre Değiştirme İsteği"), f[2], f[3], f[4], f[5], f[6], f[7], f[8],
                                       f[9], f[10], f[11], f[12], f[13], f[14], f[15]),
                 1);
        QCOMPARE(vekil->MailGonserCariNormal(f[0], QStringLiteral("Konu"), f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10],
                                             f[11], f[12], f[13], f[14], f[15], QStringLiteral("Merhaba")),
                 1);
        // both are in the outbox
        QProcess p;
        // Reads the outbox with the sqlite3 command-line tool. If that tool is missing or fails,
        // the two checks are skipped rather than failed.
        p.start(QStringLiteral("sqlite3"), {s->veritabani(), QStringLiteral("SELECT tur, baslik FROM giden ORDER BY sirano")});
        if (p.waitForFinished(10000) && p.exitCode() == 0) {
            const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY(cikti.contains(QStringLiteral("istek|Şifre Değiştirme İsteği")));
            QVERIFY(cikti.contains(QStringLiteral("mail|Konu")));
        }
    }

    void ayniAndaSepeteEkleme()
    {
        // eight clients add to one basket at once: every line arrives, none twice
        const int once = vekil->SepetVer2(1001)->data.rowCount;
        // Each thread opens its own connection and proxy and adds ten distinct parts. Across all
        // threads these are parts 1100 to 1179.
        std::vector<std::thread> isler;
        std::atomic<int> eklenen{0};
        for (int i = 0; i < 8; ++i)
            isler.emplace_back([&, i] {
                ServerConnection b;
                b.setHostName(s->host());
                b.setPort(s->port());
                b.Open();
                TServerMethods1Client v(b);
                for (int j = 0; j < 10; ++j)
                    eklenen += v.SepetEkle2(bayi.Kopya(), 1001, 1100 + i * 10 + j, {}, {}, 1, 20, 10, 0, 1, 0, 0, 0, 0);
            });
        for (auto &t : isler)
            t.join();
        // Each add returned 1, so all 80 were accepted.
        QCOMPARE(eklenen.load(), 80);
        const TableData t = vekil->SepetVer2(1001)->data;
        QCOMPARE(t.rowCount, once + 80);
        QSet<qint64> satirlar;
        for (int r = 0; r < t.rowCount; ++r)
            satirlar.insert(qint64(hucre(t, r, "SIRANO")));
        // No SIRANO is handed out twice under concurrent adds.
        QCOMPARE(satirlar.size(), t.rowCount);
    }

    void vekilHatalari()
    {
        // a failure is an exception with the server's message; the next call works
        QVERIFY(s->fault(QStringLiteral("SepetVer2"), QStringLiteral("error")));
        // The injected error comes back as a ServerError whose message names the method.
        try {
            vekil->SepetVer2(1001);
            QFAIL("hata bekleniyordu");
        } catch (const ServerError &e) {
            QVERIFY(e.message().contains(QStringLiteral("SepetVer2")));
        }
        // The error affected only that one call; the next returns the basket normally.
        QCOMPARE(vekil->SepetVer2(1001)->data.rowCount, 5);
        // A garbage reply must also surface as a ServerError rather than as data.
        QVERIFY(s->fault(QStringLiteral("SepetVer2"), QStringLiteral("garbage")));
        QVERIFY_THROWS_EXCEPTION(ServerError, vekil->SepetVer2(1001));
        // a truncated stream is dropped by the transfer rule
        QVERIFY(s->fault(QStringLiteral("BannerResimVer"), QStringLiteral("truncate")));
        // A truncated stream still announces a positive length, but reading it fails.
        qint64 boy = 0;
        QByteArray b;
        QIODevice *a = vekil->BannerResimVer(boy);
        QVERIFY(boy > 0);
        QVERIFY(!AkisiOku(a, boy, b));
        // the call log shows what the proxy sent
        s->reset();
        // After the reset, the call log holds just this call, with its parameters as a JSON array
        // in argument order.
        vekil->SepetSecimGuncelle(5, 1);
        const QJsonArray k = s->calls();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.at(0).toObject().value(QStringLiteral("method")).toString(), QStringLiteral("SepetSecimGuncelle"));
        QCOMPARE(k.at(0).toObject().value(QStringLiteral("params")).toArray(), QJsonArray({5, 1}));
    }
};

QTEST_GUILESS_MAIN(TestSunucuYontemleri)
#include "test_sunucu_yontemleri.moc"
