// The basket's calls while the server is slow: the window keeps painting and takes no
// input while the user waits, the answer and the messages come in their order, a call
// that gets no answer ends in the connection error after the interactive read
// time-out with the basket's rows kept, and a window closed during the wait is no harm.
// Driven through the tab's controls against the stand-in server with a delayed method.
#include "tests/ordering/sepetkontrolleri.h"

#include "app/bekleyerek.h"
#include "app/mesajgoster.h"
#include "catalogue/stokayarinti.h"
#include "ordering/sepethesap.h"
#include "ordering/sepetsayfasi.h"
#include "server/oturum.h"
#include "server/servermethods.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

using namespace dorvanto;
using dorvanto::test::DugmeyeBas;
using dorvanto::test::PencereCevabi;
using dorvanto::test::SecenegeTikla;
using dorvanto::test::SepetKontrolleri;
using dorvanto::test::TestSunucusu;
using dorvanto::test::Yaz;

namespace {

// Ticks every 50 ms on the GUI thread and keeps the longest gap between two ticks.
class AralikOlcer {
public:
    AralikOlcer()
    {
        m_tik.setInterval(50);
        QObject::connect(&m_tik, &QTimer::timeout, &m_tik, [this] { Tik(); });
        m_saat.start();
        m_son = 0;
        m_tik.start();
    }
    // The longest gap up to now, counting the time since the last tick.
    qint64 enUzun()
    {
        Tik();
        return m_enUzun;
    }

private:
    void Tik()
    {
        const qint64 simdi = m_saat.elapsed();
        m_enUzun = std::max(m_enUzun, simdi - m_son);
        m_son = simdi;
    }
    QTimer m_tik;
    QElapsedTimer m_saat;
    qint64 m_son = 0;
    qint64 m_enUzun = 0;
};

// What the window was like in the middle of a wait.
struct BeklemeAni {
    bool bakildi = false;
    bool bekleniyor = false;
    bool gostergeGorunur = false;
    bool beklemeImleci = false;
};

} // namespace

class TestSepetBekleme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void beklerkenPencereCalisir_data();
    void beklerkenPencereCalisir();
    void cevapsizCagriZamanAsimindaBiterSatirlarKalir();
    void beklerkenKapananPencereZararsiz();
    void beklerkenAcilanMesajCevaplanir();

private:
    QStringList cagriSirasi();
    // At `ms` after now, notes the window's state and tries the user's input: a click
    // on "Seçimleri Kaldır" and a typed text into the note.
    void ortasindaDene(int ms, BeklemeAni &an);

    std::unique_ptr<TestSunucusu> sunucu;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<ResultTable> sepet;
    std::unique_ptr<SepetIslemleri> islem;
    QPointer<QWidget> pencere;
    TSepetSayfasi *sayfa = nullptr;
    std::unique_ptr<SepetKontrolleri> k;
    QString baslik;
};

void TestSepetBekleme::initTestCase()
{
    SetBaglantiBekleyicisi([](int) {});
}

void TestSepetBekleme::init()
{
    sunucu = std::make_unique<TestSunucusu>();
    QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
    MesajSinama::Ac();
    // the program's own hooks: connection messages, calls of user actions waited for
    BaglantiMesajKancasiniKur();
    oturum = std::make_unique<Oturum>();
    oturum->bagc.setHostName(sunucu->host());
    oturum->bagc.setPort(sunucu->port());
    oturum->bagc.connectTimeoutMs = 1000;
    oturum->sbilgi.SetCARINO(1001);
    oturum->sbilgi.SetSirano(1);
    oturum->sbilgi.SetADI(QStringLiteral("BAYI"));
    oturum->sbilgi.SetCariAdi(QStringLiteral("Özgür Oto Yedek Parça"));
    oturum->sbilgi.SetMusteriTipi(3);
    sepet = std::make_unique<ResultTable>();
    islem = std::make_unique<SepetIslemleri>(oturum->bagc, oturum->sbilgi, *sepet);
    // the tab in a window of its own that frees itself when closed, as the main window does
    pencere = new QWidget;
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    auto *duzen = new QVBoxLayout(pencere);
    sayfa = new TSepetSayfasi(*oturum, *islem, pencere);
    duzen->addWidget(sayfa);
    connect(sayfa, &SekmeEkrani::baslikDegisti, this, [this](const QString &b) { baslik = b; });
    sayfa->setEkranGenisligi([] { return 1280; });
    sayfa->MusteriTipiUygula(3);
    pencere->resize(1200, 700);
    pencere->show();
    QVERIFY(QTest::qWaitForWindowExposed(pencere));
    k = std::make_unique<SepetKontrolleri>(sayfa);
    QVERIFY2(k->eksikler().isEmpty(), qPrintable(k->eksikler()));
    // the tab shown once: basket, choice lists
    QSignalSpy bitti(sayfa, &TSepetSayfasi::uyariKontroluBitti);
    sayfa->goster();
    QVERIFY(bitti.count() > 0 || bitti.wait(10000));
    QCOMPARE(sepet->recordCount(), 5);
    sunucu->reset();
    MesajSinama::Temizle();
}

void TestSepetBekleme::cleanup()
{
    k.reset();
    delete pencere.data();
    islem.reset();
    SetEtkilesimliCagriKancasi({});
    SetBaglantiMesajKancasi({});
    MesajSinama::Kapat();
    sunucu.reset();
}

QStringList TestSepetBekleme::cagriSirasi()
{
    QStringList l;
    for (const QJsonValue v : sunucu->calls())
        l << v.toObject().value(QStringLiteral("method")).toString();
    return l;
}

void TestSepetBekleme::ortasindaDene(int ms, BeklemeAni &an)
{
    QTimer::singleShot(ms, this, [this, &an] {
        an.bakildi = true;
        an.bekleniyor = BekleyerekCalisiyor();
        const auto *g = pencere ? pencere->findChild<QWidget *>(QStringLiteral("bekleyerekGosterge")) : nullptr;
        an.gostergeGorunur = g && g->isVisible();
        an.beklemeImleci = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        if (!k)
            return;
        QTest::mouseClick(k->Button5, Qt::LeftButton);
        k->aciklamagir->setFocus();
        Yaz(k->aciklamagir, QStringLiteral("yok"));
    });
}

void TestSepetBekleme::beklerkenPencereCalisir_data()
{
    QTest::addColumn<QString>("eylem");
    QTest::addColumn<QString>("yavas");    // the method that answers late
    QTest::addColumn<int>("gecikme");
    QTest::addColumn<QStringList>("cagrilar");
    QTest::addColumn<QStringList>("mesajlar");

    QTest::newRow("Hepsini Seç, 8 s") << "Button4" << "SepetSecimGuncelle" << 8000
                                      << QStringList(5, QStringLiteral("SepetSecimGuncelle")) << QStringList();
    QTest::newRow("Satır Sil, silme yavaş")
        << "SatrSil1" << "SepetSatirSil" << 1500 << QStringList{"SepetSatirSil", "SepetVer2"}
        << QStringList{"Satırı silmek istiyor musunuz ", "Satır silindi !"};
    QTest::newRow("Satır Sil, yükleme yavaş")
        << "SatrSil1" << "SepetVer2" << 1500 << QStringList{"SepetSatirSil", "SepetVer2"}
        << QStringList{"Satırı silmek istiyor musunuz ", "Satır silindi !"};
    // the change dialog of the add-to-basket window, confirmed with "Sipariş ekle"
    QTest::newRow("Satır Değiştir") << "Deitir1" << "SepetGuncelle2" << 1500
                                    << QStringList{"SepetGuncelle2", "SepetVer2", "SepetVer2"} << QStringList();
    QTest::newRow("Gönder") << "Button1" << "SiparisKaydet" << 1500 << QStringList{"SiparisKaydet", "SepetVer2"}
                            << QStringList{"Siparişiniz Gönderildi !"};
}

void TestSepetBekleme::beklerkenPencereCalisir()
{
    QFETCH(QString, eylem);
    QFETCH(QString, yavas);
    QFETCH(int, gecikme);
    QFETCH(QStringList, cagrilar);
    QFETCH(QStringList, mesajlar);

    std::unique_ptr<PencereCevabi<TONAYSIP>> onay;
    if (eylem == QLatin1String("Button1")) {
        SecenegeTikla(k->teslimbox, 0);
        SecenegeTikla(k->boxkargo, 1);
        QCOMPARE(k->kargocombo->currentIndex(), 1);
        onay = std::make_unique<PencereCevabi<TONAYSIP>>([](TONAYSIP *d) { DugmeyeBas(d, "Evet"); });
    }
    std::unique_ptr<PencereCevabi<Tstokayarinti>> degistir;
    if (eylem == QLatin1String("Deitir1"))
        degistir = std::make_unique<PencereCevabi<Tstokayarinti>>([](Tstokayarinti *d) { DugmeyeBas(d, "ParcaliTus1"); });
    const QString not_ = k->aciklamagir->toPlainText();
    sunucu->reset();
    MesajSinama::Temizle();
    MesajSinama::SonrakiCevap(mrYes);
    QVERIFY(sunucu->fault(yavas, QStringLiteral("delay"), 1, gecikme));

    BeklemeAni an;
    // the middle of the wait (the confirmation of "Gönder" comes first)
    ortasindaDene(gecikme / 2 + (onay || degistir ? 300 : 0), an);
    AralikOlcer olcer;
    QElapsedTimer sure;
    sure.start();
    if (eylem == QLatin1String("SatrSil1") || eylem == QLatin1String("Deitir1")) {
        dorvanto::test::HucreyeTikla(k->cxGrid2, 0, QStringLiteral("BARKOD"));
        sayfa->findChild<QAction *>(eylem)->trigger();
    } else {
        QTest::mouseClick(sayfa->findChild<QPushButton *>(eylem), Qt::LeftButton);
    }
    const qint64 gecen = sure.elapsed();
    const qint64 enUzun = olcer.enUzun();
    qInfo("%s: gecikme %d ms, eylem %lld ms sürdü, en uzun GUI boşluğu %lld ms", qPrintable(eylem), gecikme, gecen,
          enUzun);

    // the user really waited for the slow answer, and the window went on meanwhile
    QVERIFY2(gecen >= gecikme - 50, qPrintable(QString::number(gecen)));
    QVERIFY2(enUzun < 1000, qPrintable(QString::number(enUzun)));
    QVERIFY(an.bakildi);
    QVERIFY(an.bekleniyor);
    QVERIFY(an.gostergeGorunur);
    QVERIFY(an.beklemeImleci);
    QVERIFY(!BekleyerekCalisiyor());
    QVERIFY(!pencere->findChild<QWidget *>(QStringLiteral("bekleyerekGosterge")));
    QVERIFY(!QApplication::overrideCursor());
    // the input of the wait went nowhere, not even after it: no "Seçimleri Kaldır"
    // write, the note as it was
    QTest::qWait(100);
    QCOMPARE(cagriSirasi(), cagrilar);
    QCOMPARE(k->aciklamagir->toPlainText(), eylem == QLatin1String("Button1") ? QString() : not_);
    QStringList gosterilen;
    for (const GosterilenMesaj &m : MesajSinama::Kayitlar())
        gosterilen << m.metin;
    QCOMPARE(gosterilen, mesajlar);
    // the answer arrived: the table and the tab caption follow the server
    auto b = dorvanto::test::AcikBaglanti(*sunucu);
    TServerMethods1Client proxy(*b);
    DataPacket *sunucuda = proxy.SepetVer2(1001);
    QVERIFY(sunucuda);
    QCOMPARE(sepet->recordCount(), sunucuda->data.rowCount);
    QCOMPARE(baslik, QString::number(sunucuda->data.rowCount) + QStringLiteral("=Sepet"));
    if (eylem == QLatin1String("Button4")) {
        const int sec = sunucuda->data.indexOf(QStringLiteral("SEC"));
        for (int r = 0; r < sunucuda->data.rowCount; ++r) {
            QCOMPARE(sunucuda->data.asInt64(r, sec), 1);
            QCOMPARE(sepet->asInteger(r, sepet->fieldIndex(QStringLiteral("SEC"))), 1);
        }
    }
}

// A basket load that gets no answer ends after the interactive read time-out (not
// the list loads' minute) with the connection error; the grid keeps the rows it had.
void TestSepetBekleme::cevapsizCagriZamanAsimindaBiterSatirlarKalir()
{
    QCOMPARE(oturum->bagc.readTimeoutMs, 60000);
    QVERIFY(sunucu->fault(QStringLiteral("SepetVer2"), QStringLiteral("delay"), 1, EtkilesimliOkumaSuresiMs + 8000));
    const int once = sepet->recordCount();
    const QString onceBaslik = baslik;
    QStringList barkodlar;
    for (int r = 0; r < once; ++r)
        barkodlar << sepet->asString(r, sepet->fieldIndex(QStringLiteral("BARKOD")));
    MesajSinama::SonrakiCevap(mrYes);
    dorvanto::test::HucreyeTikla(k->cxGrid2, 0, QStringLiteral("BARKOD"));
    AralikOlcer olcer;
    QElapsedTimer sure;
    sure.start();
    k->SatrSil1->trigger();
    const qint64 gecen = sure.elapsed();
    const qint64 enUzun = olcer.enUzun();
    qInfo("cevapsız SepetVer2: %lld ms sonra bitti, en uzun GUI boşluğu %lld ms", gecen, enUzun);
    QVERIFY2(gecen >= EtkilesimliOkumaSuresiMs - 100 && gecen < EtkilesimliOkumaSuresiMs + 4000,
             qPrintable(QString::number(gecen)));
    QVERIFY2(enUzun < 1000, qPrintable(QString::number(enUzun)));
    QStringList gosterilen;
    for (const GosterilenMesaj &m : MesajSinama::Kayitlar())
        gosterilen << m.metin;
    QCOMPARE(gosterilen.size(), 3);
    QCOMPARE(gosterilen[0], QStringLiteral("Satırı silmek istiyor musunuz "));
    QVERIFY2(gosterilen[1].startsWith(QStringLiteral("Sunucuyla iletişim kurulamadı")), qPrintable(gosterilen[1]));
    QCOMPARE(gosterilen[2], QStringLiteral("Satır silindi !"));
    // the grid still shows what it showed
    QCOMPARE(sepet->recordCount(), once);
    QCOMPARE(k->cxGrid2->view()->model()->rowCount(), once);
    for (int r = 0; r < once; ++r)
        QCOMPARE(sepet->asString(r, sepet->fieldIndex(QStringLiteral("BARKOD"))), barkodlar[r]);
    QCOMPARE(baslik, onceBaslik);
}

// The program closes the window while a call waits: the call ends, the window goes
// afterwards, nothing is touched after it is gone.
void TestSepetBekleme::beklerkenKapananPencereZararsiz()
{
    QVERIFY(sunucu->fault(QStringLiteral("SepetSatirSil"), QStringLiteral("delay"), 1, 1500));
    MesajSinama::SonrakiCevap(mrYes);
    dorvanto::test::HucreyeTikla(k->cxGrid2, 0, QStringLiteral("BARKOD"));
    bool kapandi = false;
    QTimer::singleShot(500, this, [&] { kapandi = pencere->close(); });
    QPointer<TSepetSayfasi> izlenen(sayfa);
    k->SatrSil1->trigger();
    QVERIFY(kapandi);
    // still there when the call's handler ended, gone right after
    QVERIFY(pencere);
    QVERIFY(!pencere->isVisible());
    k.reset();
    QTRY_VERIFY(!pencere);
    QVERIFY(!izlenen);
    // the delete was made and the basket reloaded once the answer came
    QCOMPARE(cagriSirasi(), (QStringList{"SepetSatirSil", "SepetVer2"}));
    QCOMPARE(sepet->recordCount(), 4);
    // the shared operations still work without the tab
    QCOMPARE(islem->SepetYukle(), SepetIslemleri::Yukleme::Yuklendi);
    QCOMPARE(sepet->recordCount(), 4);
}

// The connection check's message, shown during the wait, takes the user's click.
void TestSepetBekleme::beklerkenAcilanMesajCevaplanir()
{
    MesajSinama::Kapat();
    QStringList metinler;
    PencereCevabi<QMessageBox> kutular([&](QMessageBox *m) {
        metinler << m->text();
        QAbstractButton *d = m->button(QMessageBox::Ok);
        QVERIFY(d);
        QTest::mouseClick(d, Qt::LeftButton);
    });
    // should the click not arrive, the box is closed by the program and the test fails
    int kapatilan = 0;
    QTimer yedek;
    yedek.setInterval(3000);
    connect(&yedek, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMessageBox *>(w); m && m->isVisible()) {
                ++kapatilan;
                m->done(QMessageBox::Ok);
            }
    });
    yedek.start();
    sunucu->stop();
    QTest::mouseClick(k->Button4, Qt::LeftButton);
    QCOMPARE(kapatilan, 0);
    QCOMPARE(kutular.sayi(), 1);
    QCOMPARE(metinler, QStringList{QString::fromUtf8(BaglantiKurulamiyorMesaji)});
    QVERIFY(!BekleyerekCalisiyor());
}

QTEST_MAIN(TestSepetBekleme)
#include "test_sepetbekleme.moc"
