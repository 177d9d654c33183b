// The main window with its screens attached, against the stand-in server: the road of
// an order from the login through the search box, the add dialog, the basket tab, the
// ticks, the order form and the confirmation to the stored order; the banners of the
// start-up task; the "Sanal Pos" tab; the customer change reloading the basket. The
// window is driven through its controls, found by their names; the session comes from
// TForm1::oturum().
#include "tests/app/anaformgiris.h"
#include "tests/ordering/sepetkontrolleri.h"

#include "account/odeme.h"
#include "app/gorunum.h"
#include "app/kayanserit.h"
#include "app/mesajgoster.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "login/ayardosyasi.h"
#include "ordering/sepethesap.h"
#include "ordering/sepetsayfasi.h"
#include "server/oturum.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"

#include <QJsonObject>
#include <QMovie>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

using namespace dorvanto;
using dorvanto::test::AcikBaglanti;
using dorvanto::test::AnaFormuAc;
using dorvanto::test::DugmeyeBas;
using dorvanto::test::EkranKaydet;
using dorvanto::test::EtiketMetni;
using dorvanto::test::HucreyeTikla;
using dorvanto::test::Kayitci;
using dorvanto::test::KombodaSec;
using dorvanto::test::PencereCevabi;
using dorvanto::test::SecenegeTikla;
using dorvanto::test::SepetKontrolleri;
using dorvanto::test::TestSunucusu;
using dorvanto::test::Yaz;

namespace {

// The main window's tab pages and the controls of the stock and basket screens, by
// their names.
struct AnaPencere {
    explicit AnaPencere(TForm1 &f)
        : sekmeler(f.findChild<QTabWidget *>(QStringLiteral("sPageControl1"))),
          sstoklistesi(f.findChild<QWidget *>(QStringLiteral("sstoklistesi"))),
          ssepet(f.findChild<QWidget *>(QStringLiteral("ssepet"))),
          ss(f.findChild<QWidget *>(QStringLiteral("ss"))),
          stokSayfasi(f.findChild<StokListesiSayfasi *>(QStringLiteral("StokListesiSayfasi"))),
          araedit(f.findChild<QLineEdit *>(QStringLiteral("araedit"))),
          cxGrid1(stokSayfasi ? stokSayfasi->findChild<DataGrid *>(QStringLiteral("cxGrid1")) : nullptr),
          sepetSayfasi(f.findChild<TSepetSayfasi *>(QStringLiteral("sepetsayfasi"))),
          sepet(sepetSayfasi)
    {
    }

    // Empty when every control was found.
    QString eksikler() const
    {
        QStringList l;
        const QList<QPair<const char *, const void *>> hepsi = {
            {"sPageControl1", sekmeler}, {"sstoklistesi", sstoklistesi}, {"ssepet", ssepet}, {"ss", ss},
            {"StokListesiSayfasi", stokSayfasi}, {"araedit", araedit}, {"cxGrid1", cxGrid1},
        };
        for (const auto &[ad, w] : hepsi)
            if (!w)
                l << QLatin1String(ad);
        if (!sepet.eksikler().isEmpty())
            l << sepet.eksikler();
        return l.join(QStringLiteral(", "));
    }

    QString SekmeBasligi(QWidget *sayfa) const { return sekmeler->tabText(sekmeler->indexOf(sayfa)); }

    // A click on the tab of `sayfa`.
    void SekmeyeTikla(QWidget *sayfa) const
    {
        QTabBar *cubuk = sekmeler->tabBar();
        QTest::mouseClick(cubuk, Qt::LeftButton, {}, cubuk->tabRect(sekmeler->indexOf(sayfa)).center());
    }

    // The stock table and the basket table, as their grids show them.
    ResultTable &stok() const { return *cxGrid1->table(); }
    ResultTable &sepetTablosu() const { return *sepet.cxGrid2->table(); }

    // A search typed into the box and started with Enter; true when it ended well.
    bool Ara(const QString &metin) const
    {
        QSignalSpy arama(stokSayfasi, &StokListesiSayfasi::aramaBitti);
        araedit->setFocus();
        araedit->selectAll();
        QTest::keyClicks(araedit, metin);
        QTest::keyClick(araedit, Qt::Key_Return);
        return arama.wait(10000) && arama.first().first().toBool();
    }

    QTabWidget *sekmeler;
    QWidget *sstoklistesi, *ssepet, *ss;
    StokListesiSayfasi *stokSayfasi;
    QLineEdit *araedit;
    DataGrid *cxGrid1;
    TSepetSayfasi *sepetSayfasi;
    SepetKontrolleri sepet;
};

} // namespace

class SiparisYoluTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    Kayitci kayit;

    QJsonArray cagrilar(const QString &yontem)
    {
        QJsonArray sonuc;
        for (const QJsonValue v : sunucu->calls())
            if (v.toObject().value(QStringLiteral("method")).toString() == yontem)
                sonuc.append(v.toObject().value(QStringLiteral("params")));
        return sonuc;
    }

    // The logged-in record as it travelled: a fresh copy of `sbilgi`.
    static void KayitKopyasiMi(const QJsonValue &v, const TSonucBilgisi &sbilgi)
    {
        QVERIFY2(v.isObject(), "the logged-in record is not an object");
        const QJsonObject o = v.toObject();
        QCOMPARE(o.value(QStringLiteral("type")).toString(), QStringLiteral("baglantiu.TSonucBilgisi"));
        const QJsonObject alanlar = o.value(QStringLiteral("fields")).toObject();
        QCOMPARE(alanlar.value(QStringLiteral("FCARINO")).toInt(), sbilgi.CARINO());
        QCOMPARE(alanlar.value(QStringLiteral("FSirano")).toInt(), sbilgi.Sirano());
        QCOMPARE(alanlar.value(QStringLiteral("FADI")).toString(), sbilgi.ADI());
    }

    // The customer's orders on the server, newest first.
    void Siparisler(int carino, ResultTable &t)
    {
        auto b = AcikBaglanti(*sunucu);
        TServerMethods1Client proxy(*b);
        TableReader *r = proxy.OncekiSiparisler(carino);
        QVERIFY(r);
        t.loadFromReader(std::move(*r));
    }

    // "STOKNO x MIKTAR" of every row of a line table, sorted.
    static QStringList SatirOzeti(const ResultTable &t, const QList<int> &satirlar)
    {
        QStringList l;
        for (int r : satirlar)
            l << QStringLiteral("%1 x %2")
                     .arg(t.asInteger(r, t.fieldIndex(QStringLiteral("STOKNO"))))
                     .arg(t.asFloat(r, t.fieldIndex(QStringLiteral("MIKTAR"))));
        l.sort();
        return l;
    }

    // A dialog's quantity typed over.
    static void AdetYaz(Tstokayarinti *d, int adet)
    {
        if (auto *kutu = d->findChild<QSpinBox *>(QStringLiteral("adet"))) {
            QTest::keyClick(kutu, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(kutu, QString::number(adet));
        }
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        GorunumUygula(*qApp);
        SetBaglantiBekleyicisi([](int) {});
    }
    void init()
    {
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        dorvanto::test::SunucuOrtami(*sunucu);
        kayit.Kur();
        kayit.Sifirla();
        MesajSinama::Ac();
        QFile::remove(AyarDosyasiYolu());
    }
    void cleanup()
    {
        SetTarayiciBulucu({});
        MesajSinama::Kapat();
        sunucu.reset();
    }

    void siparisinYolu()
    {
        auto f = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false, {1350, 900});
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        const AnaPencere a(*f);
        QVERIFY2(a.eksikler().isEmpty(), qPrintable(a.eksikler()));
        const SepetKontrolleri &k = a.sepet;
        const TSonucBilgisi &sbilgi = f->oturum().sbilgi;
        const int carino = sbilgi.CARINO();
        QVERIFY(carino > 0);

        // The dealer types a search into the box and presses Enter.
        sunucu->reset();
        a.araedit->setFocus();
        QTest::keyClicks(a.araedit, QStringLiteral("fren"));
        QCOMPARE(a.araedit->text(), QStringLiteral("FREN"));
        QSignalSpy arama(a.stokSayfasi, &StokListesiSayfasi::aramaBitti);
        QTest::keyClick(a.araedit, Qt::Key_Return);
        QVERIFY(arama.wait(10000));
        QCOMPARE(arama.first().first().toBool(), true);
        QJsonArray c = cagrilar(QStringLiteral("StokAraGetir"));
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].toArray()[0].toString(), QStringLiteral("FREN"));
        const ResultTable &st = a.stok();
        const int bulunan = st.recordCount();
        QVERIFY(bulunan > 0);
        QCOMPARE(a.SekmeBasligi(a.sstoklistesi), QString::number(bulunan) + QStringLiteral("=Stok Listesi"));
        QTest::qWait(50);
        QVERIFY(EkranKaydet(f.get(), "ana-pencere-arama"));

        // A part not yet in the basket (as the server holds it): the double click opens
        // the add dialog.
        ResultTable sunucudakiSepet;
        {
            auto b = AcikBaglanti(*sunucu);
            TServerMethods1Client proxy(*b);
            DataPacket *p = proxy.SepetVer2(carino);
            QVERIFY(p);
            sunucudakiSepet.loadFromPacket(std::move(p->data));
        }
        const int ilkSatirSayisi = sunucudakiSepet.recordCount();
        int satir = -1, stokno = 0;
        for (int r = 0; r < bulunan && satir < 0; ++r) {
            const int s = st.asInteger(r, st.fieldIndex(QStringLiteral("STOK_STOKNO")));
            if (!sunucudakiSepet.locate(QStringLiteral("STOKNO"), s)) {
                satir = r;
                stokno = s;
            }
        }
        QVERIFY(satir >= 0);
        QString ekleDugmesi;
        int diyalogStokNo = 0;
        {
            PencereCevabi<Tstokayarinti> ekle([&](Tstokayarinti *d) {
                ekleDugmesi = d->findChild<QPushButton *>(QStringLiteral("ParcaliTus1"))->text();
                diyalogStokNo = d->stokno();
                AdetYaz(d, 2);
                DugmeyeBas(d, "ParcaliTus1");
            });
            sunucu->reset();
            HucreyeTikla(a.cxGrid1, satir, QStringLiteral("ADI"), true);
            QCOMPARE(ekle.sayi(), 1);
        }
        QCOMPARE(ekleDugmesi, QStringLiteral("Sipariş ekle"));
        QCOMPARE(diyalogStokNo, stokno);
        // Every argument of the add comes from the stock row, the quantity from the dialog
        // and verenid from the logged-in record.
        c = cagrilar(QStringLiteral("SepetEkle2"));
        QCOMPARE(c.size(), 1);
        {
            const QJsonArray p = c[0].toArray();
            auto alan = [&](const char *ad) { return st.fieldIndex(QString::fromLatin1(ad)); };
            QCOMPARE(p.size(), 14);
            KayitKopyasiMi(p[0], sbilgi);
            QCOMPARE(p[1].toInt(), carino);                                          // carino
            QCOMPARE(p[2].toInt(), stokno);                                          // stokno
            QCOMPARE(p[3].toString(), st.asString(satir, alan("BARKOD")));           // barkod
            QCOMPARE(p[4].toString(), st.asString(satir, alan("ADI")));              // stokadi
            QCOMPARE(p[5].toDouble(), 2.0);                                          // miktar
            QCOMPARE(p[6].toDouble(), double(st.asInteger(satir, alan("KDV"))));     // kdv
            QCOMPARE(p[7].toDouble(), st.asFloat(satir, alan("FIYAT")));             // fiyat
            QCOMPARE(p[8].toDouble(), st.asFloat(satir, alan("IND1")));              // ind1
            QCOMPARE(p[9].toInt(), sbilgi.Sirano());                                 // verenid
            QCOMPARE(p[10].toInt(), st.asInteger(satir, alan("K")));                 // k
            QCOMPARE(p[11].toDouble(), st.asFloat(satir, alan("IND2")));             // ind2
            QCOMPARE(p[12].toDouble(), st.asFloat(satir, alan("IND3")));             // ind3
            QCOMPARE(p[13].toDouble(), st.asFloat(satir, alan("IND4")));             // ind4
        }
        ResultTable &sp = a.sepetTablosu();
        QCOMPARE(sp.recordCount(), ilkSatirSayisi + 1);

        // The basket tab: shown by a click on its tab; the new line's quantity is changed
        // through the change dialog opened by a double click on the line.
        sunucu->reset();
        a.SekmeyeTikla(a.ssepet);
        QCOMPARE(a.sekmeler->currentWidget(), a.ssepet);
        QTRY_COMPARE(a.SekmeBasligi(a.ssepet), QString::number(ilkSatirSayisi + 1) + QStringLiteral("=Sepet"));
        QVERIFY(cagrilar(QStringLiteral("SepetVer2")).size() >= 1);
        QVERIFY(!cagrilar(QStringLiteral("TeslimVer")).isEmpty());
        // "Seçimleri Kaldır": the order holds exactly the ticks below
        QTest::mouseClick(k.Button5, Qt::LeftButton);
        QVERIFY(sp.locate(QStringLiteral("STOKNO"), stokno));
        const int sirano = sp.fieldByName(QStringLiteral("SIRANO")).asInteger();
        // What the change takes from the line itself, read before it is changed.
        const int yeniSatir = sp.recNo();
        auto satirAlani = [&](const char *ad) { return sp.fieldIndex(QString::fromLatin1(ad)); };
        const QString satirBarkod = sp.displayText(yeniSatir, satirAlani("BARKOD"));
        const QString satirAdi = sp.displayText(yeniSatir, satirAlani("STOKADI"));
        const int satirKdv = sp.asInteger(yeniSatir, satirAlani("KDV"));
        double oranlar[4];
        for (int i = 0; i < 4; ++i)
            oranlar[i] = sp.asFloat(yeniSatir, sp.fieldIndex(QStringLiteral("INDIRIMORANI%1").arg(i + 1)));
        double diyalogFiyati = -1;
        {
            PencereCevabi<Tstokayarinti> degistir([&](Tstokayarinti *d) {
                AdetYaz(d, 4);
                if (auto *fiyat = d->findChild<TutarAlani *>(QStringLiteral("birimfiyat")))
                    diyalogFiyati = fiyat->deger();
                DugmeyeBas(d, "ParcaliTus1");
            });
            sunucu->reset();
            HucreyeTikla(k.cxGrid2, yeniSatir, QStringLiteral("STOKADI"), true);
            QCOMPARE(degistir.sayi(), 1);
        }
        QVERIFY(diyalogFiyati > 0);
        c = cagrilar(QStringLiteral("SepetGuncelle2"));
        QCOMPARE(c.size(), 1);
        {
            const QJsonArray p = c[0].toArray();
            QCOMPARE(p.size(), 14);
            KayitKopyasiMi(p[0], sbilgi);
            QCOMPARE(p[1].toInt(), carino);               // carino
            QCOMPARE(p[2].toInt(), 0);                    // stokno: the line goes by its SIRANO
            QCOMPARE(p[3].toString(), satirBarkod);       // barkod, as displayed
            QCOMPARE(p[4].toString(), satirAdi);          // stokadi, as displayed
            QCOMPARE(p[5].toDouble(), 4.0);               // miktar from the dialog
            QCOMPARE(p[6].toDouble(), double(satirKdv));  // kdv
            QCOMPARE(p[7].toDouble(), diyalogFiyati);     // fiyat: the dialog's unit price
            QCOMPARE(p[8].toDouble(), oranlar[0]);        // ind1 = INDIRIMORANI1
            QCOMPARE(p[9].toInt(), sbilgi.Sirano());      // verenid
            QCOMPARE(p[10].toInt(), sirano);              // _sepetsirano
            QCOMPARE(p[11].toDouble(), oranlar[1]);       // ind2
            QCOMPARE(p[12].toDouble(), oranlar[2]);       // ind3
            QCOMPARE(p[13].toDouble(), oranlar[3]);       // ind4
        }
        QVERIFY(sp.locate(QStringLiteral("SIRANO"), sirano));
        QCOMPARE(sp.fieldByName(QStringLiteral("MIKTAR")).asFloat(), 4.0);

        // Two ticks by double clicks on the "Seç" column: a neighbour of the new line, then
        // the new line (so that the picture shows both).
        const int siraKolonu = sp.fieldIndex(QStringLiteral("SIRANO"));
        QVERIFY(sp.locate(QStringLiteral("SIRANO"), sirano));
        const int yeniYeri = sp.recNo();
        const int komsu = yeniYeri > 0 ? yeniYeri - 1 : yeniYeri + 1;
        QVERIFY(komsu < sp.recordCount());
        const QList<int> secilen{sp.asInteger(komsu, siraKolonu), sirano};
        sunucu->reset();
        for (int s : secilen) {
            QVERIFY(sp.locate(QStringLiteral("SIRANO"), s));
            HucreyeTikla(k.cxGrid2, sp.recNo(), QStringLiteral("SEC"), true);
        }
        c = cagrilar(QStringLiteral("SepetSecimGuncelle"));
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0].toArray(), (QJsonArray{secilen[0], 1}));
        QCOMPARE(c[1].toArray(), (QJsonArray{secilen[1], 1}));
        QList<int> secilenSatirlar, kalanSatirlar;
        QList<int> kalanSiralar;
        for (int r = 0; r < sp.recordCount(); ++r) {
            const int s = sp.asInteger(r, siraKolonu);
            if (secilen.contains(s)) {
                secilenSatirlar << r;
            } else {
                kalanSatirlar << r;
                kalanSiralar << s;
            }
        }
        const QStringList secilenOzeti = SatirOzeti(sp, secilenSatirlar);
        const QStringList kalanOzeti = SatirOzeti(sp, kalanSatirlar);

        // Delivery, cargo type, firm and a note; "Gönder"; the confirmation says yes.
        SecenegeTikla(k.teslimbox, 0);
        SecenegeTikla(k.boxkargo, 0);
        QVERIFY(k.kargocombo->count() >= 2);
        KombodaSec(k.kargocombo, 1);
        QCOMPARE(k.kargocombo->currentIndex(), 1);
        ResultTable firmalar;
        {
            auto b = AcikBaglanti(*sunucu);
            TServerMethods1Client proxy(*b);
            TableReader *r = proxy.KargolarVer(k.boxkargo->secenekler()[0].id);
            QVERIFY(r);
            firmalar.loadFromReader(*r);
        }
        QVERIFY(firmalar.locate(QStringLiteral("ADI"), k.kargocombo->currentText()));
        const int firmaId = firmalar.fieldByName(QStringLiteral("SIRANO")).asInteger();
        Yaz(k.aciklamagir, QStringLiteral("Sabah teslim\nKapıda ödeme yok"));
        // The overdue warning of the tab show has arrived, as the server says it.
        QString vadeUyarisi;
        {
            auto b = AcikBaglanti(*sunucu);
            vadeUyarisi = TServerMethods1Client(*b).CariVadeGunGecmismiBul(carino);
        }
        QVERIFY(!vadeUyarisi.isEmpty());
        QTRY_COMPARE(k.lbluyarbakiye->text(), vadeUyarisi);
        // The picture shows the window filling a full-HD desktop: the columns share the
        // grid's width by their weights.
        a.sepetSayfasi->setEkranGenisligi([] { return 1920; });
        f->resize(1920, 1040);
        QTest::qWait(50);
        QVERIFY(EkranKaydet(f.get(), "sepet"));
        QString ozet, onayUyarisi;
        PencereCevabi<TONAYSIP> onay([&](TONAYSIP *d) {
            ozet = EtiketMetni(d, "Label2");
            onayUyarisi = EtiketMetni(d, "Label3");
            EkranKaydet(d, "siparis-onay");
            DugmeyeBas(d, "Evet");
        });
        ResultTable onceki;
        Siparisler(carino, onceki);
        const int oncekiSiparis = onceki.recordCount();
        sunucu->reset();
        MesajSinama::Temizle();
        QTest::mouseClick(k.Button1, Qt::LeftButton);
        QCOMPARE(onay.sayi(), 1);
        QVERIFY2(ozet.contains(QStringLiteral("Açıklama : Sabah teslim\r\nKapıda ödeme yok")), qPrintable(ozet));
        QCOMPARE(onayUyarisi, vadeUyarisi);
        c = cagrilar(QStringLiteral("SiparisKaydet"));
        QCOMPARE(c.size(), 1);
        const QJsonArray p = c[0].toArray();
        QCOMPARE(p.size(), 7);
        KayitKopyasiMi(p[0], sbilgi);                                               // BB
        QCOMPARE(p[1].toInt(), carino);                                             // _carino
        QCOMPARE(p[2].toInt(), k.teslimbox->secenekler()[0].id);                    // _teslim
        QCOMPARE(p[3].toInt(), k.boxkargo->secenekler()[0].id);                     // _kargo
        QCOMPARE(p[4].toString(), QStringLiteral("Sabah teslim\r\nKapıda ödeme yok")); // _aciklama
        QCOMPARE(p[5].toInt(), sbilgi.Sirano());                                    // _verenid
        QCOMPARE(p[6].toInt(), firmaId);                                            // _kargoyeni
        QCOMPARE(MesajSinama::Kayitlar().last().metin, QStringLiteral("Siparişiniz Gönderildi !"));
        QCOMPARE(k.aciklamagir->toPlainText(), QString());

        // The server holds exactly one new order, with exactly the ticked lines; the
        // basket holds the rest.
        ResultTable siparisler;
        Siparisler(carino, siparisler);
        QCOMPARE(siparisler.recordCount(), oncekiSiparis + 1);
        const int idno = siparisler.asInteger(0, siparisler.fieldIndex(QStringLiteral("IDNO")));
        QCOMPARE(siparisler.asString(0, siparisler.fieldIndex(QStringLiteral("VERENINNOTU"))),
                 QStringLiteral("Sabah teslim\r\nKapıda ödeme yok"));
        ResultTable ayrinti;
        {
            auto b = AcikBaglanti(*sunucu);
            TServerMethods1Client proxy(*b);
            TableReader *satirlar = proxy.SiparisAyrintisi2(carino, idno);
            QVERIFY(satirlar);
            ayrinti.loadFromReader(std::move(*satirlar));
        }
        QList<int> tumu;
        for (int r = 0; r < ayrinti.recordCount(); ++r)
            tumu << r;
        QCOMPARE(SatirOzeti(ayrinti, tumu), secilenOzeti);
        QVERIFY(secilenOzeti.contains(QStringLiteral("%1 x 4").arg(stokno)));
        QList<int> sepettekiler, sepetSiralari;
        for (int r = 0; r < sp.recordCount(); ++r) {
            sepettekiler << r;
            sepetSiralari << sp.asInteger(r, siraKolonu);
        }
        QCOMPARE(sepetSiralari, kalanSiralar);
        QCOMPARE(SatirOzeti(sp, sepettekiler), kalanOzeti);
    }

    // On the basket tab of the main window Enter on the grid presses "Gönder"; the search
    // box keeps its own Enter (a search), also while the basket tab is shown.
    void sepetSekmesindeEnter()
    {
        auto f = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        const AnaPencere a(*f);
        QVERIFY2(a.eksikler().isEmpty(), qPrintable(a.eksikler()));
        a.SekmeyeTikla(a.ssepet);
        QSignalSpy gonder(a.sepet.Button1, &QPushButton::clicked);
        PencereCevabi<TONAYSIP> onay([](TONAYSIP *d) { DugmeyeBas(d, "Hayir"); });
        a.sepet.gorunum->setFocus();
        MesajSinama::Temizle();
        QTest::keyClick(a.sepet.gorunum, Qt::Key_Return);
        QCOMPARE(gonder.count(), 1);
        // no cargo type is chosen after the tab show: the checks of "Gönder" answer with
        // one warning and the confirmation is not reached
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QCOMPARE(MesajSinama::Kayitlar()[0].tur, int(mtUyari));
        QCOMPARE(onay.sayi(), 0);

        sunucu->reset();
        QVERIFY(a.Ara(QStringLiteral("FREN")));
        QCOMPARE(cagrilar(QStringLiteral("StokAraGetir")).size(), 1);
        QCOMPARE(gonder.count(), 1);
    }

    void baslangicBannerlari()
    {
        auto f = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        auto *ust = f->findChild<QLabel *>(QStringLiteral("RxGIFAnimator1"));
        auto *serit = f->findChild<QLabel *>(QStringLiteral("RxGIFAnimator2"));
        auto *altResim = f->findChild<QLabel *>(QStringLiteral("Image3"));
        auto *kayan = f->findChild<KayanSerit *>(QStringLiteral("RealTimeMarquee1"));
        auto *altPanel = f->findChild<QWidget *>(QStringLiteral("Panel5"));
        QVERIFY(ust && serit && altResim && kayan && altPanel);
        // The header banner animates, the strip takes the GIF's height, the bottom strip
        // shows the bitmap on its marquee and the bottom panel grows by its height.
        QVERIFY(ust->movie());
        QVERIFY(serit->height() > 0);
        QVERIFY(serit->movie());
        QVERIFY(!altResim->pixmap().isNull());
        QVERIFY(kayan->isVisible());
        const int yukseklik = altResim->pixmap().height();
        QCOMPARE(kayan->height(), yukseklik);
        QCOMPARE(altPanel->height(), yukseklik + 40);
        const int once = kayan->konum();
        QTRY_VERIFY(kayan->konum() > once);
    }

    void bannerHatasiGorunmez()
    {
        sunucu->fault(QStringLiteral("BannerResimVer3"), QStringLiteral("error"));
        sunucu->fault(QStringLiteral("BannerResimVer2"), QStringLiteral("truncate"));
        auto f = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        auto *ust = f->findChild<QLabel *>(QStringLiteral("RxGIFAnimator1"));
        auto *serit = f->findChild<QLabel *>(QStringLiteral("RxGIFAnimator2"));
        auto *kayan = f->findChild<KayanSerit *>(QStringLiteral("RealTimeMarquee1"));
        auto *altPanel = f->findChild<QWidget *>(QStringLiteral("Panel5"));
        QVERIFY(ust && serit && kayan && altPanel);
        QVERIFY(ust->movie());
        QCOMPARE(serit->height(), 0);
        QVERIFY(!kayan->isVisible());
        QCOMPARE(altPanel->height(), 40);
        for (const auto &m : MesajSinama::Kayitlar())
            QVERIFY2(false, qPrintable(QStringLiteral("unexpected message: ") + m.metin));
    }

    void sanalPosSekmesi()
    {
        auto f = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        const AnaPencere a(*f);
        QVERIFY2(a.eksikler().isEmpty(), qPrintable(a.eksikler()));
        const TSonucBilgisi &sbilgi = f->oturum().sbilgi;
        SetTarayiciBulucu([] { return QStringLiteral("/opt/tarayici/chrome"); });

        // Every activation asks the balance and starts the browser with the address.
        for (int tur = 0; tur < 2; ++tur) {
            kayit.Sifirla();
            sunucu->reset();
            a.SekmeyeTikla(a.ss);
            QCOMPARE(cagrilar(QStringLiteral("CariDurumVer")), (QJsonArray{QJsonArray{sbilgi.CARINO()}}));
            QCOMPARE(kayit.baslatilan.size(), 1);
            QCOMPARE(kayit.baslatilan[0].first, QStringLiteral("/opt/tarayici/chrome"));
            const QUrl adres(kayit.baslatilan[0].second.last());
            const QUrlQuery q(adres);
            QCOMPARE(q.queryItemValue(QStringLiteral("carino")), QString::number(sbilgi.CARINO()));
            QCOMPARE(q.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded), sbilgi.CariAdi());
            QVERIFY(!q.queryItemValue(QStringLiteral("bakiye")).isEmpty());
            QCOMPARE(a.sekmeler->currentWidget(), a.ss);
            a.SekmeyeTikla(a.sstoklistesi);
        }

        // No balance: the message, back to the stock list, no browser.
        kayit.Sifirla();
        sunucu->fault(QStringLiteral("CariDurumVer"), QStringLiteral("error"));
        a.SekmeyeTikla(a.ss);
        QCOMPARE(kayit.baslatilan.size(), 0);
        QCOMPARE(MesajSinama::Kayitlar().last().metin, QString::fromUtf8(BakiyeAlinamadiMesaji));
        QCOMPARE(a.sekmeler->currentWidget(), a.sstoklistesi);
    }

    void cariDegisinceSepetYuklenir()
    {
        auto f = AnaFormuAc(QStringLiteral("DEMO-SATICI"), QStringLiteral("SATICI"), true);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        const AnaPencere a(*f);
        QVERIFY2(a.eksikler().isEmpty(), qPrintable(a.eksikler()));
        const TSonucBilgisi &sbilgi = f->oturum().sbilgi;
        const int once = sbilgi.CARINO();
        // A search fills the stock list of the first customer.
        QVERIFY(a.Ara(QStringLiteral("FREN")));
        QVERIFY(a.SekmeBasligi(a.sstoklistesi) != QStringLiteral("0=Stok Listesi"));
        // The sales representative takes another customer (the second of all customers).
        PencereCevabi<Tseccari> secim([](Tseccari *s) {
            if (auto *tumu = s->findChild<QToolButton *>(QStringLiteral("sBitBtn2")))
                QTest::mouseClick(tumu, Qt::LeftButton);
            QTest::qWait(50);
            if (auto *liste = s->findChild<DataGrid *>(QStringLiteral("cxGrid1")); liste && liste->table()
                && liste->table()->recordCount() > 1)
                HucreyeTikla(liste, 1, QStringLiteral("CARIKOD"));
            DugmeyeBas(s, "secbtn");
        });
        auto *musteritus = f->findChild<QToolButton *>(QStringLiteral("musteritus"));
        QVERIFY(musteritus);
        sunucu->reset();
        QTest::mouseClick(musteritus, Qt::LeftButton);
        QCOMPARE(secim.sayi(), 1);
        QVERIFY(sbilgi.CARINO() != once);
        QCOMPARE(cagrilar(QStringLiteral("SepetVer2")), (QJsonArray{QJsonArray{sbilgi.CARINO()}}));
        QCOMPARE(a.SekmeBasligi(a.sstoklistesi), QStringLiteral("0=Stok Listesi"));
        QCOMPARE(EtiketMetni(f.get(), "cariadilbl"), sbilgi.CariAdi());
    }
};

QTEST_MAIN(SiparisYoluTesti)
#include "test_siparis_yolu.moc"
