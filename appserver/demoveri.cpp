/*
 * Fills an empty database with a fixed, repeatable demo data set, and registers client machines as
 * users. DemoVeriYukle refuses to run while VeriOzeti finds any rows. Inside one Islem it writes
 * representatives, customers, users, parts, delivery and cargo tables, baskets, orders with their
 * invoices and account movements, the demo dealer's special orders, customer 1047's long
 * statement, and the announcements, banners and ticker. Random values come from Rastgele with
 * fixed seeds drawn in a fixed order, so the same part count yields the same data each run.
 * MakineyiKaydet validates a registration and inserts or updates the machine's user row.
 */
#include "appserver/demoveri.h"

#include "appserver/ortak.h"
#include "appserver/resimler.h"
#include "appserver/sema.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>

namespace dorvanto::appserver {

// The fixed day that every demo date is counted back from, so the dates do not move between runs.
QDate DemoGunu() { return QDate(2026, 12, 1); }

namespace {

// A deterministic generator: each call advances the state by a fixed step and mixes it with
// xor-shifts and multiplications. A given seed yields the same sequence on every run.
class Rastgele {
public:
    explicit Rastgele(std::uint64_t tohum) : m_s(tohum) {}
    std::uint64_t sonraki()
    {
        std::uint64_t z = (m_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // aralik(1, 3) takes the value modulo 3 and adds 1, giving 1, 2 or 3. b must not be below a.
    int aralik(int a, int b) { return a + int(sonraki() % std::uint64_t(b - a + 1)); }  // inclusive
    // Divides the top 53 bits by 2^53, giving a value from 0 up to but never reaching 1.
    double oran() { return double(sonraki() >> 11) / double(1ull << 53); }
    // Every call uses one draw and picks the element at index value modulo N.
    template <typename T, std::size_t N> const T &sec(const std::array<T, N> &d) { return d[sonraki() % N]; }

private:
    std::uint64_t m_s;
};

struct Marka {
    const char *adi;
    const char *kisa;
    std::array<const char *, 4> modeller;
};

const std::array<Marka, 10> Markalar = {{
    {"FIAT", "FIA", {"DOBLO", "LINEA", "EGEA", "PALIO"}},
    {"RENAULT", "REN", {"CLIO", "MEGANE", "SYMBOL", "FLUENCE"}},
    {"FORD", "FRD", {"FOCUS", "FIESTA", "TRANSIT", "CONNECT"}},
    {"VOLKSWAGEN", "VWG", {"GOLF", "PASSAT", "POLO", "CADDY"}},
    {"TOYOTA", "TYT", {"COROLLA", "YARIS", "AURIS", "HILUX"}},
    {"HYUNDAI", "HYN", {"ACCENT", "I20", "TUCSON", "GETZ"}},
    {"OPEL", "OPL", {"ASTRA", "CORSA", "INSIGNIA", "VECTRA"}},
    {"PEUGEOT", "PGT", {"206", "301", "3008", "PARTNER"}},
    {"CITROEN", "CIT", {"C3", "C4", "BERLINGO", "C-ELYSEE"}},
    {"DACIA", "DAC", {"SANDERO", "DUSTER", "LOGAN", "LODGY"}},
}};

struct Grup {
    const char *adi;
    const char *kod;
    double taban;
    std::array<const char *, 6> parcalar;
};

const std::array<Grup, 10> Gruplar = {{
    {"FREN SİSTEMİ", "FR", 450, {"FREN BALATASI ÖN", "FREN BALATASI ARKA", "FREN DİSKİ ÖN", "FREN KAMPANASI", "FREN MERKEZİ", "ABS SENSÖRÜ"}},
    {"MOTOR", "MT", 900, {"TRİGER SETİ", "SİLİNDİR KAPAK CONTASI", "YAĞ POMPASI", "MOTOR TAKOZU", "SEGMAN TAKIMI", "KRANK KEÇESİ"}},
    {"SÜSPANSİYON", "SS", 650, {"AMORTİSÖR ÖN", "AMORTİSÖR ARKA", "SALINCAK KOLU", "ROTİL", "Z ROT", "HELEZON YAYI"}},
    {"FİLTRE", "FL", 120, {"YAĞ FİLTRESİ", "HAVA FİLTRESİ", "POLEN FİLTRESİ", "YAKIT FİLTRESİ", "FİLTRE SETİ", "HİDROLİK FİLTRESİ"}},
    {"ELEKTRİK", "EL", 700, {"MARŞ MOTORU", "ŞARJ DİNAMOSU", "BUJİ", "ATEŞLEME BOBİNİ", "CAM MOTORU", "KORNA"}},
    {"KAPORTA", "KP", 800, {"ÖN TAMPON", "ÇAMURLUK SAĞ", "KAPUT", "YAN AYNA SOL", "PANJUR", "BAGAJ AMORTİSÖRÜ"}},
    {"AYDINLATMA", "AY", 550, {"FAR SAĞ", "FAR SOL", "STOP LAMBASI", "SİS FARI", "SİNYAL LAMBASI", "AMPUL H7"}},
    {"DEBRİYAJ", "DB", 1200, {"DEBRİYAJ SETİ", "DEBRİYAJ BASKISI", "DEBRİYAJ RULMANI", "VOLANT", "DEBRİYAJ TELİ", "DEBRİYAJ MERKEZİ"}},
    {"SOĞUTMA", "SG", 600, {"SU POMPASI", "RADYATÖR", "TERMOSTAT", "FAN MOTORU", "RADYATÖR HORTUMU", "ANTİFRİZ"}},
    {"EGZOZ", "EG", 500, {"EGZOZ SUSTURUCUSU", "KATALİTİK KONVERTÖR", "EGZOZ CONTASI", "EGZOZ ASKI LASTİĞİ", "LAMBDA SONDASI", "EGZOZ BORUSU"}},
}};

const std::array<const char *, 10> Ureticiler = {"BOSCH", "VALEO", "MANN", "SACHS", "TRW", "FEBI", "MAHLE", "LEMFÖRDER", "NGK", "DELPHI"};
const std::array<const char *, 18> Soyadlar = {"YILDIZ", "ÖZTÜRK", "DEMİR", "ŞAHİN", "ÇELİK", "AYDIN", "ARSLAN", "KOÇ", "KURT", "ÖZDEMİR", "DOĞAN", "KILIÇ", "ÇETİN", "KARA", "ERDEM", "GÜNEŞ", "TAŞ", "AKSOY"};
const std::array<const char *, 4> Ekler = {"OTOMOTİV LTD. ŞTİ.", "OTO YEDEK PARÇA", "OTOMOTİV SAN. VE TİC. A.Ş.", "YEDEK PARÇA TİC."};
struct Sehir {
    const char *il;
    std::array<const char *, 3> ilceler;
};
const std::array<Sehir, 10> Sehirler = {{
    {"ANKARA", {"OSTİM", "SİNCAN", "YENİMAHALLE"}},
    {"İSTANBUL", {"İKİTELLİ", "BAYRAMPAŞA", "KARTAL"}},
    {"İZMİR", {"BORNOVA", "KARŞIYAKA", "ÇİĞLİ"}},
    {"BURSA", {"NİLÜFER", "OSMANGAZİ", "İNEGÖL"}},
    {"KONYA", {"SELÇUKLU", "KARATAY", "MERAM"}},
    {"ADANA", {"SEYHAN", "ÇUKUROVA", "YÜREĞİR"}},
    {"KAYSERİ", {"MELİKGAZİ", "KOCASİNAN", "TALAS"}},
    {"ESKİŞEHİR", {"ODUNPAZARI", "TEPEBAŞI", "SİVRİHİSAR"}},
    {"SAMSUN", {"ATAKUM", "İLKADIM", "CANİK"}},
    {"TRABZON", {"ORTAHİSAR", "AKÇAABAT", "YOMRA"}},
}};

const std::array<const char *, 6> Durumlar = {"Alındı", "Onaylandı", "Görüldü", "Parçalı Hazırlandı", "Hazırlandı", "Sevk Edildi"};

struct StokOzet {
    int stokno;
    QString barkod, adi;
    double fiyat, kampfiyat;
    int kdv;
};

// Decodes a UTF-8 literal so its Turkish letters survive. Every non-ASCII text below goes through
// this.
QString s(const char *p) { return QString::fromUtf8(p); }

} // namespace

QString VeriOzeti(Vt &vt)
{
    // the tables in the order they are named, with the word for one of their rows
    static const std::pair<const char *, const char *> tablolar[] = {
        {"stok", "parça"},           {"cari", "cari"},
        {"kullanici", "kullanıcı"},  {"satici", "satış temsilcisi"},
        {"sepet", "sepet satırı"},   {"siparis", "sipariş"},
        {"siparissatir", "sipariş satırı"}, {"hareket", "cari hareketi"},
        {"faturasatir", "fatura satırı"},   {"duyuru", "duyuru"},
        {"banner", "afiş"},          {"resim", "parça resmi"},
        {"teslim", "teslim şekli"},  {"kargotur", "kargo türü"},
        {"kargofirma", "kargo firması"}, {"giden", "giden ileti"},
        {"ayar", "ayar"},
    };
    // Each listed table is counted and empty ones are left out, so a fresh database gives an empty
    // string. A filled one gives, for example, "60 cari, 2 satış temsilcisi".
    QStringList parcalar;
    for (const auto &[tablo, ad] : tablolar) {
        // The table name comes only from the fixed list above, which is why it can be joined into
        // the SQL text.
        const qint64 n = vt.hazirla(("SELECT COUNT(*) FROM " + std::string(tablo)).c_str()).tekTam();
        if (n > 0)
            parcalar << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(ad));
    }
    return parcalar.join(QStringLiteral(", "));
}

void DemoVeriYukle(Vt &vt, const TohumAyari &ayar)
{
    // Any row in any listed table aborts the load before the transaction opens, with an error
    // quoting the counts.
    const QString dolu = VeriOzeti(vt);
    if (!dolu.isEmpty())
        throw VtHatasi("Veritabanında zaten veri var (" + dolu.toStdString()
                       + "); demo verisi yalnızca boş bir veritabanına yüklenir");
    // Every later draw depends on this fixed seed and on the order of the draws before it. One
    // draw added or removed anywhere changes every value after it.
    Rastgele r(20261201);
    const QDate gun = DemoGunu();
    const double bugun = GunSayisi(gun);
    // The transaction opened here spans every insert below and is confirmed by is.onayla() as the
    // last step.
    Islem is(vt);

    // ---- sales representatives and customers ----
    {
        auto k = vt.hazirla("INSERT INTO satici(saticino, adi, mail, telefon) VALUES (?,?,?,?)");
        k.bagla(1, 1).bagla(2, s("MEHMET YILMAZ")).bagla(3, "mehmet.yilmaz@dorvanto.example").bagla(4, "0312 555 01 01");
        k.calistir();
        // The statement is reset before the second row's values are bound into it.
        k.sifirla();
        k.bagla(1, 2).bagla(2, s("AYŞE KAYA")).bagla(3, "ayse.kaya@dorvanto.example").bagla(4, "0312 555 01 02");
        k.calistir();
    }
    const int cariSayisi = 60;
    {
        auto k = vt.hazirla(
            "INSERT INTO cari(carino, carikod, cariadi, saticino, ind1, ind2, ind3, ind4, yetkili, ozelkod, kod1, kod2,"
            " kod3, kod4, kod5, tel1, tel2, ilce, il, gsm, vade, vadekontrolgun, vadekontrolay, vergidairesi, vergino,"
            " adres1, adres2, anagrup, altgrup, fax1, fax2, email) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const std::array<double, 6> i1 = {0, 5, 10, 15, 20, 25};
        const std::array<double, 4> i2 = {0, 0, 5, 10};
        const std::array<double, 4> i3 = {0, 0, 0, 2};
        const std::array<const char *, 8> adlar = {"AHMET", "MUSTAFA", "HASAN", "ALİ", "FATMA", "ZEYNEP", "İBRAHİM", "EMRE"};
        for (int i = 0; i < cariSayisi; ++i) {
            // Customers are numbered 1001–1060, so 1001 gives the code "120.01.1001". The city
            // cycles every 10 customers, the surname every 18, and the company suffix changes
            // every third customer.
            const int carino = 1001 + i;
            const Sehir &sh = Sehirler[size_t(i) % Sehirler.size()];
            const QString soyad = s(Soyadlar[size_t(i) % Soyadlar.size()]);
            const QString ad = soyad + u' ' + s(Ekler[size_t(i / 3) % Ekler.size()]);
            // The three discounts are drawn for 1001 too, before being overwritten, so every
            // customer uses the same number of draws.
            double d1 = r.sec(i1), d2 = r.sec(i2), d3 = r.sec(i3);
            if (carino == 1001) {
                d1 = 25;
                d2 = 10;
                d3 = 0;
            }
            k.ekle(carino).ekle(QStringLiteral("120.01.%1").arg(carino, 4, 10, QChar(u'0')));
            // Even and odd positions alternate between representatives 1 and 2.
            k.ekle(s(sh.il) + u' ' + ad).ekle(i % 2 == 0 ? 1 : 2);
            k.ekle(d1).ekle(d2).ekle(d3).ekle(0.0);
            k.ekle(s(adlar[size_t(r.aralik(0, 7))]) + u' ' + soyad);
            k.ekle(i % 3 == 0 ? s("BAYİ") : s("SERVİS"));
            k.ekle(s("BÖLGE ") + QString::number(i % 4 + 1)).ekle("").ekle("").ekle("").ekle("");
            // i * 7 % 300 evaluates left to right: i = 50 gives 350 % 300 = 50, so the area code
            // is 0262.
            k.ekle(QStringLiteral("0%1 %2 %3").arg(212 + i * 7 % 300).arg(300 + i, 3).arg(10 + i % 80));
            k.ekle(i % 2 ? QStringLiteral("0%1 %2 11 22").arg(212 + i * 7 % 300).arg(400 + i) : QString());
            k.ekle(s(sh.ilceler[size_t(i) % 3])).ekle(s(sh.il));
            k.ekle(QStringLiteral("053%1 %2 %3 %4").arg(i % 10).arg(100 + i).arg(10 + i % 89).arg(20 + i % 79));
            // The due period cycles through 30, 45, 60 and 90 days from customer to customer.
            k.ekle(std::array<int, 4>{30, 45, 60, 90}[size_t(i) % 4]).ekle(15).ekle(1);
            k.ekle(s(sh.il) + s(" VERGİ DAİRESİ")).ekle(QStringLiteral("%1").arg(1234500000LL + carino * 37));
            k.ekle(s("SANAYİ SİTESİ ") + QString::number(i % 12 + 1) + s(". BLOK NO:") + QString::number(i + 3));
            k.ekle(s(sh.ilceler[size_t(i) % 3]) + s(" ORGANİZE SANAYİ"));
            k.ekle(i % 2 ? s("BİNEK") : s("TİCARİ")).ekle(i % 3 ? s("A GRUBU") : s("B GRUBU"));
            k.ekle(QStringLiteral("0%1 %2 99 00").arg(212 + i * 7 % 300).arg(300 + i)).ekle("");
            k.ekle(QStringLiteral("bayi%1@ornek-oto.example").arg(carino));
            k.calistir();
            k.sifirla();
        }
    }

    // ---- users (registered machines) ----
    {
        struct K {
            const char *id, *adi;
            int carino, tip, aktif, surum, saticino;
        };
        // Six machines with fixed IDs cover user types 1 to 4, one inactive user and one with a
        // different surum value. Every one gets the same password.
        const K kullanicilar[] = {
            {"DEMO-BAYI", "BAYI", 1001, 3, 1, 4, 0},     {"DEMO-BAYI4", "BAYI4", 1002, 4, 1, 4, 0},
            {"DEMO-SATICI", "SATICI", 1003, 1, 1, 4, 1}, {"DEMO-YONETICI", "YONETICI", 1001, 2, 1, 4, 0},
            {"DEMO-PASIF", "PASIF", 1005, 3, 0, 4, 0},   {"DEMO-ESKI", "ESKI", 1007, 3, 1, 5, 0},
        };
        auto k = vt.hazirla("INSERT INTO kullanici(bilgisayarid, adi, sifre, carino, tip, aktif, surum, mail, saticino)"
                            " VALUES (?,?,?,?,?,?,?,?,?)");
        for (const K &u : kullanicilar) {
            k.bagla(1, u.id).bagla(2, u.adi).bagla(3, "1234").bagla(4, u.carino).bagla(5, u.tip).bagla(6, u.aktif);
            // The mail address is built from the lowercased user name.
            k.bagla(7, u.surum).bagla(8, QString::fromLatin1(u.adi).toLower() + QStringLiteral("@ornek-oto.example"));
            k.bagla(9, u.saticino);
            k.calistir();
            k.sifirla();
        }
    }

    // ---- parts ----
    std::vector<StokOzet> stoklar;
    stoklar.reserve(size_t(ayar.parcaSayisi));
    StokDiziniBekletir(vt);  // the search index is built once after the last part
    {
        auto k = vt.hazirla(
            "INSERT INTO stok(stokno, barkod, adi, digeradi, oem1, oem2, oem3, oem4, oemno, finishkod, ureticikodu,"
            " ozelkod, marka, model, anagrup, birim, kdv, fiyat, kampfiyat, yeni, kalan, alinansiparis, verilensiparis,"
            " durum, barkodno, dpkod, pkod, departman, resim, aranan) VALUES"
            " (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const std::array<int, 6> kdvler = {20, 20, 20, 20, 18, 10};
        const std::array<int, 5> yoklar = {0, 2, 3, 4, 5};
        for (int i = 0; i < ayar.parcaSayisi; ++i) {
            // Parts are numbered from 1001. The brand changes with every part, the maker every 3,
            // the part name every 7, the model every 10 and the group every 40. i = 0 gives the
            // barcode "FIA-FR-001001" and the name "FREN BALATASI ÖN FIAT DOBLO".
            const int stokno = 1001 + i;
            const Marka &m = Markalar[size_t(i) % Markalar.size()];
            const QString model = s(m.modeller[size_t(i / 10) % 4]);
            const Grup &g = Gruplar[size_t(i / 40) % Gruplar.size()];
            const QString parca = s(g.parcalar[size_t(i / 7) % 6]);
            const QString uretici = s(Ureticiler[size_t(i / 3) % Ureticiler.size()]);
            const QString barkod = QStringLiteral("%1-%2-%3").arg(QLatin1String(m.kisa), QLatin1String(g.kod)).arg(stokno, 6, 10, QChar(u'0'));
            const QString adi = parca + u' ' + s(m.adi) + u' ' + model;
            const QString oem1 = QStringLiteral("%1 %2 %3").arg(r.aralik(100, 999)).arg(r.aralik(100, 999)).arg(r.aralik(1000, 9999));
            // The optional OEM numbers draw only in the branch taken, so the number of draws
            // varies from part to part but stays the same from run to run.
            const QString oem2 = i % 3 == 0 ? QStringLiteral("%1%2").arg(r.aralik(10000, 99999)).arg(r.aralik(10000, 99999)) : QString();
            const QString oem3 = i % 7 == 0 ? QStringLiteral("%1-%2").arg(r.aralik(1000, 9999)).arg(r.aralik(100, 999)) : QString();
            const QString oem4 = i % 11 == 0 ? QStringLiteral("%1").arg(r.aralik(1000000, 9999999)) : QString();
            QString oemno = oem1;
            // oemno is oem1 with its spaces removed, so a number typed without spaces still
            // matches.
            oemno.remove(u' ');
            const QString finish = QStringLiteral("F%1").arg(200000 + stokno * 13 % 800000);
            const QString ukod = uretici.left(3) + QStringLiteral(" %1").arg(r.aralik(100000, 999999));
            QString birim = QStringLiteral("ADET");
            // The first rule that matches the part name sets the unit; ADET is kept otherwise.
            // "FİLTRE SETİ" becomes TAKIM and "AMPUL H7" becomes KUTU.
            if (parca.contains(s("SET")) || parca.contains(s("TAKIM")))
                birim = QStringLiteral("TAKIM");
            else if (parca == s("ANTİFRİZ"))
                birim = s("LİTRE");
            else if (parca.contains(s("HORTUM")) || parca.contains(s("TELİ")))
                birim = QStringLiteral("METRE");
            else if (parca.contains(s("AMPUL")) || parca == s("BUJİ"))
                birim = QStringLiteral("KUTU");
            const int kdv = r.sec(kdvler);
            // The price ranges from 40% to 220% of the group's base, rounded to kuruş. A base of
            // 450 with oran 0.5 gives 450 × 1.3 = 585.
            const double fiyat = Yuvarla2(g.taban * (0.4 + 1.8 * r.oran()));
            // Every twentieth part, starting at index 7, is on campaign at 85% of its price. Other
            // parts store 0, and later sections test kampfiyat > 0 to tell them apart.
            const bool kamp = i % 20 == 7;
            const double kampfiyat = kamp ? Yuvarla2(fiyat * 0.85) : 0.0;
            const int yeni = (i % 25 == 3 || i % 25 == 7) ? 1 : 0;
            int durum, kalan;
            // Every sixth part (i % 6 == 5) has nothing on hand and a status cycling through
            // yoklar. The others get status 1 and 1 to 400 on hand.
            if (i % 6 == 5) {
                durum = yoklar[size_t(i / 6) % yoklar.size()];
                kalan = 0;
            } else {
                durum = 1;
                kalan = r.aralik(1, 400);
            }
            // Three parts in every five are flagged as having a picture.
            const bool resim = i % 5 < 3;
            const QString ozel = QString(QChar(u'A' + i % 3));
            k.ekle(stokno).ekle(barkod).ekle(adi);
            k.ekle(i % 4 == 0 ? parca + s(" (MUADİL)") : QString());
            k.ekle(oem1).ekle(oem2).ekle(oem3).ekle(oem4).ekle(oemno);
            k.ekle(finish).ekle(ukod).ekle(ozel).ekle(s(m.adi)).ekle(model);
            k.ekle(s(g.adi)).ekle(birim).ekle(kdv).ekle(fiyat).ekle(kampfiyat);
            k.ekle(yeni).ekle(double(kalan)).ekle(double(r.aralik(0, 40))).ekle(double(r.aralik(0, 60)));
            k.ekle(durum).ekle(qint64(stokno) * 10 + 1);
            k.ekle(QStringLiteral("DP%1").arg(stokno % 97)).ekle(QStringLiteral("P%1").arg(stokno % 53));
            k.ekle(s(g.adi)).ekle(resim ? 1 : 0);
            // The search column holds every identifying text of the part, joined with spaces and
            // passed through AramaBicimi.
            k.ekle(AramaBicimi(QStringList{barkod, adi, oem1, oem2, oem3, oem4, oemno, finish, ukod, uretici,
                                                 s(m.adi), model, s(g.adi)}
                                         .join(u' ')));
            k.calistir();
            k.sifirla();
            // The in-memory copy lets the baskets and orders below pick and price parts without
            // reading the table back.
            stoklar.push_back({stokno, barkod, adi, fiyat, kampfiyat, kdv});
        }
    }

    // Paired with StokDiziniBekletir above, so the index work brackets the whole insert loop.
    StokDiziniKurar(vt);

    // ---- delivery, cargo ----
    vt.calistir(
        "INSERT INTO teslim(id, adi) VALUES (1, 'Gönderilsin'), (2, 'Gelip Alınacak'), (3, 'Acil Gönderilsin');"
        "INSERT INTO kargotur(id, adi) VALUES (1, 'Anlaşmalı Kargo'), (2, 'Ambar'), (3, 'Firma Aracı');"
        "INSERT INTO kargofirma(sirano, turid, adi, uyari) VALUES"
        " (1, 1, 'YURTİÇİ KARGO', 'Saat 16:00''dan sonra verilen siparişler ertesi gün kargoya verilir.'),"
        " (2, 1, 'ARAS KARGO', 'Alıcı ödemeli gönderilir.'),"
        " (3, 1, 'MNG KARGO', ''),"
        " (4, 1, 'SÜRAT KARGO', 'Hafta sonu teslimat yapılmaz.'),"
        " (5, 2, 'ÖZ ANKARA AMBARI', 'Ambar teslimatları Salı ve Cuma günleri yapılır.'),"
        " (6, 3, 'DORVANTO DAĞITIM ARACI', 'Yalnızca şehir içi teslimat.');");

    // ---- baskets ----
    auto cariIndirim = [&](int carino, double d[4]) {
        // The discounts are read back from the table, so the values forced for 1001 apply. An
        // unknown customer gets zeros.
        auto k = vt.hazirla("SELECT ind1, ind2, ind3, ind4 FROM cari WHERE carino=?");
        k.bagla(1, carino);
        d[0] = d[1] = d[2] = d[3] = 0;
        if (k.adim())
            for (int j = 0; j < 4; ++j)
                d[j] = k.reel(j);
    };
    {
        auto k = vt.hazirla("INSERT INTO sepet(carino, stokno, barkod, stokadi, miktar, kdv, birimfiyat, ind1, ind2, ind3,"
                            " ind4, verenid, k, sec, tarih, saat) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int carino = 1001; carino <= 1020; ++carino) {
            double d[4];
            cariIndirim(carino, d);
            // Customers 1001–1020 get carino % 4 lines, so 1004 gets none and 1007 gets three;
            // 1001 gets five.
            const int adet = carino == 1001 ? 5 : (carino % 4);
            for (int j = 0; j < adet; ++j) {
                const StokOzet &st = stoklar[size_t(r.aralik(0, int(stoklar.size()) - 1))];
                const bool kamp = st.kampfiyat > 0;
                k.ekle(carino).ekle(st.stokno).ekle(st.barkod).ekle(st.adi);
                k.ekle(double(r.aralik(1, 12))).ekle(double(st.kdv));
                // A campaign part uses its campaign price with no customer discount, and the k
                // flag marks it.
                k.ekle(kamp ? st.kampfiyat : st.fiyat);
                for (int x = 0; x < 4; ++x)
                    k.ekle(kamp ? 0.0 : d[x]);
                // Only the first two lines of each basket are selected.
                k.ekle(1).ekle(kamp ? 1 : 0).ekle(j < 2 ? 1 : 0);
                // Basket lines are dated 0 to 6 days before the demo day.
                k.ekle(bugun - r.aralik(0, 6)).ekle(QStringLiteral("%1:%2").arg(r.aralik(8, 18), 2, 10, QChar(u'0')).arg(r.aralik(0, 59), 2, 10, QChar(u'0')));
                k.calistir();
                k.sifirla();
            }
        }
    }

    // ---- orders, statements ----
    auto sip = vt.hazirla("INSERT INTO siparis(carino, tarih, saat, verenid, veren, teslimid, kargoid, kargofirmaid,"
                          " aciklama, durum, bizimmesaj, saticinotu, tutar, indirim, nettutar, vergi)"
                          " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    auto sat = vt.hazirla("INSERT INTO siparissatir(idno, stokno, barkod, stokadi, miktar, teslimedilen, bakiye, kdv,"
                          " birimfiyat, ilkfiyat, ind1, ind2, ind3, ind4, verenid, k) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    auto har = vt.hazirla("INSERT INTO hareket(idno, carino, tarih, turadi, evrak, borc, alacak, kur, aciklama, vade,"
                          " siparisidno, sanalpos, cins, saat) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    auto fat = vt.hazirla("INSERT INTO faturasatir(idno, stokno, miktar, birimfiyat, ind1, ind2, kdv, masraf) VALUES (?,?,?,?,?,?,?,?)");
    // Account movement numbers run on from 50001 across every customer. hareketEkle returns the
    // number it used and then increments it.
    int hareketNo = 50001;
    // Cargo type 1, 2 or 3 maps to firm 1, 5 or 6, each of which belongs to that type in the
    // kargofirma rows above.
    const std::array<int, 3> kargoFirmasi = {1, 5, 6};
    const std::array<const char *, 4> mesajlar = {"", "Acil lazım, bugün gönderirseniz sevinirim.", "", "Faturayı firmaya kesiniz."};
    const std::array<const char *, 4> bizim = {"", "Siparişiniz hazırlanıyor.", "Eksik ürünler tedarik edilince gönderilecek.", ""};
    const std::array<const char *, 3> notlar = {"", "Müşteri aranacak.", "Ödeme sonrası sevk edilecek."};
    for (int carino = 1001; carino <= 1000 + cariSayisi; ++carino) {
        double d[4];
        cariIndirim(carino, d);
        // The due period is read back to set the due dates of this customer's invoices.
        const int vadeGun = int(vt.hazirla("SELECT vade FROM cari WHERE carino=?").bagla(1, carino).tekTam());
        auto hareketEkle = [&](double tarih, const QString &tur, const QString &evrak, double borc, double alacak,
                               const QString &aciklama, double vade, int sipIdno, int sanalpos, const QString &cins) {
            har.ekle(hareketNo).ekle(carino).ekle(tarih).ekle(tur).ekle(evrak);
            har.ekle(borc).ekle(alacak).ekle("TL").ekle(aciklama).ekle(vade);
            har.ekle(sipIdno).ekle(sanalpos).ekle(cins);
            har.ekle(QStringLiteral("%1:%2").arg(r.aralik(8, 18), 2, 10, QChar(u'0')).arg(r.aralik(0, 59), 2, 10, QChar(u'0')));
            har.calistir();
            har.sifirla();
            return hareketNo++;
        };
        // Every customer starts with an opening balance of 1000 to 10000, dated 200 days back.
        hareketEkle(bugun - 200, s("Devir Bakiyesi"), QStringLiteral("DVR%1").arg(carino), Yuvarla2(1000 + r.oran() * 9000), 0,
                    s("Önceki dönemden devir"), bugun - 200, 0, 0, QString());
        // some customers have paid everything: no balance, no overdue warning
        auto kapat = [&] {
            // Only customers divisible by 5 close their accounts: a collection two days back pays
            // whatever positive balance remains.
            if (carino % 5 != 0)
                return;
            const double kalan = vt.hazirla("SELECT COALESCE(SUM(borc - alacak), 0) FROM hareket WHERE carino=?")
                                     .bagla(1, carino).tekReel();
            if (kalan > 0)
                hareketEkle(bugun - 2, s("Tahsilat"), QStringLiteral("THS%1").arg(hareketNo), 0, Yuvarla2(kalan),
                            s("Havale tahsilatı"), bugun - 2, 0, 0, s("Havale"));
        };
        // Customers above 1040 get only the opening balance and, when divisible by 5, the closing
        // collection.
        if (carino > 1040) {
            kapat();
            continue;
        }
        const int siparisAdedi = r.aralik(4, 9);
        std::vector<int> gunler;
        for (int j = 0; j < siparisAdedi; ++j)
            gunler.push_back(r.aralik(1, 180));
        // Sorting the days descending makes the first order the oldest, so order ids grow with the
        // order date.
        std::sort(gunler.begin(), gunler.end(), std::greater<int>());
        int faturaSayaci = 0;
        for (int j = 0; j < siparisAdedi; ++j) {
            const double tarih = bugun - gunler[size_t(j)];
            // Orders older than 30 days are always shipped (Durumlar index 5); newer ones may take
            // any state.
            const int durumNo = gunler[size_t(j)] > 30 ? 5 : r.aralik(0, 5);
            const int kargo = r.aralik(1, 3);
            const int satirAdedi = r.aralik(2, 7);
            double tutar = 0, net = 0, vergi = 0;
            struct Satir {
                const StokOzet *st;
                double miktar, teslim, fiyat, dd[4];
            };
            std::vector<Satir> satirlar;
            for (int x = 0; x < satirAdedi; ++x) {
                const StokOzet &st = stoklar[size_t(r.aralik(0, int(stoklar.size()) - 1))];
                Satir sa{&st, double(r.aralik(1, 20)), 0, st.kampfiyat > 0 ? st.kampfiyat : st.fiyat, {}};
                for (int y = 0; y < 4; ++y)
                    sa.dd[y] = st.kampfiyat > 0 ? 0 : d[y];
                if (durumNo == 5)
                    sa.teslim = x % 3 == 2 ? std::max(0.0, sa.miktar - r.aralik(1, 3)) : sa.miktar;
                else if (durumNo == 3)
                    sa.teslim = std::floor(sa.miktar / 2);
                // Gross, net and VAT are each rounded per line before summing, so an order's
                // totals equal the sums of its lines.
                const double satTutar = Yuvarla2(sa.miktar * sa.fiyat);
                const double satNet = Yuvarla2(sa.miktar * NetFiyat(sa.fiyat, sa.dd[0], sa.dd[1], sa.dd[2], sa.dd[3]));
                tutar += satTutar;
                net += satNet;
                vergi += Yuvarla2(satNet * st.kdv / 100);
                satirlar.push_back(sa);
            }
            sip.ekle(carino).ekle(tarih).ekle(QStringLiteral("%1:%2").arg(r.aralik(8, 18), 2, 10, QChar(u'0')).arg(r.aralik(0, 59), 2, 10, QChar(u'0')));
            // Orders of 1003 and of odd-numbered customers are placed by BAYI; the others by
            // MEHMET YILMAZ.
            sip.ekle(1).ekle(carino == 1003 || carino % 2 == 1 ? s("BAYI") : s("MEHMET YILMAZ"));
            sip.ekle(r.aralik(1, 3)).ekle(kargo).ekle(kargoFirmasi[size_t(kargo - 1)]);
            sip.ekle(s(r.sec(mesajlar))).ekle(s(Durumlar[size_t(durumNo)])).ekle(s(r.sec(bizim)));
            sip.ekle(s(r.sec(notlar))).ekle(Yuvarla2(tutar)).ekle(Yuvarla2(tutar - net));
            sip.ekle(Yuvarla2(net)).ekle(Yuvarla2(vergi));
            sip.calistir();
            sip.sifirla();
            // The order's new row id becomes the idno of its lines.
            const int idno = int(vt.sonEklenen());
            for (const Satir &sa : satirlar) {
                sat.ekle(idno).ekle(sa.st->stokno).ekle(sa.st->barkod).ekle(sa.st->adi);
                // A line's remaining quantity is ordered minus delivered. ilkfiyat keeps the list
                // price, even on campaign lines.
                sat.ekle(sa.miktar).ekle(sa.teslim).ekle(sa.miktar - sa.teslim).ekle(double(sa.st->kdv));
                sat.ekle(sa.fiyat).ekle(sa.st->fiyat);
                for (int y = 0; y < 4; ++y)
                    sat.ekle(sa.dd[y]);
                sat.ekle(1).ekle(sa.st->kampfiyat > 0 ? 1 : 0);
                sat.calistir();
                sat.sifirla();
            }
            // Only shipped orders are invoiced, priced on the delivered quantities with each
            // line's own discounts.
            if (durumNo == 5) {
                // the invoice of the delivered quantities
                double fnet = 0, fvergi = 0;
                for (const Satir &sa : satirlar) {
                    const double satNet = Yuvarla2(sa.teslim * NetFiyat(sa.fiyat, sa.dd[0], sa.dd[1], sa.dd[2], sa.dd[3]));
                    fnet += satNet;
                    fvergi += Yuvarla2(satNet * sa.st->kdv / 100);
                }
                // The document number uses hareketNo before the call increments it, so it matches
                // the movement's own number: 50005 is padded to 050005 after the prefix. The due
                // date is the day after the order plus the customer's due period.
                const int fno = hareketEkle(tarih + 1, s("Toptan Satış Faturası"), QStringLiteral("DRV2026%1").arg(hareketNo, 6, 10, QChar(u'0')),
                                            Yuvarla2(fnet + fvergi), 0, QStringLiteral("%1 nolu sipariş").arg(idno),
                                            tarih + 1 + vadeGun, idno, 0, QString());
                for (const Satir &sa : satirlar) {
                    // A line with nothing delivered gets no invoice line.
                    if (sa.teslim <= 0)
                        continue;
                    fat.ekle(fno).ekle(sa.st->stokno).ekle(sa.teslim).ekle(sa.fiyat);
                    fat.ekle(sa.dd[0]).ekle(sa.dd[1]).ekle(double(sa.st->kdv)).ekle(0.0);
                    fat.calistir();
                    fat.sifirla();
                }
                ++faturaSayaci;
                // Every second invoice of a customer is collected, and every invoice for customers
                // divisible by 5. The amount is 60% to 110% of the invoice, so some collections
                // overpay. Card collections carry virtual-POS number 7000 plus the movement
                // number, which SanalPosMakbuzu looks up.
                if (faturaSayaci % 2 == 0 || carino % 5 == 0) {
                    const std::array<const char *, 4> cinsler = {"Nakit", "Kredi Kartı", "Çek", "Havale"};
                    const int c = r.aralik(0, 3);
                    const int no = hareketNo;
                    hareketEkle(tarih + r.aralik(5, 20), s("Tahsilat"), QStringLiteral("THS%1").arg(no),
                                0, Yuvarla2((fnet + fvergi) * (0.6 + 0.5 * r.oran())), s(cinsler[size_t(c)]) + s(" tahsilatı"),
                                tarih + 30, 0, c == 1 ? 7000 + no : 0, s(cinsler[size_t(c)]));
                }
            }
        }
        // The refund and the return invoice come before kapat, so the closing collection covers
        // them too.
        if (carino % 4 == 0)
            hareketEkle(bugun - 15, s("Tediye"), QStringLiteral("TDY%1").arg(carino), Yuvarla2(150 + r.oran() * 300), 0,
                        s("Fazla ödeme iadesi"), bugun - 15, 0, 0, s("Nakit"));
        if (carino % 6 == 1)
            hareketEkle(bugun - 10, s("Satış İade Faturası"), QStringLiteral("IAD%1").arg(carino), 0,
                        Yuvarla2(100 + r.oran() * 400), s("Hasarlı ürün iadesi"), bugun - 10, 0, 0, QString());
        kapat();
    }

    // ---- orders of every state for the demo dealer ----
    // Customer 1001 (the demo dealer BAYI) gets, besides its shipped and prepared
    // orders, a partly delivered one, a cancelled one and an open one that holds a
    // part no longer in the stock list. Added after every other order, without the
    // random sequence, so that the rest of the data stays as it was.
    {
        const int carino = 1001;
        double d[4];
        cariIndirim(carino, d);
        // Returns the kacinci-th (counted from 0) non-campaign part with the given VAT rate, or
        // the first part when there are not enough.
        auto oraniOlan = [&](int kdv, int kacinci) -> const StokOzet & {
            for (const StokOzet &st : stoklar)
                if (st.kdv == kdv && st.kampfiyat <= 0 && kacinci-- == 0)
                    return st;
            return stoklar.front();
        };
        const StokOzet kalkan{999001, QStringLiteral("ESK-FR-999001"), s("FREN BALATASI ÖN ESKİ SERİ (ÜRETİMDEN KALKTI)"),
                              412.50, 0, 20};
        struct Satir {
            const StokOzet *st;
            double miktar, teslim, bakiye;
        };
        struct Siparis {
            int gun;
            const char *durum, *veren, *mesaj, *bizim, *not_;
            int teslimid, kargoid;
            std::vector<Satir> satirlar;
        };
        // Three orders, 4, 6 and 9 days back, with ordered, delivered and remaining quantities
        // given literally. On the partly prepared order, delivered plus remaining equals the
        // ordered quantity on every line.
        const std::vector<Siparis> siparisler = {
            {4, "Parçalı Hazırlandı", "MERKEZ SATIŞ & DESTEK", "Eksikler gelince kalanları da gönderin.",
             "Stokta olanlar hazırlandı, kalanlar tedarik sürecinde.", "Kalan parçalar & eksikler haftaya.", 1, 1,
             {{&oraniOlan(20, 3), 6, 3, 3}, {&oraniOlan(10, 1), 4, 4, 0}, {&oraniOlan(18, 2), 10, 0, 10}}},
            {6, "İptal Edildi", "BAYI", "Yanlış parça seçtim, iptal edin lütfen.", "Müşteri talebiyle iptal edildi.",
             "   ", 2, 2, {{&oraniOlan(20, 5), 2, 0, 0}, {&oraniOlan(18, 4), 1, 0, 0}}},
            {9, "Alındı", "BAYI", "", "", "", 1, 1,
             {{&oraniOlan(20, 7), 3, 0, 3}, {&kalkan, 2, 0, 2}, {&oraniOlan(10, 3), 5, 0, 5}}},
        };
        for (const Siparis &sp : siparisler) {
            double tutar = 0, net = 0, vergi = 0;
            for (const Satir &sa : sp.satirlar) {
                // Lines are priced at list price less all four of the customer's discounts;
                // oraniOlan never picks a campaign part.
                const double satNet = Yuvarla2(sa.miktar * NetFiyat(sa.st->fiyat, d[0], d[1], d[2], d[3]));
                tutar += Yuvarla2(sa.miktar * sa.st->fiyat);
                net += satNet;
                vergi += Yuvarla2(satNet * sa.st->kdv / 100);
            }
            // The time is "10:" followed by gun + 10, so the order 4 days back gets 10:14.
            sip.ekle(carino).ekle(bugun - sp.gun).ekle(QStringLiteral("10:%1").arg(sp.gun + 10));
            sip.ekle(1).ekle(s(sp.veren)).ekle(sp.teslimid).ekle(sp.kargoid).ekle(kargoFirmasi[size_t(sp.kargoid - 1)]);
            sip.ekle(s(sp.mesaj)).ekle(s(sp.durum)).ekle(s(sp.bizim)).ekle(s(sp.not_));
            sip.ekle(Yuvarla2(tutar)).ekle(Yuvarla2(tutar - net)).ekle(Yuvarla2(net)).ekle(Yuvarla2(vergi));
            sip.calistir();
            sip.sifirla();
            const int idno = int(vt.sonEklenen());
            for (const Satir &sa : sp.satirlar) {
                sat.ekle(idno).ekle(sa.st->stokno).ekle(sa.st->barkod).ekle(sa.st->adi);
                sat.ekle(sa.miktar).ekle(sa.teslim).ekle(sa.bakiye).ekle(double(sa.st->kdv));
                sat.ekle(sa.st->fiyat).ekle(sa.st->fiyat);
                for (int y = 0; y < 4; ++y)
                    sat.ekle(d[y]);
                // These orders get no invoice and no account movement.
                sat.ekle(1).ekle(0);
                sat.calistir();
                sat.sifirla();
            }
        }
    }

    // ---- a long statement ----
    // Customer 1047 trades on account: invoices with their lines, collections that
    // overshoot the debt (by card through the virtual POS, by transfer, in cash),
    // refunds of the overpayment and return invoices, so that its balance crosses zero
    // again and again and once comes to exactly zero. Its own generator leaves every
    // other figure of the data set as it was.
    {
        Rastgele u(1047);
        const int carino = 1047;
        double d[4];
        cariIndirim(carino, d);
        const int vadeGun = int(vt.hazirla("SELECT vade FROM cari WHERE carino=?").bagla(1, carino).tekTam());
        // As 1047 is above 1040 and not divisible by 5, the main loop gave it only the opening
        // balance, so the running balance starts from that.
        double bakiye = vt.hazirla("SELECT COALESCE(SUM(borc - alacak), 0) FROM hareket WHERE carino=?").bagla(1, carino).tekReel();
        double gun = bugun - 190;
        const std::array<const char *, 3> cinsler = {"Kredi Kartı", "Havale", "Nakit"};
        for (int k = 0; k < 64; ++k) {
            gun += u.aralik(1, 4);
            const QString saat = QStringLiteral("%1:%2").arg(u.aralik(8, 18), 2, 10, QChar(u'0')).arg(u.aralik(0, 59), 2, 10, QChar(u'0'));
            auto ekle = [&](const QString &tur, const QString &evrak, double borc, double alacak, const QString &aciklama,
                            double vade, int sanalpos, const QString &cins) {
                har.ekle(hareketNo).ekle(carino).ekle(gun).ekle(tur).ekle(evrak);
                har.ekle(borc).ekle(alacak).ekle("TL").ekle(aciklama).ekle(vade);
                har.ekle(0).ekle(sanalpos).ekle(cins).ekle(saat);
                har.calistir();
                har.sifirla();
                // ekle keeps bakiye in step, rounded at every movement, so a collection can pay
                // the debt to the kuruş.
                bakiye = Yuvarla2(bakiye + borc - alacak);
                return hareketNo++;
            };
            // Each round of eight steps has five invoices, then a collection, a refund and a
            // return; 64 steps make eight rounds.
            const int adim = k % 8, tur = k / 8;
            if (adim < 5) {
                struct Satir { const StokOzet *st; double miktar; };
                std::vector<Satir> satirlar;
                double fnet = 0, fvergi = 0;
                const int adet = u.aralik(2, 4);
                for (int x = 0; x < adet; ++x) {
                    const StokOzet &st = stoklar[size_t(u.aralik(0, int(stoklar.size()) - 1))];
                    const Satir sa{&st, double(u.aralik(1, 8))};
                    // Invoices here apply only the first two discounts, which are also the ones
                    // stored on the invoice lines.
                    const double net = Yuvarla2(sa.miktar * NetFiyat(st.fiyat, d[0], d[1], 0, 0));
                    fnet += net;
                    fvergi += Yuvarla2(net * st.kdv / 100);
                    satirlar.push_back(sa);
                }
                const int fno = ekle(s("Toptan Satış Faturası"), QStringLiteral("DRV2026%1").arg(hareketNo, 6, 10, QChar(u'0')),
                                     Yuvarla2(fnet + fvergi), 0, s("Açık hesap satış"), gun + vadeGun, 0, QString());
                for (const Satir &sa : satirlar) {
                    fat.ekle(fno).ekle(sa.st->stokno).ekle(sa.miktar).ekle(sa.st->fiyat);
                    fat.ekle(d[0]).ekle(d[1]).ekle(double(sa.st->kdv)).ekle(0.0);
                    fat.calistir();
                    fat.sifirla();
                }
            } else if (adim == 5) {
                // the fourth collection settles the account to the kuruş, the others pay ahead
                const double fazla = tur == 3 ? 0.0 : Yuvarla2(300 + u.oran() * 1200);
                const int c = tur % 3;
                const int no = hareketNo;
                // Each collection pays the positive balance plus the surplus, sending the balance
                // below zero in every round except round 3. The method cycles card, transfer, cash
                // by round, and card collections get virtual-POS number 9000 plus the last three
                // digits of the movement number.
                ekle(s("Tahsilat"), QStringLiteral("THS%1").arg(no), 0, Yuvarla2(std::max(0.0, bakiye) + fazla),
                     s(cinsler[size_t(c)]) + s(" tahsilatı"), gun, c == 0 ? 9000 + no % 1000 : 0, s(cinsler[size_t(c)]));
            } else if (adim == 6) {
                // A refund raises the debt and a return invoice lowers it, so the balance crosses
                // zero back and forth between collections.
                ekle(s("Tediye"), QStringLiteral("TDY%1").arg(hareketNo), Yuvarla2(100 + u.oran() * 150), 0,
                     s("Fazla ödeme iadesi"), gun, 0, s("Nakit"));
            } else {
                ekle(s("Satış İade Faturası"), QStringLiteral("IAD%1").arg(hareketNo), 0, Yuvarla2(40 + u.oran() * 160),
                     s("Hasarlı ürün iadesi"), gun, 0, QString());
            }
        }
    }

    // ---- announcements, advertisements, banners, ticker ----
    {
        struct D {
            const char *tur, *baslik;
            QString alt, arama;   // texts held by value: the rows outlive every temporary
        };
        const std::vector<D> duyurular = {
            {"duyuru", "Kış Kampanyası Başladı", s("Seçili fren ve süspansiyon parçalarında %15 indirim"), QStringLiteral("#KAMPANYA#")},
            {"duyuru", "Yeni Ürünler Geldi", s("Aydınlatma ve elektrik gruplarında yeni stoklar"), s("#YENİ#")},
            {"duyuru", "Haftanın Ürünü", stoklar.front().adi, stoklar.front().barkod},
            {"duyuru", "Kargo Saatleri", s("Saat 16:00'ya kadar verilen siparişler aynı gün kargoda"), QString()},
            {"duyuru", "Filtre Setlerinde Fırsat", s("Yağ, hava ve polen filtresi bir arada"), QStringLiteral("FILTRE SETI")},
            {"reklam", "Dorvanto B2B'ye Hoş Geldiniz", s("Siparişleriniz 7/24 açık"), QString()},
            {"reklam", "Kampanyalı Ürünler", s("Kampanyalı stokları kaçırmayın"), QStringLiteral("#KAMPANYA#")},
            {"reklam", "Yeni Sezon", s("Yeni gelen parçaları inceleyin"), s("#YENİ#")},
        };
        // Announcements are numbered 1 to 8, and each image is drawn by DuyuruResmi from the row's
        // title and subtitle.
        auto k = vt.hazirla("INSERT INTO duyuru(sirano, tur, baslik, arama, resim) VALUES (?,?,?,?,?)");
        int no = 1;
        for (const D &d : duyurular) {
            k.bagla(1, no).bagla(2, d.tur).bagla(3, s(d.baslik)).bagla(4, d.arama);
            k.baglaBlob(5, DuyuruResmi(no, s(d.baslik), d.alt));
            k.calistir();
            k.sifirla();
            ++no;
        }
        auto b = vt.hazirla("INSERT INTO banner(no, veri) VALUES (?,?)");
        // Three banners, two GIFs and one BMP, in fixed sizes.
        b.bagla(1, 1).baglaBlob(2, GifAfis(409, 100, 4, s("DORVANTO OTOMOTİV")));
        b.calistir();
        b.sifirla();
        b.bagla(1, 2).baglaBlob(2, GifAfis(1200, 48, 3, s("Kampanyalı ürünlerde kargo bedava!")));
        b.calistir();
        b.sifirla();
        b.bagla(1, 3).baglaBlob(2, BmpAfis(1200, 60, s("Dorvanto Otomotiv - Orijinal ve muadil yedek parça")));
        b.calistir();
        // INSERT OR REPLACE overwrites an existing ticker entry under the same key.
        auto a = vt.hazirla("INSERT OR REPLACE INTO ayar(anahtar, deger) VALUES (?,?)");
        a.bagla(1, "kayanyazi").bagla(2, s("<b>Dorvanto Otomotiv</b> B2B sistemine hoş geldiniz. "
                                              "<font color=\"#d00000\">Kış kampanyası</font> başladı: seçili fren ve "
                                              "süspansiyon parçalarında <b>%15</b> indirim!"));
        a.calistir();
    }
    is.onayla();
}

int MakineyiKaydet(Vt &vt, const MakineKaydi &k)
{
    // Every check runs before the transaction opens, so invalid input writes nothing.
    if (k.bilgisayarId.trimmed().isEmpty())
        throw VtHatasi("Bilgisayar kimliği boş olamaz");
    if (k.kullanici.isEmpty() || k.sifre.isEmpty())
        throw VtHatasi("Kullanıcı adı ve şifre boş olamaz");
    if (k.tip < 1 || k.tip > 4)
        throw VtHatasi("Müşteri tipi 1 ile 4 arasında olmalı");
    Islem is(vt);
    int carino = k.carino;
    int saticino = 0;
    // A given customer must exist and lends its representative. Types 3 and 4 without a customer
    // get a new one. Types 1 and 2 without a customer attach to the lowest customer number.
    if (carino != 0) {
        auto c = vt.hazirla("SELECT saticino FROM cari WHERE carino=?");
        c.bagla(1, carino);
        if (!c.adim())
            throw VtHatasi("Cari bulunamadı: " + std::to_string(carino));
        saticino = int(c.tam(0));
    } else if (k.tip >= 3) {
        // The next number after the highest customer, or 1001 when there are no customers. The new
        // customer gets representative 1 and discounts of 10 and 5.
        carino = int(vt.hazirla("SELECT COALESCE(MAX(carino), 1000) + 1 FROM cari").tekTam());
        auto c = vt.hazirla("INSERT INTO cari(carino, carikod, cariadi, saticino, ind1, ind2) VALUES (?,?,?,1,10,5)");
        c.bagla(1, carino).bagla(2, QStringLiteral("120.02.%1").arg(carino, 4, 10, QChar(u'0')));
        c.bagla(3, k.kullanici + QStringLiteral(" OTOMOTİV"));
        c.calistir();
        saticino = 1;
    } else {
        // Gives 0 when there are no customers at all.
        carino = int(vt.hazirla("SELECT COALESCE(MIN(carino), 0) FROM cari").tekTam());
    }
    // A type 1 user always gets a representative, 1 when the customer has none.
    if (k.tip == 1)
        saticino = saticino ? saticino : 1;
    // Registering the same machine ID again overwrites every field and reactivates the user.
    auto u = vt.hazirla("INSERT INTO kullanici(bilgisayarid, adi, sifre, carino, tip, aktif, surum, mail, saticino)"
                        " VALUES (?,?,?,?,?,1,?,?,?) ON CONFLICT(bilgisayarid) DO UPDATE SET adi=excluded.adi,"
                        " sifre=excluded.sifre, carino=excluded.carino, tip=excluded.tip, aktif=1,"
                        " surum=excluded.surum, mail=excluded.mail, saticino=excluded.saticino");
    u.bagla(1, k.bilgisayarId).bagla(2, k.kullanici).bagla(3, k.sifre).bagla(4, carino).bagla(5, k.tip);
    u.bagla(6, k.surum).bagla(7, k.kullanici.toLower() + QStringLiteral("@ornek-oto.example")).bagla(8, saticino);
    u.calistir();
    // Reading back by machine ID finds the row whether it was just inserted or updated.
    const int sirano = int(vt.hazirla("SELECT sirano FROM kullanici WHERE bilgisayarid=?").bagla(1, k.bilgisayarId).tekTam());
    is.onayla();
    return sirano;
}

} // namespace dorvanto::appserver
