// The basket tab against the stand-in server, driven through its controls: load,
// totals, selection, the checks of "Gönder", the confirmation, deleting, the overdue
// check, Enter on the tab, and the road of an order from a stock row to a stored order.
#include "tests/ordering/sepetkontrolleri.h"

#include "app/mesajgoster.h"
#include "catalogue/stokayarinti.h"
#include "common/grid/gridexcel.h"
#include "ordering/sepethesap.h"
#include "ordering/sepetsayfasi.h"
#include "server/oturum.h"
#include "server/servermethods.h"

#include <QDir>
#include <QScrollBar>
#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonObject>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QAccessible>
#include <QtTest>

using namespace dorvanto;
using dorvanto::test::AcikBaglanti;
using dorvanto::test::DugmeyeBas;
using dorvanto::test::EtiketMetni;
using dorvanto::test::HucreyeTikla;
using dorvanto::test::KombodaSec;
using dorvanto::test::PencereCevabi;
using dorvanto::test::SecenegeTikla;
using dorvanto::test::SepetKontrolleri;
using dorvanto::test::TestSunucusu;
using dorvanto::test::Yaz;

class TestSepetSayfasi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sekmeGosterilinceSepetYuklenir();
    void secKolonundaCiftTiklamaSecimiDegistirir();
    void digerKolondaDegistirmeDiyaloguAcilir();
    void sunucuYokkenHepsiniSecTekMesaj();
    void firmalarYuklenemezseGonderilmez_data();
    void firmalarYuklenemezseGonderilmez();
    void kargoTuruKlavyeyleSecilir();
    void secimYazilamazsaSunucununDegeriKalir_data();
    void secimYazilamazsaSunucununDegeriKalir();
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
    void gecBitenBasarisizUyariYazmaz();
    void uyariKontrolleriKendiIpliklerinde();
    void sayfaKapanincaUyariKontroluZararsiz();
    void enterGonderiBasar_data();
    void enterGonderiBasar();
    void onayOzetiEsAralikli();
    void hepsiniSecimle_data();
    void hepsiniSecimle();
    void hepsiniSilMesajiYuklemedenOnce();
    void yenilemedeYerKorunur_data();
    void yenilemedeYerKorunur();

private:
    QJsonArray cagrilar(const QString &yontem);
    void sayfaKur(int carino);
    // Shows the tab and waits until its overdue check has ended.
    void gosterVeUyariyiBekle();
    // A form that can be sent: the tab shown, a delivery status, the cargo type with
    // one firm (chosen at once), ticked lines as the demo basket has them, a note.
    void gonderilebilirForm();
    // The overdue text the server gives for customer 1001.
    QString vadeUyarisi();

    std::unique_ptr<TestSunucusu> sunucu;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<ResultTable> sepet;
    std::unique_ptr<SepetIslemleri> islem;
    std::unique_ptr<TSepetSayfasi> sayfa;
    std::unique_ptr<SepetKontrolleri> k;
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
    k.reset();
    sayfa.reset();
    islem.reset();
    oturum = std::make_unique<Oturum>();
    oturum->bagc.setHostName(sunucu->host());
    oturum->bagc.setPort(sunucu->port());
    oturum->bagc.connectTimeoutMs = 1000;
    TSonucBilgisi &sbilgi = oturum->sbilgi;
    sbilgi.SetCARINO(carino);
    sbilgi.SetSirano(1);
    sbilgi.SetADI(QStringLiteral("BAYI"));
    sbilgi.SetCariAdi(QStringLiteral("Özgür Oto Yedek Parça"));
    sbilgi.SetMusteriTipi(3);
    sepet = std::make_unique<ResultTable>();
    islem = std::make_unique<SepetIslemleri>(oturum->bagc, oturum->sbilgi, *sepet);
    sayfa = std::make_unique<TSepetSayfasi>(*oturum, *islem);
    connect(sayfa.get(), &SekmeEkrani::baslikDegisti, this, [this](const QString &b) { baslik = b; });
    sayfa->setEkranGenisligi([] { return 1280; });
    sayfa->resize(1200, 700);
    sayfa->MusteriTipiUygula(3);
    sayfa->show();
    QVERIFY(QTest::qWaitForWindowExposed(sayfa.get()));
    k = std::make_unique<SepetKontrolleri>(sayfa.get());
    QVERIFY2(k->eksikler().isEmpty(), qPrintable(k->eksikler()));
}

void TestSepetSayfasi::cleanup()
{
    k.reset();
    sayfa.reset();
    islem.reset();
    SetBaglantiMesajKancasi({});
    MesajSinama::Kapat();
    sunucu.reset();
}

void TestSepetSayfasi::gosterVeUyariyiBekle()
{
    QSignalSpy bitti(sayfa.get(), &TSepetSayfasi::uyariKontroluBitti);
    sayfa->goster();
    QVERIFY(bitti.count() > 0 || bitti.wait(10000));
}

void TestSepetSayfasi::gonderilebilirForm()
{
    gosterVeUyariyiBekle();
    QVERIFY(SeciliVarmi(*sepet));
    SecenegeTikla(k->teslimbox, 0);
    SecenegeTikla(k->boxkargo, 1);
    QCOMPARE(k->kargocombo->currentIndex(), 1);
    Yaz(k->aciklamagir, QStringLiteral("not"));
}

QString TestSepetSayfasi::vadeUyarisi()
{
    auto b = AcikBaglanti(*sunucu);
    return TServerMethods1Client(*b).CariVadeGunGecmismiBul(1001);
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
    QSignalSpy bitti(sayfa.get(), &TSepetSayfasi::uyariKontroluBitti);
    sayfa->goster();
    QCOMPARE(sepet->recordCount(), 5);
    QCOMPARE(baslik, QStringLiteral("5=Sepet"));
    // The totals are those of the ticked lines, the footer counts every line.
    const SepetToplamMetinleri m = SepetToplamMetni(SepetToplamHesapla(*sepet));
    QCOMPARE(k->geneltoplaml->text(), m.genel);
    QCOMPARE(k->aratoplaml->text(), m.toplam);
    QVERIFY(k->geneltoplaml->text() != QStringLiteral("0.00"));
    QCOMPARE(k->cxGrid2->footerText(QStringLiteral("VERILISTARIHI")), QStringLiteral("5"));
    // Second delivery status preselected, no cargo type chosen.
    QCOMPARE(k->teslimbox->count(), 3);
    QCOMPARE(k->teslimbox->itemIndex(), 1);
    QCOMPARE(k->boxkargo->count(), 3);
    QCOMPARE(k->boxkargo->itemIndex(), -1);
    // Customer type 3 does not see the status column.
    QVERIFY(!k->cxGrid2->isColumnVisible(QStringLiteral("DURUM")));
    // The overdue check lands in the label, as the server says it.
    QVERIFY(bitti.count() > 0 || bitti.wait(10000));
    const QString beklenen = vadeUyarisi();
    QVERIFY(!beklenen.isEmpty());
    QCOMPARE(k->lbluyarbakiye->text(), beklenen);
    // The next show clears the label at once; its own check writes it again.
    sunucu->reset();
    QVERIFY(sunucu->fault(QStringLiteral("CariVadeGunGecmismiBul"), QStringLiteral("delay"), 1, 1500));
    bitti.clear();
    sayfa->goster();
    QCOMPARE(k->lbluyarbakiye->text(), QString());
    QVERIFY(bitti.wait(10000));
    QCOMPARE(k->lbluyarbakiye->text(), beklenen);
    QCOMPARE(cagrilar(QStringLiteral("CariVadeGunGecmismiBul")), (QJsonArray{QJsonArray{1001}}));
}

void TestSepetSayfasi::secKolonundaCiftTiklamaSecimiDegistirir()
{
    PencereCevabi<Tstokayarinti> diyalog([](Tstokayarinti *d) { DugmeyeBas(d, "ParcaliTus2"); });
    sayfa->goster();
    const int secKolonu = sepet->fieldIndex(QStringLiteral("SEC"));
    int satir = -1;
    for (int r = 0; r < sepet->recordCount() && satir < 0; ++r)
        if (sepet->asInteger(r, secKolonu) == 0)
            satir = r;
    QVERIFY(satir >= 0);
    const QString onceki = k->geneltoplaml->text();
    sunucu->reset();
    HucreyeTikla(k->cxGrid2, satir, QStringLiteral("SEC"), true);
    QCOMPARE(diyalog.sayi(), 0);
    QCOMPARE(sepet->asInteger(satir, secKolonu), 1);
    const QJsonArray c = cagrilar(QStringLiteral("SepetSecimGuncelle"));
    QCOMPARE(c.size(), 1);
    const int sirano = sepet->asInteger(satir, sepet->fieldIndex(QStringLiteral("SIRANO")));
    QCOMPARE(c[0].toArray(), (QJsonArray{sirano, 1}));
    QVERIFY(k->geneltoplaml->text() != onceki);
    // No reload: the flag was written locally.
    QCOMPARE(cagrilar(QStringLiteral("SepetVer2")).size(), 0);
}

// "Satır Değiştir" of the grid's menu on a cell outside "Seç" opens the change dialog
// of the line.
void TestSepetSayfasi::digerKolondaDegistirmeDiyaloguAcilir()
{
    int stokno = -1;
    PencereCevabi<Tstokayarinti> diyalog([&](Tstokayarinti *d) {
        stokno = d->stokno();
        DugmeyeBas(d, "ParcaliTus2");
    });
    sayfa->goster();
    sunucu->reset();
    HucreyeTikla(k->cxGrid2, 1, QStringLiteral("BARKOD"));
    k->Deitir1->trigger();
    QCOMPARE(diyalog.sayi(), 1);
    QCOMPARE(stokno, sepet->asInteger(1, sepet->fieldIndex(QStringLiteral("STOKNO"))));
    QCOMPARE(cagrilar(QStringLiteral("SepetSecimGuncelle")).size(), 0);
    QCOMPARE(cagrilar(QStringLiteral("SepetGuncelle2")).size(), 0);
}

// With the server gone "Hepsini Seç" stops at the first line it cannot store: one
// message, and every line keeps the flag the server has.
void TestSepetSayfasi::sunucuYokkenHepsiniSecTekMesaj()
{
    sayfa->goster();
    const int satirlar = sepet->recordCount();
    QVERIFY(satirlar > 1);
    const int sec = sepet->fieldIndex(QStringLiteral("SEC"));
    QList<int> onceki;
    for (int r = 0; r < satirlar; ++r)
        onceki << sepet->asInteger(r, sec);
    QVERIFY(onceki.contains(0));
    const QString toplamOnce = k->geneltoplaml->text();
    sunucu->stop();
    baglantiMesajlari.clear();
    QTest::mouseClick(k->Button4, Qt::LeftButton);
    QCOMPARE(baglantiMesajlari, QStringList{QString::fromUtf8(BaglantiKurulamiyorMesaji)});
    for (int r = 0; r < satirlar; ++r)
        QCOMPARE(sepet->asInteger(r, sec), onceki[r]);
    QCOMPARE(k->geneltoplaml->text(), toplamOnce);
}

// The firms of the newly chosen cargo type cannot be loaded: no firm of the type chosen
// before stays in the combo, and "Gönder" stops at the missing firm.
void TestSepetSayfasi::firmalarYuklenemezseGonderilmez_data()
{
    QTest::addColumn<bool>("sunucuDurur");
    QTest::newRow("KargolarVer hatası") << false;
    QTest::newRow("sunucu yok") << true;
}
void TestSepetSayfasi::firmalarYuklenemezseGonderilmez()
{
    QFETCH(bool, sunucuDurur);
    gonderilebilirForm();
    QVERIFY(k->kargocombo->currentIndex() > 0);
    if (sunucuDurur)
        sunucu->stop();
    else
        QVERIFY(sunucu->fault(QStringLiteral("KargolarVer"), QStringLiteral("error")));
    SecenegeTikla(k->boxkargo, 0);
    QCOMPARE(k->boxkargo->itemIndex(), 0);
    QCOMPARE(k->kargocombo->count(), 0);
    QVERIFY(k->uyarikargo->text().isEmpty());
    if (!sunucuDurur)
        sunucu->reset();
    MesajSinama::Temizle();
    PencereCevabi<TONAYSIP> onay([](TONAYSIP *d) { DugmeyeBas(d, "Evet"); });
    QTest::mouseClick(k->Button1, Qt::LeftButton);
    QCOMPARE(onay.sayi(), 0);
    QCOMPARE(MesajSinama::Kayitlar().size(), 1);
    QCOMPARE(MesajSinama::Kayitlar()[0].metin, QString::fromUtf8(KargoFirmasiYokMesaji));
    if (!sunucuDurur)
        QCOMPARE(cagrilar(QStringLiteral("SiparisKaydet")).size(), 0);
}

// A cargo type chosen without the mouse (space, an arrow key, the toggle action of a
// screen reader) loads its firms exactly as a click does: one KargolarVer per choice.
void TestSepetSayfasi::kargoTuruKlavyeyleSecilir()
{
    gosterVeUyariyiBekle();
    const QVector<Secenek> turler = k->boxkargo->secenekler();
    QVERIFY(turler.size() >= 2);
    QRadioButton *ilk = SepetKontrolleri::Secenek(k->boxkargo, 0);
    ilk->setFocus();
    sunucu->reset();
    QTest::keyClick(ilk, Qt::Key_Space);
    QCOMPARE(k->boxkargo->itemIndex(), 0);
    QCOMPARE(cagrilar(QStringLiteral("KargolarVer")), (QJsonArray{QJsonArray{turler[0].id}}));
    QVERIFY(k->kargocombo->count() > 1);
    sunucu->reset();
    QTest::keyClick(ilk, Qt::Key_Down);
    QCOMPARE(k->boxkargo->itemIndex(), 1);
    QCOMPARE(cagrilar(QStringLiteral("KargolarVer")), (QJsonArray{QJsonArray{turler[1].id}}));
    QVERIFY(k->kargocombo->count() > 1);
    sunucu->reset();
    QAccessibleInterface *erisim = QAccessible::queryAccessibleInterface(ilk);
    QVERIFY(erisim && erisim->actionInterface());
    erisim->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(k->boxkargo->itemIndex(), 0);
    QCOMPARE(cagrilar(QStringLiteral("KargolarVer")), (QJsonArray{QJsonArray{turler[0].id}}));
}

// SepetSecimGuncelle fails: the tick (a double click on "Seç", or "Hepsini Seç") goes
// back to the server's flag, the dealer is told, and the totals and what the order
// would hold are the server's.
void TestSepetSayfasi::secimYazilamazsaSunucununDegeriKalir_data()
{
    QTest::addColumn<bool>("hepsi");
    QTest::newRow("Seç kolonu") << false;
    QTest::newRow("Hepsini Seç") << true;
}
void TestSepetSayfasi::secimYazilamazsaSunucununDegeriKalir()
{
    QFETCH(bool, hepsi);
    gosterVeUyariyiBekle();
    const int sec = sepet->fieldIndex(QStringLiteral("SEC"));
    int secilmemis = -1;
    for (int r = 0; r < sepet->recordCount() && secilmemis < 0; ++r)
        if (sepet->asInteger(r, sec) == 0)
            secilmemis = r;
    QVERIFY(secilmemis >= 0);
    const QString toplamOnce = k->geneltoplaml->text();
    QVERIFY(sunucu->fault(QStringLiteral("SepetSecimGuncelle"), QStringLiteral("error"), 10));
    MesajSinama::Temizle();
    if (hepsi)
        QTest::mouseClick(k->Button4, Qt::LeftButton);
    else
        HucreyeTikla(k->cxGrid2, secilmemis, QStringLiteral("SEC"), true);
    const auto mesajlar = MesajSinama::Kayitlar();
    QCOMPARE(mesajlar.size(), 1);
    QCOMPARE(mesajlar[0].metin, QString::fromUtf8(BaglantiKurulamiyorMesaji));
    QCOMPARE(sepet->asInteger(secilmemis, sec), 0);
    QCOMPARE(k->geneltoplaml->text(), toplamOnce);
    // The local flags are the server's, line by line.
    ResultTable sunucuda;
    {
        auto b = AcikBaglanti(*sunucu);
        TServerMethods1Client proxy(*b);
        DataPacket *p = proxy.SepetVer2(1001);
        QVERIFY(p);
        sunucuda.loadFromPacket(std::move(p->data));
    }
    QCOMPARE(sunucuda.recordCount(), sepet->recordCount());
    const int sira = sepet->fieldIndex(QStringLiteral("SIRANO"));
    for (int r = 0; r < sepet->recordCount(); ++r) {
        QVERIFY(sunucuda.locate(QStringLiteral("SIRANO"), sepet->asInteger(r, sira)));
        QCOMPARE(sepet->asInteger(r, sec), sunucuda.fieldByName(QStringLiteral("SEC")).asInteger());
    }
}

// The checks of "Gönder", in their order, each answered with one warning.
void TestSepetSayfasi::gonderKontrolleri()
{
    auto gonder = [this] {
        MesajSinama::Temizle();
        QTest::mouseClick(k->Button1, Qt::LeftButton);
        const auto kayitlar = MesajSinama::Kayitlar();
        return kayitlar.size() == 1 && kayitlar[0].tur == int(mtUyari) ? kayitlar[0].metin : QStringLiteral("?");
    };
    // A show whose order-form lists could not be read leaves no delivery status.
    QVERIFY(sunucu->fault(QStringLiteral("TeslimVer"), QStringLiteral("error")));
    sayfa->goster();
    QCOMPARE(k->teslimbox->count(), 0);
    // 1. nothing ticked
    QTest::mouseClick(k->Button5, Qt::LeftButton);
    QCOMPARE(gonder(), QStringLiteral("Gönderilecek Parça Yok "));
    // 2. no delivery status
    QTest::mouseClick(k->Button4, Qt::LeftButton);
    QCOMPARE(gonder(), QStringLiteral("Lütfen Teslim Durumu Seçiniz !"));
    // 3. no cargo type (the next show fills the lists and chooses a delivery status)
    sayfa->goster();
    QCOMPARE(k->teslimbox->itemIndex(), 1);
    QCOMPARE(gonder(), QStringLiteral("Lütfen Kargo Türünü Seçiniz !"));
    // 4. a type with several firms: none chosen; the blank counts as none
    SecenegeTikla(k->boxkargo, 0);
    QVERIFY(k->kargocombo->count() > 2);
    QCOMPARE(k->kargocombo->currentIndex(), 0);
    QCOMPARE(gonder(), QStringLiteral("Lütfen Kargo  Seçiniz !"));
    QCOMPARE(cagrilar(QStringLiteral("SiparisKaydet")).size(), 0);
}

void TestSepetSayfasi::hayirHicbirSeyGondermez()
{
    QString ozet;
    PencereCevabi<TONAYSIP> onay([&](TONAYSIP *d) {
        ozet = EtiketMetni(d, "Label2");
        DugmeyeBas(d, "Hayir");
    });
    sayfa->goster();
    SecenegeTikla(k->boxkargo, 1);   // one firm: chosen at once
    Yaz(k->aciklamagir, QStringLiteral("not"));
    QTest::mouseClick(k->Button1, Qt::LeftButton);
    QCOMPARE(onay.sayi(), 1);
    QVERIFY2(ozet.startsWith(QStringLiteral("Kullanıcı: BAYI\r\nCari     : Özgür Oto Yedek Parça\r\n")), qPrintable(ozet));
    QVERIFY(ozet.contains(QStringLiteral("Tutar    : ") + k->geneltoplaml->text()));
    QCOMPARE(cagrilar(QStringLiteral("SiparisKaydet")).size(), 0);
    QCOMPARE(k->aciklamagir->toPlainText(), QStringLiteral("not"));
}

void TestSepetSayfasi::bosSepetteHepsiniSilSormaz()
{
    // Not loaded yet: nothing asked.
    k->HepsiniSil1->trigger();
    QCOMPARE(MesajSinama::Kayitlar().size(), 0);
    sayfaKur(1004);   // a customer without basket lines
    sayfa->goster();
    QCOMPARE(sepet->recordCount(), 0);
    QCOMPARE(baslik, QStringLiteral("0=Sepet"));
    QCOMPARE(k->geneltoplaml->text(), QStringLiteral("0.00"));
    MesajSinama::Temizle();
    k->HepsiniSil1->trigger();
    QCOMPARE(MesajSinama::Kayitlar().size(), 0);
    QCOMPARE(cagrilar(QStringLiteral("SepetHepsiniSil")).size(), 0);
}

void TestSepetSayfasi::satirSilHayirGondermez()
{
    sayfa->goster();
    HucreyeTikla(k->cxGrid2, 0, QStringLiteral("BARKOD"));
    const int sirano = sepet->asInteger(0, sepet->fieldIndex(QStringLiteral("SIRANO")));
    MesajSinama::Temizle();
    MesajSinama::SonrakiCevap(mrNo);
    k->SatrSil1->trigger();
    QCOMPARE(MesajSinama::Kayitlar().size(), 1);
    QCOMPARE(MesajSinama::Kayitlar()[0].metin, QStringLiteral("Satırı silmek istiyor musunuz "));
    QCOMPARE(cagrilar(QStringLiteral("SepetSatirSil")).size(), 0);
    // Yes deletes, reloads, then reports.
    MesajSinama::SonrakiCevap(mrYes);
    k->SatrSil1->trigger();
    const QJsonArray c = cagrilar(QStringLiteral("SepetSatirSil"));
    QCOMPARE(c.size(), 1);
    QCOMPARE(c[0].toArray()[1].toInt(), sirano);
    QCOMPARE(sepet->recordCount(), 4);
    QVERIFY(!sepet->locate(QStringLiteral("SIRANO"), sirano));
    QCOMPARE(MesajSinama::Kayitlar().last().metin, QStringLiteral("Satır silindi !"));
}

void TestSepetSayfasi::tekFirmaKendiligindenSecilir()
{
    sayfa->goster();
    SecenegeTikla(k->boxkargo, 1);   // "Ambar": one firm
    QCOMPARE(k->kargocombo->count(), 2);
    QCOMPARE(k->kargocombo->itemText(0), QStringLiteral(" "));
    QCOMPARE(k->kargocombo->currentIndex(), 1);
    QCOMPARE(k->uyarikargo->text(), QStringLiteral("Ambar teslimatları Salı ve Cuma günleri yapılır."));
    // Choosing the blank clears the warning.
    KombodaSec(k->kargocombo, 0);
    QCOMPARE(k->kargocombo->currentIndex(), 0);
    QCOMPARE(k->uyarikargo->text(), QString());
}

void TestSepetSayfasi::siparisinYolu()
{
    sayfa->goster();
    // Untick everything so that the order holds exactly the lines ticked below.
    QTest::mouseClick(k->Button5, Qt::LeftButton);
    // A part from the stock search goes into the basket through the shared basket
    // operations (the stock screen's road).
    ResultTable stok;
    {
        auto b = AcikBaglanti(*sunucu);
        TServerMethods1Client proxy(*b);
        DataPacket *p = proxy.StokAraGetir(QStringLiteral("FREN"), oturum->BilgiKopyasi());
        QVERIFY(p && p->data.rowCount > 0);
        stok.loadFromPacket(std::move(p->data));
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

    // Its quantity is changed in the change dialog opened by a double click on the line.
    int sirano = 0;
    QVERIFY(islem->SatirBul(stokno, sirano));
    const int satir = sepet->recNo();
    auto oran = [&](const char *f) { return sepet->asFloat(satir, sepet->fieldIndex(QString::fromLatin1(f))); };
    const double ind[4] = {oran("INDIRIMORANI1"), oran("INDIRIMORANI2"), oran("INDIRIMORANI3"), oran("INDIRIMORANI4")};
    {
        PencereCevabi<Tstokayarinti> degistir([](Tstokayarinti *d) {
            if (auto *adet = d->findChild<QSpinBox *>(QStringLiteral("adet"))) {
                QTest::keyClick(adet, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(adet, QStringLiteral("4"));
            }
            DugmeyeBas(d, "ParcaliTus1");
        });
        sunucu->reset();
        HucreyeTikla(k->cxGrid2, satir, QStringLiteral("MIKTAR"), true);
        QCOMPARE(degistir.sayi(), 1);
    }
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

    // Two lines are ticked by double clicks on "Seç": the first other line and the new one.
    const int secKolonu = sepet->fieldIndex(QStringLiteral("SEC"));
    const int siraKolonu = sepet->fieldIndex(QStringLiteral("SIRANO"));
    const int digeri = sepet->asInteger(0, siraKolonu) != sirano ? 0 : 1;
    const QList<int> secilenler{sepet->asInteger(digeri, siraKolonu), sirano};
    sunucu->reset();
    for (int s : secilenler) {
        QVERIFY(sepet->locate(QStringLiteral("SIRANO"), s));
        const int r = sepet->recNo();
        HucreyeTikla(k->cxGrid2, r, QStringLiteral("SEC"), true);
        QCOMPARE(sepet->asInteger(r, secKolonu), 1);
    }
    c = cagrilar(QStringLiteral("SepetSecimGuncelle"));
    QCOMPARE(c.size(), 2);
    QCOMPARE(c[0].toArray(), (QJsonArray{secilenler[0], 1}));
    QCOMPARE(c[1].toArray(), (QJsonArray{secilenler[1], 1}));

    // Delivery, cargo type and its third firm; a note of three lines; send and confirm.
    SecenegeTikla(k->teslimbox, 0);
    SecenegeTikla(k->boxkargo, 0);
    KombodaSec(k->kargocombo, 2);
    QCOMPARE(k->kargocombo->currentIndex(), 2);
    const QString firma = k->kargocombo->currentText();
    ResultTable firmalar;
    {
        auto b = AcikBaglanti(*sunucu);
        TServerMethods1Client proxy(*b);
        TableReader *r = proxy.KargolarVer(k->boxkargo->secenekler()[0].id);
        QVERIFY(r);
        firmalar.loadFromReader(*r);
    }
    QVERIFY(firmalar.locate(QStringLiteral("ADI"), firma));
    const int firmaId = firmalar.fieldByName(QStringLiteral("SIRANO")).asInteger();
    Yaz(k->aciklamagir, QStringLiteral("birinci\nikinci\nüçüncü"));
    QString ozet;
    PencereCevabi<TONAYSIP> onay([&](TONAYSIP *d) {
        ozet = EtiketMetni(d, "Label2");
        DugmeyeBas(d, "Evet");
    });
    const int toplamSatir = sepet->recordCount();
    sunucu->reset();
    MesajSinama::Temizle();
    QTest::mouseClick(k->Button1, Qt::LeftButton);
    QCOMPARE(onay.sayi(), 1);
    QVERIFY2(ozet.endsWith(QStringLiteral("Açıklama : birinci\r\nikinci\r\nüçüncü")), qPrintable(ozet));
    c = cagrilar(QStringLiteral("SiparisKaydet"));
    QCOMPARE(c.size(), 1);
    p = c[0].toArray();
    QCOMPARE(p[1].toInt(), 1001);
    QCOMPARE(p[2].toInt(), k->teslimbox->secenekler()[0].id);
    QCOMPARE(p[3].toInt(), k->boxkargo->secenekler()[0].id);
    QCOMPARE(p[4].toString(), QStringLiteral("birinci\r\nikinci\r\nüçüncü"));
    QCOMPARE(p[5].toInt(), 1);          // _verenid = Sirano
    QCOMPARE(p[6].toInt(), firmaId);    // _kargoyeni = the firm's SIRANO
    QCOMPARE(MesajSinama::Kayitlar().last().metin, QStringLiteral("Siparişiniz Gönderildi !"));
    QCOMPARE(k->aciklamagir->toPlainText(), QString());
    // The basket holds the rest, the order exactly the ticked lines.
    QCOMPARE(sepet->recordCount(), toplamSatir - 2);
    for (int s : secilenler)
        QVERIFY(!sepet->locate(QStringLiteral("SIRANO"), s));
    {
        auto b = AcikBaglanti(*sunucu);
        TServerMethods1Client proxy(*b);
        TableReader *onceki = proxy.OncekiSiparisler(1001);
        QVERIFY(onceki && onceki->data.rowCount > 0);
    }
}

// At 1153 screen pixels or more the grid's width is shared out by the columns' weights;
// below it every column takes the width of its content. The rule runs on every resize.
void TestSepetSayfasi::genislikKurali()
{
    sayfa->goster();
    QVERIFY(sepet->recordCount() > 0);
    DataGrid *g = k->cxGrid2;
    auto genislikler = [g] {
        QList<int> l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << (g->isColumnVisible(g->column(c).field) ? g->columnWidth(g->column(c).field) : -1);
        return l;
    };
    int S = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->isColumnVisible(g->column(c).field) && !g->column(c).fixedWidth)
            S += g->column(c).weight;
    QVERIFY(S > 0);
    // Every visible column of free width is its weight times the unit of the grid's
    // width; when that is too narrow for an amount or a date, such a column has just
    // the width its content needs, taken from the others, and the columns together
    // still share the same width.
    auto agirlikli = [g, S] {
        const int u = (g->width() - 30) / S;
        const std::vector<int> enAz = g->contentMinimums();
        bool yukseltildi = false;
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->isColumnVisible(g->column(c).field) && !g->column(c).fixedWidth && g->column(c).weight * u < enAz[std::size_t(c)])
                yukseltildi = true;
        int toplam = 0, beklenenToplam = 0;
        for (int c = 0; c < g->columnCount(); ++c) {
            const GridColumn &kolon = g->column(c);
            if (!g->isColumnVisible(kolon.field) || kolon.fixedWidth)
                continue;
            const int w = g->columnWidth(kolon.field);
            const int kural = kolon.weight * u;
            toplam += w;
            beklenenToplam += kural;
            if (!yukseltildi && w != kural)
                return false;
            if (yukseltildi && (w < enAz[std::size_t(c)] || (kural < enAz[std::size_t(c)] && w != enAz[std::size_t(c)])))
                return false;
        }
        return toplam == beklenenToplam;
    };
    // The screen is `ekran` pixels wide when the user widens the tab by 40 pixels.
    auto genislet = [&](int ekran) {
        sayfa->setEkranGenisligi([ekran] { return ekran; });
        QSignalSpy boyut(g, &DataGrid::resized);
        sayfa->resize(sayfa->width() + 40, sayfa->height());
        QVERIFY(boyut.count() > 0 || boyut.wait(5000));
    };

    genislet(1153);
    QVERIFY(agirlikli());

    // 1152: content widths, whatever the grid's width. The description column is as
    // wide as its longest text.
    genislet(1152);
    QVERIFY(!agirlikli());
    const QList<int> icerik = genislikler();
    const QFontMetrics fm(g->view()->font());
    const int ad = sepet->fieldIndex(QStringLiteral("STOKADI"));
    int enUzun = 0;
    for (int r = 0; r < sepet->recordCount(); ++r)
        enUzun = qMax(enUzun, fm.horizontalAdvance(sepet->asString(r, ad)));
    QVERIFY2(g->columnWidth(QStringLiteral("STOKADI")) >= enUzun,
             qPrintable(QStringLiteral("%1 < %2").arg(g->columnWidth(QStringLiteral("STOKADI"))).arg(enUzun)));
    genislet(1152);
    QCOMPARE(genislikler(), icerik);

    genislet(1280);
    QVERIFY(agirlikli());
}

// "Excel Kaydet" writes every basket line to the chosen file (as .xlsx); cancelling
// writes nothing.
void TestSepetSayfasi::excelKaydet()
{
    sayfa->goster();
    QTemporaryDir dizin;
    const QString secilen = dizin.filePath(QStringLiteral("sepet.xls"));
    SetKaydetDiyalogu([&](QWidget *, const QString &) { return secilen; });
    QTest::mouseClick(k->Button2, Qt::LeftButton);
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
    QTest::mouseClick(k->Button2, Qt::LeftButton);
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
    sayfa->goster();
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
        // Another session has unticked the lines meanwhile: the server finds no ticked
        // line and answers false.
        const int sec = sepet->fieldIndex(QStringLiteral("SEC"));
        const int sira = sepet->fieldIndex(QStringLiteral("SIRANO"));
        for (int r = 0; r < satirlar; ++r)
            if (sepet->asInteger(r, sec) == 1)
                QCOMPARE(sunucu->cagir(QStringLiteral("SepetSecimGuncelle"), {sepet->asInteger(r, sira), 0}).durum, 200);
    }
    PencereCevabi<TONAYSIP> onay([](TONAYSIP *d) { DugmeyeBas(d, "Evet"); });
    sunucu->reset();
    if (durum == 0)
        QVERIFY(sunucu->fault(QStringLiteral("SiparisKaydet"), QStringLiteral("error")));
    if (durum == 2)
        sunucu->stop();
    MesajSinama::Temizle();
    baglantiMesajlari.clear();
    QTest::mouseClick(k->Button1, Qt::LeftButton);
    QCOMPARE(onay.sayi(), 1);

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
    QCOMPARE(k->aciklamagir->toPlainText(), QStringLiteral("not"));
    // the main connection is left closed after the error as well
    QVERIFY(!oturum->bagc.Connected());
}

// A failed overdue check writes nothing: after the tab show (which clears the label)
// it stays empty, and no message is shown.
void TestSepetSayfasi::uyariBasarisizsaYazmaz_data()
{
    QTest::addColumn<bool>("sunucuHatasi");   // else the connection cannot be opened
    QTest::newRow("CariVadeGunGecmismiBul raises an error") << true;
    QTest::newRow("no connection") << false;
}

void TestSepetSayfasi::uyariBasarisizsaYazmaz()
{
    QFETCH(bool, sunucuHatasi);
    const QString beklenen = vadeUyarisi();
    QVERIFY(!beklenen.isEmpty());
    QSignalSpy bitti(sayfa.get(), &TSepetSayfasi::uyariKontroluBitti);
    QSignalSpy yazildi(sayfa.get(), &TSepetSayfasi::uyariYazildi);
    sayfa->goster();
    QVERIFY(bitti.count() > 0 || bitti.wait(10000));
    QCOMPARE(bitti.takeFirst().first().toBool(), true);
    QCOMPARE(k->lbluyarbakiye->text(), beklenen);
    QCOMPARE(yazildi.count(), 1);

    if (sunucuHatasi)
        QVERIFY(sunucu->fault(QStringLiteral("CariVadeGunGecmismiBul"), QStringLiteral("error")));
    else
        oturum->bagc.setPort(1);
    sayfa->goster();
    QVERIFY(bitti.count() > 0 || bitti.wait(10000));
    QCOMPARE(bitti.takeFirst().first().toBool(), false);
    QCOMPARE(k->lbluyarbakiye->text(), QString());
    QCOMPARE(yazildi.count(), 1);
    QVERIFY(MesajSinama::Kayitlar().isEmpty());
}

// A check that fails after an earlier one has written leaves that text: the first
// show's check is answered late, after the second show has cleared the label; the
// second show's check fails later still (its answer takes longer than the read
// timeout).
void TestSepetSayfasi::gecBitenBasarisizUyariYazmaz()
{
    const QString beklenen = vadeUyarisi();
    QVERIFY(!beklenen.isEmpty());
    oturum->bagc.readTimeoutMs = 3000;
    QSignalSpy bitti(sayfa.get(), &TSepetSayfasi::uyariKontroluBitti);
    sunucu->reset();
    QVERIFY(sunucu->fault(QStringLiteral("CariVadeGunGecmismiBul"), QStringLiteral("delay"), 1, 1500));
    sayfa->goster();
    QTRY_COMPARE(cagrilar(QStringLiteral("CariVadeGunGecmismiBul")).size(), 1);
    QVERIFY(sunucu->fault(QStringLiteral("CariVadeGunGecmismiBul"), QStringLiteral("delay"), 1, 8000));
    sayfa->goster();
    QCOMPARE(k->lbluyarbakiye->text(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 2, 15000);
    QCOMPARE(bitti[0].first().toBool(), true);
    QCOMPARE(bitti[1].first().toBool(), false);
    QCOMPARE(k->lbluyarbakiye->text(), beklenen);
    QVERIFY(MesajSinama::Kayitlar().isEmpty());
}

// Every check runs on a thread of its own: the checks of six tab shows whose answers
// the server holds back are all at the server together, before any of them has ended.
// Each thread frees itself when its check is done.
void TestSepetSayfasi::uyariKontrolleriKendiIpliklerinde()
{
    QTRY_COMPARE(SuruyenUyariKontrolleri(), 0);
    QSignalSpy bitti(sayfa.get(), &TSepetSayfasi::uyariKontroluBitti);
    constexpr int adet = 6;
    sunucu->reset();
    QVERIFY(sunucu->fault(QStringLiteral("CariVadeGunGecmismiBul"), QStringLiteral("delay"), adet, 5000));
    for (int i = 0; i < adet; ++i)
        sayfa->goster();
    QCOMPARE(SuruyenUyariKontrolleri(), adet);
    QTRY_COMPARE(cagrilar(QStringLiteral("CariVadeGunGecmismiBul")).size(), adet);
    QCOMPARE(bitti.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), adet, 20000);
    for (const QList<QVariant> &b : bitti)
        QCOMPARE(b.first().toBool(), true);
    QVERIFY(!k->lbluyarbakiye->text().isEmpty());
    QTRY_COMPARE(SuruyenUyariKontrolleri(), 0);
}

// A check still running when the page goes away: the page does not wait for it, the
// check ends, writes nowhere and frees its thread.
void TestSepetSayfasi::sayfaKapanincaUyariKontroluZararsiz()
{
    QTRY_COMPARE(SuruyenUyariKontrolleri(), 0);
    sunucu->reset();
    QVERIFY(sunucu->fault(QStringLiteral("CariVadeGunGecmismiBul"), QStringLiteral("delay"), 1, 1000));
    sayfa->goster();
    QTRY_COMPARE(cagrilar(QStringLiteral("CariVadeGunGecmismiBul")).size(), 1);
    k.reset();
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
    QTest::newRow("delivery status") << QStringLiteral("teslimbox_0") << int(Qt::Key_Return) << true;
    QTest::newRow("cargo type") << QStringLiteral("boxkargo_1") << int(Qt::Key_Return) << true;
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
    SecenegeTikla(k->boxkargo, 1);
    sayfa->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sayfa.get()));
    QWidget *w = sayfa->findChild<QWidget *>(hedef);
    QVERIFY2(w, qPrintable(hedef));
    w->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w);
    QSignalSpy gonderildi(k->Button1, &QPushButton::clicked);
    QSignalSpy hepsiniSec(k->Button4, &QPushButton::clicked);
    PencereCevabi<TONAYSIP> onay([](TONAYSIP *d) { DugmeyeBas(d, "Hayir"); });
    Yaz(k->aciklamagir, QStringLiteral("ilk"));
    MesajSinama::Temizle();
    QTest::keyClick(w, Qt::Key(tus), tus == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(gonderildi.count(), gonder ? 1 : 0);
    // the form is complete: a press of "Gönder" leads to the confirmation
    QCOMPARE(onay.sayi(), gonder ? 1 : 0);
    QCOMPARE(hepsiniSec.count(), hedef == QStringLiteral("Button4") ? 1 : 0);
    QCOMPARE(k->aciklamagir->toPlainText(),
             hedef == QStringLiteral("aciklamagir") ? QStringLiteral("ilk\n") : QStringLiteral("ilk"));
}

// The summary of the confirmation uses a fixed-pitch face (Courier New or, where it is
// missing, another one), so the colons of its seven labels stand in one column.
void TestSepetSayfasi::onayOzetiEsAralikli()
{
    gonderilebilirForm();
    // the face the program's setup installs
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono")),
             "DejaVu Sans Mono is missing: scripts/setup installs fonts-dejavu-core");
    QStringList satirlar;
    bool sabit2 = false, sabit3 = false;
    QString aile2, aile3;
    QList<int> genislikler;
    PencereCevabi<TONAYSIP> onay([&](TONAYSIP *d) {
        const QLabel *ozet = d->findChild<QLabel *>(QStringLiteral("Label2"));
        const QLabel *uyari = d->findChild<QLabel *>(QStringLiteral("Label3"));
        if (ozet && uyari) {
            sabit2 = QFontInfo(ozet->font()).fixedPitch();
            sabit3 = QFontInfo(uyari->font()).fixedPitch();
            aile2 = QFontInfo(ozet->font()).family();
            aile3 = QFontInfo(uyari->font()).family();
            satirlar = ozet->text().split(QStringLiteral("\r\n"));
            const QFontMetrics fm(ozet->font());
            for (const QString &s : satirlar)
                genislikler << fm.horizontalAdvance(s.left(s.indexOf(QLatin1Char(':')) + 1));
        }
        DugmeyeBas(d, "Hayir");
    });
    QTest::mouseClick(k->Button1, Qt::LeftButton);
    QCOMPARE(onay.sayi(), 1);
    QVERIFY(sabit2);
    QVERIFY(sabit3);
    QCOMPARE(aile2, QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(aile3, QStringLiteral("DejaVu Sans Mono"));
    // on a machine without the chosen faces the fallback is still fixed-pitch, bold, as high
    for (const QStringList &yuzler : {QStringList{QStringLiteral("Yok Böyle Bir Yazı Ailesi")},
                                       QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Yok Böyle")}}) {
        const QFont yedek = OnayOzetiYazisi(16, yuzler);
        QVERIFY2(QFontInfo(yedek).fixedPitch(), qPrintable(QFontInfo(yedek).family()));
        QVERIFY(yedek.bold());
        QCOMPARE(yedek.pixelSize(), 16);
    }
    QCOMPARE(satirlar.size(), 7);
    for (const QString &s : satirlar)
        QCOMPARE(s.indexOf(QLatin1Char(':')), 9);
    for (int g : genislikler)
        QCOMPARE(g, genislikler.first());
}

// "Hepsini Seç" and "Seçimleri Kaldır" on a basket of five lines: five selection calls
// in table order, also for lines that already had the value, one computation of the
// totals, and the focus is asked back for the search box.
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
    QSignalSpy aramaKutusu(sayfa.get(), &SekmeEkrani::aramaKutusunaDonIstendi);
    sunucu->reset();
    QTest::mouseClick(secim ? k->Button4 : k->Button5, Qt::LeftButton);
    QCOMPARE(cagrilar(QStringLiteral("SepetSecimGuncelle")), beklenen);
    QCOMPARE(toplamlar.count(), 1);
    QCOMPARE(aramaKutusu.count(), 1);
    for (int r = 0; r < sepet->recordCount(); ++r)
        QCOMPARE(sepet->asInteger(r, sec), secim);
    QCOMPARE(k->geneltoplaml->text(), SepetToplamMetni(SepetToplamHesapla(*sepet)).genel);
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
    QStringList metinler;
    QStringList bilgiAnindakiCagrilar;
    int bilgiAnindakiSatir = -1;
    PencereCevabi<QMessageBox> kutular([&](QMessageBox *m) {
        metinler << m->text();
        QAbstractButton *dugme = m->button(QMessageBox::Yes);
        if (!dugme) {
            for (const QJsonValue v : sunucu->calls())
                bilgiAnindakiCagrilar << v.toObject().value(QStringLiteral("method")).toString();
            bilgiAnindakiSatir = sepet->recordCount();
            dugme = m->button(QMessageBox::Ok);
        }
        if (dugme)
            QTest::mouseClick(dugme, Qt::LeftButton);
        else
            m->close();
    });
    sunucu->reset();
    k->HepsiniSil1->trigger();
    QCOMPARE(metinler, (QStringList{QStringLiteral("Tüm Sepeti Silmek İstiyor musunuz "), QStringLiteral("Sepet Silindi !")}));
    QCOMPARE(bilgiAnindakiCagrilar, QStringList{QStringLiteral("SepetHepsiniSil")});
    QCOMPARE(bilgiAnindakiSatir, 5);
    QCOMPARE(cagrilar(QStringLiteral("SepetVer2")).size(), 1);
    QCOMPARE(sepet->recordCount(), 0);
    QCOMPARE(baslik, QStringLiteral("0=Sepet"));
}

// A reload after a change keeps the user's place: the focused line (found again by
// SIRANO, or the line now in its place when it went) and the scroll position, as far
// as the new rows allow.
void TestSepetSayfasi::yenilemedeYerKorunur_data()
{
    QTest::addColumn<QString>("eylem");
    QTest::addColumn<int>("satir");
    QTest::newRow("Satır Değiştir, ikinci satır") << "Deitir1" << 1;
    QTest::newRow("Satır Değiştir, dördüncü satır") << "Deitir1" << 3;
    QTest::newRow("Satır Sil, üçüncü satır") << "SatrSil1" << 2;
    QTest::newRow("Satır Sil, son satır") << "SatrSil1" << 4;
}

void TestSepetSayfasi::yenilemedeYerKorunur()
{
    QFETCH(QString, eylem);
    QFETCH(int, satir);
    // low enough that the five lines of the basket do not fit
    sayfa->resize(1200, 440);
    sayfa->goster();
    QCOMPARE(sepet->recordCount(), 5);
    QScrollBar *kaydirma = k->gorunum->verticalScrollBar();
    HucreyeTikla(k->cxGrid2, satir, QStringLiteral("BARKOD"));
    // the user scrolls to the end
    QTest::keyClick(kaydirma, Qt::Key_End);
    int kaydirmaOnce = kaydirma->value();
    QVERIFY2(kaydirmaOnce > 0, "the lines must not all fit");
    const int sira = sepet->fieldIndex(QStringLiteral("SIRANO"));
    QCOMPARE(k->cxGrid2->focusedRow(), satir);
    QList<int> siralar;
    for (int r = 0; r < sepet->recordCount(); ++r)
        siralar << sepet->asInteger(r, sira);

    sunucu->reset();
    MesajSinama::Temizle();
    std::unique_ptr<PencereCevabi<Tstokayarinti>> diyalog;
    if (eylem == QLatin1String("Deitir1"))
        diyalog = std::make_unique<PencereCevabi<Tstokayarinti>>([&](Tstokayarinti *d) {
            // opening the dialog has brought its line into view: that is where the user is
            kaydirmaOnce = kaydirma->value();
            DugmeyeBas(d, "ParcaliTus1");
        });
    else
        MesajSinama::SonrakiCevap(mrYes);
    sayfa->findChild<QAction *>(eylem)->trigger();
    QVERIFY(cagrilar(QStringLiteral("SepetVer2")).size() >= 1);

    // the line that was focused, or the one now in its place
    QList<int> kalan = siralar;
    if (eylem == QLatin1String("SatrSil1"))
        kalan.removeAt(satir);
    QCOMPARE(sepet->recordCount(), kalan.size());
    const int beklenen = std::min(satir, int(kalan.size()) - 1);
    QCOMPARE(k->cxGrid2->focusedRow(), beklenen);
    QCOMPARE(k->cxGrid2->focusedValue(QStringLiteral("SIRANO")).toInt(), kalan[beklenen]);
    QCOMPARE(sepet->asInteger(k->cxGrid2->focusedRow(), sira), kalan[beklenen]);
    // and the view where the user left it, as far as it still goes
    QCOMPARE(kaydirma->value(), std::min(kaydirmaOnce, kaydirma->maximum()));
    QVERIFY(kaydirma->value() > 0);
}

QTEST_MAIN(TestSepetSayfasi)
#include "test_sepetsayfasi.moc"
