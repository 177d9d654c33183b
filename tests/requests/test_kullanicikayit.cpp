// The password-change request window against the stand-in server: its labels,
// headings, pre-filled company data and tab order, the password shown as "*", the
// validation order with select-and-focus, what reaches the distributor, one request
// per press, and a server that fails, drops, stalls or cannot be reached during the
// pre-fill and during the send.
#include "requests/kullanicikayit.h"

#include "tests/requests/istekortak.h"
#include "tests/support/testsunucusu.h"

#include "app/mesajgoster.h"
#include "server/baglanti.h"
#include "server/servermethods.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using namespace dorvanto;
using dorvanto::test::Cagrilar;
using dorvanto::test::MesajMetinleri;
using dorvanto::test::OturumAc;
using dorvanto::test::TestSunucusu;

namespace {
const QString Id = QStringLiteral("DEMO-BAYI");
// The edits in their tab order, which is also the order of the texts of MailGonserCari.
const char *const Kutular[] = {"firmaadi", "adres1", "adres2", "ilce", "sehir", "telefon", "fax",
                               "vd", "vn", "yetkili", "kullaniciadi", "sifre", "mail", "kargoambar"};
} // namespace

class KullaniciKayitTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    ServerConnection bagc;
    TSonucBilgisi sbilgi;

    struct Pencere {
        std::unique_ptr<Tkullanicikayit> f;
        QPushButton *gonder, *kapat;
        QLineEdit *kutu(const char *ad) const { return f->findChild<QLineEdit *>(QLatin1String(ad)); }
    };
    // Opens the window; with `bekle`, until the pre-fill is over.
    Pencere Ac(bool bekle = true, ServerConnection *b = nullptr)
    {
        Pencere p;
        p.f = std::make_unique<Tkullanicikayit>(b ? *b : bagc, sbilgi);
        p.gonder = p.f->findChild<QPushButton *>(QStringLiteral("Button1"));
        p.kapat = p.f->findChild<QPushButton *>(QStringLiteral("Button2"));
        p.f->show();
        p.f->activateWindow();
        (void)QTest::qWaitForWindowActive(p.f.get());
        if (bekle)
            (void)QTest::qWaitFor([&] { return !p.f->Mesgul(); }, 20000);
        return p;
    }
    // Replaces the edit's text by typing.
    static void Yaz(QLineEdit *e, const QString &metin)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        dorvanto::test::Yaz(e, metin);
    }
    static void ZorunlulariDoldur(const Pencere &p)
    {
        Yaz(p.kutu("yetkili"), QStringLiteral("Ayşe Öztürk"));
        Yaz(p.kutu("sifre"), QStringLiteral("Yeni*Şifre 9"));
        Yaz(p.kutu("mail"), QStringLiteral("ayse@ornek.com.tr"));
    }

private slots:
    void initTestCase()
    {
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        QVERIFY(OturumAc(*sunucu, bagc, sbilgi, Id));
        QVERIFY(!sbilgi.CariAdi().isEmpty());
        QVERIFY(!sbilgi.ADI().isEmpty());
        BaglantiMesajKancasiniKur();
    }
    void init()
    {
        MesajSinama::Ac();
        QVERIFY(sunucu->reset());
        bagc.readTimeoutMs = 60000;
        SetBaglantiBeklemesiMs(500);
    }
    void cleanup() { MesajSinama::Kapat(); }

    void acilis()
    {
        Pencere p = Ac();
        QCOMPARE(p.f->windowTitle(), QStringLiteral("Şifre Değiştirme İsteği"));
        QCOMPARE(p.f->findChild<QLabel *>("Label1")->text(), QStringLiteral("Bilgisayar ID: ") + Id);
        QStringList etiketler;
        for (QLabel *l : p.f->findChildren<QLabel *>())
            etiketler << l->text();
        for (const char *m : {"Firma Bilgileri", "Kullanıcı Bilgileri", "Firma Adı:", "Adres:", "Adres2:", "İlçe/Şehir:",
                              "Telefon/Fax:", "Vergi Dairesi / No:", "Yetkili:", "Kullanıcı Adı:", "Şifre:", "Mail:",
                              "Kargo Ambar:"})
            QVERIFY2(etiketler.contains(QString::fromUtf8(m)), m);
        // the two headings are centred, the company heading above the user heading
        auto *h1 = p.f->findChild<QLabel *>("Label2");
        auto *h2 = p.f->findChild<QLabel *>("Label10");
        QCOMPARE(h1->text(), QStringLiteral("Firma Bilgileri"));
        QCOMPARE(h2->text(), QStringLiteral("Kullanıcı Bilgileri"));
        QVERIFY(h1->alignment() & Qt::AlignHCenter);
        QVERIFY(h2->alignment() & Qt::AlignHCenter);
        QVERIFY(p.kutu("yetkili")->y() < h2->y() && h2->y() < p.kutu("kullaniciadi")->y());

        // pre-filled: firm and user from the logged-in record, the company data from
        // the server by the computer ID, the user data empty
        QCOMPARE(Cagrilar(*sunucu, "MobilCariBilgisiGetir"), (QList<QJsonArray>{QJsonArray{0, Id}}));
        const QJsonObject cari = dorvanto::test::CariBilgisi(*sunucu, Id);
        QVERIFY(!cari.value("FADRES1").toString().isEmpty());
        const QList<QPair<const char *, QString>> beklenen = {
            {"firmaadi", sbilgi.CariAdi()},       {"adres1", cari["FADRES1"].toString()},
            {"adres2", cari["FADRES2"].toString()}, {"ilce", cari["FILCE"].toString()},
            {"sehir", cari["FSEHIR"].toString()}, {"telefon", cari["FTEL1"].toString()},
            {"fax", cari["FFAX1"].toString()},    {"vd", cari["FVERGIDAIRESI"].toString()},
            {"vn", cari["FVERGINO"].toString()},  {"yetkili", QString()},
            {"kullaniciadi", sbilgi.ADI()},       {"sifre", QString()},
            {"mail", QString()},                  {"kargoambar", QString()}};
        for (const auto &b : beklenen)
            QCOMPARE(p.kutu(b.first)->text(), b.second);

        // the password edit shows "*" for each character
        QLineEdit *sifre = p.kutu("sifre");
        QCOMPARE(sifre->echoMode(), QLineEdit::Password);
        QCOMPARE(sifre->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, sifre), int('*'));
        QCOMPARE(p.kutu("mail")->echoMode(), QLineEdit::Normal);

        // tab order: top to bottom, left before right, then the buttons
        QCOMPARE(QApplication::focusWidget(), p.kutu("firmaadi"));
        QStringList sira{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            sira << QApplication::focusWidget()->objectName();
        }
        QStringList beklenenSira;
        for (const char *k : Kutular)
            beklenenSira << QString::fromLatin1(k);
        beklenenSira << "Button1" << "Button2";
        QCOMPARE(sira, beklenenSira);
        // side by side: left edit left of the right one, on one row
        for (auto [sol, sag] : {std::pair{"ilce", "sehir"}, {"telefon", "fax"}, {"vd", "vn"}}) {
            QCOMPARE(p.kutu(sol)->y(), p.kutu(sag)->y());
            QVERIFY(p.kutu(sol)->geometry().right() < p.kutu(sag)->x());
        }
        QVERIFY(p.gonder->x() < p.kapat->x());
        QTest::mouseClick(p.kapat, Qt::LeftButton);
        QVERIFY(!p.f->isVisible());
        QCOMPARE(p.f->result(), int(QDialog::Rejected));
    }

    void dogrulama_data()
    {
        QTest::addColumn<QStringList>("bosalanlar");   // edits emptied (or left blank)
        QTest::addColumn<QString>("bosluk");           // what they are left with
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        const struct {
            const char *kutu, *mesaj;
        } tablo[] = {{"firmaadi", "Firma Adı boş olamaz !"},      {"adres1", "Adres boş olamaz !"},
                     {"ilce", "İlçe Adı boş olamaz !"},           {"sehir", "Şehir Adı boş olamaz !"},
                     {"telefon", "Telefon  boş olamaz !"},        {"yetkili", "Yetkili  boş olamaz !"},
                     {"kullaniciadi", "Kullanıcı  boş olamaz !"}, {"sifre", "Şifre  boş olamaz !"},
                     {"mail", "Mail  boş olamaz !"}};
        for (const auto &t : tablo) {
            QTest::addRow("%s boş", t.kutu) << QStringList{t.kutu} << QString() << QString::fromUtf8(t.mesaj)
                                            << QString::fromLatin1(t.kutu);
            QTest::addRow("%s yalnız boşluk", t.kutu) << QStringList{t.kutu} << QStringLiteral("   ")
                                                      << QString::fromUtf8(t.mesaj) << QString::fromLatin1(t.kutu);
        }
        QTest::newRow("firmaadi ve mail boş: yalnız ilki") << QStringList{"mail", "firmaadi"} << QString()
                                                           << "Firma Adı boş olamaz !" << "firmaadi";
        QTest::newRow("sırada önce gelen") << QStringList{"sifre", "sehir", "yetkili"} << QStringLiteral(" ")
                                           << "Şehir Adı boş olamaz !" << "sehir";
    }
    void dogrulama()
    {
        QFETCH(QStringList, bosalanlar);
        QFETCH(QString, bosluk);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        Pencere p = Ac();
        ZorunlulariDoldur(p);
        for (const QString &k : bosalanlar)
            Yaz(p.kutu(k.toLatin1().constData()), bosluk);
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        QTest::qWait(200);
        const auto k = MesajSinama::Kayitlar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].metin, mesaj);
        QCOMPARE(k[0].tur, int(mtUyari));
        auto *e = p.kutu(odak.toLatin1().constData());
        QCOMPARE(QApplication::focusWidget(), e);
        QCOMPARE(e->selectedText(), e->text());
        QCOMPARE(e->text(), bosluk);
        QVERIFY(Cagrilar(*sunucu, "MailGonserCari").isEmpty());
        QVERIFY(p.f->isVisible());
    }

    // Every required edit empty: each press names the first empty one in the fixed
    // order; filling that one moves the next press on to the next.
    void dogrulamaSirasi()
    {
        Pencere p = Ac();
        for (const char *k : Kutular)
            Yaz(p.kutu(k), QString());
        QStringList mesajlar, odaklar;
        for (int i = 0; i < 12; ++i) {
            MesajSinama::Temizle();
            QTest::mouseClick(p.gonder, Qt::LeftButton);
            if (MesajSinama::Kayitlar().size() != 1 || MesajSinama::Kayitlar()[0].tur != mtUyari)
                break;   // no warning: the request went
            mesajlar << MesajSinama::Kayitlar()[0].metin;
            auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(e);
            odaklar << e->objectName();
            dorvanto::test::Yaz(e, QStringLiteral("x"));
        }
        QCOMPARE(odaklar, (QStringList{"firmaadi", "adres1", "ilce", "sehir", "telefon", "yetkili", "kullaniciadi",
                                       "sifre", "mail"}));
        QCOMPARE(mesajlar, (QStringList{"Firma Adı boş olamaz !", "Adres boş olamaz !", "İlçe Adı boş olamaz !",
                                        "Şehir Adı boş olamaz !", "Telefon  boş olamaz !", "Yetkili  boş olamaz !",
                                        "Kullanıcı  boş olamaz !", "Şifre  boş olamaz !", "Mail  boş olamaz !"}));
        // the tenth press sends
        QVERIFY(QTest::qWaitFor([&] { return Cagrilar(*sunucu, "MailGonserCari").size() == 1; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return p.gonder->isEnabled(); }, 20000));
    }

    // The texts of the edits arrive as they are: optional ones empty, a required one
    // with leading blanks keeps them, Turkish letters intact; the outbox holds the same.
    void istekSunucuyaUlasir()
    {
        const int oncekiGiden = dorvanto::test::Giden(*sunucu).size();
        Pencere p = Ac();
        ZorunlulariDoldur(p);
        Yaz(p.kutu("yetkili"), QStringLiteral("  Ayşe Öztürk"));
        for (const char *k : {"adres2", "fax", "vd", "vn", "kargoambar"})
            Yaz(p.kutu(k), QString());
        Yaz(p.kutu("firmaadi"), QStringLiteral("Güneş Oto Yedek Parça Ltd. Şti., \"Merkez\""));
        QStringList metinler;
        for (const char *k : Kutular)
            metinler << p.kutu(k)->text();
        QCOMPARE(metinler[11], QStringLiteral("Yeni*Şifre 9"));

        QTest::mouseClick(p.gonder, Qt::LeftButton);
        QVERIFY(!p.gonder->isEnabled());
        qint64 bosluk = 0;
        QVERIFY(dorvanto::test::TepkiliBekle(
            [&] { return p.gonder->isEnabled() && !MesajSinama::Kayitlar().isEmpty(); }, 20000, bosluk));
        QCOMPARE(MesajMetinleri(), QStringList{"İsteğiniz Gönderildi!"});
        QCOMPARE(MesajSinama::Kayitlar()[0].tur, int(mtBilgi));
        QVERIFY(p.f->isVisible());

        QJsonArray beklenen{Id, QStringLiteral("Şifre Değiştirme İsteği")};
        for (const QString &m : metinler)
            beklenen << m;
        QCOMPARE(beklenen[4].toString(), QString());   // adres2
        QCOMPARE(Cagrilar(*sunucu, "MailGonserCari"), QList<QJsonArray>{beklenen});

        const auto giden = dorvanto::test::Giden(*sunucu);
        QCOMPARE(giden.size(), oncekiGiden + 1);
        const auto &m = giden.last();
        QCOMPARE(m.tur, QStringLiteral("istek"));
        QCOMPARE(m.bilgisayarid, Id);
        QCOMPARE(m.baslik, QStringLiteral("Şifre Değiştirme İsteği"));
        QCOMPARE(m.icerik.size(), 16);
        QCOMPARE(m.icerik.value("idsi"), beklenen[0]);
        QCOMPARE(m.icerik.value("baslik"), beklenen[1]);
        for (int i = 0; i < 14; ++i)
            QCOMPARE(m.icerik.value(QLatin1String(Kutular[i])), beklenen[i + 2]);
    }

    void ikiBasisIkiIstek()
    {
        Pencere p = Ac();
        ZorunlulariDoldur(p);
        for (int n = 1; n <= 2; ++n) {
            QTest::mouseClick(p.gonder, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return p.gonder->isEnabled() && MesajSinama::Kayitlar().size() >= n; },
                                    20000));
        }
        QCOMPARE(MesajMetinleri(), (QStringList{"İsteğiniz Gönderildi!", "İsteğiniz Gönderildi!"}));
        QCOMPARE(Cagrilar(*sunucu, "MailGonserCari").size(), 2);
    }

    // The pre-fill fails, drops, answers garbage or stalls beyond the read time-out:
    // the window closes and the error reaches the default error display; the GUI
    // thread stays free meanwhile.
    void onDoldurmaHatasi_data()
    {
        QTest::addColumn<QString>("ariza");
        for (const char *a : {"error", "drop", "garbage", "delay"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }
    void onDoldurmaHatasi()
    {
        QFETCH(QString, ariza);
        bagc.readTimeoutMs = 1000;
        QVERIFY(sunucu->fault("MobilCariBilgisiGetir", ariza, 1, 3000));
        Pencere p = Ac(false);
        qint64 bosluk = 0;
        QVERIFY(dorvanto::test::TepkiliBekle([&] { return !p.f->isVisible(); }, 20000, bosluk));
        QVERIFY2(bosluk < 500, qPrintable(QString::number(bosluk)));
        QCOMPARE(p.f->result(), int(QDialog::Rejected));
        const auto k = MesajSinama::Kayitlar();
        QCOMPARE(k.size(), 1);
        QVERIFY(k[0].standart);
        QVERIFY(!k[0].metin.isEmpty());
        QVERIFY(!k[0].metin.contains(QStringLiteral("Gönderildi")));
        QVERIFY(Cagrilar(*sunucu, "MailGonserCari").isEmpty());
    }

    // A slow pre-fill: the edits wait disabled, the window stays responsive, "Kapat"
    // closes it; a window destroyed before the answer is never touched.
    void yavasOnDoldurmaKapatilir()
    {
        QVERIFY(sunucu->fault("MobilCariBilgisiGetir", "delay", 1, 1000));
        Pencere p = Ac(false);
        QVERIFY(p.f->Mesgul());
        QVERIFY(!p.kutu("adres1")->isEnabled());
        QVERIFY(!p.gonder->isEnabled());
        QVERIFY(p.kapat->isEnabled());
        QTest::mouseClick(p.kapat, Qt::LeftButton);
        QVERIFY(!p.f->isVisible());
        p.f.reset();
        qint64 bosluk = 0;
        dorvanto::test::TepkiliBekle([] { return false; }, 1800, bosluk);
        QVERIFY2(bosluk < 500, qPrintable(QString::number(bosluk)));
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    // No server: the connection check's message; the window opens with what the
    // record gave and nothing else.
    void onDoldurmaBaglantiKurulamaz()
    {
        SetBaglantiBeklemesiMs(0);
        TestSunucusu gecici;
        QVERIFY2(gecici.basladi(), qPrintable(gecici.hata()));
        ServerConnection b;
        b.setHostName(gecici.host());
        b.setPort(gecici.port());
        gecici.stop();
        Pencere p = Ac(true, &b);
        QCOMPARE(MesajMetinleri(), QStringList{"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"});
        QVERIFY(p.f->isVisible());
        QCOMPARE(p.kutu("firmaadi")->text(), sbilgi.CariAdi());
        QCOMPARE(p.kutu("kullaniciadi")->text(), sbilgi.ADI());
        for (const char *k : {"adres1", "adres2", "ilce", "sehir", "telefon", "fax", "vd", "vn"})
            QCOMPARE(p.kutu(k)->text(), QString());
        QVERIFY(p.gonder->isEnabled());
        QVERIFY(p.kutu("adres1")->isEnabled());
    }

    // The send fails, drops, answers garbage or stalls: the default error display, no
    // confirmation, the window open and ready for another press.
    void gonderimHatasi_data()
    {
        QTest::addColumn<QString>("ariza");
        for (const char *a : {"error", "drop", "garbage", "delay"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }
    void gonderimHatasi()
    {
        QFETCH(QString, ariza);
        bagc.readTimeoutMs = 1000;   // the window's connection is cloned with it
        Pencere q = Ac();
        ZorunlulariDoldur(q);
        QVERIFY(sunucu->fault("MailGonserCari", ariza, 1, 3000));
        QTest::mouseClick(q.gonder, Qt::LeftButton);
        qint64 bosluk = 0;
        QVERIFY(dorvanto::test::TepkiliBekle(
            [&] { return q.gonder->isEnabled() && !MesajSinama::Kayitlar().isEmpty(); }, 20000, bosluk));
        QVERIFY2(bosluk < 500, qPrintable(QString::number(bosluk)));
        const auto k = MesajSinama::Kayitlar();
        QCOMPARE(k.size(), 1);
        QVERIFY(k[0].standart);
        QVERIFY(k[0].metin != QStringLiteral("İsteğiniz Gönderildi!"));
        QVERIFY(q.f->isVisible());
        QCOMPARE(q.kutu("sifre")->text(), QStringLiteral("Yeni*Şifre 9"));
    }

    // The server goes away after the pre-fill: the connection check's message only.
    void gonderimBaglantiKurulamaz()
    {
        SetBaglantiBeklemesiMs(0);
        TestSunucusu gecici;
        QVERIFY2(gecici.basladi(), qPrintable(gecici.hata()));
        ServerConnection b;
        b.setHostName(gecici.host());
        b.setPort(gecici.port());
        Pencere p = Ac(true, &b);
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
        ZorunlulariDoldur(p);
        gecici.stop();
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return p.gonder->isEnabled() && !MesajSinama::Kayitlar().isEmpty(); }, 20000));
        QTest::qWait(100);
        QCOMPARE(MesajMetinleri(), QStringList{"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"});
        QVERIFY(p.f->isVisible());
    }

    // During a send "Kapat" and Escape do nothing; a window closed from its title bar
    // and destroyed meanwhile neither crashes nor hangs, and shows nothing later.
    void gonderimSirasindaKapanir()
    {
        Pencere p = Ac();
        ZorunlulariDoldur(p);
        QVERIFY(sunucu->fault("MailGonserCari", "delay", 1, 1200));
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        QVERIFY(!p.gonder->isEnabled());
        QTest::mouseClick(p.kapat, Qt::LeftButton);
        QTest::keyClick(p.f.get(), Qt::Key_Escape);
        QTest::qWait(100);
        QVERIFY(p.f->isVisible());
        QVERIFY(p.f->close());
        QPointer<Tkullanicikayit> izle(p.f.get());
        p.f.reset();
        QVERIFY(izle.isNull());
        qint64 bosluk = 0;
        dorvanto::test::TepkiliBekle([] { return false; }, 2500, bosluk);
        QVERIFY2(bosluk < 500, qPrintable(QString::number(bosluk)));
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
        QCOMPARE(Cagrilar(*sunucu, "MailGonserCari").size(), 1);
    }
};

QTEST_MAIN(KullaniciKayitTesti)
#include "test_kullanicikayit.moc"
