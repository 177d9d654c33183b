// The basket tab against the stand-in server: load, totals, selection, the checks of
// "Gönder", the confirmation, deleting, the overdue check, Enter on the tab, and the
// road of an order from a stock row to a stored order.
#include "tests/login/modalbekle.h"

#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "app/mesajgoster.h"
#include "ordering/radiogrubu.h"
#include "ordering/sepethesap.h"
#include "ordering/sepetsayfasi.h"
#include "server/servermethods.h"
#include "catalogue/stokayarinti.h"
#include "tests/support/testsunucusu.h"

#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace dorvanto;
using dorvanto::test::ModalIsle;
using dorvanto::test::TestSunucusu;

class TestSepetSayfasi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sekmeGosterilinceSepetYuklenir();
    void secKolonundaCiftTiklamaSecimiDegistirir();
    void digerKolondaDegistirmeDiyaloguAcilir();
    void sunucuYokkenHepsiniSecHerSatirdaMesaj();
    void gonderKontrolleri();
    void hayirHicbirSeyGondermez();
    void bosSepetteHepsiniSilSormaz();
    void satirSilHayirGondermez();
    void tekFirmaKendiligindenSecilir();
    void siparisinYolu();
    void genislikKurali();
    void excelKaydet();
    void sekmeSepetHatasindaDurur_data();
    void sekmeSepetHatasindaDurur();
    void siparisGonderilemezse_data();
    void siparisGonderilemezse();
    void uyariBasarisizsaYazmaz_data();
    void uyariBasarisizsaYazmaz();
    void uyariKontrolleriKendiIpliklerinde();
    void sayfaKapanincaUyariKontroluZararsiz();
    void enterGonderiBasar_data();
    void enterGonderiBasar();
    void onayOzetiEsAralikli();
    void hepsiniSecimle_data();
    void hepsiniSecimle();
    void hepsiniSilMesajiYuklemedenOnce();

private:
    QJsonArray cagrilar(const QString &yontem);
    void sayfaKur(int carino);
    // Shows the tab and waits until its overdue check has ended.
    void gosterVeUyariyiBekle();
    // A form that can be sent: the tab shown, a delivery status, the cargo type with
    // one firm (chosen at once), ticked lines as the demo basket has them.
    void gonderilebilirForm();

    std::unique_ptr<TestSunucusu> sunucu;
    std::unique_ptr<ServerConnection> bagc;
    TSonucBilgisi sbilgi;
    std::unique_ptr<ResultTable> sepet, kargo;
    std::unique_ptr<SepetIslemleri> islem;
    std::unique_ptr<TSepetSayfasi> sayfa;
    QStringList baglantiMesajlari;
    QString baslik;
};

void TestSepetSayfasi::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetBaglantiBekleyicisi([](int) {});
}

void TestSepetSayfasi::init()
{
    sunucu = std::make_unique<TestSunucusu>();
    QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
    MesajSinama::Ac();
    baglantiMesajlari.clear();
    SetBaglantiMesajKancasi([this](const QString &m) { baglantiMesajlari.append(m); });
    sayfaKur(1001);
}

void TestSepetSayfasi::sayfaKur(int carino)
{
    sayfa.reset();
    islem.reset();
    bagc = std::make_unique<ServerConnection>();
    bagc->setHostName(sunucu->host());
    bagc->setPort(sunucu->port());
    bagc->connectTimeoutMs = 1000;
    sbilgi = TSonucBilgisi();
    sbilgi.SetCARINO(carino);
    sbilgi.SetSirano(1);
    sbilgi.SetADI(QStringLiteral("BAYI"));
    sbilgi.SetCariAdi(QStringLiteral("Özgür Oto Yedek Parça"));
    sbilgi.SetMusteriTipi(3);
    sepet = std::make_unique<ResultTable>();
    kargo = std::make_unique<ResultTable>();
    islem = std::make_unique<SepetIslemleri>(*bagc, sbilgi, *sepet);
    sayfa = std::make_unique<TSepetSayfasi>(*islem, *kargo);
    sayfa->setBaslikYazici([this](const QString &b) { baslik = b; });
    sayfa->setEkranGenisligi([] { return 1280; });
    sayfa->resize(1200, 700);
    sayfa->MusteriTipiUygula(3);
}

void TestSepetSayfasi::cleanup()
{
    sayfa.reset();
    islem.reset();
    SetSiparisOnayKancasi({});
    SetStokAyrintiKancasi({});
    SetBaglantiMesajKancasi({});
    MesajSinama::Kapat();
    sunucu.reset();
}

void TestSepetSayfasi::gosterVeUyariyiBekle()
{
    QSignalSpy bitti(sayfa.get(), &TSepetSayfasi::uyariKontroluBitti);
    sayfa->ssepetShow();
    QVERIFY(bitti.count() > 0 || bitti.wait(10000));
}

void TestSepetSayfasi::gonderilebilirForm()
{
    gosterVeUyariyiBekle();
    QVERIFY(SeciliVarmi(*sepet));
    sayfa->teslimbox->setItemIndex(0);
    sayfa->boxkargo->dugme(1)->click();
    QCOMPARE(sayfa->kargocombo->currentIndex(), 1);
    sayfa->aciklamagir->setPlainText(QStringLiteral("not"));
}

QJsonArray TestSepetSayfasi::cagrilar(const QString &yontem)
{
    QJsonArray sonuc;
    for (const QJsonValue v : sunucu->calls())
        if (v.toObject().value(QStringLiteral("method")).toString() == yontem)
            sonuc.append(v.toObject().value(QStringLiteral("params")));
    return sonuc;
}

void TestSepetSayfasi::sekmeGosterilinceSepetYuklenir()
{
    QSignalSpy uyari(sayfa.get(), &TSepetSayfasi::uyariYazildi);
    sayfa->lbluyarbakiye->setText(QStringLiteral("eski"));
    sayfa->ssepetShow();
    QVERIFY(sayfa->lbluyarbakiye->text() != QStringLiteral("eski") || uyari.count() > 0);
    QCOMPARE(sepet->recordCount(), 5);
    QCOMPARE(baslik, QStringLiteral("5=Sepet"));
    // The totals are those of the ticked lines, the footer counts every line.
    const SepetToplamMetinleri m = SepetToplamMetni(SepetToplamHesapla(*sepet));
    QCOMPARE(sayfa->geneltoplaml->text(), m.genel);
    QCOMPARE(sayfa->aratoplaml->text(), m.toplam);
    QVERIFY(sayfa->geneltoplaml->text() != QStringLiteral("0.00"));
    QCOMPARE(sayfa->cxGrid2->footerText(QStringLiteral("VERILISTARIHI")), QStringLiteral("5"));
    // Second delivery status preselected, no cargo type chosen.
    QCOMPARE(sayfa->teslimbox->count(), 3);
    QCOMPARE(sayfa->teslimbox->itemIndex(), 1);
    QCOMPARE(sayfa->boxkargo->count(), 3);
    QCOMPARE(sayfa->boxkargo->itemIndex(), -1);
    // Customer type 3 does not see the status column.
    QVERIFY(!sayfa->cxGrid2->isColumnVisible(QStringLiteral("DURUM")));
    // The overdue check lands in the label, as the server says it.
    QVERIFY(uyari.count() > 0 || uyari.wait(10000));
    bagc->Open();
    TServerMethods1Client dogrudan(*bagc);
    QCOMPARE(sayfa->lbluyarbakiye->text(), dogrudan.CariVadeGunGecmismiBul(1001));
    QCOMPARE(cagrilar(QStringLiteral("CariVadeGunGecmismiBul")).size(), 2);
}

void TestSepetSayfasi::secKolonundaCiftTiklamaSecimiDegistirir()
{
    int diyalog = 0;
    SetStokAyrintiKancasi([&](Tstokayarinti *d) { ++diyalog; QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection); });
    sayfa->ssepetShow();
    const int secKolonu = sepet->fieldIndex(QStringLiteral("SEC"));
    int satir = -1;
    for (int r = 0; r < sepet->recordCount() && satir < 0; ++r)
        if (sepet->asInteger(r, secKolonu) == 0)
            satir = r;
    QVERIFY(satir >= 0);
    const QString onceki = sayfa->geneltoplaml->text();
    sunucu->reset();
    sayfa->cxGrid2->focusRow(satir);
    sayfa->cxGrid2->setFocusedColumn(QStringLiteral("SEC"));
    sayfa->Deitir1Click();
    QCOMPARE(diyalog, 0);
    QCOMPARE(sepet->asInteger(satir, secKolonu), 1);
    const QJsonArray c = cagrilar(QStringLiteral("SepetSecimGuncelle"));
    QCOMPARE(c.size(), 1);
    const int sirano = sepet->asInteger(satir, sepet->fieldIndex(QStringLiteral("SIRANO")));
    QCOMPARE(c[0].toArray(), (QJsonArray{sirano, 1}));
    QVERIFY(sayfa->geneltoplaml->text() != onceki);
    // No reload: the flag was written locally.
    QCOMPARE(cagrilar(QStringLiteral("SepetVer2")).size(), 0);
}

void TestSepetSayfasi::digerKolondaDegistirmeDiyaloguAcilir()
{
    int diyalog = 0;
    SetStokAyrintiKancasi([&](Tstokayarinti *d) { ++diyalog; QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection); });
    sayfa->ssepetShow();
    sunucu->reset();
    sayfa->cxGrid2->focusRow(0);
    sayfa->cxGrid2->setFocusedColumn(QStringLiteral("BARKOD"));
    sayfa->Deitir1Click();
    QCOMPARE(diyalog, 1);
    QCOMPARE(cagrilar(QStringLiteral("SepetSecimGuncelle")).size(), 0);
}

void TestSepetSayfasi::sunucuYokkenHepsiniSecHerSatirdaMesaj()
{
    sayfa->ssepetShow();
    const int satirlar = sepet->recordCount();
    QVERIFY(satirlar > 1);
    sunucu->stop();
    baglantiMesajlari.clear();
    sayfa->Button4Click();
    QCOMPARE(baglantiMesajlari.size(), satirlar);
    for (const QString &m : baglantiMesajlari)
        QCOMPARE(m, QString::fromUtf8(BaglantiKurulamiyorMesaji));
    const int sec = sepet->fieldIndex(QStringLiteral("SEC"));
    for (int r = 0; r < satirlar; ++r)
        QCOMPARE(sepet->asInteger(r, sec), 1);
    // The totals follow the local ticks.
    const SepetToplamMetinleri m = SepetToplamMetni(SepetToplamHesapla(*sepet));
    QCOMPARE(sayfa->geneltoplaml->text(), m.genel);
}

void TestSepetSayfasi::gonderKontrolleri()
{
    sayfa->ssepetShow();
    auto sonMesaj = [] {
        const auto k = MesajSinama::Kayitlar();
        return k.isEmpty() ? QString() : k.last().metin;
    };
    // 1. nothing ticked
    sayfa->Button5Click();
    MesajSinama::Temizle();
    sayfa->Button1Click();
    QCOMPARE(sonMesaj(), QStringLiteral("Gönderilecek Parça Yok "));
    QCOMPARE(MesajSinama::Kayitlar().size(), 1);
    QCOMPARE(MesajSinama::Kayitlar().last().tur, int(mtUyari));
    // 2. no delivery status
    sayfa->Button4Click();
    sayfa->teslimbox->setItemIndex(-1);
    sayfa->Button1Click();
    QCOMPARE(sonMesaj(), QStringLiteral("Lütfen Teslim Durumu Seçiniz !"));
    // 3. no cargo type
    sayfa->teslimbox->setItemIndex(0);
    sayfa->Button1Click();
    QCOMPARE(sonMesaj(), QStringLiteral("Lütfen Kargo Türünü Seçiniz !"));
    // 4. a type with several firms: none chosen; the blank counts as none
    sayfa->boxkargo->dugme(0)->click();
    QVERIFY(sayfa->kargocombo->count() > 2);
    QCOMPARE(sayfa->kargocombo->currentIndex(), 0);
    sayfa->Button1Click();
    QCOMPARE(sonMesaj(), QStringLiteral("Lütfen Kargo  Seçiniz !"));
    QCOMPARE(cagrilar(QStringLiteral("SiparisKaydet")).size(), 0);
}

void TestSepetSayfasi::hayirHicbirSeyGondermez()
{
    QString ozet;
    SetSiparisOnayKancasi([&](TONAYSIP &d) {
        ozet = d.Label2->text();
        return int(QDialog::Rejected);
    });
    sayfa->ssepetShow();
    sayfa->boxkargo->dugme(1)->click();   // one firm: chosen at once
    sayfa->aciklamagir->setPlainText(QStringLiteral("not"));
    sayfa->Button1Click();
    QVERIFY(ozet.startsWith(QStringLiteral("Kullanıcı: BAYI\r\nCari     : Özgür Oto Yedek Parça\r\n")));
    QVERIFY(ozet.contains(QStringLiteral("Tutar    : ") + sayfa->geneltoplaml->text()));
    QCOMPARE(cagrilar(QStringLiteral("SiparisKaydet")).size(), 0);
    QCOMPARE(sayfa->aciklamagir->toPlainText(), QStringLiteral("not"));
}

void TestSepetSayfasi::bosSepetteHepsiniSilSormaz()
{
    // Not loaded yet: nothing asked.
    sayfa->HepsiniSil1Click();
    QCOMPARE(MesajSinama::Kayitlar().size(), 0);
    sayfaKur(1004);   // a customer without basket lines
    sayfa->ssepetShow();
    QCOMPARE(sepet->recordCount(), 0);
    QCOMPARE(baslik, QStringLiteral("0=Sepet"));
    QCOMPARE(sayfa->geneltoplaml->text(), QStringLiteral("0.00"));
    MesajSinama::Temizle();
    sayfa->HepsiniSil1Click();
    QCOMPARE(MesajSinama::Kayitlar().size(), 0);
    QCOMPARE(cagrilar(QStringLiteral("SepetHepsiniSil")).size(), 0);
}

void TestSepetSayfasi::satirSilHayirGondermez()
{
    sayfa->ssepetShow();
    sayfa->cxGrid2->focusRow(0);
    MesajSinama::Temizle();
    MesajSinama::SonrakiCevap(mrNo);
    sayfa->SatrSil1Click();
    QCOMPARE(MesajSinama::Kayitlar().size(), 1);
    QCOMPARE(MesajSinama::Kayitlar()[0].metin, QStringLiteral("Satırı silmek istiyor musunuz "));
    QCOMPARE(cagrilar(QStringLiteral("SepetSatirSil")).size(), 0);
    // Yes deletes, reloads, then reports.
    const int sirano = sayfa->cxGrid2->focusedValue(QStringLiteral("SIRANO")).toInt();
    MesajSinama::SonrakiCevap(mrYes);
    sayfa->SatrSil1Click();
    const QJsonArray c = cagrilar(QStringLiteral("SepetSatirSil"));
    QCOMPARE(c.size(), 1);
    QCOMPARE(c[0].toArray()[1].toInt(), sirano);
    QCOMPARE(sepet->recordCount(), 4);
    QCOMPARE(MesajSinama::Kayitlar().last().metin, QStringLiteral("Satır silindi !"));
}

void TestSepetSayfasi::tekFirmaKendiligindenSecilir()
{
    sayfa->ssepetShow();
    sayfa->boxkargo->dugme(1)->click();   // "Ambar": one firm
    QCOMPARE(sayfa->kargocombo->count(), 2);
    QCOMPARE(sayfa->kargocombo->itemText(0), QStringLiteral(" "));
    QCOMPARE(sayfa->kargocombo->currentIndex(), 1);
    QCOMPARE(sayfa->uyarikargo->text(), QStringLiteral("Ambar teslimatları Salı ve Cuma günleri yapılır."));
    // Choosing the blank clears the warning.
    sayfa->kargocombo->setCurrentIndex(0);
    QCOMPARE(sayfa->uyarikargo->text(), QString());
}

void TestSepetSayfasi::siparisinYolu()
{
    sayfa->ssepetShow();
    // Untick everything so that the order holds exactly the lines ticked below.
    sayfa->Button5Click();
    // A part from the stock search goes into the basket.
    ResultTable stok;
    {
        bagc->Open();
        TServerMethods1Client proxy(*bagc);
        DataPacket *p = proxy.StokAraGetir(QStringLiteral("FREN"), sbilgi.Kopya());
        QVERIFY(p && p->data.rowCount > 0);
        stok.loadFromPacket(std::move(p->data));
        bagc->Close();
    }
    stok.setRecNo(0);
    const int stokno = stok.fieldByName(QStringLiteral("STOK_STOKNO")).asInteger();
    int var = 0;
    QVERIFY(!islem->SatirBul(stokno, var));
    sunucu->reset();
    islem->SepeteEkle(stok, 2);
    QJsonArray c = cagrilar(QStringLiteral("SepetEkle2"));
    QCOMPARE(c.size(), 1);
    QJsonArray p = c[0].toArray();
    QCOMPARE(p.size(), 14);
    QCOMPARE(p[1].toInt(), 1001);
    QCOMPARE(p[2].toInt(), stokno);
    QCOMPARE(p[3].toString(), stok.fieldByName(QStringLiteral("BARKOD")).asString());
    QCOMPARE(p[5].toDouble(), 2.0);
    QCOMPARE(p[7].toDouble(), stok.fieldByName(QStringLiteral("FIYAT")).asFloat());
    QCOMPARE(p[9].toInt(), 1);   // verenid = Sirano
    QCOMPARE(sepet->recordCount(), 6);
    QCOMPARE(baslik, QStringLiteral("6=Sepet"));

    // Its quantity is changed from the basket through the change dialog.
    int sirano = 0;
    QVERIFY(islem->SatirBul(stokno, sirano));
    const int satir = sepet->recNo();
    auto oran = [&](const char *f) { return sepet->asFloat(satir, sepet->fieldIndex(QString::fromLatin1(f))); };
    const double ind[4] = {oran("INDIRIMORANI1"), oran("INDIRIMORANI2"), oran("INDIRIMORANI3"), oran("INDIRIMORANI4")};
    SetStokAyrintiKancasi([](Tstokayarinti *d) {
        d->adet->setValue(4);
        QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
    });
    sunucu->reset();
    sayfa->cxGrid2->focusRow(satir);
    sayfa->cxGrid2->setFocusedColumn(QStringLiteral("MIKTAR"));
    sayfa->Deitir1Click();
    c = cagrilar(QStringLiteral("SepetGuncelle2"));
    QCOMPARE(c.size(), 1);
    p = c[0].toArray();
    QCOMPARE(p[2].toInt(), 0);          // stokno 0
    QCOMPARE(p[5].toDouble(), 4.0);     // miktar
    QCOMPARE(p[8].toDouble(), ind[0]);
    QCOMPARE(p[9].toInt(), 1);          // verenid
    QCOMPARE(p[10].toInt(), sirano);    // _sepetsirano
    QCOMPARE(p[11].toDouble(), ind[1]);
    QCOMPARE(p[12].toDouble(), ind[2]);
    QCOMPARE(p[13].toDouble(), ind[3]);
    QVERIFY(sepet->locate(QStringLiteral("SIRANO"), sirano));
    QCOMPARE(sepet->fieldByName(QStringLiteral("MIKTAR")).asFloat(), 4.0);

    // Two lines are ticked: the new one and the first other one.
    const int secKolonu = sepet->fieldIndex(QStringLiteral("SEC"));
    const int siraKolonu = sepet->fieldIndex(QStringLiteral("SIRANO"));
    QList<int> secilenler;
    sunucu->reset();
    for (int r = 0; r < sepet->recordCount() && secilenler.size() < 2; ++r) {
        const int s = sepet->asInteger(r, siraKolonu);
        if (s != sirano && !secilenler.isEmpty())
            continue;
        if (s != sirano && secilenler.isEmpty() && r != 0)
            continue;
        sayfa->cxGrid2->focusRow(r);
        sayfa->cxGrid2->setFocusedColumn(QStringLiteral("SEC"));
        sayfa->Deitir1Click();
        QCOMPARE(sepet->asInteger(r, secKolonu), 1);
        secilenler.append(s);
    }
    if (!secilenler.contains(sirano)) {
        QVERIFY(sepet->locate(QStringLiteral("SIRANO"), sirano));
        sayfa->cxGrid2->focusRow(sepet->recNo());
        sayfa->cxGrid2->setFocusedColumn(QStringLiteral("SEC"));
        sayfa->Deitir1Click();
        secilenler.append(sirano);
    }
    QCOMPARE(secilenler.size(), 2);
    c = cagrilar(QStringLiteral("SepetSecimGuncelle"));
    QCOMPARE(c.size(), 2);
    QCOMPARE(c[0].toArray(), (QJsonArray{secilenler[0], 1}));
    QCOMPARE(c[1].toArray(), (QJsonArray{secilenler[1], 1}));

    // Delivery, cargo type and firm; a note of three lines; send and confirm.
    sayfa->teslimbox->setItemIndex(0);
    sayfa->boxkargo->dugme(0)->click();
    sayfa->kargocombo->setCurrentIndex(2);
    const QString firma = sayfa->kargocombo->currentText();
    QVERIFY(kargo->locate(QStringLiteral("ADI"), firma));
    const int firmaId = kargo->fieldByName(QStringLiteral("SIRANO")).asInteger();
    sayfa->aciklamagir->setPlainText(QStringLiteral("birinci\nikinci\nüçüncü"));
    QString ozet;
    SetSiparisOnayKancasi([&](TONAYSIP &d) {
        ozet = d.Label2->text();
        return int(QDialog::Accepted);
    });
    const int toplamSatir = sepet->recordCount();
    sunucu->reset();
    MesajSinama::Temizle();
    sayfa->Button1Click();
    QVERIFY(ozet.endsWith(QStringLiteral("Açıklama : birinci\r\nikinci\r\nüçüncü")));
    c = cagrilar(QStringLiteral("SiparisKaydet"));
    QCOMPARE(c.size(), 1);
    p = c[0].toArray();
    QCOMPARE(p[1].toInt(), 1001);
    QCOMPARE(p[2].toInt(), sayfa->teslimbox->secenekler()[0].id);
    QCOMPARE(p[3].toInt(), sayfa->boxkargo->secenekler()[0].id);
    QCOMPARE(p[4].toString(), QStringLiteral("birinci\r\nikinci\r\nüçüncü"));
    QCOMPARE(p[5].toInt(), 1);          // _verenid = Sirano
    QCOMPARE(p[6].toInt(), firmaId);    // _kargoyeni = the firm's SIRANO
    QCOMPARE(MesajSinama::Kayitlar().last().metin, QStringLiteral("Siparişiniz Gönderildi !"));
    QCOMPARE(sayfa->aciklamagir->toPlainText(), QString());
    // The basket holds the rest, the order exactly the ticked lines.
    QCOMPARE(sepet->recordCount(), toplamSatir - 2);
    for (int s : secilenler)
        QVERIFY(!sepet->locate(QStringLiteral("SIRANO"), s));
    {
        bagc->Open();
        TServerMethods1Client proxy(*bagc);
        TableReader *onceki = proxy.OncekiSiparisler(1001);
        QVERIFY(onceki && onceki->data.rowCount > 0);
    }
}

// At 1153 screen pixels or more the grid's width is shared out by the columns' weights;
// below it every column takes the width of its content.
void TestSepetSayfasi::genislikKurali()
{
    sayfa->show();
    sayfa->ssepetShow();
    QVERIFY(sepet->recordCount() > 0);
    DataGrid *g = sayfa->cxGrid2;
    auto genislikler = [g] {
        QList<int> l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << (g->isColumnVisible(g->column(c).field) ? g->columnWidth(g->column(c).field) : -1);
        return l;
    };

    sayfa->setEkranGenisligi([] { return 1153; });
    sayfa->SepetKolonlariAyarla();
    int S = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->isColumnVisible(g->column(c).field) && !g->column(c).fixedWidth)
            S += g->column(c).weight;
    QVERIFY(S > 0);
    const int u = (g->width() - 30) / S;
    for (int c = 0; c < g->columnCount(); ++c) {
        const GridColumn &k = g->column(c);
        if (g->isColumnVisible(k.field) && !k.fixedWidth)
            QCOMPARE(g->columnWidth(k.field), k.weight * u);
    }
    const QList<int> agirlikli = genislikler();

    // 1152: content widths. The description column is as wide as its longest text.
    sayfa->setEkranGenisligi([] { return 1152; });
    sayfa->SepetKolonlariAyarla();
    QVERIFY(genislikler() != agirlikli);
    const QFontMetrics fm(g->view()->font());
    const int ad = sepet->fieldIndex(QStringLiteral("STOKADI"));
    int enUzun = 0;
    for (int r = 0; r < sepet->recordCount(); ++r)
        enUzun = qMax(enUzun, fm.horizontalAdvance(sepet->asString(r, ad)));
    QVERIFY2(g->columnWidth(QStringLiteral("STOKADI")) >= enUzun,
             qPrintable(QStringLiteral("%1 < %2").arg(g->columnWidth(QStringLiteral("STOKADI"))).arg(enUzun)));
    // A resize of the grid applies the rule again.
    sayfa->setEkranGenisligi([] { return 1280; });
    sayfa->resize(sayfa->width() + 100, sayfa->height());
    QTRY_COMPARE(g->columnWidth(QStringLiteral("STOKADI")) % qMax(1, (g->width() - 30) / S), 0);
}

// "Excel Kaydet" writes every basket line to the chosen file (as .xlsx); cancelling
// writes nothing.
void TestSepetSayfasi::excelKaydet()
{
    sayfa->ssepetShow();
    QTemporaryDir dizin;
    const QString secilen = dizin.filePath(QStringLiteral("sepet.xls"));
    SetKaydetDiyalogu([&](QWidget *, const QString &) { return secilen; });
    QTest::mouseClick(sayfa->Button2, Qt::LeftButton);
    SetKaydetDiyalogu({});
    const QString yazilan = dizin.filePath(QStringLiteral("sepet.xlsx"));
    QVERIFY(QFile::exists(yazilan));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), yazilan, QStringLiteral("xl/sharedStrings.xml")});
    QVERIFY(unzip.waitForFinished(30000));
    const QString metinler = QString::fromUtf8(unzip.readAllStandardOutput());
    const int ad = sepet->fieldIndex(QStringLiteral("STOKADI"));
    for (int r = 0; r < sepet->recordCount(); ++r)
        QVERIFY2(metinler.contains(sepet->asString(r, ad).toHtmlEscaped()), qPrintable(sepet->asString(r, ad)));

    SetKaydetDiyalogu([](QWidget *, const QString &) { return QString(); });
    QFile::remove(yazilan);
    QTest::mouseClick(sayfa->Button2, Qt::LeftButton);
    SetKaydetDiyalogu({});
    QVERIFY(!QFile::exists(yazilan));
    QVERIFY(QDir(dizin.path()).isEmpty());
}

// The tab show stops after the basket load when SepetVer2 raised an error: the error
// reaches the default error display and the order-form lists are not asked. A
// connection that cannot be opened is no error: the old table stays, the show goes on.
void TestSepetSayfasi::sekmeSepetHatasindaDurur_data()
{
    QTest::addColumn<bool>("sunucuHatasi");   // else the server cannot be reached
    QTest::newRow("SepetVer2 raises an error") << true;
    QTest::newRow("no connection") << false;
}

void TestSepetSayfasi::sekmeSepetHatasindaDurur()
{
    QFETCH(bool, sunucuHatasi);
    gosterVeUyariyiBekle();
    QCOMPARE(sepet->recordCount(), 5);
    baslik.clear();
    sunucu->reset();
    if (sunucuHatasi)
        QVERIFY(sunucu->fault(QStringLiteral("SepetVer2"), QStringLiteral("error")));
    else
        sunucu->stop();
    MesajSinama::Temizle();
    baglantiMesajlari.clear();
    sayfa->ssepetShow();
    // the old table stays, the caption is not written again
    QCOMPARE(sepet->recordCount(), 5);
    QCOMPARE(baslik, QString());
    const auto kayitlar = MesajSinama::Kayitlar();
    if (sunucuHatasi) {
        QCOMPARE(kayitlar.size(), 1);
        QVERIFY(kayitlar[0].standart);
        QVERIFY2(kayitlar[0].metin.contains(QStringLiteral("SepetVer2")), qPrintable(kayitlar[0].metin));
        QCOMPARE(cagrilar(QStringLiteral("SepetVer2")).size(), 1);
        QCOMPARE(cagrilar(QStringLiteral("TeslimVer")).size(), 0);
        QCOMPARE(cagrilar(QStringLiteral("KargoVer")).size(), 0);
        QVERIFY(baglantiMesajlari.isEmpty());
    } else {
        QCOMPARE(kayitlar.size(), 0);
        // the basket load's connection check and the one of the order-form lists
        QCOMPARE(baglantiMesajlari,
                 (QStringList{QString::fromUtf8(BaglantiKurulamiyorMesaji), QString::fromUtf8(BaglantiKurulamiyorMesaji)}));
    }
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// "Gönder" confirmed, the order not stored. An error raised by SiparisKaydet is shown
// by the default error display alone; a false answer and a connection that cannot be
// opened end in "Sipariş Göndermede Hata". The basket is not reloaded, the note stays.
void TestSepetSayfasi::siparisGonderilemezse_data()
{
    QTest::addColumn<int>("durum");   // 0 server error, 1 false answer, 2 no connection
    QTest::addColumn<bool>("gonderimHatasi");
    QTest::addColumn<bool>("standartHata");
    QTest::addColumn<int>("baglantiMesaji");
    QTest::newRow("SiparisKaydet raises an error") << 0 << false << true << 0;
    QTest::newRow("SiparisKaydet answers false") << 1 << true << false << 0;
    QTest::newRow("no connection") << 2 << true << false << 1;
}

void TestSepetSayfasi::siparisGonderilemezse()
{
    QFETCH(int, durum);
    QFETCH(bool, gonderimHatasi);
    QFETCH(bool, standartHata);
    QFETCH(int, baglantiMesaji);
    gonderilebilirForm();
    const int satirlar = sepet->recordCount();
    if (durum == 1) {
        // a delivery status the server does not know makes it answer false
        sayfa->teslimbox->setSecenekler({{QStringLiteral("Bilinmeyen"), 999}});
        sayfa->teslimbox->setItemIndex(0);
    }
    int onay = 0;
    SetSiparisOnayKancasi([&](TONAYSIP &) {
        ++onay;
        return int(QDialog::Accepted);
    });
    sunucu->reset();
    if (durum == 0)
        QVERIFY(sunucu->fault(QStringLiteral("SiparisKaydet"), QStringLiteral("error")));
    if (durum == 2)
        sunucu->stop();
    MesajSinama::Temizle();
    baglantiMesajlari.clear();
    sayfa->Button1Click();
    QCOMPARE(onay, 1);

    QStringList mesajlar;
    int standart = 0;
    for (const GosterilenMesaj &m : MesajSinama::Kayitlar()) {
        mesajlar << m.metin;
        standart += m.standart;
    }
    QCOMPARE(mesajlar.size(), 1);
    QCOMPARE(standart, standartHata ? 1 : 0);
    QCOMPARE(mesajlar.contains(QStringLiteral("Sipariş Göndermede Hata")), gonderimHatasi);
    if (standartHata)
        QVERIFY2(mesajlar[0].contains(QStringLiteral("SiparisKaydet")), qPrintable(mesajlar[0]));
    else
        QCOMPARE(MesajSinama::Kayitlar()[0].tur, int(mtHata));
    QCOMPARE(baglantiMesajlari.size(), baglantiMesaji);
    if (durum != 2) {
        QCOMPARE(cagrilar(QStringLiteral("SiparisKaydet")).size(), 1);
        QCOMPARE(cagrilar(QStringLiteral("SepetVer2")).size(), 0);
    }
    QCOMPARE(sepet->recordCount(), satirlar);
    QCOMPARE(sayfa->aciklamagir->toPlainText(), QStringLiteral("not"));
    // the main connection is left closed after the error as well
    QVERIFY(!bagc->Connected());
}

// A failed overdue check writes nothing: the label keeps what an earlier check wrote,
// and after a tab show (which clears it) it stays empty.
void TestSepetSayfasi::uyariBasarisizsaYazmaz_data()
{
    QTest::addColumn<bool>("sunucuHatasi");   // else the connection cannot be opened
    QTest::newRow("CariVadeGunGecmismiBul raises an error") << true;
    QTest::newRow("no connection") << false;
}

void TestSepetSayfasi::uyariBasarisizsaYazmaz()
{
    QFETCH(bool, sunucuHatasi);
    QString beklenen;
    {
        bagc->Open();
        TServerMethods1Client dogrudan(*bagc);
        beklenen = dogrudan.CariVadeGunGecmismiBul(1001);
        bagc->Close();
    }
    QVERIFY(!beklenen.isEmpty());
    QSignalSpy bitti(sayfa.get(), &TSepetSayfasi::uyariKontroluBitti);
    QSignalSpy yazildi(sayfa.get(), &TSepetSayfasi::uyariYazildi);
    sayfa->CariBakiyeUyariBaslat();
    QVERIFY(bitti.wait(10000));
    QCOMPARE(bitti.takeFirst().first().toBool(), true);
    QCOMPARE(sayfa->lbluyarbakiye->text(), beklenen);
    QCOMPARE(yazildi.count(), 1);

    if (sunucuHatasi)
        QVERIFY(sunucu->fault(QStringLiteral("CariVadeGunGecmismiBul"), QStringLiteral("error"), 2));
    else
        bagc->setPort(1);
    // a later failing check leaves the earlier text
    sayfa->CariBakiyeUyariBaslat();
    QVERIFY(bitti.wait(10000));
    QCOMPARE(bitti.takeFirst().first().toBool(), false);
    QCOMPARE(sayfa->lbluyarbakiye->text(), beklenen);
    // a tab show clears the label; the failing check keeps it empty
    sayfa->ssepetShow();
    QVERIFY(bitti.count() > 0 || bitti.wait(10000));
    QCOMPARE(bitti.takeFirst().first().toBool(), false);
    QCOMPARE(sayfa->lbluyarbakiye->text(), QString());
    QCOMPARE(yazildi.count(), 1);
    QVERIFY(MesajSinama::Kayitlar().isEmpty());
}

// Every check runs on a thread of its own: six checks whose answers the server holds
// back are all at the server together, before any of them has ended. Each thread frees
// itself when its check is done.
void TestSepetSayfasi::uyariKontrolleriKendiIpliklerinde()
{
    QTRY_COMPARE(SuruyenUyariKontrolleri(), 0);
    QSignalSpy bitti(sayfa.get(), &TSepetSayfasi::uyariKontroluBitti);
    constexpr int adet = 6;
    sunucu->reset();
    QVERIFY(sunucu->fault(QStringLiteral("CariVadeGunGecmismiBul"), QStringLiteral("delay"), adet, 3000));
    for (int i = 0; i < adet; ++i)
        sayfa->CariBakiyeUyariBaslat();
    QCOMPARE(SuruyenUyariKontrolleri(), adet);
    QTRY_COMPARE(cagrilar(QStringLiteral("CariVadeGunGecmismiBul")).size(), adet);
    QCOMPARE(bitti.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), adet, 20000);
    for (const QList<QVariant> &b : bitti)
        QCOMPARE(b.first().toBool(), true);
    QVERIFY(!sayfa->lbluyarbakiye->text().isEmpty());
    QTRY_COMPARE(SuruyenUyariKontrolleri(), 0);
}

// A check still running when the page goes away: the page does not wait for it, the
// check ends, writes nowhere and frees its thread.
void TestSepetSayfasi::sayfaKapanincaUyariKontroluZararsiz()
{
    QTRY_COMPARE(SuruyenUyariKontrolleri(), 0);
    sunucu->reset();
    QVERIFY(sunucu->fault(QStringLiteral("CariVadeGunGecmismiBul"), QStringLiteral("delay"), 1, 1000));
    sayfa->ssepetShow();
    QTRY_COMPARE(cagrilar(QStringLiteral("CariVadeGunGecmismiBul")).size(), 1);
    sayfa.reset();
    QCOMPARE(SuruyenUyariKontrolleri(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(SuruyenUyariKontrolleri(), 0, 15000);
    QVERIFY(MesajSinama::Kayitlar().isEmpty());
}

// "Gönder" is the tab's default button: Enter on the grid, an option group or the firm
// combo box presses it; the note memo takes Enter as a line break; a focused button of
// the page answers Enter itself.
void TestSepetSayfasi::enterGonderiBasar_data()
{
    QTest::addColumn<QString>("hedef");
    QTest::addColumn<int>("tus");
    QTest::addColumn<bool>("gonder");
    QTest::newRow("grid, Return") << QStringLiteral("cxGridDBTableView1") << int(Qt::Key_Return) << true;
    QTest::newRow("grid, keypad Enter") << QStringLiteral("cxGridDBTableView1") << int(Qt::Key_Enter) << true;
    QTest::newRow("delivery status") << QStringLiteral("teslimbox") << int(Qt::Key_Return) << true;
    QTest::newRow("cargo type") << QStringLiteral("boxkargo") << int(Qt::Key_Return) << true;
    QTest::newRow("cargo firm") << QStringLiteral("kargocombo") << int(Qt::Key_Return) << true;
    QTest::newRow("note memo") << QStringLiteral("aciklamagir") << int(Qt::Key_Return) << false;
    QTest::newRow("\"Hepsini Seç\" focused") << QStringLiteral("Button4") << int(Qt::Key_Return) << false;
}

void TestSepetSayfasi::enterGonderiBasar()
{
    QFETCH(QString, hedef);
    QFETCH(int, tus);
    QFETCH(bool, gonder);
    gosterVeUyariyiBekle();
    sayfa->boxkargo->dugme(1)->click();
    sayfa->show();
    sayfa->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sayfa.get()));
    QWidget *w = nullptr;
    if (hedef == QStringLiteral("teslimbox"))
        w = sayfa->teslimbox->dugme(0);
    else if (hedef == QStringLiteral("boxkargo"))
        w = sayfa->boxkargo->dugme(1);
    else
        w = sayfa->findChild<QWidget *>(hedef);
    QVERIFY2(w, qPrintable(hedef));
    if (hedef == QStringLiteral("cxGridDBTableView1"))
        QCOMPARE(w, static_cast<QWidget *>(sayfa->cxGrid2->view()));
    w->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w);
    QSignalSpy gonderildi(sayfa->Button1, &QPushButton::clicked);
    QSignalSpy hepsiniSec(sayfa->Button4, &QPushButton::clicked);
    int onay = 0;
    SetSiparisOnayKancasi([&](TONAYSIP &) {
        ++onay;
        return int(QDialog::Rejected);
    });
    sayfa->aciklamagir->setPlainText(QStringLiteral("ilk"));
    sayfa->aciklamagir->moveCursor(QTextCursor::End);
    MesajSinama::Temizle();
    QTest::keyClick(w, Qt::Key(tus), tus == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(gonderildi.count(), gonder ? 1 : 0);
    // the form is complete: a press of "Gönder" leads to the confirmation
    QCOMPARE(onay, gonder ? 1 : 0);
    QCOMPARE(hepsiniSec.count(), hedef == QStringLiteral("Button4") ? 1 : 0);
    QCOMPARE(sayfa->aciklamagir->toPlainText(),
             hedef == QStringLiteral("aciklamagir") ? QStringLiteral("ilk\n") : QStringLiteral("ilk"));
}

// The summary of the confirmation uses a fixed-pitch face (Courier New or, where it is
// missing, another one), so the colons of its seven labels stand in one column.
void TestSepetSayfasi::onayOzetiEsAralikli()
{
    gonderilebilirForm();
    QStringList satirlar;
    bool sabit2 = false, sabit3 = false, yedek = false;
    QList<int> genislikler;
    SetSiparisOnayKancasi([&](TONAYSIP &d) {
        sabit2 = QFontInfo(d.Label2->font()).fixedPitch();
        sabit3 = QFontInfo(d.Label3->font()).fixedPitch();
        // on a machine without the face the fallback is still fixed-pitch
        QFont yok = d.Label2->font();
        yok.setFamily(QStringLiteral("Yok Böyle Bir Yazı Ailesi"));
        yedek = QFontInfo(yok).fixedPitch();
        satirlar = d.Label2->text().split(QStringLiteral("\r\n"));
        const QFontMetrics fm(d.Label2->font());
        for (const QString &s : satirlar)
            genislikler << fm.horizontalAdvance(s.left(s.indexOf(QLatin1Char(':')) + 1));
        return int(QDialog::Rejected);
    });
    sayfa->Button1Click();
    QVERIFY(sabit2);
    QVERIFY(sabit3);
    QVERIFY(yedek);
    QCOMPARE(satirlar.size(), 7);
    for (const QString &s : satirlar)
        QCOMPARE(s.indexOf(QLatin1Char(':')), 9);
    for (int g : genislikler)
        QCOMPARE(g, genislikler.first());
}

// "Hepsini Seç" and "Seçimleri Kaldır" on a basket of five lines: five selection calls
// in table order, also for lines that already had the value, and one computation of
// the totals.
void TestSepetSayfasi::hepsiniSecimle_data()
{
    QTest::addColumn<int>("secim");
    QTest::newRow("Hepsini Seç") << 1;
    QTest::newRow("Seçimleri Kaldır") << 0;
}

void TestSepetSayfasi::hepsiniSecimle()
{
    QFETCH(int, secim);
    gosterVeUyariyiBekle();
    QCOMPARE(sepet->recordCount(), 5);
    const int sec = sepet->fieldIndex(QStringLiteral("SEC"));
    const int sira = sepet->fieldIndex(QStringLiteral("SIRANO"));
    QJsonArray beklenen;
    int zatenOyle = 0;
    for (int r = 0; r < sepet->recordCount(); ++r) {
        beklenen.append(QJsonArray{sepet->asInteger(r, sira), secim});
        zatenOyle += sepet->asInteger(r, sec) == secim;
    }
    QVERIFY(zatenOyle > 0 && zatenOyle < 5);
    QSignalSpy toplamlar(sayfa.get(), &TSepetSayfasi::toplamlarHesaplandi);
    sunucu->reset();
    (secim ? sayfa->Button4 : sayfa->Button5)->click();
    QCOMPARE(cagrilar(QStringLiteral("SepetSecimGuncelle")), beklenen);
    QCOMPARE(toplamlar.count(), 1);
    for (int r = 0; r < sepet->recordCount(); ++r)
        QCOMPARE(sepet->asInteger(r, sec), secim);
    QCOMPARE(sayfa->geneltoplaml->text(), SepetToplamMetni(SepetToplamHesapla(*sepet)).genel);
    QCOMPARE(cagrilar(QStringLiteral("SepetVer2")).size(), 0);
}

// "Hepsini Sil", Yes: "Sepet Silindi !" is shown while the basket is still the old one
// (SepetHepsiniSil has gone to the server, the reload not yet), then the basket is
// loaded empty.
void TestSepetSayfasi::hepsiniSilMesajiYuklemedenOnce()
{
    gosterVeUyariyiBekle();
    QVERIFY(sepet->recordCount() > 0);
    MesajSinama::Kapat();
    QString soru, bilgi;
    QStringList bilgiAnindakiCagrilar;
    int bilgiAnindakiSatir = -1;
    ModalIsle<QMessageBox>([&](QMessageBox *k) {
        soru = k->text();
        ModalIsle<QMessageBox>([&](QMessageBox *b) {
            bilgi = b->text();
            for (const QJsonValue v : sunucu->calls())
                bilgiAnindakiCagrilar << v.toObject().value(QStringLiteral("method")).toString();
            bilgiAnindakiSatir = sepet->recordCount();
            b->button(QMessageBox::Ok)->click();
        });
        k->button(QMessageBox::Yes)->click();
    });
    sunucu->reset();
    sayfa->HepsiniSil1Click();
    QCOMPARE(soru, QStringLiteral("Tüm Sepeti Silmek İstiyor musunuz "));
    QCOMPARE(bilgi, QStringLiteral("Sepet Silindi !"));
    QCOMPARE(bilgiAnindakiCagrilar, QStringList{QStringLiteral("SepetHepsiniSil")});
    QCOMPARE(bilgiAnindakiSatir, 5);
    QCOMPARE(cagrilar(QStringLiteral("SepetVer2")).size(), 1);
    QCOMPARE(sepet->recordCount(), 0);
    QCOMPARE(baslik, QStringLiteral("0=Sepet"));
}

QTEST_MAIN(TestSepetSayfasi)
#include "test_sepetsayfasi.moc"

