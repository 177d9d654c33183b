// The basket's rules: totals of the ticked lines, the checks of "Gönder", the order
// summary, the payment page address and the argument sets built from rows.
#include "ordering/sepethesap.h"
#include "common/yardimci.h"

#include <QLocale>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace dorvanto;

// One basket line for SepetDoldur: the SEC tick value, the amount and the discount; the net amount
// is derived from them.
struct Satir {
    int sec;
    double tutar;
    double indirim;
};
// Registering the type lets QList<Satir> be used as a QTest data column.
Q_DECLARE_METATYPE(Satir)

// A line with its own tax rate; an invalid `kdv` is a null KDV.
struct KdvliSatir {
    int sec;
    double tutar;
    double indirim;
    // A QVariant, so a test can leave the KDV cell null: an invalid value is never written.
    QVariant kdv;
};
Q_DECLARE_METATYPE(KdvliSatir)

namespace {

// A basket table with the fields the totals read, as SepetVer2 sends them.
void SepetDoldur(ResultTable &t, const QList<Satir> &satirlar, FieldType secTuru = FieldType::Int)
{
    TableData d;
    d.addColumn(FieldDef(QStringLiteral("SIRANO"), FieldType::Int));
    // The SEC type can be chosen per call; the default is Int.
    d.addColumn(FieldDef(QStringLiteral("SEC"), secTuru));
    d.addColumn(FieldDef(QStringLiteral("TUTAR"), FieldType::Float));
    d.addColumn(FieldDef(QStringLiteral("INDIRIMTUTAR"), FieldType::Float));
    d.addColumn(FieldDef(QStringLiteral("NETTUTAR"), FieldType::Float));
    // SIRANO starts at 100 and grows by one per line, so each line has its own number.
    int sira = 100;
    for (const Satir &s : satirlar) {
        const int r = d.appendRow();
        d.set(r, 0, sira++);
        d.set(r, 1, s.sec);
        d.set(r, 2, s.tutar);
        d.set(r, 3, s.indirim);
        // NETTUTAR is filled as tutar minus indirim, for example 100.00 - 10.00 = 90.00.
        d.set(r, 4, s.tutar - s.indirim);
    }
    t.loadFromPacket(std::move(d));
}

// Lines with their KDV column (int, as the server sends it); without `secKolonu` the
// table has no SEC field, as the order detail and the open balances.
TableData KdvliTablo(const QList<KdvliSatir> &satirlar, bool secKolonu)
{
    TableData d;
    if (secKolonu)
        d.addColumn(FieldDef(QStringLiteral("SEC"), FieldType::Int));
    d.addColumn(FieldDef(QStringLiteral("TUTAR"), FieldType::Float));
    d.addColumn(FieldDef(QStringLiteral("INDIRIMTUTAR"), FieldType::Float));
    d.addColumn(FieldDef(QStringLiteral("KDV"), FieldType::Int));
    // The offset moves the other columns one place right when SEC is first: with SEC, TUTAR,
    // INDIRIMTUTAR and KDV are columns 1, 2 and 3; without it, 0, 1 and 2.
    const int o = secKolonu ? 1 : 0;
    for (const KdvliSatir &s : satirlar) {
        const int r = d.appendRow();
        if (secKolonu)
            d.set(r, 0, s.sec);
        d.set(r, o, s.tutar);
        d.set(r, o + 1, s.indirim);
        // A null KDV is left unset, so the cell stays null, as the rows built with `yok` need.
        if (s.kdv.isValid())
            d.set(r, o + 2, s.kdv);
    }
    return d;
}

// Puts the five texts in the order of the `beklenen` lists, so a single QCOMPARE checks them all.
QStringList Metinler(const SepetToplamMetinleri &m) { return {m.toplam, m.indirim, m.net, m.vergi, m.genel}; }

} // namespace

class TestSepetHesap : public QObject {
    Q_OBJECT
private slots:
    // The US English locale is the default for every case, which gives "1,234,567.50";
    // turkceYereldeMetinler switches it and puts it back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void toplamlar_data();
    void toplamlar();
    void yuklenmemisSepetSifirVerir();
    void satirKdvOranlari_data();
    void satirKdvOranlari();
    void siparisToplamlari_data();
    void siparisToplamlari();
    void turkceYereldeMetinler();
    void seciliVarmi_data();
    void seciliVarmi();

    void gonderKontrolu_data();
    void gonderKontrolu();

    void siparisOzeti();
    void odemeAdresi();
    void kodluOdemeAdresi();

    void sepetEkleArgumanlari();
    void sepetGuncelleArgumanlari();
    void siparisKaydetArgumanlari();
    void satirSilAciklamasi();
};

void TestSepetHesap::toplamlar_data()
{
    QTest::addColumn<QList<Satir>>("satirlar");
    QTest::addColumn<QStringList>("beklenen");   // toplam, indirim, net, vergi, genel

    // Only ticked lines count: amounts 100 + 50 = 150.00, discounts 15.00, net 135.00, tax 135 x
    // 0.18 = 24.30, general total 159.30; the 999.99 line has SEC 0.
    QTest::newRow("iki secili bir secilmemis")
        << QList<Satir>{{1, 100.00, 10.00}, {1, 50.00, 5.00}, {0, 999.99, 1.00}}
        << QStringList{"150.00", "15.00", "135.00", "24.30", "159.30"};
    // Net 33.33 - 3.33 = 30.00; tax 30 x 0.18 = 5.40; general total 35.40.
    QTest::newRow("33.33 ve 3.33") << QList<Satir>{{1, 33.33, 3.33}}
                                   << QStringList{"33.33", "3.33", "30.00", "5.40", "35.40"};
    // 0.25 x 1.18 is held as the double just below 0.295: the tax is 0.04, not 0.05.
    QTest::newRow("net 0.25") << QList<Satir>{{1, 0.25, 0.0}} << QStringList{"0.25", "0.00", "0.25", "0.04", "0.29"};
    // An empty basket gives five zeros rather than failing.
    QTest::newRow("bos sepet") << QList<Satir>{} << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"};
    QTest::newRow("hicbiri secili degil") << QList<Satir>{{0, 10.0, 1.0}, {0, 20.0, 2.0}}
                                          << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"};
    // Only SEC equal to 1 counts.
    QTest::newRow("SEC 2 sayilmaz") << QList<Satir>{{2, 10.0, 1.0}, {-1, 20.0, 2.0}, {1, 5.0, 0.0}}
                                    << QStringList{"5.00", "0.00", "5.00", "0.90", "5.90"};
    // Rounding after every addition: three times 0.004 stays 0.00 (a plain sum would be 0.01).
    QTest::newRow("her toplamada yuvarlama") << QList<Satir>{{1, 0.004, 0.0}, {1, 0.004, 0.0}, {1, 0.004, 0.0}}
                                             << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"};
    // Tax 1,234,567.00 x 0.18 = 222,222.06, and 1,234,567.00 + 222,222.06 = 1,456,789.06, with
    // thousands separators in each text.
    QTest::newRow("binlik ayirici") << QList<Satir>{{1, 1234567.5, 0.5}}
                                    << QStringList{"1,234,567.50", "0.50", "1,234,567.00", "222,222.06",
                                                   "1,456,789.06"};
    // A discount above the amount is not clamped: net -2.00, tax -0.36, general total -2.36.
    QTest::newRow("indirim tutardan buyuk") << QList<Satir>{{1, 10.0, 12.0}}
                                            << QStringList{"10.00", "12.00", "-2.00", "-0.36", "-2.36"};
}

void TestSepetHesap::toplamlar()
{
    QFETCH(QList<Satir>, satirlar);
    QFETCH(QStringList, beklenen);
    ResultTable sepet;
    SepetDoldur(sepet, satirlar);
    // The numbers are computed first and then turned into texts; the two steps are separate calls.
    const SepetToplamMetinleri m = SepetToplamMetni(SepetToplamHesapla(sepet));
    QCOMPARE(m.toplam, beklenen[0]);
    QCOMPARE(m.indirim, beklenen[1]);
    QCOMPARE(m.net, beklenen[2]);
    QCOMPARE(m.vergi, beklenen[3]);
    QCOMPARE(m.genel, beklenen[4]);
}

// A table that was never loaded gives a zero general total and "0.00", not an exception.
void TestSepetHesap::yuklenmemisSepetSifirVerir()
{
    ResultTable sepet;
    const SepetToplami t = SepetToplamHesapla(sepet);
    QCOMPARE(t.genel, 0.0);
    QCOMPARE(SepetToplamMetni(t).genel, QStringLiteral("0.00"));
}

void TestSepetHesap::satirKdvOranlari_data()
{
    QTest::addColumn<QList<KdvliSatir>>("satirlar");
    QTest::addColumn<QStringList>("beklenen");   // toplam, indirim, net, vergi, genel
    // An invalid QVariant marks a line with a null KDV, which is then taxed at 18 %.
    const QVariant yok;

    // The lines at 18 % give the figures of the fixed-rate rule.
    QTest::newRow("hepsi yuzde 18") << QList<KdvliSatir>{{1, 100.00, 10.00, 18}, {1, 50.00, 5.00, 18}, {0, 999.99, 1.00, 18}}
                                    << QStringList{"150.00", "15.00", "135.00", "24.30", "159.30"};
    QTest::newRow("net 0.25 yuzde 18") << QList<KdvliSatir>{{1, 0.25, 0.0, 18}}
                                       << QStringList{"0.25", "0.00", "0.25", "0.04", "0.29"};
    // 90 at 20 % + 45 at 10 % + 20 without a rate (18 %): 18.00 + 4.50 + 3.60. A fixed
    // 18 % of the net 155 would have been 27.90.
    QTest::newRow("karisik oranlar") << QList<KdvliSatir>{{1, 100.00, 10.00, 20}, {1, 50.00, 5.00, 10}, {1, 20.00, 0.0, yok}}
                                     << QStringList{"170.00", "15.00", "155.00", "26.10", "181.10"};
    // Each line's tax is rounded: 3 x IkiHaneYuvarla(0.006) = 0.03, not IkiHaneYuvarla(0.018).
    QTest::newRow("satir satir yuvarlama") << QList<KdvliSatir>{{1, 0.03, 0.0, 20}, {1, 0.03, 0.0, 20}, {1, 0.03, 0.0, 20}}
                                           << QStringList{"0.09", "0.00", "0.09", "0.03", "0.12"};
    // A rate of 0 is a rate: no tax, not the 18 % of a line without one.
    QTest::newRow("sifir oran") << QList<KdvliSatir>{{1, 100.00, 0.0, 0}} << QStringList{"100.00", "0.00", "100.00", "0.00", "100.00"};
    // An unticked line's rate does not count either.
    QTest::newRow("secilmemis satirin vergisi yok") << QList<KdvliSatir>{{0, 500.00, 0.0, 20}, {1, 10.00, 1.00, 10}}
                                                     << QStringList{"10.00", "1.00", "9.00", "0.90", "9.90"};
}

void TestSepetHesap::satirKdvOranlari()
{
    QFETCH(QList<KdvliSatir>, satirlar);
    QFETCH(QStringList, beklenen);
    ResultTable sepet;
    // These tables carry a SEC column, so the basket's rule of ticked lines only applies.
    sepet.loadFromPacket(KdvliTablo(satirlar, true));
    QCOMPARE(Metinler(SepetToplamMetni(SepetToplamHesapla(sepet))), beklenen);
}

void TestSepetHesap::siparisToplamlari_data()
{
    QTest::addColumn<QList<KdvliSatir>>("satirlar");
    QTest::addColumn<bool>("secKolonu");
    QTest::addColumn<QStringList>("beklenen");
    const QVariant yok;

    // Every line counts, whatever a SEC field says; the general total has two integer digits.
    QTest::newRow("net 4.24: 05.00") << QList<KdvliSatir>{{0, 4.24, 0.0, 18}} << true
                                     << QStringList{"4.24", "0.00", "4.24", "0.76", "05.00"};
    // No SEC field and null rates: 135 x 0.18 = 24.30, the same totals as the basket's first case.
    QTest::newRow("SEC alani yok") << QList<KdvliSatir>{{0, 100.00, 10.00, yok}, {0, 50.00, 5.00, yok}} << false
                                   << QStringList{"150.00", "15.00", "135.00", "24.30", "159.30"};
    // secKolonu is false, so the sec values given here never reach the table; the taxes are 18.00
    // + 4.50 + 3.60 = 26.10.
    QTest::newRow("karisik oranlar") << QList<KdvliSatir>{{0, 100.00, 10.00, 20}, {1, 50.00, 5.00, 10}, {0, 20.00, 0.0, 18}}
                                     << false << QStringList{"170.00", "15.00", "155.00", "26.10", "181.10"};
    QTest::newRow("binlik ayirici") << QList<KdvliSatir>{{0, 1234567.5, 0.5, 18}} << false
                                    << QStringList{"1,234,567.50", "0.50", "1,234,567.00", "222,222.06", "1,456,789.06"};
    // Even an empty order keeps the two integer digits of the general total: "00.00".
    QTest::newRow("bos") << QList<KdvliSatir>{} << false << QStringList{"0.00", "0.00", "0.00", "0.00", "00.00"};
}

void TestSepetHesap::siparisToplamlari()
{
    QFETCH(QList<KdvliSatir>, satirlar);
    QFETCH(bool, secKolonu);
    QFETCH(QStringList, beklenen);
    ResultTable satir;
    // Checked on the same table before it is loaded: an unloaded table already gives "00.00".
    QCOMPARE(SiparisToplamMetni(SiparisToplamHesapla(satir)).genel, QStringLiteral("00.00"));   // never loaded
    satir.loadFromPacket(KdvliTablo(satirlar, secKolonu));
    QCOMPARE(Metinler(SiparisToplamMetni(SiparisToplamHesapla(satir))), beklenen);
}

void TestSepetHesap::turkceYereldeMetinler()
{
    const QLocale onceki;
    // The texts follow the default locale at the time of the call, so the locale is switched only
    // around the computation.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ResultTable sepet;
    SepetDoldur(sepet, {{1, 1500.00, 10.00}});
    const SepetToplamMetinleri m = SepetToplamMetni(SepetToplamHesapla(sepet));
    // The locale is put back before any QCOMPARE, because a failing compare returns at once and
    // would leave Turkish as the default for later cases.
    QLocale::setDefault(onceki);
    QCOMPARE(m.toplam, QStringLiteral("1.500,00"));
    QCOMPARE(m.net, QStringLiteral("1.490,00"));
    // 1,500.00 - 10.00 = 1,490.00 net; 1,490 x 0.18 = 268.20; general total 1,758.20, with "." for
    // thousands and "," for decimals.
    QCOMPARE(m.vergi, QStringLiteral("268,20"));
    QCOMPARE(m.genel, QStringLiteral("1.758,20"));
    // the detail's general total with the locale's separator: 05,00
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ResultTable ayrinti;
    ayrinti.loadFromPacket(KdvliTablo({{0, 4.24, 0.0, 18}}, false));
    const QString genel = SiparisToplamMetni(SiparisToplamHesapla(ayrinti)).genel;
    QLocale::setDefault(onceki);
    QCOMPARE(genel, QStringLiteral("05,00"));
}

void TestSepetHesap::seciliVarmi_data()
{
    QTest::addColumn<QList<Satir>>("satirlar");
    QTest::addColumn<bool>("beklenen");
    QTest::newRow("bos") << QList<Satir>{} << false;
    // SEC 2 is not a tick, so neither line counts as selected.
    QTest::newRow("hicbiri") << QList<Satir>{{0, 1, 0}, {2, 1, 0}} << false;
    // The only tick is on the last line, so the search has to reach the end of the table.
    QTest::newRow("sonuncu") << QList<Satir>{{0, 1, 0}, {1, 1, 0}} << true;
}

void TestSepetHesap::seciliVarmi()
{
    QFETCH(QList<Satir>, satirlar);
    QFETCH(bool, beklenen);
    ResultTable sepet;
    // A table that was never loaded has nothing selected.
    QVERIFY(!SeciliVarmi(sepet));   // never loaded
    SepetDoldur(sepet, satirlar);
    QCOMPARE(SeciliVarmi(sepet), beklenen);
}

void TestSepetHesap::gonderKontrolu_data()
{
    QTest::addColumn<bool>("secili");
    QTest::addColumn<bool>("teslim");
    QTest::addColumn<bool>("kargoTuru");
    QTest::addColumn<int>("firma");
    QTest::addColumn<int>("engel");
    QTest::addColumn<QString>("mesaj");

    // Each check wins over the ones after it.
    QTest::newRow("parca yok, hicbir sey secili degil") << false << false << false << 0
                                                        << int(GonderEngeli::ParcaYok)
                                                        << QStringLiteral("Gönderilecek Parça Yok ");
    QTest::newRow("parca yok, gerisi tamam") << false << true << true << 2 << int(GonderEngeli::ParcaYok)
                                             << QStringLiteral("Gönderilecek Parça Yok ");
    QTest::newRow("teslim yok") << true << false << false << 0 << int(GonderEngeli::TeslimYok)
                                << QStringLiteral("Lütfen Teslim Durumu Seçiniz !");
    QTest::newRow("kargo turu yok") << true << true << false << 1 << int(GonderEngeli::KargoTuruYok)
                                    << QStringLiteral("Lütfen Kargo Türünü Seçiniz !");
    // A firm of 0 and one of -1 both count as no firm; 1 and 2 pass.
    QTest::newRow("bos firma") << true << true << true << 0 << int(GonderEngeli::KargoFirmasiYok)
                               << QStringLiteral("Lütfen Kargo  Seçiniz !");
    QTest::newRow("firma yok (-1)") << true << true << true << -1 << int(GonderEngeli::KargoFirmasiYok)
                                    << QStringLiteral("Lütfen Kargo  Seçiniz !");
    QTest::newRow("hepsi tamam") << true << true << true << 1 << int(GonderEngeli::Yok) << QString();
}

void TestSepetHesap::gonderKontrolu()
{
    QFETCH(bool, secili);
    QFETCH(bool, teslim);
    QFETCH(bool, kargoTuru);
    QFETCH(int, firma);
    QFETCH(int, engel);
    QFETCH(QString, mesaj);
    // The arguments are the four inputs the screen passes: lines ticked, delivery chosen, shipping
    // type chosen and firm index.
    const GonderEngeli e = GonderKontrol(secili, teslim, kargoTuru, firma);
    QCOMPARE(int(e), engel);
    // Each obstacle has its own message text; no obstacle gives an empty text.
    QCOMPARE(GonderEngelMesaji(e), mesaj);
}

void TestSepetHesap::siparisOzeti()
{
    SiparisOzetBilgisi b;
    b.kullanici = QStringLiteral("BAYI");
    b.cari = QStringLiteral("Özgür Oto Yedek Parça");
    b.teslim = QStringLiteral("Kargo ile");
    b.kargoTuru = QStringLiteral("Alıcı Ödemeli");
    b.tutar = QStringLiteral("1,159.30");
    b.kargoFirmasi = QStringLiteral("Yurtiçi Kargo");
    // The note keeps its own CRLF breaks, so the summary splits into 7 labelled lines plus 2 more.
    b.aciklama = QStringLiteral("birinci satır\r\nikinci\r\nüçüncü");
    const QString ozet = SiparisOzeti(b);
    // The "Kargo" label appears twice: first the shipping type, then the firm.
    QCOMPARE(ozet, QStringLiteral("Kullanıcı: BAYI\r\n"
                                  "Cari     : Özgür Oto Yedek Parça\r\n"
                                  "Teslim   : Kargo ile\r\n"
                                  "Kargo    : Alıcı Ödemeli\r\n"
                                  "Tutar    : 1,159.30\r\n"
                                  "Kargo    : Yurtiçi Kargo\r\n"
                                  "Açıklama : birinci satır\r\nikinci\r\nüçüncü"));
    // Every label is 11 characters, so the colons line up in a fixed-width font.
    const QStringList satirlar = ozet.split(QStringLiteral("\r\n"));
    QCOMPARE(satirlar.size(), 9);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(satirlar[i].indexOf(QLatin1Char(':')), 9);
    // No CRLF follows the note, so the last piece of the split is the note's last line rather than
    // an empty string.
    QVERIFY(!ozet.endsWith(QStringLiteral("\r\n")));
}

void TestSepetHesap::odemeAdresi()
{
    // The plain address is not encoded: the blank and the Turkish letter go into it as they are,
    // with sube fixed to MERKEZ.
    const QString adres = OdemeAdresi(QStringLiteral("https://odeme.example/"), 57,
                                      QStringLiteral("Şahin Oto"), QStringLiteral("1.234,50 TL"));
    QCOMPARE(adres, QStringLiteral("https://odeme.example/pelyaro.html?carino=57&sube=MERKEZ&firmasi=Şahin Oto"
                                   "&bakiye=1.234,50 TL"));
    // A base without the closing slash gets one.
    QCOMPARE(OdemeAdresi(QStringLiteral("http://h:9090"), 1, {}, {}),
             QStringLiteral("http://h:9090/pelyaro.html?carino=1&sube=MERKEZ&firmasi=&bakiye="));
}

void TestSepetHesap::kodluOdemeAdresi()
{
    const QString ad = QStringLiteral("Çağrı Öztürk Oto Yedek Parça Ltd Şti");
    const QString bakiye = QStringLiteral("Bakiye: 12.345,67 TL (Borç)");
    const QString kodlu = KodluOdemeAdresi(QStringLiteral("http://127.0.0.1:9090/"), 57, ad, bakiye);
    // The query keys and the fixed parts before the name are left as they are; only the values are
    // encoded.
    QVERIFY2(kodlu.contains(QStringLiteral("?carino=57&sube=MERKEZ&firmasi=")), qPrintable(kodlu));
    QVERIFY2(!kodlu.contains(QLatin1Char(' ')), qPrintable(kodlu));
    // Each character of the encoded address is ASCII, so the letters Ç, ğ, Ö and ş are
    // percent-encoded.
    for (const QChar c : kodlu)
        QVERIFY2(c.unicode() < 128, qPrintable(kodlu));
    // Decoded, the address is the one built.
    QCOMPARE(QUrl::fromPercentEncoding(kodlu.toUtf8()),
             OdemeAdresi(QStringLiteral("http://127.0.0.1:9090/"), 57, ad, bakiye));
    // StrictMode rejects malformed percent-escapes, so a valid URL here means every escape is well
    // formed.
    const QUrl url(kodlu, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(url.path(), QStringLiteral("/pelyaro.html"));
    // An ordinary name is encoded exactly as the whole address would be.
    QCOMPARE(kodlu, UrlKodla(OdemeAdresi(QStringLiteral("http://127.0.0.1:9090/"), 57, ad, bakiye)));

    // Characters of the query's own syntax inside a value stay inside it.
    for (const QString &isim : {QStringLiteral("Ak & Kara Oto"), QStringLiteral("A+B Parça"), QStringLiteral("X=Y %100 #1")}) {
        const QUrlQuery q{QUrl(KodluOdemeAdresi(QStringLiteral("http://h/"), 57, isim, bakiye))};
        QCOMPARE(q.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded), isim);
        QCOMPARE(q.queryItemValue(QStringLiteral("bakiye"), QUrl::FullyDecoded), bakiye);
        QCOMPARE(q.queryItemValue(QStringLiteral("carino")), QStringLiteral("57"));
    }
}

void TestSepetHesap::sepetEkleArgumanlari()
{
    TableData d;
    d.addColumn(FieldDef(QStringLiteral("STOK_STOKNO"), FieldType::Int));
    d.addColumn(FieldDef(QStringLiteral("BARKOD"), FieldType::String));
    d.addColumn(FieldDef(QStringLiteral("ADI"), FieldType::String));
    d.addColumn(FieldDef(QStringLiteral("KDV"), FieldType::Int));
    d.addColumn(FieldDef(QStringLiteral("FIYAT"), FieldType::Float));
    for (const char *f : {"IND1", "IND2", "IND3", "IND4"})
        d.addColumn(FieldDef(QString::fromLatin1(f), FieldType::Float));
    // K is the column read into a.k.
    d.addColumn(FieldDef(QStringLiteral("K"), FieldType::Int));
    for (int i = 0; i < 2; ++i) {
        const int r = d.appendRow();
        d.set(r, 0, 1040 + i);
        d.set(r, 1, QStringLiteral("AB-%1").arg(i));
        d.set(r, 2, QStringLiteral("Fren balatası %1").arg(i));
        d.set(r, 3, 18);
        d.set(r, 4, 250.5 + i);
        d.set(r, 5, 10.0);
        d.set(r, 6, 5.0);
        d.set(r, 7, 2.5);
        d.set(r, 8, 1.0);
        d.set(r, 9, i);
    }
    ResultTable stok;
    stok.loadFromPacket(std::move(d));
    // setRecNo(1) selects the second row (i = 1): stock number 1041, price 250.5 + 1 = 251.5, K 1.
    stok.setRecNo(1);
    TSonucBilgisi s;
    s.SetCARINO(57);
    s.SetSirano(9);
    // The quantity 3 comes from the caller; verenid comes from the session's Sirano (9) and carino
    // from its CARINO (57).
    const SepetEkleArgumanlari a = SepetEkleArgumanlariOku(stok, 3, s);
    QCOMPARE(a.carino, 57);
    QCOMPARE(a.stokno, 1041);
    QCOMPARE(a.barkod, QStringLiteral("AB-1"));
    QCOMPARE(a.stokadi, QStringLiteral("Fren balatası 1"));
    QCOMPARE(a.miktar, 3.0);
    QCOMPARE(a.kdv, 18.0);
    QCOMPARE(a.fiyat, 251.5);
    QCOMPARE(a.ind1, 10.0);
    QCOMPARE(a.ind2, 5.0);
    QCOMPARE(a.ind3, 2.5);
    QCOMPARE(a.ind4, 1.0);
    QCOMPARE(a.verenid, 9);
    QCOMPARE(a.k, 1);

    ResultTable eksik;
    TableData e;
    e.addColumn(FieldDef(QStringLiteral("STOK_STOKNO"), FieldType::Int));
    e.appendRow();
    eksik.loadFromPacket(std::move(e));
    // A table holding only STOK_STOKNO lacks the other fields the reader needs, and reading it
    // throws TableError.
    QVERIFY_THROWS_EXCEPTION(TableError, SepetEkleArgumanlariOku(eksik, 1, s));
}

void TestSepetHesap::sepetGuncelleArgumanlari()
{
    TableData d;
    d.addColumn(FieldDef(QStringLiteral("SIRANO"), FieldType::Int));
    d.addColumn(FieldDef(QStringLiteral("STOKNO"), FieldType::Int));
    d.addColumn(FieldDef(QStringLiteral("BARKOD"), FieldType::String));
    d.addColumn(FieldDef(QStringLiteral("STOKADI"), FieldType::String));
    d.addColumn(FieldDef(QStringLiteral("KDV"), FieldType::Int));
    for (const char *f : {"INDIRIMORANI1", "INDIRIMORANI2", "INDIRIMORANI3", "INDIRIMORANI4"})
        d.addColumn(FieldDef(QString::fromLatin1(f), FieldType::Float));
    const int r = d.appendRow();
    d.set(r, 0, 77);
    d.set(r, 1, 1042);
    d.set(r, 2, QStringLiteral("XY-9"));
    d.set(r, 3, QStringLiteral("Yağ filtresi"));
    d.set(r, 4, 20);
    d.set(r, 5, 12.5);
    d.set(r, 6, 7.0);
    d.set(r, 7, 3.0);
    d.set(r, 8, 0.5);
    ResultTable sepet;
    sepet.loadFromPacket(std::move(d));
    TSonucBilgisi s;
    s.SetCARINO(57);
    s.SetSirano(9);
    // Row 0 is read; the basket line number 77, quantity 4 and price 99.9 are passed in, and the
    // price is not taken from the row.
    const SepetGuncelleArgumanlari a = SepetGuncelleArgumanlariOku(sepet, 0, 77, 4, 99.9, s);
    QCOMPARE(a.carino, 57);
    // The result's stokno is 0 even though the row's STOKNO holds 1042.
    QCOMPARE(a.stokno, 0);
    QCOMPARE(a.barkod, QStringLiteral("XY-9"));
    QCOMPARE(a.stokadi, QStringLiteral("Yağ filtresi"));
    QCOMPARE(a.miktar, 4.0);
    QCOMPARE(a.kdv, 20.0);
    QCOMPARE(a.fiyat, 99.9);
    QCOMPARE(a.ind1, 12.5);
    QCOMPARE(a.ind2, 7.0);
    QCOMPARE(a.ind3, 3.0);
    QCOMPARE(a.ind4, 0.5);
    QCOMPARE(a.verenid, 9);
    // The line number given by the caller goes back out as sepetsirano.
    QCOMPARE(a.sepetsirano, 77);
}

void TestSepetHesap::siparisKaydetArgumanlari()
{
    TSonucBilgisi s;
    s.SetCARINO(57);
    s.SetSirano(9);
    const SiparisKaydetArgumanlari a =
        SiparisKaydetArgumanlariOlustur(s, 31, 2, 5, QStringLiteral("a\r\nb"));
    QCOMPARE(a.carino, 57);
    QCOMPARE(a.teslim, 5);
    QCOMPARE(a.kargo, 2);
    // The note goes through unchanged, CRLF included.
    QCOMPARE(a.aciklama, QStringLiteral("a\r\nb"));
    QCOMPARE(a.verenid, 9);
    QCOMPARE(a.kargoyeni, 31);
}

void TestSepetHesap::satirSilAciklamasi()
{
    TableData d;
    d.addColumn(FieldDef(QStringLiteral("BARKOD"), FieldType::String));
    d.addColumn(FieldDef(QStringLiteral("STOKADI"), FieldType::String));
    const int r = d.appendRow();
    d.set(r, 0, QStringLiteral("AB-12"));
    d.set(r, 1, QStringLiteral("Şanzıman yağı"));
    ResultTable sepet;
    sepet.loadFromPacket(std::move(d));
    // The barcode and the stock name are joined with one hyphen and no blanks.
    QCOMPARE(SatirSilAciklamasi(sepet, 0), QStringLiteral("AB-12-Şanzıman yağı"));
}

// QTEST_GUILESS_MAIN is enough here, because these cases build no widgets.
QTEST_GUILESS_MAIN(TestSepetHesap)
#include "test_sepethesap.moc"
