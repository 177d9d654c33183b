// Answer-for-answer comparison of two builds of the stand-in server: both seed a
// database of their own with the demo data, then one scripted session goes to both,
// call by call (every method of the table with many argument sets, the stock search
// with many texts and customers, bad requests, the web endpoints), and every answer's
// status, content type and body must be byte-for-byte the same. Calls that change
// data go to both in the same order, so the two databases stay alike.
//
//   sunucu_cevap_karsilastirma PROGRAM_A PROGRAM_B [--parts N]
//
// Exit status 0 when every answer is the same, 1 otherwise (the first differences are
// printed), 2 on wrong usage or a server that does not start.
#include "appserver/yontemler.h"
#include "bench/appserver/ortak.h"
#include "tests/appserver/hamhttp.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace dorvanto;
using namespace dorvanto::appserver;

namespace {

struct Taraf {
    bench::SunucuSureci surec;
    test::HamBaglanti baglanti;
};

// Returns the value of the Content-Type header, matched without regard to case, with the
// 13-character prefix cut off and the rest trimmed, which also drops the trailing '\r' of the CRLF
// line. An answer without the header gives an empty array, so two such answers compare equal.
QByteArray icerikTuru(const test::HamBaglanti::Cevap &c)
{
    for (const QByteArray &s : c.basliklar.split('\n'))
        if (s.toLower().startsWith("content-type:"))
            return s.mid(13).trimmed();
    return {};
}

// Sends each raw request to both sides in turn and keeps the totals that main prints at the end.
class Karsilastirici {
public:
    Karsilastirici(Taraf &a, Taraf &b) : m_a(a), m_b(b) {}

    void istek(const QByteArray &ham, const QByteArray &ad)
    {
        ++m_sayi;
        const test::HamBaglanti::Cevap ca = gonder(m_a, ham), cb = gonder(m_b, ham);
        // Only side A's answers feed the count of 200s and the byte total; side B's answers are
        // only compared.
        m_basarili += ca.durum == 200;
        m_bayt += ca.govde.size();
        // An answer matches when its status, its body bytes and its content type are the same.
        // Every other header may differ.
        if (ca.durum == cb.durum && ca.govde == cb.govde && icerikTuru(ca) == icerikTuru(cb))
            return;
        // Only the first ten differences are printed, but m_fark keeps counting past ten, so the
        // exit status still reflects every difference.
        if (++m_fark <= 10) {
            // Finds the first byte where the bodies differ. If one body is a prefix of the other,
            // i stops at the shorter length. Example: a difference at byte 100 prints bytes 40 to
            // 199, that is 60 bytes before it and 100 from it.
            qsizetype i = 0;
            while (i < ca.govde.size() && i < cb.govde.size() && ca.govde[i] == cb.govde[i])
                ++i;
            std::printf("FARK %s: %d/%d, %s/%s, %lld/%lld bayt, ilk fark %lld:\n  A: %s\n  B: %s\n", ad.constData(),
                        ca.durum, cb.durum, icerikTuru(ca).constData(), icerikTuru(cb).constData(),
                        static_cast<long long>(ca.govde.size()), static_cast<long long>(cb.govde.size()),
                        static_cast<long long>(i), ca.govde.mid(std::max<qsizetype>(0, i - 60), 160).constData(),
                        cb.govde.mid(std::max<qsizetype>(0, i - 60), 160).constData());
        }
    }
    void cagri(const QString &yontem, const QJsonArray &p)
    {
        // The body is the compact JSON object {"_parameters":[...]}. The label printed on a
        // difference keeps only the first 200 bytes of that body.
        const QByteArray govde = QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), p}}).toJson(QJsonDocument::Compact);
        istek(post("/datasnap/rest/TServerMethods1/" + yontem.toUtf8(), govde), yontem.toUtf8() + " " + govde.left(200));
    }
    static QByteArray post(const QByteArray &yol, const QByteArray &govde)
    {
        // Content-Length is the byte size of the UTF-8 body, not its character count, so Turkish
        // letters are counted correctly.
        return "POST " + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
               + QByteArray::number(govde.size()) + "\r\n\r\n" + govde;
    }
    // A GET request carries no body and no Content-Length header.
    static QByteArray get(const QByteArray &yol) { return "GET " + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

    int sayi() const { return m_sayi; }
    int basarili() const { return m_basarili; }
    qint64 bayt() const { return m_bayt; }
    int fark() const { return m_fark; }

private:
    // On its own connection when the last one was closed (a drop, a bad request).
    static test::HamBaglanti::Cevap gonder(Taraf &t, const QByteArray &ham)
    {
        test::HamBaglanti::Cevap c;
        // A status of 0 is taken as no answer. The first attempt reuses the open connection or
        // reconnects if it was closed. A second attempt always starts on a fresh connection. After
        // two failures the status stays 0, and it matches only if the other side also failed.
        for (int deneme = 0; deneme < 2 && c.durum == 0; ++deneme) {
            if (deneme > 0 || !t.baglanti.acik()) {
                t.baglanti.kapat();
                t.baglanti.baglan(t.surec.port);
            }
            if (t.baglanti.gonder(ham))
                c = t.baglanti.oku(120000);
        }
        return c;
    }
    Taraf &m_a, &m_b;
    int m_sayi = 0, m_fark = 0, m_basarili = 0;
    qint64 m_bayt = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The default part count passed to the seeding of each database.
    int parca = 5000;
    // a[0] is the program itself, so 3 arguments means two programs and 5 means two programs plus
    // --parts N. A non-numeric N becomes 0 through toInt.
    if (a.size() == 5 && a[3] == QLatin1String("--parts"))
        parca = a[4].toInt();
    else if (a.size() != 3) {
        std::fprintf(stderr, "kullanım: sunucu_cevap_karsilastirma PROGRAM_A PROGRAM_B [--parts N]\n");
        return 2;
    }
    QTemporaryDir dizin;
    Taraf ta, tb;
    Taraf *taraflar[] = {&ta, &tb};
    for (int i = 0; i < 2; ++i) {
        // Each side gets its own database file, s0.db or s1.db, in a temporary directory that is
        // removed when main returns.
        const QString db = dizin.filePath(QStringLiteral("s%1.db").arg(i));
        // Seeding runs before the start. If either step fails for either program, main exits with
        // status 2 before any request is sent.
        if (bench::tohumla(a[1 + i], db, parca) < 0
            || !bench::baslat(taraflar[i]->surec, a[1 + i], db, {QStringLiteral("--test-control")})) {
            std::fprintf(stderr, "%s başlamadı\n", qPrintable(a[1 + i]));
            return 2;
        }
        taraflar[i]->baglanti.baglan(taraflar[i]->surec.port);
    }
    Karsilastirici k(ta, tb);

    // the login records of the demo machines, as the client sends them back
    QJsonArray kayitlar{QJsonValue()};
    // kayitlar starts with a null value, so the record-taking methods are also called without a
    // login. Each record is fetched from side A alone, over a separate connection, as element 0 of
    // "result". The same BuyukGetir call then goes through the comparison.
    for (const char *id : {"DEMO-BAYI", "DEMO-BAYI4", "DEMO-SATICI", "DEMO-YONETICI"}) {
        test::HamBaglanti b;
        b.baglan(ta.surec.port);
        b.cagriGonder("BuyukGetir", "[\"" + QByteArray(id) + "\"]");
        kayitlar.append(QJsonDocument::fromJson(b.oku(30000).govde).object().value(QStringLiteral("result")).toArray().at(0));
        k.cagri(QStringLiteral("BuyukGetir"), {QString::fromLatin1(id)});
    }

    // the stock search: texts by every customer kind
    const QStringList aramalar = {
        QString(), QStringLiteral("FREN"), QStringLiteral("FREN BALATASI"), QStringLiteral("fren balatası"),
        QStringLiteral("SÜSPANSİYON"), QStringLiteral("süspansiyon amortisör"), QStringLiteral("F"), QStringLiteral("FR"),
        QStringLiteral("FR-0"), QStringLiteral("FIA-FR-001001"), QStringLiteral("ZZZYOK"), QStringLiteral("\""),
        QStringLiteral("\"FREN\""), QStringLiteral("'; DROP TABLE stok; --"), QStringLiteral("%"), QStringLiteral("_"),
        QStringLiteral("*"), QStringLiteral("FRE*"), QStringLiteral("a b c d e f g h i j"), QStringLiteral("FREN\tDİSKİ"),
        QStringLiteral("1001"), QStringLiteral("BOSCH"), QStringLiteral("İ"), QStringLiteral("ı"), QStringLiteral("ÉCLAIR"),
        QStringLiteral("MAHLE FILTRE YAG"), QStringLiteral("OR"), QStringLiteral("NOT FREN"), QStringLiteral("FREN AND"),
        QStringLiteral("  MOTOR  TAKOZU  "), QStringLiteral("(FREN)"), QStringLiteral("F2 3A"), QStringLiteral("LEMFÖRDER"),
    };
    // 5 records (the null one included) times 33 search texts gives 165 stock searches.
    for (const QJsonValue &kayit : kayitlar)
        for (const QString &s : aramalar)
            k.cagri(QStringLiteral("StokAraGetir"), {s, kayit});
    // 11 customer numbers, each with one YenilerVer2 call and five KampanyaliVer2 calls, gives 66
    // calls.
    for (int c : {0, 1001, 1002, 1003, 1004, 1005, 1006, 1020, 1041, 1060, 999999}) {
        k.cagri(QStringLiteral("YenilerVer2"), {c});
        for (int tip : {0, 1, 2, 3, 4})
            k.cagri(QStringLiteral("KampanyaliVer2"), {c, tip});
    }

    // every method with arguments drawn from value pools (the same draws for both)
    const QJsonArray metinler{QString(), QStringLiteral("DEMO-BAYI"), QStringLiteral("FREN"), QStringLiteral("1001"),
                              QStringLiteral("ÇĞİÖŞÜ çğıöşü"), QStringLiteral("x' OR '1'='1"), QStringLiteral("\t\"\\"),
                              QStringLiteral("YILDIZ"), QStringLiteral("ANKARA")};
    const QJsonArray tamlar{0, 1, 2, 3, 4, 6, 7, 1001, 1002, 1003, 1005, 1020, 1041, 1050, 50001, 50010, 50100, -1, 999999};
    const QJsonArray reeller{0, 1, 2.5, 12.75, 45900, 46000, 46357, 46400, -3};
    // The fixed seed makes the draws repeat from run to run. Both sides receive the same arguments
    // because each drawn request is built once and sent to both.
    std::mt19937 r(20261201);
    auto sec = [&](const QJsonArray &h) { return h.at(qsizetype(r() % quint32(h.size()))); };
    // 14 rounds over every method in the table. StokAraGetir is skipped because the searches above
    // already cover it.
    for (int tur = 0; tur < 14; ++tur) {
        for (const Yontem &y : Yontemler()) {
            if (QLatin1String(y.ad) == QLatin1String("StokAraGetir"))
                continue;
            QJsonArray p;
            for (const Girdi &g : y.girdiler) {
                switch (g.tur) {
                case PTur::Metin: p.append(sec(metinler)); break;
                case PTur::Tam: p.append(sec(tamlar)); break;
                case PTur::Reel: p.append(sec(reeller)); break;
                // A record parameter receives one of the login records or the null value.
                case PTur::Bilgi: p.append(sec(kayitlar)); break;
                }
            }
            k.cagri(QLatin1String(y.ad), p);
        }
    }

    // requests the server refuses
    const QByteArray yol = "/datasnap/rest/TServerMethods1/";
    // The malformed requests include an unknown method, too few or too many parameters, wrong
    // parameter types, a non-JSON body and a missing _parameters key. The comparison only asks
    // that both servers answer them alike.
    for (const auto &[y, g] : std::initializer_list<std::pair<QByteArray, QByteArray>>{
             {"YokBoyle", "{\"_parameters\":[]}"}, {"SepetVer2", "{\"_parameters\":[]}"},
             {"SepetVer2", "{\"_parameters\":[1,2]}"}, {"BuyukGetir", "{\"_parameters\":[5]}"},
             {"SepetVer2", "{\"_parameters\":[\"1001\"]}"}, {"SepetVer2", "{\"_parameters\":[1001.5]}"},
             {"SepetHepsiniSil", "{\"_parameters\":[\"x\"]}"},
             {"SepetHepsiniSil", "{\"_parameters\":[{\"type\":\"baglantiu.TTusSonuclari\",\"id\":1,\"fields\":{}}]}"},
             {"SepetVer2", "SELECT"}, {"SepetVer2", "{\"params\":[1001]}"}, {"SepetVer2", "[1001]"},
             {"SepetSecimGuncelle", "{\"_parameters\":[1,7]}"}, {"RaporGetir", "{\"_parameters\":[99,0,0,1001,\"\",0,0]}"}})
        k.istek(Karsilastirici::post(yol + y, g), "hatalı " + y + " " + g);
    // Posts an empty body to the control path that --test-control switches on.
    k.istek(Karsilastirici::post("/__control/fault", "{}"), "arıza isteği");
    // The web endpoints, including a non-numeric image id, an escaped form parameter and an
    // unknown path.
    for (const QByteArray &g : {QByteArray("/resimgoster.ashx?id=1001"), QByteArray("/resimgoster.ashx?id=1002"),
                                QByteArray("/resimgoster.ashx?id=1017"), QByteArray("/resimgoster.ashx?id=1004"),
                                QByteArray("/resimgoster.ashx?id=abc"), QByteArray("/formmailgonder.aspx?id=ABC%3Cb%3E"),
                                QByteArray("/pelyaro.html?carino=1001&sube=MERKEZ&firmasi=A%20B&bakiye=1,00"),
                                QByteArray("/exe/DorvantoSetup.exe"), QByteArray("/ip"), QByteArray("/yok/boyle")})
        k.istek(Karsilastirici::get(g), "GET " + g);

    // The megabyte figure is side A's body bytes divided by 1e6.
    std::printf("%d istek (%d tanesi 200), %.1f MB cevap, %d fark\n", k.sayi(), k.basarili(), double(k.bayt()) / 1e6,
                k.fark());
    // Returns 0 only if no request differed, otherwise 1.
    return k.fark() == 0 ? 0 : 1;
}
