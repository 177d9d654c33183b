// The main window with its screens attached, against the stand-in server: the road of
// an order from the login through the search box, the add dialog, the basket tab, the
// ticks, the order form and the confirmation to the stored order; the banners of the
// start-up task; the "Sanal Pos" tab; the customer change reloading the basket.
#include "tests/app/anaformgiris.h"

#include "common/grid/datagrid.h"
#include "app/gorunum.h"
#include "app/kayanserit.h"
#include "app/mesajgoster.h"
#include "account/odeme.h"
#include "ordering/radiogrubu.h"
#include "app/rozetlisekmeler.h"
#include "ordering/sepetislemleri.h"
#include "ordering/sepethesap.h"
#include "ordering/sepetsayfasi.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"

#include "login/ayardosyasi.h"
#include "server/baglanti.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QMovie>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

using namespace dorvanto;
using dorvanto::test::AnaFormuAc;
using dorvanto::test::EkranKaydet;
using dorvanto::test::Kayitci;
using dorvanto::test::ModalIsle;
using dorvanto::test::TestSunucusu;

namespace {

// A user's double click on the cell of table row `satir`, column `kolon`.
void CiftTikla(DataGrid *grid, int satir, const QString &kolon)
{
    QTableView *v = grid->view();
    const QModelIndex i = v->model()->index(satir, grid->columnIndex(kolon));
    v->scrollTo(i);
    const QPoint yer = v->visualRect(i).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, yer);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, yer);
}

void SekmeyeTikla(TForm1 &f, QWidget *sayfa)
{
    QTabBar *cubuk = f.sPageControl1()->tabBar();
    QTest::mouseClick(cubuk, Qt::LeftButton, {}, cubuk->tabRect(f.sPageControl1()->indexOf(sayfa)).center());
}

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
        ServerConnection b;
        b.setHostName(sunucu->host());
        b.setPort(sunucu->port());
        b.Open();
        TServerMethods1Client proxy(b);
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
        SetSiparisOnayKancasi({});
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
        const int carino = f->sbilgi.CARINO();
        QVERIFY(carino > 0);

        // The dealer types a search into the box and presses Enter.
        sunucu->reset();
        QSignalSpy arama(f->StokSayfasi(), &StokListesiSayfasi::aramaBitti);
        f->araedit()->setFocus();
        QTest::keyClicks(f->araedit(), QStringLiteral("fren"));
        QCOMPARE(f->araedit()->text(), QStringLiteral("FREN"));
        QTest::keyClick(f->araedit(), Qt::Key_Return);
        QVERIFY(arama.wait(10000));
        QCOMPARE(arama.first().first().toBool(), true);
        QJsonArray c = cagrilar(QStringLiteral("StokAraGetir"));
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].toArray()[0].toString(), QStringLiteral("FREN"));
        const int bulunan = f->stok->recordCount();
        QVERIFY(bulunan > 0);
        QCOMPARE(f->SekmeBasligi(f->sstoklistesi()), QString::number(bulunan) + QStringLiteral("=Stok Listesi"));
        QTest::qWait(50);
        QVERIFY(EkranKaydet(f.get(), "ana-pencere-arama"));

        // A part not yet in the basket: the double click opens the add dialog.
        f->sepet->emptyTable();
        SepetIslemleri &islem = *f->SepetIslem();
        QCOMPARE(islem.SepetYukle(), SepetIslemleri::Yukleme::Yuklendi);
        const int ilkSatirSayisi = f->sepet->recordCount();
        int satir = -1, stokno = 0, yok = 0;
        for (int r = 0; r < bulunan && satir < 0; ++r) {
            const int s = f->stok->asInteger(r, f->stok->fieldIndex(QStringLiteral("STOK_STOKNO")));
            if (!islem.SatirBul(s, yok)) {
                satir = r;
                stokno = s;
            }
        }
        QVERIFY(satir >= 0);
        bool eklendi = false;
        ModalIsle<Tstokayarinti>([&](Tstokayarinti *d) {
            QCOMPARE(d->ParcaliTus1->text(), QStringLiteral("Sipariş ekle"));
            QCOMPARE(d->stokno(), stokno);
            d->adet->setValue(2);
            eklendi = true;
            d->ParcaliTus1->click();
        });
        sunucu->reset();
        CiftTikla(f->StokSayfasi()->grid(), satir, QStringLiteral("ADI"));
        QVERIFY(eklendi);
        // Every argument of the add comes from the stock row, the quantity from the dialog
        // and verenid from the logged-in record.
        c = cagrilar(QStringLiteral("SepetEkle2"));
        QCOMPARE(c.size(), 1);
        {
            const QJsonArray p = c[0].toArray();
            const ResultTable &st = *f->stok;
            auto alan = [&](const char *ad) { return st.fieldIndex(QString::fromLatin1(ad)); };
            QCOMPARE(p.size(), 14);
            KayitKopyasiMi(p[0], f->sbilgi);
            QCOMPARE(p[1].toInt(), carino);                                          // carino
            QCOMPARE(p[2].toInt(), stokno);                                          // stokno
            QCOMPARE(p[3].toString(), st.asString(satir, alan("BARKOD")));           // barkod
            QCOMPARE(p[4].toString(), st.asString(satir, alan("ADI")));              // stokadi
            QCOMPARE(p[5].toDouble(), 2.0);                                          // miktar
            QCOMPARE(p[6].toDouble(), double(st.asInteger(satir, alan("KDV"))));     // kdv
            QCOMPARE(p[7].toDouble(), st.asFloat(satir, alan("FIYAT")));             // fiyat
            QCOMPARE(p[8].toDouble(), st.asFloat(satir, alan("IND1")));              // ind1
            QCOMPARE(p[9].toInt(), f->sbilgi.Sirano());                              // verenid
            QCOMPARE(p[10].toInt(), st.asInteger(satir, alan("K")));                 // k
            QCOMPARE(p[11].toDouble(), st.asFloat(satir, alan("IND2")));             // ind2
            QCOMPARE(p[12].toDouble(), st.asFloat(satir, alan("IND3")));             // ind3
            QCOMPARE(p[13].toDouble(), st.asFloat(satir, alan("IND4")));             // ind4
        }
        QCOMPARE(f->sepet->recordCount(), ilkSatirSayisi + 1);

        // The basket tab: shown by a click on its tab; the new line's quantity is changed
        // through the change dialog opened by a double click on the line.
        sunucu->reset();
        SekmeyeTikla(*f, f->ssepet());
        QCOMPARE(f->sPageControl1()->currentWidget(), f->ssepet());
        TSepetSayfasi *sayfa = f->SepetSayfasi();
        QTRY_COMPARE(f->SekmeBasligi(f->ssepet()), QString::number(ilkSatirSayisi + 1) + QStringLiteral("=Sepet"));
        QVERIFY(cagrilar(QStringLiteral("SepetVer2")).size() >= 1);
        QVERIFY(!cagrilar(QStringLiteral("TeslimVer")).isEmpty());
        sayfa->Button5->click();   // "Seçimleri Kaldır": the order holds exactly the ticks below
        int sirano = 0;
        QVERIFY(islem.SatirBul(stokno, sirano));
        // What the change takes from the line itself, read before it is changed.
        const ResultTable &sp = *f->sepet;
        const int yeniSatir = sp.recNo();
        auto satirAlani = [&](const char *ad) { return sp.fieldIndex(QString::fromLatin1(ad)); };
        const QString satirBarkod = sp.displayText(yeniSatir, satirAlani("BARKOD"));
        const QString satirAdi = sp.displayText(yeniSatir, satirAlani("STOKADI"));
        const int satirKdv = sp.asInteger(yeniSatir, satirAlani("KDV"));
        double oranlar[4];
        for (int i = 0; i < 4; ++i)
            oranlar[i] = sp.asFloat(yeniSatir, sp.fieldIndex(QStringLiteral("INDIRIMORANI%1").arg(i + 1)));
        double diyalogFiyati = -1;
        ModalIsle<Tstokayarinti>([&](Tstokayarinti *d) {
            d->adet->setValue(4);
            diyalogFiyati = d->birimfiyat->deger();
            d->ParcaliTus1->click();
        });
        sunucu->reset();
        CiftTikla(sayfa->cxGrid2, yeniSatir, QStringLiteral("STOKADI"));
        QVERIFY(diyalogFiyati > 0);
        c = cagrilar(QStringLiteral("SepetGuncelle2"));
        QCOMPARE(c.size(), 1);
        {
            const QJsonArray p = c[0].toArray();
            QCOMPARE(p.size(), 14);
            KayitKopyasiMi(p[0], f->sbilgi);
            QCOMPARE(p[1].toInt(), carino);               // carino
            QCOMPARE(p[2].toInt(), 0);                    // stokno: the line goes by its SIRANO
            QCOMPARE(p[3].toString(), satirBarkod);       // barkod, as displayed
            QCOMPARE(p[4].toString(), satirAdi);          // stokadi, as displayed
            QCOMPARE(p[5].toDouble(), 4.0);               // miktar from the dialog
            QCOMPARE(p[6].toDouble(), double(satirKdv));  // kdv
            QCOMPARE(p[7].toDouble(), diyalogFiyati);     // fiyat: the dialog's unit price
            QCOMPARE(p[8].toDouble(), oranlar[0]);        // ind1 = INDIRIMORANI1
            QCOMPARE(p[9].toInt(), f->sbilgi.Sirano());   // verenid
            QCOMPARE(p[10].toInt(), sirano);              // _sepetsirano
            QCOMPARE(p[11].toDouble(), oranlar[1]);       // ind2
            QCOMPARE(p[12].toDouble(), oranlar[2]);       // ind3
            QCOMPARE(p[13].toDouble(), oranlar[3]);       // ind4
        }
        QVERIFY(f->sepet->locate(QStringLiteral("SIRANO"), sirano));
        QCOMPARE(f->sepet->fieldByName(QStringLiteral("MIKTAR")).asFloat(), 4.0);

        // Two ticks by double clicks on the "Seç" column: a neighbour of the new line, then
        // the new line (so that the picture shows both).
        const int siraKolonu = f->sepet->fieldIndex(QStringLiteral("SIRANO"));
        QVERIFY(f->sepet->locate(QStringLiteral("SIRANO"), sirano));
        const int yeniYeri = f->sepet->recNo();
        const int komsu = yeniYeri > 0 ? yeniYeri - 1 : yeniYeri + 1;
        QVERIFY(komsu < f->sepet->recordCount());
        const QList<int> secilen{f->sepet->asInteger(komsu, siraKolonu), sirano};
        sunucu->reset();
        for (int s : secilen) {
            QVERIFY(f->sepet->locate(QStringLiteral("SIRANO"), s));
            CiftTikla(sayfa->cxGrid2, f->sepet->recNo(), QStringLiteral("SEC"));
        }
        c = cagrilar(QStringLiteral("SepetSecimGuncelle"));
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0].toArray(), (QJsonArray{secilen[0], 1}));
        QCOMPARE(c[1].toArray(), (QJsonArray{secilen[1], 1}));
        QList<int> secilenSatirlar, kalanSatirlar;
        QList<int> kalanSiralar;
        for (int r = 0; r < f->sepet->recordCount(); ++r) {
            const int s = f->sepet->asInteger(r, siraKolonu);
            if (secilen.contains(s)) {
                secilenSatirlar << r;
            } else {
                kalanSatirlar << r;
                kalanSiralar << s;
            }
        }
        const QStringList secilenOzeti = SatirOzeti(*f->sepet, secilenSatirlar);
        const QStringList kalanOzeti = SatirOzeti(*f->sepet, kalanSatirlar);

        // Delivery, cargo type, firm and a note; "Gönder"; the confirmation says yes.
        sayfa->teslimbox->dugme(0)->click();
        sayfa->boxkargo->dugme(0)->click();
        QVERIFY(sayfa->kargocombo->count() >= 2);
        sayfa->kargocombo->setCurrentIndex(1);
        QVERIFY(f->kargo->locate(QStringLiteral("ADI"), sayfa->kargocombo->currentText()));
        const int firmaId = f->kargo->fieldByName(QStringLiteral("SIRANO")).asInteger();
        sayfa->aciklamagir->setPlainText(QStringLiteral("Sabah teslim\nKapıda ödeme yok"));
        // The overdue warning of the tab show has arrived, as the server says it.
        QString vadeUyarisi;
        {
            ServerConnection b;
            b.setHostName(sunucu->host());
            b.setPort(sunucu->port());
            b.Open();
            vadeUyarisi = TServerMethods1Client(b).CariVadeGunGecmismiBul(carino);
        }
        QVERIFY(!vadeUyarisi.isEmpty());
        QTRY_COMPARE(sayfa->lbluyarbakiye->text(), vadeUyarisi);
        // The picture shows the window filling a full-HD desktop: the columns share the
        // grid's width by their weights.
        sayfa->setEkranGenisligi([] { return 1920; });
        f->resize(1920, 1040);
        QTest::qWait(50);
        QVERIFY(EkranKaydet(f.get(), "sepet"));
        QString ozet, onayUyarisi;
        SetSiparisOnayKancasi([&](TONAYSIP &d) {
            ozet = d.Label2->text();
            onayUyarisi = d.Label3->text();
            EkranKaydet(&d, "siparis-onay");
            return int(QDialog::Accepted);
        });
        ResultTable onceki;
        Siparisler(carino, onceki);
        const int oncekiSiparis = onceki.recordCount();
        sunucu->reset();
        MesajSinama::Temizle();
        QTest::mouseClick(sayfa->Button1, Qt::LeftButton);
        QVERIFY(ozet.contains(QStringLiteral("Açıklama : Sabah teslim\r\nKapıda ödeme yok")));
        QCOMPARE(onayUyarisi, vadeUyarisi);
        c = cagrilar(QStringLiteral("SiparisKaydet"));
        QCOMPARE(c.size(), 1);
        const QJsonArray p = c[0].toArray();
        QCOMPARE(p.size(), 7);
        KayitKopyasiMi(p[0], f->sbilgi);                                           // BB
        QCOMPARE(p[1].toInt(), carino);                                             // _carino
        QCOMPARE(p[2].toInt(), sayfa->teslimbox->secenekler()[0].id);               // _teslim
        QCOMPARE(p[3].toInt(), sayfa->boxkargo->secenekler()[0].id);                // _kargo
        QCOMPARE(p[4].toString(), QStringLiteral("Sabah teslim\r\nKapıda ödeme yok")); // _aciklama
        QCOMPARE(p[5].toInt(), f->sbilgi.Sirano());                                 // _verenid
        QCOMPARE(p[6].toInt(), firmaId);                                            // _kargoyeni
        QCOMPARE(MesajSinama::Kayitlar().last().metin, QStringLiteral("Siparişiniz Gönderildi !"));
        QCOMPARE(sayfa->aciklamagir->toPlainText(), QString());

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
            ServerConnection b;
            b.setHostName(sunucu->host());
            b.setPort(sunucu->port());
            b.Open();
            TServerMethods1Client proxy(b);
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
        for (int r = 0; r < f->sepet->recordCount(); ++r) {
            sepettekiler << r;
            sepetSiralari << f->sepet->asInteger(r, siraKolonu);
        }
        QCOMPARE(sepetSiralari, kalanSiralar);
        QCOMPARE(SatirOzeti(*f->sepet, sepettekiler), kalanOzeti);
    }

    // On the basket tab of the main window Enter on the grid presses "Gönder"; the search
    // box keeps its own Enter (a search), also while the basket tab is shown.
    void sepetSekmesindeEnter()
    {
        auto f = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        SekmeyeTikla(*f, f->ssepet());
        TSepetSayfasi *sayfa = f->SepetSayfasi();
        QSignalSpy gonder(sayfa->Button1, &QPushButton::clicked);
        int onay = 0;
        SetSiparisOnayKancasi([&](TONAYSIP &) {
            ++onay;
            return int(QDialog::Rejected);
        });
        QTableView *gorunum = sayfa->findChild<QTableView *>(QStringLiteral("cxGridDBTableView1"));
        QVERIFY(gorunum);
        gorunum->setFocus();
        MesajSinama::Temizle();
        QTest::keyClick(gorunum, Qt::Key_Return);
        QCOMPARE(gonder.count(), 1);
        // no cargo type is chosen after the tab show: the checks of "Gönder" answer with
        // one warning and the confirmation is not reached
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QCOMPARE(MesajSinama::Kayitlar()[0].tur, int(mtUyari));
        QCOMPARE(onay, 0);

        QSignalSpy arama(f->StokSayfasi(), &StokListesiSayfasi::aramaBitti);
        f->araedit()->setFocus();
        f->araedit()->setText(QStringLiteral("FREN"));
        sunucu->reset();
        QTest::keyClick(f->araedit(), Qt::Key_Return);
        QVERIFY(arama.wait(10000));
        QCOMPARE(cagrilar(QStringLiteral("StokAraGetir")).size(), 1);
        QCOMPARE(gonder.count(), 1);
    }

    void baslangicBannerlari()
    {
        auto f = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        // The header banner animates, the strip takes the GIF's height, the bottom strip
        // shows the bitmap on its marquee and the bottom panel grows by its height.
        QVERIFY(f->RxGIFAnimator1()->movie());
        QVERIFY(f->RxGIFAnimator2()->height() > 0);
        QVERIFY(f->RxGIFAnimator2()->movie());
        QVERIFY(!f->Image3()->pixmap().isNull());
        QVERIFY(f->RealTimeMarquee1()->isVisible());
        const int yukseklik = f->Image3()->pixmap().height();
        QCOMPARE(f->RealTimeMarquee1()->height(), yukseklik);
        QCOMPARE(f->Panel5()->height(), yukseklik + 40);
        const int once = f->RealTimeMarquee1()->konum();
        QTRY_VERIFY(f->RealTimeMarquee1()->konum() > once);
    }

    void bannerHatasiGorunmez()
    {
        sunucu->fault(QStringLiteral("BannerResimVer3"), QStringLiteral("error"));
        sunucu->fault(QStringLiteral("BannerResimVer2"), QStringLiteral("truncate"));
        auto f = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        QVERIFY(f->RxGIFAnimator1()->movie());
        QCOMPARE(f->RxGIFAnimator2()->height(), 0);
        QVERIFY(!f->RealTimeMarquee1()->isVisible());
        QCOMPARE(f->Panel5()->height(), 40);
        for (const auto &m : MesajSinama::Kayitlar())
            QVERIFY2(false, qPrintable(QStringLiteral("unexpected message: ") + m.metin));
    }

    void sanalPosSekmesi()
    {
        auto f = AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        SetTarayiciBulucu([] { return QStringLiteral("/opt/tarayici/chrome"); });

        // Every activation asks the balance and starts the browser with the address.
        for (int tur = 0; tur < 2; ++tur) {
            kayit.Sifirla();
            sunucu->reset();
            SekmeyeTikla(*f, f->ss());
            QCOMPARE(cagrilar(QStringLiteral("CariDurumVer")), (QJsonArray{QJsonArray{f->sbilgi.CARINO()}}));
            QCOMPARE(kayit.baslatilan.size(), 1);
            QCOMPARE(kayit.baslatilan[0].first, QStringLiteral("/opt/tarayici/chrome"));
            const QUrl adres(kayit.baslatilan[0].second.last());
            const QUrlQuery q(adres);
            QCOMPARE(q.queryItemValue(QStringLiteral("carino")), QString::number(f->sbilgi.CARINO()));
            QCOMPARE(q.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded), f->sbilgi.CariAdi());
            QVERIFY(!q.queryItemValue(QStringLiteral("bakiye")).isEmpty());
            QCOMPARE(f->sPageControl1()->currentWidget(), f->ss());
            SekmeyeTikla(*f, f->sstoklistesi());
        }

        // No balance: the message, back to the stock list, no browser.
        kayit.Sifirla();
        sunucu->fault(QStringLiteral("CariDurumVer"), QStringLiteral("error"));
        SekmeyeTikla(*f, f->ss());
        QCOMPARE(kayit.baslatilan.size(), 0);
        QCOMPARE(MesajSinama::Kayitlar().last().metin, QString::fromUtf8(BakiyeAlinamadiMesaji));
        QCOMPARE(f->sPageControl1()->currentWidget(), f->sstoklistesi());
    }

    void cariDegisinceSepetYuklenir()
    {
        auto f = AnaFormuAc(QStringLiteral("DEMO-SATICI"), QStringLiteral("SATICI"), true);
        QVERIFY(f);
        QSignalSpy baslangic(f.get(), &TForm1::baslangicBitti);
        QVERIFY(baslangic.wait(10000));
        const int once = f->sbilgi.CARINO();
        // The sales representative takes another customer (the second in the list).
        ModalIsle<Tseccari>([](Tseccari *s) {
            QTest::mouseClick(s->findChild<QWidget *>(QStringLiteral("sBitBtn2")), Qt::LeftButton);
            QTest::qWait(50);
            QTableView *v = s->findChild<QTableView *>();
            QVERIFY(v && v->model()->rowCount() > 1);
            v->setCurrentIndex(v->model()->index(1, 0));
            s->findChild<QPushButton *>(QStringLiteral("secbtn"))->click();
        });
        sunucu->reset();
        f->SekmeBasligiYaz(f->sstoklistesi(), QStringLiteral("5=Stok Listesi"));
        f->musteritus()->click();
        QVERIFY(f->sbilgi.CARINO() != once);
        QCOMPARE(cagrilar(QStringLiteral("SepetVer2")), (QJsonArray{QJsonArray{f->sbilgi.CARINO()}}));
        QCOMPARE(f->SekmeBasligi(f->sstoklistesi()), QStringLiteral("0=Stok Listesi"));
        QCOMPARE(f->cariadilbl()->text(), f->sbilgi.CariAdi());
    }
};

QTEST_MAIN(SiparisYoluTesti)
#include "test_siparis_yolu.moc"
