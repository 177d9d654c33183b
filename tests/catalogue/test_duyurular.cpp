// The tab "Duyurular" against the stand-in server: one picture row per announcement,
// the grid's look, the tag of a double-clicked row (the table of tags, compared
// exactly), an announcement without picture, a picture in another format, a picture
// text that is not hexadecimal, and the failures of the load.
#include "catalogue/duyurusayfasi.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "server/sonuctablosu.h"
#include "tests/catalogue/bildirimortami.h"
#include "tests/server/sahtesunucu.h"

#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QImageWriter>
#include <QJsonObject>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace dorvanto;

namespace {
QByteArray pngResim()
{
    QImage img(QSize(300, 200), QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QImageWriter(&buf, "png").write(img);
    return b;
}
} // namespace

// Each test slot runs against a fresh session, window and page built in init, while the test
// server is started once in initTestCase and shared by every slot.
class TestDuyurular : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestSunucusu> sunucu;
    // The session is replaced in each init, so a port redirected through bagc in one slot does not
    // carry into the next.
    std::unique_ptr<Oturum> oturum;
    // The layout, busy indicator and page are children of this widget, so cleanup's reset destroys
    // them; sayfa and gif then point at deleted widgets until the next init reassigns them.
    std::unique_ptr<QWidget> ana;
    DuyuruSayfasi *sayfa = nullptr;
    MesgulGostergesi *gif = nullptr;

    DataGrid *grid() const { return sayfa->findChild<DataGrid *>("cxGridduyuru"); }
    // The spy is attached before goster so that an emission made during the call is not missed;
    // false means no yuklemeBitti arrived within 20 seconds, and basarili receives that signal's
    // first argument.
    bool yukle(bool *basarili = nullptr)
    {
        QSignalSpy bitti(sayfa, &DuyuruSayfasi::yuklemeBitti);
        sayfa->goster();
        if (!bitti.wait(20000))
            return false;
        if (basarili)
            *basarili = bitti.first().first().toBool();
        return true;
    }
    // A double click on the picture of row `r`.
    void ciftTikla(int r)
    {
        // scrollTo brings row r into the viewport first, so the centre of its visual rectangle
        // lies on the painted picture cell and the clicks land there.
        QTableView *v = grid()->view();
        const QModelIndex i = v->model()->index(r, grid()->columnIndex("RESIM"));
        v->scrollTo(i);
        const QPoint p = v->visualRect(i).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
    }
    bool etiketYaz(int sirano, const QString &etiket)
    {
        // The tag lives in the arama column; the row is chosen by sirano, and the return value
        // tells whether the statement ran.
        return test::VtCalistir(*sunucu, "UPDATE duyuru SET arama = ? WHERE sirano = ?", {etiket, sirano});
    }

private slots:
    void initTestCase()
    {
        // Shown messages are recorded from here on, so tests can inspect them through Kayitlar
        // instead of waiting on dialogs.
        MesajSinama::Ac();
        SetBaglantiBeklemesiMs(5);
        sunucu = std::make_unique<test::TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
    }
    void init()
    {
        oturum = std::make_unique<Oturum>();
        QVERIFY(test::OturumAc(*oturum, *sunucu, "DEMO-BAYI"));
        ana = std::make_unique<QWidget>();
        auto *l = new QVBoxLayout(ana.get());
        gif = new MesgulGostergesi(ana.get());
        gif->hide();
        sayfa = new DuyuruSayfasi(*oturum);
        // The page's busy signal shows and hides the indicator, which lets the load tests check
        // that it ends up hidden.
        QObject::connect(sayfa, &SekmeEkrani::mesgul, gif, &QWidget::setVisible);
        l->addWidget(gif);
        l->addWidget(sayfa, 1);
        ana->resize(900, 600);
        ana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ana.get()));
        // Server data and recorded messages are reset after login and window setup, so each slot
        // starts from the same rows and counts only its own messages.
        sunucu->reset();
        MesajSinama::Temizle();
    }
    void cleanup() { ana.reset(); }

    void yukleme()
    {
        bool basarili = false;
        QVERIFY(yukle(&basarili));
        QVERIFY(basarili);
        // The seeded table yields five announcements; sirano 1 loads as row 0 and sirano 2 as row
        // 1.
        QCOMPARE(sayfa->satirSayisi(), 5);
        QCOMPARE(grid()->rowCount(), 5);
        QCOMPARE(sayfa->satir(0).baslik, QString::fromUtf8("Kış Kampanyası Başladı"));
        QCOMPARE(sayfa->satir(1).etiket, QString::fromUtf8("#YENİ#"));
        for (int i = 0; i < 5; ++i) {
            const QImage &r = sayfa->satir(i).resim;
            QVERIFY(!r.isNull());
            // Each picture must fit the 605 by 405 cell checked below.
            QVERIFY(r.width() <= 605 && r.height() <= 405);
        }
        // the grid: one 605-wide picture per 405-high row, nothing else to see or change
        QTableView *v = grid()->view();
        QCOMPARE(v->verticalHeader()->defaultSectionSize(), 405);
        QCOMPARE(v->horizontalHeader()->sectionSize(grid()->columnIndex("RESIM")), 605);
        QVERIFY(!v->horizontalHeader()->isVisible());
        QVERIFY(!grid()->hasRowIndicator());
        QVERIFY(!grid()->isColumnVisible("BASLIK"));
        QVERIFY(!grid()->isColumnVisible("ARAMA"));
        QVERIFY(!grid()->isColumnOffered("BASLIK"));
        QCOMPARE(v->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        QVERIFY(gif->isHidden());
        QVERIFY(grid()->isEnabled());
        // the picture is painted in its cell
        const QImage ekran = v->viewport()->grab().toImage();
        const QRect hucre = v->visualRect(v->model()->index(0, grid()->columnIndex("RESIM")));
        // The centre pixel of the first picture cell differing from the palette's Base colour
        // shows the image was actually drawn.
        QVERIFY(ekran.pixelColor(hucre.center()) != v->palette().color(QPalette::Base));
        // a second showing replaces the rows, in order
        QVERIFY(test::VtCalistir(*sunucu, "UPDATE duyuru SET baslik = 'Yeni başlık' WHERE sirano = 1"));
        QVERIFY(yukle());
        QCOMPARE(sayfa->satirSayisi(), 5);
        QCOMPARE(sayfa->satir(0).baslik, QString::fromUtf8("Yeni başlık"));
        // The hidden BASLIK field of the grid's table still carries the reloaded title.
        QCOMPARE(grid()->table()->asString(0, grid()->table()->fieldIndex("BASLIK")), QString::fromUtf8("Yeni başlık"));
    }

    // The tag of row 1 and what its double click asks for: a tab page, a search, or
    // nothing (empty strings).
    void etiketler_data()
    {
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("arama");
        QTest::newRow("campaign") << "#KAMPANYA#" << "skampanyali" << "";
        QTest::newRow("new") << QString::fromUtf8("#YENİ#") << "syeniler" << "";
        QTest::newRow("campaign in lower case") << "#kampanya#" << "" << "#kampanya#";
        QTest::newRow("new with a dotless I") << "#YENI#" << "" << "#YENI#";
        QTest::newRow("campaign with a blank before") << " #KAMPANYA#" << "" << " #KAMPANYA#";
        QTest::newRow("part code with trailing blank") << "AB-1200 " << "" << "AB-1200 ";
        QTest::newRow("blanks") << "   " << "" << "";
        QTest::newRow("tab and blank") << "\t " << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    // For example, "#kampanya#" yields no tab but a search for the raw text, and " #KAMPANYA#"
    // keeps its leading blank, so tags must match exactly and are not trimmed; tags made only of
    // blanks emit neither signal.
    void etiketler()
    {
        QFETCH(QString, etiket);
        QFETCH(QString, sekme);
        QFETCH(QString, arama);
        // Writing to sirano 1 changes the tag of row 0.
        QVERIFY(etiketYaz(1, etiket));
        QVERIFY(yukle());
        QCOMPARE(sayfa->satir(0).etiket, etiket);
        QSignalSpy sekmeler(sayfa, &SekmeEkrani::sekmeIstendi);
        QSignalSpy aramalar(sayfa, &SekmeEkrani::aramaIstendi);
        ciftTikla(0);
        QCOMPARE(sekmeler.size(), sekme.isEmpty() ? 0 : 1);
        QCOMPARE(aramalar.size(), arama.isEmpty() ? 0 : 1);
        if (!sekme.isEmpty())
            QCOMPARE(sekmeler.first().first().toString(), sekme);
        if (!arama.isEmpty())
            QCOMPARE(aramalar.first().first().toString(), arama);
        // the tag of the row clicked, not of another
        sekmeler.clear();
        aramalar.clear();
        // Row 4's seeded tag is "FILTRE SETI", which asks for a search, so the click must use the
        // tag of the row under the mouse.
        ciftTikla(4);
        QCOMPARE(aramalar.size(), 1);
        QCOMPARE(aramalar.first().first().toString(), QString("FILTRE SETI"));
        QVERIFY(sekmeler.isEmpty());
        // Row 1's tag is put back to the campaign tag before the next data row.
        QVERIFY(etiketYaz(1, "#KAMPANYA#"));
    }

    // No picture: a row without picture whose tag still works. Another format: shown.
    void resimsizVePng()
    {
        // An empty blob for sirano 2 leaves row 1 with a null image, while sirano 3 gets the PNG
        // from pngResim.
        QVERIFY(test::VtCalistir(*sunucu, "UPDATE duyuru SET resim = x'' WHERE sirano = 2"));
        QVERIFY(test::VtCalistir(*sunucu, "UPDATE duyuru SET resim = ? WHERE sirano = 3", {pngResim()}));
        QVERIFY(yukle());
        QVERIFY(sayfa->satir(1).resim.isNull());
        QCOMPARE(sayfa->satir(2).resim.size(), QSize(300, 200));
        QSignalSpy sekmeler(sayfa, &SekmeEkrani::sekmeIstendi);
        ciftTikla(1);
        QCOMPARE(sekmeler.size(), 1);
        // Row 1's seeded tag "#YENİ#" still maps to the "syeniler" tab even though the row has no
        // picture.
        QCOMPARE(sekmeler.first().first().toString(), QString("syeniler"));
        // A missing picture produces no message.
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    // A picture text that is not hexadecimal: the load's error reaches the default
    // error display; the rows stay.
    void hexOlmayanResim()
    {
        // A first load from the test server provides the five rows that must survive the failing
        // load.
        QVERIFY(yukle());
        SahteSunucu es;
        es.cevapla("AcilisEkranlarVer2",
                   R"({"result":[{"type":"mobilstokunit.TAcilisEkranlariki","id":1,"fields":{"FEkranlar":[)"
                   R"({"type":"mobilstokunit.TAcilisEkran","id":2,"fields":{"FSiraNo":1,"FResim":"FFD8ZZ","FBaslik":"X","FArama":""}}]}}]})");
        // From here the page talks to the fake server, whose FResim "FFD8ZZ" contains non-hex
        // characters.
        oturum->bagc.setPort(es.port());
        bool basarili = true;
        QVERIFY(yukle(&basarili));
        QVERIFY(!basarili);
        // Exactly one request reaches the fake server.
        QCOMPARE(es.cagrilar().size(), 1);
        QCOMPARE(sayfa->satirSayisi(), 5);
        QCOMPARE(grid()->rowCount(), 5);
        QTRY_COMPARE(MesajSinama::Kayitlar().size(), 1);
        QVERIFY(MesajSinama::Kayitlar()[0].standart);
        QVERIFY(grid()->isEnabled());
    }

    void basarisizYukleme_data()
    {
        QTest::addColumn<QString>("tur");
        for (const char *f : {"error", "drop", "garbage", "closed port"})
            QTest::newRow(f) << QString(f);
    }
    void basarisizYukleme()
    {
        QFETCH(QString, tur);
        QVERIFY(yukle());
        // Messages from the successful first load are cleared, so only the failure's message is
        // counted.
        MesajSinama::Temizle();
        // A closed port fails at connection time, whereas the other kinds are faults injected on
        // the server's reply for this call.
        if (tur == "closed port")
            oturum->bagc.setPort(KapaliPort());
        else
            QVERIFY(sunucu->fault("AcilisEkranlarVer2", tur, 1));
        bool basarili = true;
        QVERIFY(yukle(&basarili));
        QVERIFY(!basarili);
        QCOMPARE(sayfa->satirSayisi(), 5);
        QCOMPARE(grid()->rowCount(), 5);
        QVERIFY(grid()->isEnabled());
        QVERIFY(gif->isHidden());
        QTRY_COMPARE(MesajSinama::Kayitlar().size(), 1);
        const GosterilenMesaj m = MesajSinama::Kayitlar()[0];
        // A connection failure shows its own text under the title "Hata"; every injected reply
        // fault goes to the standard error display.
        if (tur == "closed port") {
            QCOMPARE(m.metin, QString::fromUtf8("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
            QCOMPARE(m.baslik, QString("Hata"));
        } else {
            QVERIFY(m.standart);
        }
    }

    void yuklemeSirasindaKapanir()
    {
        // The reply is delayed by 500 ms, so the page is still loading when goster is called a
        // second time and when the window is destroyed.
        QVERIFY(sunucu->fault("AcilisEkranlarVer2", "delay", 1, 500));
        sayfa->goster();
        QVERIFY(sayfa->yukleniyor());
        sayfa->goster();   // queued
        ana.reset();
        // The wait of 1200 ms runs well past the delayed reply, so a late reply or the queued
        // second load has time to act on the destroyed page; the test expects that neither shows a
        // message.
        QTest::qWait(1200);
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }
};

DORVANTO_IKI_EKRANLI_TEST(TestDuyurular)
#include "test_duyurular.moc"
