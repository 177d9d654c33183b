// The notices in the main window after a real login against the stand-in server: the
// start-up steps in their order, the ticker in the ticker area, the badges on the tabs
// with the last writer winning, the slideshow after the task and its tag opening the
// new-parts tab, which loads; for customer type 4 a campaign tag does nothing. With
// DORVANTO_EKRAN_DIZINI set it writes pictures of the three tabs, the ticker and the
// slideshow at 1366 × 768 and 1600 × 900.
#include "app/anaform.h"
#include "app/gorunum.h"
#include "app/kayanserit.h"
#include "app/mesajgoster.h"
#include "catalogue/acilisreklam.h"
#include "catalogue/duyurusayfasi.h"
#include "catalogue/parcalistesi.h"
#include "common/grid/datagrid.h"
#include "login/ayardosyasi.h"
#include "server/sonuctablosu.h"
#include "tests/app/anaformgiris.h"
#include "tests/catalogue/bildirimortami.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace dorvanto;

class TestBildirimAnaform : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestSunucusu> sunucu;
    test::Kayitci kayit;

    QStringList yontemler()
    {
        QStringList l;
        for (const auto &c : sunucu->calls())
            l << c.toObject().value("method").toString();
        return l;
    }
    static QString baslik(TForm1 *f, const char *sayfa)
    {
        auto *s = f->findChild<QTabWidget *>("sPageControl1");
        return s->tabText(s->indexOf(f->findChild<QWidget *>(sayfa)));
    }
    static void ekranaTasi(QWidget *w, const QString &ad, QSize boyut)
    {
        for (QScreen *e : QGuiApplication::screens())
            if (e->name() == ad) {
                w->setScreen(e);
                w->move(e->geometry().topLeft());
            }
        w->resize(boyut);
    }
    // Shows the tab and waits for its load when it has one.
    static void sekmeyiGoster(TForm1 *f, const char *sayfa)
    {
        auto *s = f->findChild<QTabWidget *>("sPageControl1");
        QWidget *w = f->findChild<QWidget *>(sayfa);
        auto *liste = w->findChild<ParcaListesiSayfasi *>();
        auto *duyuru = w->findChild<DuyuruSayfasi *>();
        std::unique_ptr<QSignalSpy> bitti;
        if (liste)
            bitti = std::make_unique<QSignalSpy>(liste, &ParcaListesiSayfasi::yuklemeBitti);
        else if (duyuru)
            bitti = std::make_unique<QSignalSpy>(duyuru, &DuyuruSayfasi::yuklemeBitti);
        s->setCurrentWidget(w);
        if (bitti)
            QVERIFY(bitti->wait(20000));
        QTest::qWait(100);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        BolgeAyarlariniUygula();
        GorunumUygula(*qApp);
        sunucu = std::make_unique<test::TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        test::SunucuOrtami(*sunucu);
        kayit.Kur();
    }
    void init()
    {
        MesajSinama::Ac();
        kayit.Sifirla();
        QFile::remove(AyarDosyasiYolu());
        sunucu->reset();
    }

    void baslangic()
    {
        QString ilkKonum;
        int yeniOnce = 0;
        test::ModalIsle<Tacilisreklam>([&](Tacilisreklam *d) {
            auto *t = new QTimer(d);
            QObject::connect(t, &QTimer::timeout, d, [&, d, t] {
                if (d->yukleniyor())
                    return;
                if (ilkKonum.isEmpty()) {
                    ilkKonum = d->findChild<QLabel *>("konum")->text();
                    test::EkranKaydet(d, "acilis-reklam");
                }
                if (d->sirasi() < 3) {
                    QTest::keyClick(d, Qt::Key_Right);
                    return;
                }
                t->stop();
                // the badges are written; the list changes before its tab loads
                yeniOnce = baslik(qobject_cast<TForm1 *>(d->parentWidget()), "syeniler").section('=', 0, 0).toInt();
                test::VtCalistir(*sunucu, "UPDATE stok SET yeni = 2 WHERE stokno IN (SELECT stokno FROM stok WHERE yeni = 1 LIMIT 5)");
                QTest::mouseClick(d->findChild<QLabel *>("resim"), Qt::LeftButton);
            });
            t->start(20);
        });
        auto f = test::AnaFormuAc("DEMO-BAYI", "BAYI", false, QSize(1366, 768), false);
        QVERIFY(f);
        ekranaTasi(f.get(), "E1366", QSize(1366, 768));
        QSignalSpy bitti(f.get(), &TForm1::baslangicBitti);
        QTRY_VERIFY_WITH_TIMEOUT(bitti.count() > 0, 60000);
        QCOMPARE(ilkKonum, QString("1 / 3"));

        // the steps in their order, then the slideshow
        const QStringList l = yontemler();
        QStringList sira;
        for (const char *y : {"KayanYaziGetir", "BannerResimVer", "BannerResimVer2", "BannerResimVer3", "AcilisReklamAdet",
                              "BalonGetir", "AcilisREklamVer"})
            sira << QString::number(l.indexOf(y));
        for (int i = 1; i < sira.size(); ++i)
            QVERIFY2(sira[i - 1].toInt() >= 0 && sira[i - 1].toInt() < sira[i].toInt(), qPrintable(sira.join(',')));

        // the ticker in the ticker area
        auto *k = f->findChild<KayanYazi *>("kayanyazi");
        QVERIFY(k);
        QCOMPARE(k->parentWidget()->objectName(), QString("kayanyazialani"));
        QVERIFY(k->calisiyor());
        QVERIFY(k->metin().startsWith(QString::fromUtf8("Dorvanto Otomotiv B2B sistemine hoş geldiniz.")));
        QCOMPARE(k->height(), 40);
        QCOMPARE(k->font().pixelSize(), 24);
        QVERIFY(!k->font().bold());   // the window's font is bold; the ticker's only by markup

        // the badges: the announcements count 3 was overwritten by the badge value 5
        QCOMPARE(baslik(f.get(), "sTabSheetduyuru"), QString("5=Duyurular"));
        QVERIFY(baslik(f.get(), "ssepet").endsWith("=Sepet"));
        QVERIFY(baslik(f.get(), "skampanyali").endsWith(QString::fromUtf8("=Kampanyalı")));
        QVERIFY(baslik(f.get(), "sTabbakiyeler").endsWith("=Bakiyeler"));
        // the tag "#YENİ#" brought the new-parts tab, whose load wrote the last caption
        auto *s = f->findChild<QTabWidget *>("sPageControl1");
        QCOMPARE(s->currentWidget()->objectName(), QString("syeniler"));
        auto *yeni = f->findChild<ParcaListesiSayfasi *>("YeniStoklarSayfasi");
        QTRY_VERIFY_WITH_TIMEOUT(!yeni->yukleniyor() && yontemler().contains("YenilerVer2"), 20000);
        QVERIFY(yeniOnce > 5);
        QTRY_COMPARE(baslik(f.get(), "syeniler"), QString::number(yeniOnce - 5) + "=Yeni Stoklar");
        QVERIFY(MesajSinama::Kayitlar().isEmpty());

        // pictures
        QTest::qWait(200);
        test::EkranKaydet(f.get(), "yeni-stoklar-1366");
        test::EkranKaydet(f->findChild<QWidget *>("Panel5"), "kayan-yazi-1366");
        sekmeyiGoster(f.get(), "skampanyali");
        test::EkranKaydet(f.get(), "kampanyali-1366");
        sekmeyiGoster(f.get(), "sTabSheetduyuru");
        test::EkranKaydet(f.get(), "duyurular-1366");
        ekranaTasi(f.get(), "E1600", QSize(1600, 900));
        QTest::qWait(200);
        sekmeyiGoster(f.get(), "syeniler");
        test::EkranKaydet(f.get(), "yeni-stoklar-1600");
        sekmeyiGoster(f.get(), "skampanyali");
        test::EkranKaydet(f.get(), "kampanyali-1600");
        sekmeyiGoster(f.get(), "sTabSheetduyuru");
        test::EkranKaydet(f.get(), "duyurular-1600");
        test::EkranKaydet(f->findChild<QWidget *>("Panel5"), "kayan-yazi-1600");
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
        test::VtCalistir(*sunucu, "UPDATE stok SET yeni = 1 WHERE yeni = 2");
    }

    // Customer type 4 has no campaign tab: the campaign tag of an advertisement does nothing.
    void tip4KampanyaEtiketi()
    {
        test::ModalIsle<Tacilisreklam>([](Tacilisreklam *d) {
            auto *t = new QTimer(d);
            QObject::connect(t, &QTimer::timeout, d, [d, t] {
                if (d->yukleniyor())
                    return;
                if (d->sirasi() < 2) {
                    QTest::keyClick(d, Qt::Key_Right);
                    return;
                }
                t->stop();
                QTest::mouseClick(d->findChild<QLabel *>("resim"), Qt::LeftButton);
            });
            t->start(20);
        });
        auto f = test::AnaFormuAc("DEMO-BAYI4", "BAYI4", false, {1350, 652}, false);
        QVERIFY(f);
        QSignalSpy bitti(f.get(), &TForm1::baslangicBitti);
        QTRY_VERIFY_WITH_TIMEOUT(bitti.count() > 0, 60000);
        auto *s = f->findChild<QTabWidget *>("sPageControl1");
        QVERIFY(!s->isTabVisible(s->indexOf(f->findChild<QWidget *>("skampanyali"))));
        QCOMPARE(s->currentWidget()->objectName(), QString("sstoklistesi"));
        QTest::qWait(300);
        QVERIFY(!yontemler().contains("KampanyaliVer2"));
    }
};

DORVANTO_IKI_EKRANLI_TEST(TestBildirimAnaform)
#include "test_bildirim_anaform.moc"
