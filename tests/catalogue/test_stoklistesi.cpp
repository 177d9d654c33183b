// The stock page against the stand-in server: search, captions, folding, failures,
// the guards of a running search, the busy indicator, the layout switch, the
// customer-type rules and the opening of a row in the add or change dialog. Answers
// the stand-in server never gives (a table without IND1) come from the in-process
// peer of the proxy tests.
#include "tests/server/sahtesunucu.h"
#include "common/adresler.h"
#include "catalogue/asyncresim.h"
#include "server/baglanti.h"
#include "common/grid/datagrid.h"
#include "app/gorunum.h"
#include "app/rozetlisekmeler.h"
#include "app/mesajgoster.h"
#include "ordering/sepetislemleri.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "tests/support/stokcercevesi.h"
#include "tests/support/testsunucusu.h"

#include <QJsonObject>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace dorvanto;

namespace {

// Types `metin` into `w` one character at a time, as the keyboard would deliver it.
void yaz(QWidget *w, const QString &metin)
{
    // Each character goes in as a press and release pair that carries only its text. The line
    // edit's own key handling therefore sees the input as typed, which setText would skip.
    for (QChar c : metin) {
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &bas);
        QKeyEvent birak(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &birak);
    }
}

// A StokAraGetir answer of two parts, with or without the field IND1.
QByteArray stokCevabi(bool ind1)
{
    // Four columns and four-value rows without IND1. With it, a fifth float column is added and
    // the rows carry 5 and 0 as their fifth values.
    QByteArray tablo = R"({"columns":[{"name":"STOK_STOKNO","type":"int"},{"name":"BARKOD","type":"string","size":50},)"
                       R"({"name":"ADI","type":"string","size":100},{"name":"FIYAT","type":"float"})";
    tablo += ind1 ? R"(,{"name":"IND1","type":"float"}],"rows":[[1,"AB-1","Fren",10.5,5],[2,"AB-2","Filtre",3,0]]})"
                  : R"(],"rows":[[1,"AB-1","Fren",10.5],[2,"AB-2","Filtre",3]]})";
    // The single table is wrapped as the only element of the result array.
    return R"({"result":[)" + tablo + "]}";
}

} // namespace

// Each test gets a fresh frame built by kur in init and destroyed in cleanup. The server is
// started once in initTestCase and shared by all tests.
class TestStokListesi : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestSunucusu> sunucu;
    // Replaced by kur and reset in cleanup. The raw pointers below are reached through it and hold
    // only until then.
    std::unique_ptr<test::StokCercevesi> w;
    // the frame's parts, found by their names
    StokListesiSayfasi *sayfa = nullptr;
    // Tests that point it at another port change only the current frame, since the next kur builds
    // a new one.
    ServerConnection *bagc = nullptr;
    TSonucBilgisi *sbilgi = nullptr;
    SepetIslemleri *sepetIs = nullptr;
    ResultTable *stok = nullptr, *sepet = nullptr;
    QLineEdit *araedit = nullptr;
    QToolButton *ara_ = nullptr, *temizleTus = nullptr;
    DataGrid *grid = nullptr;

    // Keeps the recorded calls of one method in their order. kur resets the record, so counts
    // start after setup unless a test resets it again.
    QJsonArray cagrilar(const QString &yontem)
    {
        QJsonArray s;
        for (const auto &c : sunucu->calls())
            if (c.toObject().value("method").toString() == yontem)
                s.append(c);
        return s;
    }
    QString baslik() const { return w->baslik(); }
    // The spy exists before Enter is pressed, so a search that finishes during the key event is
    // still caught. A 20 s timeout also returns false, the same as a failed search.
    bool ara()
    {
        QSignalSpy bitti(sayfa, &StokListesiSayfasi::aramaBitti);
        QTest::keyClick(araedit, Qt::Key_Return);
        if (!bitti.wait(20000))
            return false;
        // The first argument of aramaBitti is the success flag.
        return bitti.first().first().toBool();
    }
    // A double click on the focused row of the grid, through the view.
    void ciftTikla()
    {
        QTableView *v = grid->view();
        // With no valid current row, row 0 is used. On an empty grid that index is invalid and the
        // click falls back to a fixed point in the viewport.
        const int satir = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
        const QModelIndex i = v->model()->index(satir, grid->columnIndex("ADI"));
        v->scrollTo(i);
        const QPoint yer = i.isValid() ? v->visualRect(i).center() : QPoint(40, 10);
        // The single click sets the current row under the point before the double click opens it.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, yer);
    }
    // A width of the window; the grid's resize runs the layout rule.
    void genislikVer(int genislik)
    {
        w->ana.resize(genislik, 700);
        // The resize reaches the window asynchronously, so the width is polled. processEvents then
        // lets the grid's resize handling run before the caller inspects the layout.
        QTRY_COMPARE(w->ana.width(), genislik);
        QCoreApplication::processEvents();
    }
    void kur(const QString &makine)
    {
        // The login named by makine decides the customer type: the tests expect 4 for DEMO-BAYI4
        // and 1 for DEMO-SATICI.
        w = std::make_unique<test::StokCercevesi>(sunucu->host(), sunucu->port(), makine);
        sayfa = w->ekran;
        bagc = &w->oturum.bagc;
        sbilgi = &w->oturum.sbilgi;
        sepetIs = w->sepet.get();
        sepet = &sepetIs->sepet();
        araedit = w->bul<QLineEdit>("araedit");
        ara_ = w->bul<QToolButton>("SpeedButton2");
        temizleTus = w->bul<QToolButton>("SpeedButton1");
        grid = w->bul<DataGrid>("cxGrid1");
        // A failing QVERIFY here returns only from kur, but the test is still marked failed.
        QVERIFY(araedit && ara_ && temizleTus && grid);
        stok = grid->table();
        // 1300 is above the 1152/1153 boundary tested in genisDarDuzen, so every test starts in
        // the wide layout.
        w->ana.resize(1300, 700);
        w->ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->ana));
        araedit->setFocus();
        // Clears calls made while the frame was built, such as the basket's first load, so the
        // tests count only their own.
        sunucu->reset();
        // Clears messages left from setup, so Kayitlar holds only those of the test.
        MesajSinama::Temizle();
    }

private slots:
    void initTestCase()
    {
        // Fixes number formatting, so formatted values compare the same on any machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MesajSinama::Ac();
        SetBaglantiBeklemesiMs(5);
        sunucu = std::make_unique<test::TestSunucusu>();
        // Without a running server no test can work, so initTestCase fails with the server's error
        // text.
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
    }
    void init() { kur("DEMO-BAYI"); }
    void cleanup()
    {
        // Hooks capture the finished test's locals by reference, so the hook is cleared before the
        // frame goes away.
        SetStokAyrintiKancasi({});
        w.reset();
    }

    void bosKutuBosKodGonderir()
    {
        // Before any search the caption has no count prefix.
        QCOMPARE(baslik(), QString("Stok Listesi"));
        QVERIFY(ara());
        const QJsonArray c = cagrilar("StokAraGetir");
        QCOMPARE(c.size(), 1);
        // An empty box is sent as an empty first parameter, not left out.
        QCOMPARE(c[0].toObject()["params"].toArray()[0].toString(), QString(""));
        QVERIFY(stok->recordCount() > 0);
        // After a search the caption is the record count, then "=", then the title. Two records
        // give "2=Stok Listesi".
        QCOMPARE(baslik(), QString::number(stok->recordCount()) + "=Stok Listesi");
        QCOMPARE(grid->rowCount(), stok->recordCount());
        // The grid is re-attached and out of update mode once the search has finished.
        QVERIFY(grid->isAttached());
        QVERIFY(!grid->inUpdate());
        QVERIFY(araedit->isEnabled());
        QVERIFY(w->gif->isHidden());
        QVERIFY(!w->gif->Calisiyor());
        // The OEM1 footer shows the record count.
        QCOMPARE(grid->footerText("OEM1"), QString::number(stok->recordCount()));
        // Float fields carry the money format.
        QCOMPARE(stok->fieldDef(stok->fieldIndex("FIYAT")).displayFormat, QString("#,###,##0.00"));
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    void aramaSekmeyiOneGetirir()
    {
        // Another tab is made current first, so the switch back to tab 0 can be seen.
        w->sayfalar->setCurrentIndex(1);
        QVERIFY(ara());
        QCOMPARE(w->sayfalar->currentIndex(), 0);
    }

    void turkceHarflerKatlanir()
    {
        yaz(araedit, QString::fromUtf8("şğıİ"));
        QCOMPARE(araedit->text(), QString("SGII"));
        araedit->clear();
        yaz(araedit, QString::fromUtf8("fren çöü"));
        QCOMPARE(araedit->text(), QString("FREN COU"));
        // setText does not go through the key folding, so the already folded text is set directly.
        // The search then sends exactly the box text.
        araedit->setText("SGII");
        ara();
        const QJsonArray c = cagrilar("StokAraGetir");
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].toObject()["params"].toArray()[0].toString(), QString("SGII"));
    }

    void sonucsuzAramaSifirBaslik()
    {
        araedit->setText("ZZZZQQQQ-YOK");
        QVERIFY(ara());
        QCOMPARE(stok->recordCount(), 0);
        // An empty result still gets the "0=" prefix. A failed search drops the prefix altogether.
        QCOMPARE(baslik(), QString("0=Stok Listesi"));
    }

    // `tur`: a fault of the stand-in server, "no IND1" (the peer answers a table
    // without the field) or "closed port" (nothing listens where bagc points).
    void basarisizArama_data()
    {
        QTest::addColumn<QString>("tur");
        // The first three tags are fault names passed to the server's fault. The last two are
        // handled in the test itself.
        QTest::newRow("server error") << "error";
        QTest::newRow("dropped") << "drop";
        QTest::newRow("not json") << "garbage";
        QTest::newRow("no IND1") << "no IND1";
        QTest::newRow("closed port") << "closed port";
    }
    void basarisizArama()
    {
        QFETCH(QString, tur);
        // A successful search first fills the table, so the test can check that the failure
        // empties it.
        QVERIFY(ara());
        QVERIFY(stok->recordCount() > 0);
        ::SahteSunucu es;
        if (tur == "no IND1") {
            es.cevapla("StokAraGetir", stokCevabi(false));
            // Only this frame's connection moves to the peer. The shared server is untouched.
            bagc->setPort(es.port());
        } else if (tur == "closed port") {
            bagc->setPort(KapaliPort());
        } else {
            // The fault applies to one StokAraGetir call only.
            QVERIFY(sunucu->fault("StokAraGetir", tur, 1));
        }
        MesajSinama::Temizle();
        araedit->setText("FREN");
        QVERIFY(!ara());
        // A failure empties the table and drops the count prefix from the caption.
        QCOMPARE(stok->recordCount(), 0);
        QCOMPARE(baslik(), QString("Stok Listesi"));
        const auto m = MesajSinama::Kayitlar();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].metin, QString::fromUtf8("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
        QCOMPARE(m[0].tur, int(mtHata));
        QCOMPARE(m[0].baslik, QString("Hata"));
        QCOMPARE(m[0].dugmeler, QStringList{"Tamam"});
        QVERIFY(araedit->isEnabled());
        // The search text is left selected, so the user can retype it at once.
        QCOMPARE(araedit->selectedText(), QString("FREN"));
        QVERIFY(grid->isAttached());
        QVERIFY(!grid->inUpdate());
        QVERIFY(w->gif->isHidden());
        if (tur == "no IND1")
            QCOMPARE(es.cagrilar().size(), 1);   // the table did arrive
    }

    // The peer's answer is a stock table as far as the client is concerned exactly when
    // it has IND1.
    void ind1AlaniKarar_data()
    {
        QTest::addColumn<bool>("ind1");
        QTest::newRow("with IND1") << true;
        QTest::newRow("without IND1") << false;
    }
    void ind1AlaniKarar()
    {
        QFETCH(bool, ind1);
        ::SahteSunucu es;
        es.cevapla("StokAraGetir", stokCevabi(ind1));
        bagc->setPort(es.port());
        QCOMPARE(ara(), ind1);
        // Without a successful search the table may be inactive, as
        // ilkAramaBasarisizsaBosaltilacakTabloYok shows, so the count is read only when it is
        // active.
        QCOMPARE(stok->active() ? stok->recordCount() : 0, ind1 ? 2 : 0);
        QCOMPARE(baslik(), ind1 ? QString("2=Stok Listesi") : QString("Stok Listesi"));
        QCOMPARE(MesajSinama::Kayitlar().size(), ind1 ? 0 : 1);
    }

    // When the first search fails there is no earlier table to empty. The table stays inactive,
    // the caption gets no prefix and one message is shown.
    void ilkAramaBasarisizsaBosaltilacakTabloYok()
    {
        QVERIFY(sunucu->fault("StokAraGetir", "error", 1));
        QVERIFY(!ara());
        QVERIFY(!stok->active());
        QCOMPARE(baslik(), QString("Stok Listesi"));
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
    }

    void aramaSirasindaDugmelerDurur()
    {
        QVERIFY(ara());
        const int satir = stok->recordCount();
        sunucu->reset();
        // A 700 ms delay on one call gives time to inspect the page while the search runs.
        QVERIFY(sunucu->fault("StokAraGetir", "delay", 1, 700));
        araedit->setText("FILTRE");
        QSignalSpy bitti(sayfa, &StokListesiSayfasi::aramaBitti);
        QTest::keyClick(araedit, Qt::Key_Return);
        // While the search runs, the box is disabled, the indicator shows and turns, and the grid
        // is detached and in update mode.
        QVERIFY(!araedit->isEnabled());
        QVERIFY(w->gif->isVisible());
        QVERIFY(w->gif->Calisiyor());    // the indicator turns
        QVERIFY(!grid->isAttached());
        QVERIFY(grid->inUpdate());
        // Clear, the search button and a second Enter all do nothing while a search runs. The
        // single recorded call checks this.
        temizleTus->click();             // ignored
        ara_->click();                 // ignored
        QTest::keyClick(araedit, Qt::Key_Return);   // a second Enter: ignored
        const int genislik = grid->columnWidth("ADI");
        // 1100 is below the boundary, yet the widths and the wide flag stay as they are until the
        // search ends.
        w->ana.resize(1100, 700);        // no relayout during the search
        QCoreApplication::processEvents();
        QCOMPARE(grid->columnWidth("ADI"), genislik);
        QVERIFY(sayfa->genisDuzen());
        QVERIFY(bitti.wait(20000));
        QCOMPARE(cagrilar("StokAraGetir").size(), 1);
        QVERIFY(stok->recordCount() > 0);
        // The filtered search can return no more rows than the empty search made before it.
        QVERIFY(stok->recordCount() <= satir);
        QCOMPARE(araedit->text(), QString("FILTRE"));
        QVERIFY(w->gif->isHidden());
        QVERIFY(!w->gif->Calisiyor());
        QVERIFY(!grid->inUpdate());
        // The resize during the search is caught up after it: the narrow layout.
        QVERIFY(!sayfa->genisDuzen());
        QVERIFY(grid->isColumnVisible("FiyatBilgisi"));
        QCOMPARE(grid->rowHeight(), 100);
        QVERIFY(grid->columnWidth("ADI") != genislik);
    }

    // A search alone leaves the columns as the user arranged them; a resize during
    // the search brings the layout rule back once it is over.
    void aramaKullaniciDuzeniniKorur_data()
    {
        QTest::addColumn<bool>("aramadaBoyut");   // the window resized during the search
        QTest::newRow("no resize") << false;
        QTest::newRow("resized during the search") << true;
    }
    void aramaKullaniciDuzeniniKorur()
    {
        QFETCH(bool, aramadaBoyut);
        QVERIFY(ara());
        DataGrid *g = grid;
        QHeaderView *h = g->view()->horizontalHeader();
        // The width the layout rule gave ADI, before the user changes it.
        const int kural = g->columnWidth("ADI");
        // the user drags "Açıklama" wider and hides "Liste Fiyatı" in the chooser
        h->resizeSection(g->columnIndex("ADI"), kural + 57);
        g->setColumnVisible("LISTEFIYAT1", false);
        QCOMPARE(g->columnWidth("ADI"), kural + 57);
        sunucu->reset();
        QVERIFY(sunucu->fault("StokAraGetir", "delay", 1, 700));
        QSignalSpy bitti(sayfa, &StokListesiSayfasi::aramaBitti);
        araedit->setText("FILTRE");
        QTest::keyClick(araedit, Qt::Key_Return);
        if (aramadaBoyut) {
            const int once = g->width();
            // 1250 is still above the boundary, so the layout stays wide and only the widths are
            // due to be recalculated.
            w->ana.resize(1250, 700);   // still wide: only the widths follow
            // Waits until the grid itself has resized, so the resize certainly arrives during the
            // search.
            QTRY_VERIFY(g->width() != once);
            QVERIFY(sayfa->araniyor());
            QCOMPARE(g->columnWidth("ADI"), kural + 57);   // not during the search
        }
        QVERIFY(bitti.wait(20000));
        QVERIFY(bitti.first().first().toBool());
        QVERIFY(sayfa->genisDuzen());
        if (aramadaBoyut) {
            int toplam = 0;
            for (const auto &k : StokKolonlari())
                if (g->isColumnVisible(k.alan))
                    toplam += k.agirlik;
            // Once the search ends, ADI gets four weight units of the current grid width. The
            // manual width is overwritten.
            QCOMPARE(g->columnWidth("ADI"), 4 * AgirlikBirimi(g->width(), toplam));
            // The rule also shows the wide layout's price columns again, undoing the user's
            // hiding.
            QVERIFY(g->isColumnVisible("LISTEFIYAT1"));   // the rule shows the wide layout's prices
        } else {
            // With no resize, the dragged width and the hidden column both survive the search.
            QCOMPARE(g->columnWidth("ADI"), kural + 57);
            QVERIFY(!g->isColumnVisible("LISTEFIYAT1"));
        }
        // the next search without a resize keeps whatever stands now
        const int simdi = g->columnWidth("ADI");
        // A manual change made after the rule ran is also kept by the next search.
        h->resizeSection(g->columnIndex("ADI"), simdi + 13);
        QVERIFY(ara());
        QCOMPARE(g->columnWidth("ADI"), simdi + 13);
    }

    // Announcement tags write their text into the box and search it; while a search
    // runs the text is written but no second search starts.
    void metinleAra_data()
    {
        QTest::addColumn<bool>("aramaSirasinda");
        QTest::newRow("idle") << false;
        QTest::newRow("during a search") << true;
    }
    void metinleAra()
    {
        QFETCH(bool, aramaSirasinda);
        QSignalSpy bitti(sayfa, &StokListesiSayfasi::aramaBitti);
        if (aramaSirasinda) {
            // A 300 ms delay on one call keeps the first search running while MetinleAra is
            // called.
            QVERIFY(sunucu->fault("StokAraGetir", "delay", 1, 300));
            araedit->setText("ILK");
            QTest::keyClick(araedit, Qt::Key_Return);
            QVERIFY(sayfa->araniyor());
        }
        // During a running search the text is still written into the box, but no second call is
        // made. The one call keeps "ILK".
        sayfa->MetinleAra("FREN BALATA");
        QCOMPARE(araedit->text(), QString("FREN BALATA"));
        QVERIFY(bitti.wait(20000));
        // Lets queued events run, so a search that started after the first one ended would show up
        // in araniyor and in the call count.
        QCoreApplication::processEvents();
        QVERIFY(!sayfa->araniyor());
        QCOMPARE(bitti.size(), 1);
        const QJsonArray c = cagrilar("StokAraGetir");
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].toObject()["params"].toArray()[0].toString(), aramaSirasinda ? QString("ILK") : QString("FREN BALATA"));
        QCOMPARE(araedit->text(), QString("FREN BALATA"));
    }

    // The indicator turns exactly while it is on screen.
    void mesgulGostergesiGorunurkenDoner()
    {
        QWidget kap;
        // Owned by kap and deleted with it.
        auto *g = new MesgulGostergesi(&kap);
        // Hidden before kap is shown, so the indicator starts still.
        g->hide();
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        QVERIFY(!g->Calisiyor());
        g->setVisible(true);
        QVERIFY(g->Calisiyor());
        // it really moves: the picture changes from tick to tick
        const QImage ilk = g->grab().toImage();
        // Polls until a grab differs from the first picture, which proves the drawing changes over
        // time.
        QTRY_VERIFY(g->grab().toImage() != ilk);
        // Hiding the parent window stops it, although the indicator itself was never hidden.
        kap.hide();                 // its window gone: still
        QVERIFY(!g->Calisiyor());
        kap.show();                 // back on screen: turns again
        QVERIFY(g->Calisiyor());
        g->setVisible(false);
        QVERIFY(!g->Calisiyor());
        // Baslat both shows and starts it. Durdur both hides and stops it.
        g->Baslat();
        QVERIFY(g->isVisible());
        QVERIFY(g->Calisiyor());
        g->Durdur();
        QVERIFY(g->isHidden());
        QVERIFY(!g->Calisiyor());
        // shown while its window is hidden: it starts when the window appears
        kap.hide();
        // Shown while its window is hidden it stays still, and it starts only when the window
        // appears.
        g->show();
        QVERIFY(!g->Calisiyor());
        kap.show();
        QVERIFY(g->Calisiyor());
    }

    void temizle()
    {
        QVERIFY(ara());
        w->sayfalar->setCurrentIndex(1);
        araedit->setText("ABC");
        // Clear empties the table and gives a caption without a prefix, brings the first tab back
        // and empties the box.
        temizleTus->click();
        QCOMPARE(stok->recordCount(), 0);
        QCOMPARE(baslik(), QString("Stok Listesi"));
        QCOMPARE(w->sayfalar->currentIndex(), 0);
        QCOMPARE(araedit->text(), QString());
    }

    void cariDegisti()
    {
        QVERIFY(ara());
        // A change of customer empties the table but keeps the "0=" prefix, unlike clear.
        w->oturum.CariDegisti();
        QCOMPARE(stok->recordCount(), 0);
        QCOMPARE(baslik(), QString("0=Stok Listesi"));
    }

    void genisDarDuzen_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("genis");
        // The boundary is between 1152 (narrow) and 1153 (wide) window widths. The other rows lie
        // further on either side.
        QTest::newRow("1152 narrow") << 1152 << false;
        QTest::newRow("1153 wide") << 1153 << true;
        QTest::newRow("1100 narrow") << 1100 << false;
        QTest::newRow("1000 narrow") << 1000 << false;
        QTest::newRow("800 narrow") << 800 << false;
        QTest::newRow("1600 wide") << 1600 << true;
    }
    void genisDarDuzen()
    {
        QFETCH(int, genislik);
        QFETCH(bool, genis);
        QVERIFY(ara());
        w->ana.resize(genislik, 700);
        QTRY_COMPARE(w->ana.width(), genislik);
        QCoreApplication::processEvents();
        DataGrid *g = grid;
        QCOMPARE(sayfa->genisDuzen(), genis);
        // These four price columns show only in the wide layout. FiyatBilgisi shows only in the
        // narrow one.
        for (const char *a : {"LISTEFIYAT1", "KAMPFIYAT", "NETFIYAT", "KDVDAHIL"})
            QCOMPARE(g->isColumnVisible(a), genis);
        QCOMPARE(g->isColumnVisible("FiyatBilgisi"), !genis);
        QCOMPARE(g->rowHeight(), genis ? 60 : 100);
        // The view's default section size follows the row height: 60 when wide, 100 when narrow.
        QCOMPARE(g->view()->verticalHeader()->defaultSectionSize(), genis ? 60 : 100);
        // Weighted widths of the visible columns.
        int toplam = 0;
        for (const auto &k : StokKolonlari())
            if (g->isColumnVisible(k.alan))
                toplam += k.agirlik;
        // The unit is derived from the grid width and the sum of the visible columns' weights.
        const int birim = AgirlikBirimi(g->width(), toplam);
        int toplamGenislik = 0;
        for (const auto &k : StokKolonlari()) {
            if (!g->isColumnVisible(k.alan))
                continue;
            toplamGenislik += g->columnWidth(k.alan);
            if (!genis && k.alan == "FiyatBilgisi")
                QCOMPARE(g->columnWidth(k.alan), 150);
            else
                QVERIFY2(g->columnWidth(k.alan) == k.agirlik * birim, qPrintable(k.alan));
        }
        // columns wider than the view scroll sideways, and the price block can be
        // brought whole into view
        QTableView *v = g->view();
        // The horizontal scroll bar shows exactly when the summed column widths exceed the
        // viewport.
        QTRY_COMPARE(v->horizontalScrollBar()->isVisible(), toplamGenislik > v->viewport()->width());
        if (!genis) {
            // Scrolled fully right, the whole narrow price block must fit inside the viewport.
            v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
            QHeaderView *h = v->horizontalHeader();
            const int c = g->columnIndex("FiyatBilgisi");
            QVERIFY(h->sectionViewportPosition(c) >= 0);
            QVERIFY(h->sectionViewportPosition(c) + h->sectionSize(c) <= v->viewport()->width());
        }
    }

    // The rule's own example in the page: visible weights summing to 20 (type 3's
    // narrow start columns and OEM1) in a grid 1030 wide.
    void darDuzenOrnegi()
    {
        DataGrid *g = grid;
        g->setColumnVisible("OEM1", true);
        // 1100 puts the window in the narrow layout before the grid's own width is fixed.
        genislikVer(1100);
        // Fixing the grid itself gives exactly 1030, whatever space the window leaves it.
        g->setFixedWidth(1030);     // the grid's resize runs the rule
        QTRY_COMPARE(g->width(), 1030);
        QVERIFY(!sayfa->genisDuzen());
        int toplam = 0;
        for (const auto &k : StokKolonlari())
            if (g->isColumnVisible(k.alan))
                toplam += k.agirlik;
        // With OEM1 shown, the visible weights in this layout sum to 20, and the widths below are
        // what the rule gives for 1030.
        QCOMPARE(toplam, 20);
        QCOMPARE(g->columnWidth("ADI"), 200);
        QCOMPARE(g->columnWidth("BARKOD"), 100);
        QCOMPARE(g->columnWidth("DURUM"), 50);
        QCOMPARE(g->columnWidth("OEM1"), 80);
        QCOMPARE(g->columnWidth("FiyatBilgisi"), 150);
        QCOMPARE(g->rowHeight(), 100);
    }

    void tip4KampanyaGormez()
    {
        // Tears down the frame built by init and builds a new one with another login.
        cleanup();
        kur("DEMO-BAYI4");
        QCOMPARE(sbilgi->MusteriTipi(), 4);
        QVERIFY(ara());
        // The widths cover both layouts and both sides of the boundary.
        for (int genislik : {1600, 1000, 1153, 1152}) {
            w->ana.resize(genislik, 700);
            QTRY_COMPARE(w->ana.width(), genislik);
            QCoreApplication::processEvents();
            QVERIFY(!grid->isColumnVisible("KAMPFIYAT"));
            QVERIFY(!grid->isColumnVisible("K"));
            // For type 4 the campaign columns are neither shown nor offered in the column chooser,
            // and KALAN stays hidden as well.
            QVERIFY(!grid->isColumnOffered("KAMPFIYAT"));
            QVERIFY(!grid->isColumnOffered("K"));
            QVERIFY(!grid->isColumnVisible("KALAN"));
        }
    }

    void tip1KalanGorur()
    {
        cleanup();
        kur("DEMO-SATICI");
        QCOMPARE(sbilgi->MusteriTipi(), 1);
        // For type 1 these columns are shown and offered even before any search.
        for (const char *a : {"KALAN", "ALINANSIPARIS", "VERILENSIPARIS", "K"}) {
            QVERIFY(grid->isColumnVisible(a));
            QVERIFY(grid->isColumnOffered(a));
        }
        w->ana.resize(1600, 700);
        QTRY_COMPARE(w->ana.width(), 1600);
        QCoreApplication::processEvents();
        QVERIFY(grid->isColumnVisible("KAMPFIYAT"));
        // Switching to the wide layout adds the campaign price and keeps KALAN shown.
        QVERIFY(grid->isColumnVisible("KALAN"));  // the layout rule keeps the type's columns
    }

    void bosListedeCiftTiklamaHicbirSeyYapmaz()
    {
        int acilan = 0;
        // Counts the dialogs opened. No search has run, so the grid is empty.
        SetStokAyrintiKancasi([&](Tstokayarinti *) { ++acilan; });
        ciftTikla();
        QCOMPARE(acilan, 0);
        // No dialog opens and no basket load is made.
        QCOMPARE(cagrilar("SepetVer2").size(), 0);
    }

    void sepetteOlmayanParcaEklenir()
    {
        QVERIFY(ara());
        // The grid's focused row and the table's record are both set to 0, so stokno belongs to
        // the row the double click opens.
        grid->focusRow(0);
        stok->setRecNo(0);
        const int stokno = stok->fieldByName("STOK_STOKNO").asInteger();
        // Make sure the part is not in the basket yet.
        {
            // Empties the basket through a client of its own, so the dialog opens in add mode. The
            // connection is then closed and the record reset, so only the page's calls are
            // counted.
            BaglantiAc(*bagc, false);
            TServerMethods1Client c(*bagc);
            c.SepetHepsiniSil(sbilgi->Kopya());
        }
        bagc->Close();
        sunucu->reset();
        QString etiket;
        SetStokAyrintiKancasi([&](Tstokayarinti *d) {
            etiket = d->Label2->text();
            // Deferred to the event loop, so the quantity and click act on the running dialog
            // after the hook returns.
            QTimer::singleShot(0, d, [d] {
                d->adet->setValue(2);
                d->ParcaliTus1->click();
            });
        });
        ciftTikla();
        // SepetVer2 is called once before the dialog and again after the add.
        QCOMPARE(cagrilar("SepetVer2").size(), 2);   // loaded once before, again after the add
        const QJsonArray ekle = cagrilar("SepetEkle2");
        QCOMPARE(ekle.size(), 1);
        const QJsonArray par = ekle[0].toObject()["params"].toArray();
        // Parameter 2 is the stock number and parameter 5 the quantity, the same order as the
        // SepetEkle2 call in the next test, where 3 is the quantity.
        QCOMPARE(par[2].toInt(), stokno);
        QCOMPARE(par[5].toDouble(), 2.0);
        int sirano = 0;
        // After the reload the new line can be found by its stock number.
        QVERIFY(sepetIs->SatirBul(stokno, sirano));
    }

    void sepettekiParcaDegisiklikAcar()
    {
        QVERIFY(ara());
        // Record 3, so the default search must return at least four rows.
        stok->setRecNo(3);
        const int stokno = stok->fieldByName("STOK_STOKNO").asInteger();
        {
            BaglantiAc(*bagc, false);
            TServerMethods1Client c(*bagc);
            c.SepetHepsiniSil(sbilgi->Kopya());
            // Puts the part into the basket with quantity 3, so the double click finds an existing
            // line.
            c.SepetEkle2(sbilgi->Kopya(), sbilgi->CARINO(), stokno, stok->fieldByName("BARKOD").asString(),
                         stok->fieldByName("ADI").asString(), 3, 18, stok->fieldByName("FIYAT").asFloat(), 0,
                         sbilgi->Sirano(), 0, 0, 0, 0);
        }
        bagc->Close();
        sunucu->reset();
        grid->focusRow(3);
        // The photo address of the dialog is the base set here plus a number, checked below.
        SetResimTabanAdresi(sunucu->adres() + "/resimgoster.ashx?id=");
        int adet = 0;
        bool salt = false;
        QString resimAdresi;
        SetStokAyrintiKancasi([&](Tstokayarinti *d) {
            adet = d->adet->value();
            salt = d->birimfiyat->isReadOnly();
            // cancel once the dialog has started its photo
            auto *t = new QTimer(d);
            QObject::connect(t, &QTimer::timeout, d, [d, t, &resimAdresi] {
                if (d->AsyncResim1->Url().isEmpty())
                    return;
                t->stop();
                resimAdresi = d->AsyncResim1->Url();
                d->ParcaliTus2->click();
            });
            t->start(0);
        });
        ciftTikla();
        // The change dialog takes the line's quantity 3, and its unit price is read-only.
        QCOMPARE(adet, 3);      // the change dialog of the existing line
        QVERIFY(salt);
        // the photo of the line's part: the image address and the line's STOKNO
        int sirano = 0;
        QVERIFY(sepetIs->SatirBul(stokno, sirano));
        QVERIFY(sepet->locate("SIRANO", sirano));
        // The address uses the STOKNO of the basket line found by SIRANO.
        QCOMPARE(resimAdresi, sunucu->adres() + "/resimgoster.ashx?id="
                                  + QString::number(AlanTamsayi(*sepet, sepet->recNo(), "STOKNO")));
        QCOMPARE(cagrilar("SepetEkle2").size(), 0);
        // Cancelling hands nothing to the server, and without a change the basket is not loaded
        // again.
        QCOMPARE(cagrilar("SepetGuncelle2").size(), 0);   // cancelled: nothing handed over
        QCOMPARE(cagrilar("SepetVer2").size(), 1);        // the first load only, no reload
    }

    void gridAdlari()
    {
        QCOMPARE(grid->objectName(), QString("cxGrid1"));
        QCOMPARE(grid->view()->objectName(), QString("cxGrid1DBTableView1"));
        // The view can also be found by name from the window.
        QCOMPARE(w->ana.findChild<QTableView *>("cxGrid1DBTableView1"), grid->view());
    }

    void menu()
    {
        // The popup is found as a child of the grid. Separators are listed as "-" so the order can
        // be compared.
        QMenu *m = grid->findChild<QMenu *>("popstok");
        QVERIFY(m);
        QStringList metinler;
        for (QAction *a : m->actions())
            metinler << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(metinler, QStringList({QString::fromUtf8("Sepete Ekle"), "-", QString::fromUtf8("Sipariş Bakiyeleriniz"),
                                        "-", QString::fromUtf8("Siparişleri Göster")}));
        QVERIFY(ara());
        grid->focusRow(1);
        QSignalSpy gelen(sayfa, &StokListesiSayfasi::siparisleriGosterIstendi);
        QSignalSpy bakiye(sayfa, &StokListesiSayfasi::siparisBakiyeleriIstendi);
        m->findChild<QAction *>("SiparisleriGoster1")->trigger();
        QCOMPARE(gelen.size(), 1);
        // The signal carries the STOK_STOKNO of record 1, the focused row.
        QCOMPARE(gelen.first().first().toInt(), stok->asInteger(1, stok->fieldIndex("STOK_STOKNO")));
        m->findChild<QAction *>("SiparisBakiyeleriniz1")->trigger();
        QCOMPARE(bakiye.size(), 1);
    }
};

// QTEST_MAIN creates the application object the widgets need. The moc include is required because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStokListesi)
#include "test_stoklistesi.moc"
