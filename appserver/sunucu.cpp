/*
 * Runs the HTTP side of the server on httplib. Sunucu owns an Ic that registers every route in kur
 * and holds the settings, the call log and the injected faults. A POST to a method path is parsed
 * as JSON, logged and faulted when testing is on, then dispatched by name through YontemBul and
 * YontemCagir on a per-thread database connection. Other routes serve part pictures, a
 * registration form and a payment page whose posts go into giden, an installer script, and the
 * caller's address. With testDenetimi on, the /__control routes read the log and set or clear
 * faults under kilit, because request handlers run on several threads.
 */
#include "appserver/sunucu.h"

#include "appserver/demoveri.h"
#include "appserver/httpsunucusu.h"
#include "appserver/jsonyazici.h"
#include "appserver/ortak.h"
#include "appserver/resimler.h"
#include "appserver/veritabani.h"
#include "appserver/yontemler.h"

#include <httplib.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace dorvanto::appserver {

namespace {

const char *const JsonTuru = "application/json; charset=utf-8";
const char *const HtmlTuru = "text/html; charset=utf-8";
// A method name is the rest of the path after this prefix. The route pattern in kur admits only
// letters, digits and underscore.
const std::string YontemYolu = "/datasnap/rest/TServerMethods1/";

// A fault set for one method name, or for '*' to cover any method. tur is its kind, kalan is how
// many calls still fail, and ms is the wait for 'delay'.
struct Ariza {
    QString tur;
    int kalan = 0;
    int ms = 0;
    int atla = 0;   // calls that still pass before the first failing one
};

// Closes the TCP connection a request came in on, without an answer: the socket
// whose local and peer ports are those of the request is shut down.
void baglantiyiKopar(const httplib::Request &req)
{
    // Walks the process's open descriptors under /proc/self/fd. Without that directory nothing is
    // closed.
    DIR *d = opendir("/proc/self/fd");
    if (!d)
        return;
    while (dirent *e = readdir(d)) {
        // atoi turns '.' and '..' into 0, so this check skips them together with the standard
        // streams.
        const int fd = atoi(e->d_name);
        if (fd <= 2)
            continue;
        sockaddr_storage yerel{}, karsi{};
        socklen_t l1 = sizeof yerel, l2 = sizeof karsi;
        // Only IPv4 sockets with a peer are compared. Listening sockets fail getpeername, and
        // other families are skipped.
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&yerel), &l1) != 0 || yerel.ss_family != AF_INET)
            continue;
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&karsi), &l2) != 0)
            continue;
        const auto *y = reinterpret_cast<sockaddr_in *>(&yerel);
        const auto *k = reinterpret_cast<sockaddr_in *>(&karsi);
        if (ntohs(y->sin_port) == req.local_port && ntohs(k->sin_port) == req.remote_port) {
            // Local and remote port together single out the request's connection. shutdown, unlike
            // close, leaves the descriptor for its owner to close.
            shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    closedir(d);
}

// Escapes text placed into the HTML pages, so values from the query string show as text.
QString html(const QString &s) { return s.toHtmlEscaped(); }

} // namespace

struct Sunucu::Ic {
    // http is built from ayar.baglanti, so ayar must be declared before http, because members are
    // built in declaration order.
    explicit Ic(SunucuAyari a) : ayar(std::move(a)), http(ayar.baglanti) {}
    SunucuAyari ayar;
    HttpSunucusu http;
    // kilit guards cagrilar and arizalar, which request threads and the control routes both
    // change.
    std::mutex kilit;
    std::deque<QJsonObject> cagrilar;  // the newest ayar.cagriKaydiSiniri calls
    // Keyed by method name or by '*'.
    std::map<QString, Ariza> arizalar;

    Vt &vt()
    {
        // Each thread has its own connection, opened on first use. It is opened anew when
        // ayar.veritabani differs from the path it was opened with, so no connection is shared
        // across threads.
        thread_local std::unique_ptr<Vt> baglanti;
        thread_local QString yol;
        if (!baglanti || yol != ayar.veritabani) {
            baglanti = std::make_unique<Vt>(ayar.veritabani);
            yol = ayar.veritabani;
        }
        return *baglanti;
    }

    static void json(httplib::Response &res, int durum, const QByteArray &govde)
    {
        res.status = durum;
        // A large answer goes out from its own buffer, without a copy into the response.
        if (durum == 200 && govde.size() > 64 * 1024) {
            res.set_content_provider(size_t(govde.size()), JsonTuru,
                                     [govde](size_t bas, size_t boy, httplib::DataSink &sink) {
                                         return sink.write(govde.constData() + bas, boy);
                                     });
            return;
        }
        res.set_content(govde.constData(), size_t(govde.size()), JsonTuru);
    }
    // Every error goes out as the JSON body from hataGovdesi, with the given status.
    static void hata(httplib::Response &res, int durum, const QString &mesaj) { json(res, durum, hataGovdesi(mesaj)); }

    // Looks for a fault on the exact method first, then on '*'. While atla is above 0 it counts
    // down and lets the call through. Then each failing call counts kalan down, and the entry is
    // removed at 0. With count 2 and after 1, the first call passes, the second and third fail and
    // the fourth passes. A skip counted on the method's own entry still lets the '*' entry be
    // tried for the same call.
    bool arizaAl(const QString &yontem, Ariza &a)
    {
        std::lock_guard<std::mutex> l(kilit);
        for (const QString &ad : {yontem, QStringLiteral("*")}) {
            auto it = arizalar.find(ad);
            if (it == arizalar.end())
                continue;
            if (it->second.atla > 0) {
                --it->second.atla;
                continue;
            }
            a = it->second;
            if (--it->second.kalan <= 0)
                arizalar.erase(it);
            return true;
        }
        return false;
    }

    void yontem(const httplib::Request &req, httplib::Response &res)
    {
        // The route pattern ensures the path is longer than YontemYolu, so substr yields only the
        // name.
        const QString ad = QString::fromStdString(req.path.substr(YontemYolu.size()));
        QJsonParseError pe{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &pe);
        // gecerli requires a JSON object holding a _parameters array. Both the log below and the
        // checks after the lookup rely on it.
        const bool gecerli = pe.error == QJsonParseError::NoError && doc.isObject()
                             && doc.object().value(QStringLiteral("_parameters")).isArray();
        // The call is logged before faults and the name lookup, so unknown methods and faulted
        // calls appear in the log too. params is null for a body that fails gecerli.
        if (ayar.testDenetimi) {
            QJsonObject kayit{{QStringLiteral("method"), ad}};
            const QJsonValue ham = gecerli ? doc.object().value(QStringLiteral("_parameters")) : QJsonValue();
            kayit.insert(QStringLiteral("params"), ham);
            // beside the ordered array, the same arguments by the names of the method table
            // when the call has the method's count of them
            const Yontem *bilinen = YontemBul(ad);
            if (bilinen && gecerli && ham.toArray().size() == qsizetype(bilinen->girdiler.size()))
                kayit.insert(QStringLiteral("named"), AdliParametreler(*bilinen, ham.toArray()));
            std::lock_guard<std::mutex> l(kilit);
            cagrilar.push_back(std::move(kayit));
            // The oldest entries drop first, and a limit below 1 still keeps one call.
            // cagriKaydiSiniri 3 keeps the three newest.
            while (cagrilar.size() > size_t(std::max(1, ayar.cagriKaydiSiniri)))
                cagrilar.pop_front();
        }
        Ariza ariza;
        // Faults apply only with testDenetimi on, and they are taken before the method is looked
        // up, so a fault set for an unknown name fires too.
        const bool arizali = ayar.testDenetimi && arizaAl(ad, ariza);
        bool kes = false;
        if (arizali) {
            if (ariza.tur == QStringLiteral("error"))
                return hata(res, 500, QStringLiteral("Sunucu hatası (sınama): %1 çağrısı başarısız oldu").arg(ad));
            if (ariza.tur == QStringLiteral("drop")) {
                baglantiyiKopar(req);
                // The status covers the case where no matching socket was found and httplib still
                // writes an answer.
                res.status = 500;
                return;
            }
            // Answers 200 with a body that is not JSON.
            if (ariza.tur == QStringLiteral("garbage")) {
                res.status = 200;
                res.set_content("<<bu bir JSON değil>>", JsonTuru);
                return;
            }
            // 'delay' only waits; the call then runs as usual.
            if (ariza.tur == QStringLiteral("delay"))
                std::this_thread::sleep_for(std::chrono::milliseconds(ariza.ms));
            // Methods marked akisli receive 'truncate' through Baglam. For the others the finished
            // body is cut to half, so 1000 bytes become 500.
            kes = ariza.tur == QStringLiteral("truncate");
        }
        const Yontem *y = YontemBul(ad);
        if (!y)
            return hata(res, 404, QStringLiteral("Bilinmeyen sunucu yöntemi: TServerMethods1.%1").arg(ad));
        // The checks run in this order: an unknown name gives 404, a body that is not a JSON
        // object gives 400, and an object without a _parameters array gives 400.
        if (pe.error != QJsonParseError::NoError || !doc.isObject())
            return hata(res, 400, QStringLiteral("İstek gövdesi geçerli bir JSON nesnesi değil"));
        if (!gecerli)
            return hata(res, 400, QStringLiteral("İstek gövdesinde \"_parameters\" dizisi yok"));
        try {
            // kes reaches the method only when it is akisli. aramaSiniri travels along with this
            // thread's connection.
            Baglam b{vt(), kes && y->akisli, ayar.aramaSiniri};
            QByteArray govde = YontemCagir(b, *y, doc.object().value(QStringLiteral("_parameters")).toArray());
            if (kes && !y->akisli)
                govde.truncate(govde.size() / 2);
            // A CagriHatasi keeps its own status; a VtHatasi becomes 500 with the error text.
            json(res, 200, govde);
        } catch (const CagriHatasi &e) {
            hata(res, e.durum(), e.mesaj());
        } catch (const VtHatasi &e) {
            hata(res, 500, QString::fromUtf8(e.what()));
        }
    }

    void resim(const httplib::Request &req, httplib::Response &res)
    {
        bool tamam = false;
        // A missing or non-numeric id gives 404.
        const int id = QString::fromStdString(req.get_param_value("id")).toInt(&tamam);
        if (!tamam) {
            res.status = 404;
            res.set_content("Resim yok", "text/plain; charset=utf-8");
            return;
        }
        auto &v = vt();
        auto r = v.hazirla("SELECT tur, veri FROM resim WHERE stokno = ?");
        r.bagla(1, id);
        // A stored picture takes precedence and is sent with its stored content type.
        if (r.adim()) {
            const QByteArray b = r.blob(1);
            res.set_content(b.constData(), size_t(b.size()), r.metin(0).toStdString());
            return;
        }
        // Without a stored picture, a part flagged resim = 1 gets one from ParcaResmi, built from
        // its barkod and name, which also sets the content type in tur. Unknown parts and parts
        // without the flag get 404.
        auto k = v.hazirla("SELECT barkod, adi FROM stok WHERE stokno = ? AND resim = 1");
        k.bagla(1, id);
        if (!k.adim()) {
            res.status = 404;
            res.set_content("Resim yok", "text/plain; charset=utf-8");
            return;
        }
        QString tur;
        const QByteArray b = ParcaResmi(id, k.metin(0), k.metin(1), tur);
        res.set_content(b.constData(), size_t(b.size()), tur.toStdString());
    }

    void istekFormu(const httplib::Request &req, httplib::Response &res)
    {
        const QString id = QString::fromStdString(req.get_param_value("id"));
        // %1 appears twice, in the hidden field and in the text, and arg fills both with the
        // escaped id.
        const QString sayfa = QStringLiteral(
            "<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>Dorvanto Otomotiv B2B İstek Formu</title>"
            "<style>body{font-family:sans-serif;margin:24px}label{display:block;margin-top:8px}input,textarea{width:360px}</style>"
            "</head><body><h2>Dorvanto Otomotiv B2B Kayıt İsteği</h2>"
            "<p>Bu bilgisayar sistemde kayıtlı değil. Kayıt için bilgilerinizi gönderiniz.</p>"
            "<form method=\"post\" action=\"/formmailgonder.aspx\">"
            "<input type=\"hidden\" name=\"id\" value=\"%1\">"
            "<label>Firma Adı<input name=\"firmaadi\" required></label>"
            "<label>Yetkili<input name=\"yetkili\"></label>"
            "<label>Telefon<input name=\"telefon\"></label>"
            "<label>E-posta<input name=\"mail\" type=\"email\"></label>"
            "<label>Şehir<input name=\"sehir\"></label>"
            "<label>İstenen Kullanıcı Adı<input name=\"kullaniciadi\"></label>"
            "<label>Not<textarea name=\"not\" rows=\"4\"></textarea></label>"
            "<p>Bilgisayar kimliği: <b>%1</b></p><button type=\"submit\">Gönder</button></form></body></html>")
                                  .arg(html(id));
        res.set_content(sayfa.toStdString(), HtmlTuru);
    }

    // Stores every form field as one compact JSON object in giden with tur 'webistek'. A field
    // sent twice keeps the value inserted last. The time is UTC in ISO form.
    void istekKaydet(const httplib::Request &req, httplib::Response &res)
    {
        QJsonObject o;
        for (const auto &[k, v] : req.params)
            o.insert(QString::fromStdString(k), QString::fromStdString(v));
        const QString id = o.value(QStringLiteral("id")).toString();
        auto &v = vt();
        Islem is(v);
        v.hazirla("INSERT INTO giden(tur, bilgisayarid, baslik, icerik, zaman) VALUES ('webistek', ?, ?, ?, ?)")
            .bagla(1, id).bagla(2, QStringLiteral("Kayıt İsteği")).bagla(3, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)))
            .bagla(4, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)).calistir();
        is.onayla();
        res.set_content(QStringLiteral("<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>İstek alındı</title>"
                                       "</head><body><h2>İsteğiniz alındı</h2><p>En kısa sürede sizinle iletişime geçilecektir."
                                       "</p></body></html>")
                            .toStdString(),
                        HtmlTuru);
    }

    void odemeSayfasi(const httplib::Request &req, httplib::Response &res)
    {
        // Each query value is escaped before it goes into the page. carino fills both %1 places:
        // the shown one and the hidden field that the form posts back.
        auto p = [&](const char *k) { return html(QString::fromStdString(req.get_param_value(k))); };
        const QString sayfa = QStringLiteral(
            "<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>Dorvanto Online Ödeme</title></head>"
            "<body style=\"font-family:sans-serif;margin:24px\"><h2>Online Ödeme</h2>"
            "<table><tr><td>Cari No:</td><td>%1</td></tr><tr><td>Şube:</td><td>%2</td></tr>"
            "<tr><td>Firma:</td><td>%3</td></tr><tr><td>Bakiye:</td><td>%4</td></tr></table>"
            "<form method=\"post\" action=\"/pelyaro.html\"><input type=\"hidden\" name=\"carino\" value=\"%1\">"
            "<p><label>Ödenecek Tutar <input name=\"tutar\" required></label></p>"
            "<p><label>Kart Üzerindeki İsim <input name=\"isim\"></label></p>"
            "<button type=\"submit\">Ödeme Yap</button></form>"
            "<p><small>Bu sayfa deneme sunucusunun ödeme sayfasıdır; kart bilgisi alınmaz.</small></p></body></html>")
                                  .arg(p("carino"), p("sube"), p("firmasi"), p("bakiye"));
        res.set_content(sayfa.toStdString(), HtmlTuru);
    }

    void kur()
    {
        // httplib refuses larger bodies with 413, and the error handler below answers that as
        // JSON.
        http.set_payload_max_length(ayar.azamiGovde);
        // Answers go out at once: without TCP_NODELAY a keep-alive client waits for
        // the delayed acknowledgement between the header and body writes.
        http.set_socket_options([](socket_t sock) {
            int bir = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir);
            setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
        });
        // Any exception escaping a handler becomes a JSON 500. The text of a std::exception is
        // appended; other exceptions give the message alone.
        http.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr ep) {
            QString m = QStringLiteral("Sunucuda beklenmeyen hata");
            try {
                if (ep)
                    std::rethrow_exception(ep);
            } catch (const std::exception &e) {
                m += QStringLiteral(": ") + QString::fromUtf8(e.what());
            } catch (...) {
            }
            hata(res, 500, m);
        });
        http.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request &req, httplib::Response &res) {
            // A handler that already wrote a body keeps it, so the JSON errors of yontem and the
            // 404 texts of resim pass unchanged. Only bare statuses get a JSON body here.
            if (!res.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            if (res.status == 413)
                hata(res, 413, QStringLiteral("İstek gövdesi çok büyük (en fazla %1 bayt)").arg(ayar.azamiGovde));
            else if (res.status == 404)
                hata(res, 404, QStringLiteral("Bulunamadı: %1").arg(QString::fromStdString(req.path)));
            else
                hata(res, res.status, QStringLiteral("İstek işlenemedi (HTTP %1)").arg(res.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
        // Paths under the prefix whose name breaks the pattern match no route and get the 404 of
        // the error handler.
        http.Post(R"(/datasnap/rest/TServerMethods1/([A-Za-z0-9_]+))",
                  [this](const httplib::Request &req, httplib::Response &res) { yontem(req, res); });
        http.Get("/resimgoster.ashx", [this](const httplib::Request &req, httplib::Response &res) { resim(req, res); });
        http.Get("/formmailgonder.aspx", [this](const httplib::Request &req, httplib::Response &res) { istekFormu(req, res); });
        http.Post("/formmailgonder.aspx", [this](const httplib::Request &req, httplib::Response &res) { istekKaydet(req, res); });
        http.Get("/pelyaro.html", [this](const httplib::Request &req, httplib::Response &res) { odemeSayfasi(req, res); });
        // Stores the payment form fields as JSON in giden with tur 'odeme'. No bilgisayarid is
        // given, so that column takes its default.
        http.Post("/pelyaro.html", [this](const httplib::Request &req, httplib::Response &res) {
            QJsonObject o;
            for (const auto &[k, v] : req.params)
                o.insert(QString::fromStdString(k), QString::fromStdString(v));
            auto &v = vt();
            Islem is(v);
            v.hazirla("INSERT INTO giden(tur, baslik, icerik, zaman) VALUES ('odeme', 'Online Ödeme', ?, ?)")
                .bagla(1, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)))
                .bagla(2, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)).calistir();
            is.onayla();
            res.set_content(QStringLiteral("<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\"></head><body>"
                                           "<h2>Ödeme isteğiniz alındı</h2></body></html>").toStdString(), HtmlTuru);
        });
        http.Get("/exe/DorvantoSetup.exe", [](const httplib::Request &, httplib::Response &res) {
            // A small installer that the self-update can run (it accepts /silent).
            static const std::string kurulum =
                "#!/bin/sh\n"
                "# Dorvanto B2B installer (stand-in server)\n"
                "if [ \"$1\" = \"/silent\" ]; then exit 0; fi\n"
                "echo \"Dorvanto B2B kurulumu tamamlandı.\"\n"
                "exit 0\n";
            // The attachment header makes a browser save the body under the installer's file name.
            res.set_header("Content-Disposition", "attachment; filename=\"DorvantoSetup.exe\"");
            res.set_content(kurulum, "application/octet-stream");
        });
        http.Get("/ip", [](const httplib::Request &req, httplib::Response &res) {
            std::string a = req.remote_addr;
            // A dual-stack socket reports an IPv4 client as ::ffff: followed by its address. The
            // seven-character prefix is cut so the plain IPv4 form is returned.
            if (a.rfind("::ffff:", 0) == 0)
                a = a.substr(7);
            res.set_content(a, "text/plain; charset=utf-8");
        });
        // The control routes exist only with testDenetimi on; otherwise these paths get 404.
        if (ayar.testDenetimi) {
            // Copies the log under the lock and writes the JSON after releasing it.
            http.Get("/__control/calls", [this](const httplib::Request &, httplib::Response &res) {
                QJsonArray a;
                {
                    std::lock_guard<std::mutex> l(kilit);
                    for (const QJsonObject &o : cagrilar)
                        a.append(o);
                }
                json(res, 200, QJsonDocument(a).toJson(QJsonDocument::Compact));
            });
            http.Post("/__control/reset", [this](const httplib::Request &, httplib::Response &res) {
                {
                    std::lock_guard<std::mutex> l(kilit);
                    // Clears the log and every fault together.
                    cagrilar.clear();
                    arizalar.clear();
                }
                json(res, 200, "{}");
            });
            http.Post("/__control/fault", [this](const httplib::Request &req, httplib::Response &res) {
                const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
                const QJsonObject o = d.object();
                const QString yontem = o.value(QStringLiteral("method")).toString();
                const QString tur = o.value(QStringLiteral("kind")).toString();
                static const QStringList turler = {QStringLiteral("error"), QStringLiteral("drop"), QStringLiteral("delay"),
                                                   QStringLiteral("truncate"), QStringLiteral("garbage")};
                // The request needs a JSON object, a method name and one of the five kinds;
                // anything else gets 400.
                if (!d.isObject() || yontem.isEmpty() || !turler.contains(tur))
                    return hata(res, 400, QStringLiteral("Arıza isteği {\"method\", \"kind\", \"count\", \"ms\", \"after\"} biçiminde olmalı;"
                                                         " kind: error, drop, delay, truncate, garbage"));
                // count defaults to 1 and is at least 1, ms is held within 0 to 600000, and after
                // is at least 0. A new fault for a name replaces the earlier one.
                Ariza a{tur, std::max(1, o.value(QStringLiteral("count")).toInt(1)),
                        std::clamp(o.value(QStringLiteral("ms")).toInt(0), 0, 600000),
                        std::max(0, o.value(QStringLiteral("after")).toInt(0))};
                {
                    std::lock_guard<std::mutex> l(kilit);
                    arizalar[yontem] = a;
                }
                json(res, 200, "{}");
            });
        }
    }
};

// kur runs in the constructor, so every route is registered before bagla or calistir can be
// called.
Sunucu::Sunucu(SunucuAyari ayar) : m_ic(std::make_unique<Ic>(std::move(ayar))) { m_ic->kur(); }

Sunucu::~Sunucu() = default;

// bagla, calistir and durdur pass straight through to HttpSunucusu.
int Sunucu::bagla(const std::string &adres, int port) { return m_ic->http.bagla(adres, port); }
bool Sunucu::calistir() { return m_ic->http.calistir(); }
void Sunucu::durdur() { m_ic->http.durdur(); }

} // namespace dorvanto::appserver
