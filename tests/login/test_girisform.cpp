// The login window against the stand-in server: every path of the attempt.
#include "login/girisform.h"
#include "tests/login/modalbekle.h"
#include "tests/login/yerelhttp.h"

#include "login/ayardosyasi.h"
#include "login/dosyaindir.h"
#include "login/makinekimligi.h"

#include "app/beklesin.h"
#include "app/mesajgoster.h"

#include "requests/formistekyeni.h"
#include "account/seccari.h"
#include "common/grid/datagrid.h"

#include "common/adresler.h"
#include "server/baglanti.h"
#include "server/sonuctablosu.h"
#include "tests/support/testsunucusu.h"
#include "server/transfernesneleri.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QWebEngineView>
#include <QWindow>

using namespace dorvanto;
using dorvanto::test::Kayitci;
using dorvanto::test::ModalIsle;
using dorvanto::test::TestSunucusu;
using dorvanto::test::YerelHttpSunucusu;

// The fixture's shared server, connection bag and record bilgi outlive each window; init resets
// them before every test, and the windows write their results into bag and bilgi.
class GirisFormTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSunucusu> sunucu;
    Kayitci kayit;
    ServerConnection bag;
    TSonucBilgisi bilgi;
    // A local port that was listened on and then closed, so connecting to it fails at once.
    int kapaliPort = 0;

    // A login window with the given computer ID and typed name and password.
    std::unique_ptr<Tgirisform> Pencere(const QString &id, const QString &ad, const QString &sifre)
    {
        // The window works on the fixture's bag and bilgi, which the tests read after it is gone.
        auto g = std::make_unique<Tgirisform>(bag, bilgi);
        g->idsi = id;
        auto *adi = g->findChild<QLineEdit *>(QStringLiteral("adi"));
        auto *sif = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
        // The fields are cleared first because a new window may already hold the remembered name
        // and password.
        adi->clear();
        sif->clear();
        // Typing key by key runs the edits' input handling; for example, "bayi" becomes "BAYI".
        QTest::keyClicks(adi, ad);
        QTest::keyClicks(sif, sifre);
        g->show();
        return g;
    }
    QPushButton *Giris(Tgirisform *g) { return g->findChild<QPushButton *>(QStringLiteral("Button1")); }
    static void Tikla(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Starts the attempt and waits until the window closed or is idle again.
    void Dene(Tgirisform *g)
    {
        QPushButton *b = Giris(g);
        Tikla(b);
        // The attempt is over when the window has closed (accepted or rejected) or when the button
        // is enabled again and a message was recorded, within 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!g->isVisible() || (b->isEnabled() && !MesajSinama::Kayitlar().isEmpty()), 30000);
    }
    // The public-address lookup asks `http` until the guard goes.
    [[nodiscard]] auto YankiSunucusu(const YerelHttpSunucusu &http)
    {
        // While the guard lives, the lookup asks the given server's /ip. When the guard is
        // destroyed, the shared server's /ip is set again, so dropping the returned guard would
        // undo the change at once.
        qputenv("DORVANTO_ECHO_URL", (http.adres() + QStringLiteral("/ip")).toUtf8());
        return qScopeGuard([this] { qputenv("DORVANTO_ECHO_URL", (sunucu->adres() + QStringLiteral("/ip")).toUtf8()); });
    }
    QStringList Mesajlar()
    {
        QStringList l;
        for (const GosterilenMesaj &m : MesajSinama::Kayitlar())
            l << m.metin;
        return l;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Flags already in the environment are kept; defaults are set only when none are given.
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        qputenv("DORVANTO_ECHO_URL", (sunucu->adres() + QStringLiteral("/ip")).toUtf8());
        qputenv("DORVANTO_PUBLIC_HOST", "127.0.0.1");
        qputenv("DORVANTO_WEB_BASE", (sunucu->adres() + QStringLiteral("/")).toUtf8());
        qputenv("DORVANTO_DOWNLOAD_HOST", sunucu->adres().toUtf8());
        qputenv("DORVANTO_OFFICE_PUBLIC_IP", "203.0.113.10");
        // Listening and then closing leaves a port with nothing behind it, for the
        // unreachable-server test.
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost));
        kapaliPort = s.serverPort();
        s.close();
        SetBaglantiBeklemesiMs(5);
        kayit.Kur();
    }
    void init()
    {
        MesajSinama::Ac();
        kayit.Sifirla();
        // Each test starts with no remembered login, so the name and password fields come up
        // empty.
        QFile::remove(AyarDosyasiYolu());
        // The record is reset by copying a default-constructed TSonucBilgisi into it.
        bilgi.Kopyala(TSonucBilgisi());
        // The connection goes back to the shared server because tests such as sunucuyaUlasilamiyor
        // change its port or host.
        bag.setHostName(QStringLiteral("127.0.0.1"));
        bag.setPort(sunucu->port());
        // Tests below expect calls() to hold only their own calls, so the server must forget
        // earlier tests' calls here.
        sunucu->reset();
    }

    void tip3GirisBasarili()
    {
        auto g = Pencere(QStringLiteral("DEMO-BAYI"), QStringLiteral("bayi"), QStringLiteral("1234"));
        // The name typed in lower case is shown in upper case.
        QCOMPARE(g->findChild<QLineEdit *>(QStringLiteral("adi"))->text(), QStringLiteral("BAYI"));
        QSignalSpy kabul(g.get(), &QDialog::accepted);
        Dene(g.get());
        QCOMPARE(kabul.count(), 1);
        QCOMPARE(g->result(), int(QDialog::Accepted));
        QVERIFY(Mesajlar().isEmpty());
        QCOMPARE(bilgi.ADI(), QStringLiteral("BAYI"));
        QCOMPARE(bilgi.MusteriTipi(), 3);
        // Disip is the answer of the echo lookup, which the shared server gives for the local
        // connection.
        QCOMPARE(bilgi.Disip(), QStringLiteral("127.0.0.1"));
        QCOMPARE(bilgi.BILGISAYARID(), BilgisayarIdAl());
        QCOMPARE(bag.hostName(), QStringLiteral("127.0.0.1"));
        QCOMPARE(Giris(g.get())->text(), QStringLiteral("Giriş!"));
        // only the computer ID travels
        bool buyuk = false;
        // The only parameter sent with BuyukGetir is the computer ID; the name and password are
        // not sent.
        for (const QJsonValue &c : sunucu->calls())
            if (c[QStringLiteral("method")].toString() == QLatin1String("BuyukGetir")) {
                buyuk = true;
                QCOMPARE(c[QStringLiteral("params")].toArray(), QJsonArray{QStringLiteral("DEMO-BAYI")});
            }
        QVERIFY(buyuk);
        HatirlananGiris h;
        QVERIFY(AyarOku(AyarDosyasiYolu(), h));
        QCOMPARE(h.isim, QStringLiteral("BAYI"));
        QCOMPARE(h.sifre, QStringLiteral("1234"));
        QVERIFY(h.hatirla);
        // A successful login leaves the program running.
        QCOMPARE(kayit.cikis, 0);
    }

    void hatirlananGirisDolar_data()
    {
        QTest::addColumn<bool>("hatirla");
        QTest::newRow("isaretli") << true;
        QTest::newRow("isaretsiz") << false;
    }
    void hatirlananGirisDolar()
    {
        QFETCH(bool, hatirla);
        {
            auto g = Pencere(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), QStringLiteral("1234"));
            g->findChild<QCheckBox *>(QStringLiteral("hatirla"))->setChecked(hatirla);
            // The window is destroyed at the end of this block, before the next one reads the
            // saved settings.
            Dene(g.get());
            QCOMPARE(g->result(), int(QDialog::Accepted));
        }
        // name and password are written either way; the box decides the next start
        HatirlananGiris h;
        QVERIFY(AyarOku(AyarDosyasiYolu(), h));
        QCOMPARE(h.isim, QStringLiteral("BAYI"));
        QCOMPARE(h.hatirla, hatirla);
        // A new window fills its fields from the saved settings only when the box was ticked.
        Tgirisform sonraki(bag, bilgi);
        QCOMPARE(sonraki.findChild<QLineEdit *>(QStringLiteral("adi"))->text(), hatirla ? QStringLiteral("BAYI") : QString());
        QCOMPARE(sonraki.findChild<QLineEdit *>(QStringLiteral("sifre"))->text(), hatirla ? QStringLiteral("1234") : QString());
        QCOMPARE(sonraki.findChild<QCheckBox *>(QStringLiteral("hatirla"))->isChecked(), hatirla);
    }

    void hataliGiris_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("ayarYazildi");
        QTest::newRow("yanlis sifre") << "DEMO-BAYI" << "BAYI" << "9999" << false;
        QTest::newRow("yanlis ad") << "DEMO-BAYI" << "BASKA" << "1234" << false;
        // For the inactive machine, the settings are written even though the login is refused; for
        // a wrong name or password they are not.
        QTest::newRow("aktif degil") << "DEMO-PASIF" << "PASIF" << "1234" << true;
    }
    void hataliGiris()
    {
        QFETCH(QString, id);
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(bool, ayarYazildi);
        auto g = Pencere(id, ad, sifre);
        Dene(g.get());
        QVERIFY(g->isVisible());
        QCOMPARE(Mesajlar(), QStringList{QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !")});
        QCOMPARE(MesajSinama::Kayitlar().first().tur, int(mtUyari));
        QVERIFY(Giris(g.get())->isEnabled());
        QCOMPARE(QFile::exists(AyarDosyasiYolu()), ayarYazildi);
        QCOMPARE(kayit.cikis, 0);
        // the user may try again: the next attempt repeats the lookup and succeeds
        if (id == QLatin1String("DEMO-BAYI")) {
            MesajSinama::Temizle();
            auto *adi = g->findChild<QLineEdit *>(QStringLiteral("adi"));
            auto *sif = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
            adi->setText(QStringLiteral("BAYI"));
            sif->setText(QStringLiteral("1234"));
            Dene(g.get());
            QCOMPARE(g->result(), int(QDialog::Accepted));
        }
    }

    void kayitsizBilgisayar()
    {
        QString adres;
        bool kapatildi = false;
        // The handler is registered before the click because the request form's exec() loop blocks
        // the test until the handler closes the form.
        ModalIsle<Tformistekyeni>([&](Tformistekyeni *f) {
            adres = f->findChild<QWebEngineView *>(QStringLiteral("sitem"))->url().toString();
            QCOMPARE(f->windowTitle(), QStringLiteral("Dorvanto Otomotiv B2B İstek Formu"));
            Tikla(f->findChild<QPushButton *>(QStringLiteral("Button1")));
            kapatildi = !f->isVisible();
        });
        auto g = Pencere(QStringLiteral("KAYITSIZ 1"), QStringLiteral("BAYI"), QStringLiteral("1234"));
        Tikla(Giris(g.get()));
        // No message appears on this path, so Dene cannot be used; the test waits for the exit
        // hook instead.
        QTRY_VERIFY_WITH_TIMEOUT(kayit.cikis == 1, 30000);
        QVERIFY(kapatildi);
        // An unregistered computer opens the form with carino=0, an empty kullanici and the typed
        // computer ID.
        QCOMPARE(adres, sunucu->adres() + QStringLiteral("/formmailgonder.aspx?carino=0&kullanici=&id=KAYITSIZ 1"));
        QVERIFY(!g->isVisible());
        QCOMPARE(g->result(), int(QDialog::Rejected));
    }

    void farkliSurumGuncellemeAcar_data()
    {
        QTest::addColumn<int>("surum");
        QTest::newRow("yeni") << 5;
        QTest::newRow("eski") << 3;
    }
    void farkliSurumGuncellemeAcar()
    {
        QFETCH(int, surum);
        const QString id = QStringLiteral("SURUM-%1").arg(surum);
        // The machine is registered with server version surum. Both a newer and an older version
        // start the update.
        QVERIFY(sunucu->registerMachine(id, QStringLiteral("ESKI"), QStringLiteral("1234"), 3, 1007, surum));
        const QString dosya = Tdosyaindir::KurulumDosyasi();
        {
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            // A stale installer is written first, so the byte compare below proves the download
            // replaced it.
            eski.write("ESKI KURULUM");
        }
        auto g = Pencere(id, QStringLiteral("ESKI"), QStringLiteral("1234"));
        Tikla(Giris(g.get()));
        QTRY_VERIFY_WITH_TIMEOUT(kayit.cikis == 1, 30000);
        // The record takes the version reported by the server.
        QCOMPARE(bilgi.Version(), surum);
        QCOMPARE(kayit.baslatilan.size(), 1);
        QCOMPARE(kayit.baslatilan.first().first, dosya);
        QCOMPARE(kayit.baslatilan.first().second, QStringList{QStringLiteral("/silent")});
        const TestSunucusu::Cevap c = sunucu->istek("GET", "/exe/DorvantoSetup.exe");
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), c.govde);
        QVERIFY(!g->isVisible());
    }

    void sunucuyaUlasilamiyor()
    {
        // The shared server is not reached, so the login attempt fails before any login check.
        bag.setPort(kapaliPort);
        auto g = Pencere(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), QStringLiteral("1234"));
        Dene(g.get());
        QCOMPARE(Mesajlar(), QStringList{QStringLiteral("Bağlantı Kurulamadı !")});
        const GosterilenMesaj m = MesajSinama::Kayitlar().first();
        QCOMPARE(m.tur, int(mtHata));
        QCOMPARE(m.baslik, QStringLiteral("Hata"));
        QVERIFY(g->isVisible());
        QVERIFY(Giris(g.get())->isEnabled());
        QCOMPARE(kayit.cikis, 0);
    }

    void sunucuHatasiGosterilir()
    {
        // With BuyukGetir set to fail, the server's own error is shown first as a standard
        // message, followed by the connection message.
        QVERIFY(sunucu->fault(QStringLiteral("BuyukGetir"), QStringLiteral("error")));
        auto g = Pencere(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), QStringLiteral("1234"));
        Dene(g.get());
        const QList<GosterilenMesaj> k = MesajSinama::Kayitlar();
        QCOMPARE(k.size(), 2);
        QVERIFY(k[0].standart);
        QVERIFY(!k[0].metin.isEmpty());
        QCOMPARE(k[1].metin, QStringLiteral("Bağlantı Kurulamadı !"));
        QVERIFY(Giris(g.get())->isEnabled());
    }

    // The lookup got an answer, but a blank one.
    void bosAdresCevabi()
    {
        // An answer that holds only white space counts as no address.
        YerelHttpSunucusu yanki({"  \t\r\n"});
        const auto geriAl = YankiSunucusu(yanki);
        auto g = Pencere(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), QStringLiteral("1234"));
        Dene(g.get());
        // The address was asked exactly once, and with no address the server was never called.
        QCOMPARE(yanki.yollar(), QList<QByteArray>{"/ip"});
        QCOMPARE(Mesajlar(), QStringList{QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyiniz !")});
        QCOMPARE(MesajSinama::Kayitlar().first().tur, int(mtHata));
        QVERIFY(Giris(g.get())->isEnabled());
        QVERIFY(sunucu->calls().isEmpty());
    }

    void ofisAdresiYerelSunucuyuSecer()
    {
        // The office address is set equal to the address the echo lookup returns, so the LAN host
        // is chosen.
        qputenv("DORVANTO_OFFICE_PUBLIC_IP", "127.0.0.1");
        qputenv("DORVANTO_LAN_HOST", "127.0.0.1");
        qputenv("DORVANTO_LAN_WEB_BASE", (sunucu->adres() + QStringLiteral("/")).toUtf8());
        // the public host cannot be reached: only the LAN choice logs in
        qputenv("DORVANTO_PUBLIC_HOST", "192.0.2.1");
        bag.setHostName(QStringLiteral("192.0.2.1"));
        auto g = Pencere(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), QStringLiteral("1234"));
        // Before the login, the image base still points at the public host.
        QVERIFY(ResimTabanAdresi().startsWith(QStringLiteral("http://192.0.2.1")));
        Dene(g.get());
        // The environment is put back for later tests only after the attempt.
        qputenv("DORVANTO_OFFICE_PUBLIC_IP", "203.0.113.10");
        qputenv("DORVANTO_PUBLIC_HOST", "127.0.0.1");
        QCOMPARE(g->result(), int(QDialog::Accepted));
        QCOMPARE(bag.hostName(), QStringLiteral("127.0.0.1"));
        // The image base now follows the LAN web base and the shared server's port.
        QCOMPARE(ResimTabanAdresi(),
                 QStringLiteral("http://127.0.0.1:%1/resimgoster.ashx?id=").arg(sunucu->port()));
        // every later clone carries the choice
        QCOMPARE(bag.Clone()->hostName(), QStringLiteral("127.0.0.1"));
    }

    void enterBosAlanlar()
    {
        auto g = Pencere(QStringLiteral("DEMO-BAYI"), QString(), QString());
        auto *adi = g->findChild<QLineEdit *>(QStringLiteral("adi"));
        auto *sif = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
        // A name of spaces only counts as empty; the warning beeps and selects the whole text so
        // it can be typed over.
        adi->setText(QStringLiteral("   "));
        QTest::keyClick(adi, Qt::Key_Return);
        QCOMPARE(Mesajlar(), QStringList{QStringLiteral("Lütfen kullanıcı adını giriniz !")});
        QVERIFY(MesajSinama::Kayitlar().first().standart);
        QVERIFY(MesajSinama::Sesler().contains(QStringLiteral("beep")));
        QCOMPARE(adi->selectedText(), QStringLiteral("   "));
        MesajSinama::Temizle();
        QTest::keyClicks(adi, QStringLiteral("bayi"));
        adi->setText(QStringLiteral("BAYI"));
        QTest::keyClick(adi, Qt::Key_Return);
        QVERIFY(Mesajlar().isEmpty());
        // The keypad Enter is handled like Return; an empty password gives its own warning and
        // sends nothing to the server.
        QTest::keyClick(sif, Qt::Key_Enter);
        QCOMPARE(Mesajlar(), QStringList{QStringLiteral("Lütfen kullanıcı şifresini giriniz !")});
        QVERIFY(Giris(g.get())->isEnabled());
        QVERIFY(sunucu->calls().isEmpty());
        // Enter in the password edit with a password does what "Giriş" does; the
        // typed password shows as stars
        MesajSinama::Temizle();
        QTest::keyClicks(sif, QStringLiteral("1234"));
        QCOMPARE(sif->displayText(), QStringLiteral("****"));
        // Return with both fields filled starts the login and closes the window on success.
        QTest::keyClick(sif, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!g->isVisible(), 30000);
        QCOMPARE(g->result(), int(QDialog::Accepted));
    }

    void kucukHarfSifreBuyurEslesir()
    {
        // The password is registered in upper case; the lower-case typing below is uppercased and
        // therefore matches.
        QVERIFY(sunucu->registerMachine(QStringLiteral("KUCUK-HARF"), QStringLiteral("ALI"), QStringLiteral("ABC1"), 3, 1001));
        auto g = Pencere(QStringLiteral("KUCUK-HARF"), QStringLiteral("ali"), QStringLiteral("abc1"));
        QCOMPARE(g->findChild<QLineEdit *>(QStringLiteral("sifre"))->text(), QStringLiteral("ABC1"));
        Dene(g.get());
        QCOMPARE(g->result(), int(QDialog::Accepted));
    }

    // Customer types 1 and 2 choose the customer before the login window closes; any
    // other end of the selection ends the program.
    void cariSecimi_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("nasil");   // "sec", "vazgec" (the button), "kapat" (title bar)
        QTest::newRow("tip 1 secer") << "DEMO-SATICI" << "SATICI" << 1 << "sec";
        QTest::newRow("tip 2 secer") << "DEMO-YONETICI" << "YONETICI" << 2 << "sec";
        QTest::newRow("tip 1 kapatir") << "DEMO-SATICI" << "SATICI" << 1 << "kapat";
        QTest::newRow("tip 2 vazgecer") << "DEMO-YONETICI" << "YONETICI" << 2 << "vazgec";
    }
    void cariSecimi()
    {
        QFETCH(QString, id);
        QFETCH(QString, ad);
        QFETCH(int, tip);
        QFETCH(QString, nasil);
        int secilen = 0;
        QString kod, cariAdi, sepetMetni;
        bool acildi = false;
        // The selection window's exec() blocks the login until the handler ends it in one of three
        // ways.
        ModalIsle<Tseccari>([&](Tseccari *s) {
            acildi = true;
            // The button text is read before any choice to show that the counters were set before
            // the window appeared.
            sepetMetni = s->findChild<QToolButton *>(QStringLiteral("alinditus"))->text();
            if (nasil == QLatin1String("vazgec")) {
                Tikla(s->findChild<QPushButton *>(QStringLiteral("vazgecbtn")));
                return;
            }
            if (nasil == QLatin1String("kapat")) {
                s->windowHandle()->close();
                return;
            }
            Tikla(s->findChild<QToolButton *>(QStringLiteral("sBitBtn2")));
            auto *t = s->findChild<ResultTable *>(QStringLiteral("CARILER"));
            const int c = t->fieldIndex(QStringLiteral("CARINO"));
            // the last customer that can be chosen, so that the choice differs from
            // the customer of the server's record
            for (int r = t->recordCount() - 1; r >= 0; --r)
                if (t->asInteger(r, c) > 0) {
                    secilen = t->asInteger(r, c);
                    kod = t->asString(r, t->fieldIndex(QStringLiteral("CARIKOD")));
                    cariAdi = t->asString(r, t->fieldIndex(QStringLiteral("CARIADI")));
                    // Focusing the row makes secbtn choose that customer.
                    s->findChild<DataGrid *>(QStringLiteral("cxGrid1"))->focusRow(r);
                    break;
                }
            Tikla(s->findChild<QPushButton *>(QStringLiteral("secbtn")));
        });
        auto g = Pencere(id, ad, QStringLiteral("1234"));
        Tikla(Giris(g.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!g->isVisible(), 30000);
        QVERIFY(acildi);
        QVERIFY(!sepetMetni.isEmpty());   // the counters were filled before showing
        QCOMPARE(bilgi.MusteriTipi(), tip);
        QVERIFY(Mesajlar().isEmpty());
        if (nasil == QLatin1String("sec")) {
            QCOMPARE(g->result(), int(QDialog::Accepted));
            QVERIFY(secilen > 0);
            QCOMPARE(bilgi.CARINO(), secilen);
            QCOMPARE(bilgi.carikod(), kod);
            QCOMPARE(bilgi.CariAdi(), cariAdi);
            QCOMPARE(bilgi.ADI(), ad);
            QCOMPARE(kayit.cikis, 0);
        } else {
            QCOMPARE(g->result(), int(QDialog::Rejected));
            // "Vazgeç" ends the program itself, then the login does
            QCOMPARE(kayit.cikis, nasil == QLatin1String("vazgec") ? 2 : 1);
        }
    }

    // A window that goes away while the server call runs: the call ends on its own
    // clone and record, and nothing reaches the caller's record afterwards.
    void pencereGiderkenSunucuCagrisi()
    {
        // The server's answer to BuyukGetir is held back, so the window can be destroyed while the
        // call is still running.
        QVERIFY(sunucu->fault(QStringLiteral("BuyukGetir"), QStringLiteral("delay"), 1, 1500));
        auto g = Pencere(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), QStringLiteral("1234"));
        Tikla(Giris(g.get()));
        // "Giriş!": the address is known and the server call has started
        QTRY_COMPARE_WITH_TIMEOUT(Giris(g.get())->text(), QStringLiteral("Giriş!"), 30000);
        const QString disip = bilgi.Disip();
        QVERIFY(!disip.isEmpty());
        // The window goes away while the call runs.
        g.reset();
        // Waiting for the thread pool lets the call finish, and processEvents delivers anything it
        // posted, so a late write to bilgi would show below.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCoreApplication::processEvents();
        bool cagrildi = false;
        for (const QJsonValue &c : sunucu->calls())
            cagrildi = cagrildi || c[QStringLiteral("method")].toString() == QLatin1String("BuyukGetir");
        QVERIFY(cagrildi);
        // Name and computer ID stay empty; only Disip, set before the call, remains.
        QCOMPARE(bilgi.ADI(), QString());
        QCOMPARE(bilgi.BILGISAYARID(), QString());
        QCOMPARE(bilgi.Disip(), disip);
        QVERIFY(Mesajlar().isEmpty());
        QCOMPARE(kayit.cikis, 0);
    }

    // An echo address that never answers: the lookup goes on asking, once a second,
    // without a message, until "Vazgeç" ends the program.
    void adresAramasiSurekliDenerVazgecBitirir()
    {
        // The echo server takes connections but never answers.
        YerelHttpSunucusu yanki({{}, YerelHttpSunucusu::Bicim::CevapYok});
        const auto geriAl = YankiSunucusu(yanki);
        auto g = Pencere(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), QStringLiteral("1234"));
        Tikla(Giris(g.get()));
        // Right after the click, the button shows "Bağlanıyor..." and is disabled.
        QCOMPARE(Giris(g.get())->text(), QStringLiteral("Bağlanıyor..."));
        QVERIFY(!Giris(g.get())->isEnabled());
        // Three connections show that the lookup retries on its own without showing a message.
        QTRY_VERIFY_WITH_TIMEOUT(yanki.baglantiSayisi() >= 3, 20000);
        QCOMPARE(Giris(g.get())->text(), QStringLiteral("Bağlanıyor..."));
        QVERIFY(Mesajlar().isEmpty());
        // Button2 ends the program through the exit hook, closes the window and never calls the
        // server.
        Tikla(g->findChild<QPushButton *>(QStringLiteral("Button2")));
        QCOMPARE(kayit.cikis, 1);
        QVERIFY(!g->isVisible());
        QVERIFY(sunucu->calls().isEmpty());
        // the lookup has given up: past a try already on its way, no further ones
        // (they came once a second)
        QTest::qWait(300);
        const int denemeler = yanki.baglantiSayisi();
        QTest::qWait(1500);
        QCOMPARE(yanki.baglantiSayisi(), denemeler);
    }
};

QTEST_MAIN(GirisFormTesti)
#include "test_girisform.moc"
