// dorvanto-call: calls one server method through the proxy and prints its result.
//
//   dorvanto-call --host H --port P [--timeout MS] [--out FILE] METHOD [JSON args...]
//
// Arguments are the method's inputs in ordinal order, each one JSON value: numbers,
// strings in double quotes, true/false, and for a record argument its transfer form
// {"type":"baglantiu.TSonucBilgisi","id":1,"fields":{...}} or null.
// Output on stdout: tables in the protocol's table form, objects in their transfer
// form, plain values as JSON, streams as {"size":..,"received":..,"sha256":".."}
// (with --out the stream's bytes are written to FILE).
// Exit status: 0 success, 1 connection or server failure, 2 wrong usage.
#include "server/servermethods.h"
#include "server/tablojson.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <functional>
#include <map>

using namespace dorvanto;

namespace {

// Thrown by the argument converters inside the method lambdas; main maps it to exit 2. ServerError
// from the proxy or the output file maps to exit 1.
class KullanimHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// degerler holds the parsed JSON arguments in ordinal order; the accessors below convert one by
// index and throw KullanimHatasi when the kind does not match. Indexes in messages are zero-based,
// so the first argument is reported as "0.".
struct Argumanlar {
    QJsonArray degerler;
    QString metot;

    // An index past the end yields an undefined value, which every typed accessor rejects as the
    // wrong kind.
    QJsonValue al(int i) const { return i < degerler.size() ? degerler.at(i) : QJsonValue(); }
    int I(int i) const
    {
        const QJsonValue v = al(i);
        // Accepts only numbers that survive a round trip through qint64: 3 passes, while 3.5 fails
        // because it comes back as 3.
        if (!v.isDouble() || v.toDouble() != double(qint64(v.toDouble())))
            throw KullanimHatasi(QStringLiteral("%1. argüman tamsayı olmalı").arg(i).toStdString());
        return int(v.toDouble());
    }
    double D(int i) const
    {
        const QJsonValue v = al(i);
        if (!v.isDouble())
            throw KullanimHatasi(QStringLiteral("%1. argüman sayı olmalı").arg(i).toStdString());
        return v.toDouble();
    }
    QString S(int i) const
    {
        const QJsonValue v = al(i);
        // A JSON string needs its double quotes on the command line; a bare word like bir already
        // fails earlier in main as not JSON.
        if (!v.isString())
            throw KullanimHatasi(QStringLiteral("%1. argüman metin olmalı (çift tırnak içinde)").arg(i).toStdString());
        return v.toString();
    }
    std::unique_ptr<TSonucBilgisi> B(int i) const
    {
        try {
            return TSonucBilgisi::JsondanOku(al(i));
        } catch (const TransferError &e) {
            // Turns a record decoding error into a usage error that names the argument index.
            throw KullanimHatasi(QStringLiteral("%1. argüman: %2").arg(i).arg(e.mesaj()).toStdString());
        }
    }
};

// metin collects everything printed to stdout; dosya is the --out target for stream bytes and
// stays empty without that option.
struct Cikti {
    QByteArray metin;
    QString dosya;
    bool akisHatasi = false;

    template <class T> void nesne(const T *n)
    {
        // A null result prints as JSON null; otherwise the object writes its own transfer form.
        if (n)
            n->JsonYaz(metin);
        else
            metin.append("null");
    }
    void deger(int v) { json::metin(metin, v); }
    void deger(bool v) { json::metin(metin, v); }
    void deger(const QString &v) { json::metin(metin, v); }
    // Reports the declared size and the bytes actually read separately, so a short stream shows up
    // as, say, size 5003 with received 4096. A null device gives received 0 and the hash of empty
    // data.
    void akis(QIODevice *a, qint64 boy)
    {
        QByteArray bayt;
        if (a) {
            // Rewinds first so the whole stream is hashed even if the device was already read.
            a->seek(0);
            bayt = a->readAll();
        }
        metin.append("{\"size\":" + QByteArray::number(boy) + ",\"received\":" + QByteArray::number(bayt.size())
                     + ",\"sha256\":\"" + QCryptographicHash::hash(bayt, QCryptographicHash::Sha256).toHex() + "\"}");
        // The bytes are written only with --out. A failed open or short write throws ServerError
        // (exit 1), and since stdout is only written at the end, nothing is printed.
        if (!dosya.isEmpty()) {
            QFile f(dosya);
            if (!f.open(QIODevice::WriteOnly) || f.write(bayt) != bayt.size())
                throw ServerError(QStringLiteral("%1 dosyasına yazılamadı: %2").arg(dosya, f.errorString()));
        }
    }
};

using Islem = std::function<void(TServerMethods1Client &, const Argumanlar &, Cikti &)>;

// girdi is the exact number of command-line arguments the method takes; main rejects any other
// count before parsing them.
struct Metot {
    int girdi;
    Islem islem;
};

// Method table built once on first use. Keys match the method name exactly as typed, including
// case.
const std::map<QString, Metot> &metotlar()
{
    static const std::map<QString, Metot> m = [] {
        std::map<QString, Metot> t;
        // A null table result prints null; otherwise TabloJsonEkle appends the result's data in
        // the protocol's table form.
        auto tablo = [](auto *r, Cikti &o) {
            if (r)
                TabloJsonEkle(o.metin, r->data);
            else
                o.metin.append("null");
        };
        // Each lambda converts the arguments while building the proxy call, so a wrong argument
        // throws before the proxy method runs.
        t["SepetVer2"] = {1, [=](auto &p, auto &a, auto &o) { tablo(p.SepetVer2(a.I(0)), o); }};
        t["OncekiSiparisler"] = {1, [=](auto &p, auto &a, auto &o) { tablo(p.OncekiSiparisler(a.I(0)), o); }};
        t["CariEkstreVer"] = {1, [=](auto &p, auto &a, auto &o) { tablo(p.CariEkstreVer(a.I(0)), o); }};
        t["KampanyaliVer2"] = {2, [=](auto &p, auto &a, auto &o) { tablo(p.KampanyaliVer2(a.I(0), a.I(1)), o); }};
        t["BakiyelerVer2"] = {1, [=](auto &p, auto &a, auto &o) { tablo(p.BakiyelerVer2(a.I(0)), o); }};
        t["BuyukGetir"] = {1, [](auto &p, auto &a, auto &o) { o.nesne(p.BuyukGetir(a.S(0))); }};
        // Stream methods return the device and fill boy through the out parameter with the size
        // the server declared.
        t["SAnalPosPdfVer"] = {1, [](auto &p, auto &a, auto &o) {
                                   qint64 boy = 0;
                                   QIODevice *s = p.SAnalPosPdfVer(a.I(0), boy);
                                   o.akis(s, boy);
                               }};
        t["StokAraGetir"] = {2, [=](auto &p, auto &a, auto &o) { tablo(p.StokAraGetir(a.S(0), a.B(1)), o); }};
        t["YenilerVer2"] = {1, [=](auto &p, auto &a, auto &o) { tablo(p.YenilerVer2(a.I(0)), o); }};
        t["TeslimVer"] = {0, [=](auto &p, auto &, auto &o) { tablo(p.TeslimVer(), o); }};
        t["KargoVer"] = {0, [=](auto &p, auto &, auto &o) { tablo(p.KargoVer(), o); }};
        t["KargolarVer"] = {1, [=](auto &p, auto &a, auto &o) { tablo(p.KargolarVer(a.I(0)), o); }};
        // The 14 inputs are, in order: a record, two integers, two strings, four numbers, two
        // integers and three numbers.
        t["SepetEkle2"] = {14, [](auto &p, auto &a, auto &o) {
                               o.deger(p.SepetEkle2(a.B(0), a.I(1), a.I(2), a.S(3), a.S(4), a.D(5), a.D(6), a.D(7),
                                                    a.D(8), a.I(9), a.I(10), a.D(11), a.D(12), a.D(13)));
                           }};
        t["SepetGuncelle2"] = {14, [](auto &p, auto &a, auto &o) {
                                   o.deger(p.SepetGuncelle2(a.B(0), a.I(1), a.I(2), a.S(3), a.S(4), a.D(5), a.D(6),
                                                            a.D(7), a.D(8), a.I(9), a.I(10), a.D(11), a.D(12),
                                                            a.D(13)));
                               }};
        t["SepetHepsiniSil"] = {1, [](auto &p, auto &a, auto &o) { o.deger(p.SepetHepsiniSil(a.B(0))); }};
        t["SepetSatirSil"] = {3, [](auto &p, auto &a, auto &o) { o.deger(p.SepetSatirSil(a.B(0), a.I(1), a.S(2))); }};
        t["SiparisKaydet"] = {7, [](auto &p, auto &a, auto &o) {
                                  o.deger(p.SiparisKaydet(a.B(0), a.I(1), a.I(2), a.I(3), a.S(4), a.I(5), a.I(6)));
                              }};
        t["SiparisAyrintisi2"] = {2, [=](auto &p, auto &a, auto &o) { tablo(p.SiparisAyrintisi2(a.I(0), a.I(1)), o); }};
        t["FaturaGetir"] = {2, [=](auto &p, auto &a, auto &o) { tablo(p.FaturaGetir(a.I(0), a.I(1)), o); }};
        t["FaturaAltGetir"] = {1, [=](auto &p, auto &a, auto &o) { tablo(p.FaturaAltGetir(a.I(0)), o); }};
        t["Tahsilat"] = {1, [=](auto &p, auto &a, auto &o) { tablo(p.Tahsilat(a.I(0)), o); }};
        t["SanalposSiranoVer"] = {1, [](auto &p, auto &a, auto &o) { o.deger(p.SanalposSiranoVer(a.I(0))); }};
        t["BakiyeDuzenle"] = {7, [](auto &p, auto &a, auto &o) {
                                  o.deger(p.BakiyeDuzenle(a.B(0), a.I(1), a.I(2), a.I(3), a.D(4), a.D(5), a.S(6)));
                              }};
        t["BakiyeDegistir"] = {7, [](auto &p, auto &a, auto &o) {
                                   o.deger(p.BakiyeDegistir(a.B(0), a.I(1), a.I(2), a.I(3), a.D(4), a.D(5), a.S(6)));
                               }};
        t["BakiyeFiyatDegistir"] = {9, [](auto &p, auto &a, auto &o) {
                                        o.deger(p.BakiyeFiyatDegistir(a.B(0), a.I(1), a.I(2), a.I(3), a.D(4), a.D(5),
                                                                      a.S(6), a.D(7), a.D(8)));
                                    }};
        t["SiparisAytintisiDip"] = {2, [](auto &p, auto &a, auto &o) { o.nesne(p.SiparisAytintisiDip(a.I(0), a.I(1))); }};
        t["CariAra"] = {2, [=](auto &p, auto &a, auto &o) { tablo(p.CariAra(a.B(0), a.S(1)), o); }};
        t["SepetSayisi"] = {1, [](auto &p, auto &a, auto &o) { o.deger(p.SepetSayisi(a.B(0))); }};
        t["TusSonuclariVer"] = {1, [](auto &p, auto &a, auto &o) { o.nesne(p.TusSonuclariVer(a.B(0))); }};
        t["CariSepetVer"] = {2, [=](auto &p, auto &a, auto &o) { tablo(p.CariSepetVer(a.B(0), a.I(1)), o); }};
        t["KayanYaziGetir"] = {0, [](auto &p, auto &, auto &o) { o.deger(p.KayanYaziGetir()); }};
        t["BannerResimVer"] = {0, [](auto &p, auto &, auto &o) {
                                   qint64 boy = 0;
                                   QIODevice *s = p.BannerResimVer(boy);
                                   o.akis(s, boy);
                               }};
        t["BannerResimVer2"] = {0, [](auto &p, auto &, auto &o) {
                                    qint64 boy = 0;
                                    QIODevice *s = p.BannerResimVer2(boy);
                                    o.akis(s, boy);
                                }};
        t["BannerResimVer3"] = {0, [](auto &p, auto &, auto &o) {
                                    qint64 boy = 0;
                                    QIODevice *s = p.BannerResimVer3(boy);
                                    o.akis(s, boy);
                                }};
        t["RaporGetir"] = {7, [](auto &p, auto &a, auto &o) {
                               qint64 boy = 0;
                               QIODevice *s = p.RaporGetir(a.I(0), a.I(1), a.I(2), a.I(3), a.S(4), a.D(5), a.D(6), boy);
                               o.akis(s, boy);
                           }};
        t["BalonGetir"] = {1, [=](auto &p, auto &a, auto &o) { tablo(p.BalonGetir(a.B(0)), o); }};
        t["TumSiparislerVer"] = {2, [=](auto &p, auto &a, auto &o) { tablo(p.TumSiparislerVer(a.I(0), a.I(1)), o); }};
        // The proxy method returns nothing, so the tool prints null to keep one JSON value per
        // call.
        t["SepetSecimGuncelle"] = {2, [](auto &p, auto &a, auto &o) {
                                       p.SepetSecimGuncelle(a.I(0), a.I(1));
                                       o.metin.append("null");
                                   }};
        // All 16 inputs must be JSON strings, each one in double quotes on the command line.
        t["MailGonserCari"] = {16, [](auto &p, auto &a, auto &o) {
                                   o.deger(p.MailGonserCari(a.S(0), a.S(1), a.S(2), a.S(3), a.S(4), a.S(5), a.S(6),
                                                            a.S(7), a.S(8), a.S(9), a.S(10), a.S(11), a.S(12), a.S(13),
                                                            a.S(14), a.S(15)));
                               }};
        t["MailGonserCariNormal"] = {17, [](auto &p, auto &a, auto &o) {
                                         o.deger(p.MailGonserCariNormal(a.S(0), a.S(1), a.S(2), a.S(3), a.S(4), a.S(5),
                                                                        a.S(6), a.S(7), a.S(8), a.S(9), a.S(10),
                                                                        a.S(11), a.S(12), a.S(13), a.S(14), a.S(15),
                                                                        a.S(16)));
                                     }};
        t["MobilCariBilgisiGetir"] = {2, [](auto &p, auto &a, auto &o) {
                                          o.nesne(p.MobilCariBilgisiGetir(a.I(0), a.S(1)));
                                      }};
        t["AcilisReklamAdet"] = {0, [](auto &p, auto &, auto &o) { o.deger(p.AcilisReklamAdet()); }};
        t["AcilisREklamVer"] = {1, [](auto &p, auto &a, auto &o) { o.nesne(p.AcilisREklamVer(a.I(0))); }};
        t["AcilisEkranlarVer2"] = {0, [](auto &p, auto &, auto &o) { o.nesne(p.AcilisEkranlarVer2()); }};
        t["RaporAlinanSiparisler"] = {3, [=](auto &p, auto &a, auto &o) {
                                          tablo(p.RaporAlinanSiparisler(a.B(0), a.D(1), a.D(2)), o);
                                      }};
        t["RaporEnCokSatilanStoklar"] = {3, [=](auto &p, auto &a, auto &o) {
                                             tablo(p.RaporEnCokSatilanStoklar(a.B(0), a.D(1), a.D(2)), o);
                                         }};
        t["CariDurumVer"] = {1, [](auto &p, auto &a, auto &o) { o.deger(p.CariDurumVer(a.I(0))); }};
        t["CariVadeGunGecmismiBul"] = {1, [](auto &p, auto &a, auto &o) { o.deger(p.CariVadeGunGecmismiBul(a.I(0))); }};
        return t;
    }();
    return m;
}

// Writes to stderr so stdout carries only results.
void kullanim()
{
    std::fprintf(stderr, "Kullanım: dorvanto-call --host H --port P [--timeout MS] [--out DOSYA] METOT [JSON argümanlar...]\n"
                         "Seçenekler metottan önce ya da sonra gelebilir; \"--\" sonrası hepsi argümandır.\n");
}

void hataYaz(const QString &m) { std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData()); }

} // namespace

// Parses options and arguments, checks the method and argument count, turns each argument into
// JSON, calls the method through the proxy and prints the result. Usage problems return 2 before
// any connection is made.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Skips the program name.
    const QStringList arg = app.arguments().mid(1);
    QString host, dosya, metot;
    // Defaults: port 9090, read timeout 60000 ms; --host has no default and is required.
    int port = 9090;
    int zamanAsimi = 60000;
    QStringList degerler;
    // Options may stand before or after the method and its arguments; after "--"
    // everything is an argument.
    bool yalnizArguman = false;
    for (int i = 0; i < arg.size(); ++i) {
        const QString &a = arg[i];
        // Takes the value after an option and advances i past it. An option at the end with no
        // value prints usage and exits 2 at once.
        auto sonraki = [&]() -> QString {
            if (i + 1 >= arg.size()) {
                kullanim();
                std::exit(2);
            }
            return arg[++i];
        };
        // Every option test is guarded by yalnizArguman, so after "--" even "--out" lands in metot
        // or degerler.
        if (!yalnizArguman && a == QLatin1String("--"))
            yalnizArguman = true;
        else if (!yalnizArguman && a == QLatin1String("--host"))
            host = sonraki();
        else if (!yalnizArguman && a == QLatin1String("--port"))
            port = sonraki().toInt();
        else if (!yalnizArguman && a == QLatin1String("--timeout"))
            zamanAsimi = sonraki().toInt();
        else if (!yalnizArguman && a == QLatin1String("--out"))
            dosya = sonraki();
        else if (!yalnizArguman && (a == QLatin1String("-h") || a == QLatin1String("--help"))) {
            kullanim();
            return 0;
        } else if (!yalnizArguman && a.startsWith(QLatin1String("--"))) {
            hataYaz(QStringLiteral("Bilinmeyen seçenek: %1").arg(a));
            kullanim();
            return 2;
        } else if (metot.isEmpty())
            metot = a;
        else
            degerler << a;
    }
    // toInt gives 0 for a non-numeric --port or --timeout, so "--port abc" is rejected here as
    // usage.
    if (host.isEmpty() || metot.isEmpty() || port <= 0 || zamanAsimi <= 0) {
        kullanim();
        return 2;
    }
    const auto it = metotlar().find(metot);
    if (it == metotlar().end()) {
        hataYaz(QStringLiteral("Bilinmeyen metot: %1").arg(metot));
        return 2;
    }
    if (degerler.size() != it->second.girdi) {
        hataYaz(QStringLiteral("%1 %2 argüman alır, %3 verildi").arg(metot).arg(it->second.girdi).arg(degerler.size()));
        return 2;
    }
    Argumanlar a;
    a.metot = metot;
    for (int i = 0; i < degerler.size(); ++i) {
        QJsonParseError pe{};
        // Wrapping in brackets lets a bare scalar like 3 or "x" parse as a one-element array. The
        // size check rejects input like 1,2 that would yield two values. bir becomes [bir] and
        // fails.
        const QJsonDocument d = QJsonDocument::fromJson("[" + degerler[i].toUtf8() + "]", &pe);
        if (!d.isArray() || d.array().size() != 1) {
            hataYaz(QStringLiteral("%1. argüman JSON değil: %2").arg(i).arg(degerler[i]));
            return 2;
        }
        a.degerler.append(d.array().at(0));
    }

    // readTimeoutMs bounds reads on the connection and takes the --timeout value.
    ServerConnection baglanti;
    baglanti.setHostName(host);
    baglanti.setPort(port);
    baglanti.readTimeoutMs = zamanAsimi;
    Cikti o;
    o.dosya = dosya;
    try {
        // Opening inside the try makes a refused connection a ServerError, so it exits 1.
        baglanti.Open();
        TServerMethods1Client proxy(baglanti);
        it->second.islem(proxy, a, o);
    } catch (const KullanimHatasi &e) {
        hataYaz(QString::fromUtf8(e.what()));
        return 2;
    } catch (const ServerError &e) {
        hataYaz(e.message());
        return 1;
    }
    // Reached only on success. The output gets one trailing newline and is written in a single
    // fwrite, so any failure path leaves stdout empty.
    baglanti.Close();
    o.metin.append('\n');
    std::fwrite(o.metin.constData(), 1, std::size_t(o.metin.size()), stdout);
    return 0;
}
