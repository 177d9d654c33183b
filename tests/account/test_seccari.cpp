// The customer selection against the stand-in server, as the sales representative of
// the demo data ("DEMO-SATICI", customer type 1): the counters on the status buttons,
// the search text that is sent, the status lists, the grid's columns, "Cari
// Bilgileri" following the focused row, choosing (only a CARINO above 0), failures
// that keep what was shown, the money format and the window's place.
#include "account/seccari.h"
#include "ordering/bakiyesiparisler.h"
#include "tests/login/modalbekle.h"

#include "app/cikis.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridmodel.h"
#include "app/mesajgoster.h"
#include "server/sayibicimi.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "tests/support/testsunucusu.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace dorvanto;
using dorvanto::test::TestSunucusu;

namespace {

// The grid's columns as the window shows them at first, and the hidden ones.
const QStringList GorunenKolonlar = {
    "CARIKOD", "CARIADI", "SATICISI", "TLBAKIYE", "DURUM", "SEPET", "ALINDI", "ONAYLANDI", "GORULDU", "HAZIRLANDI",
    "PARCALIHAZIRLANDI",
};
const QStringList GizliKolonlar = {
    "CARINO", "OZELKOD", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "TEL1", "TEL2", "ILCE", "IL", "GSM", "YETKILI",
    "INDIRIM", "VADE", "VADEKONTROLGUN", "VADEKONTROLAY", "VERGIDAIRESI", "VERGINO", "ADRES1", "ADRES2", "ANAGRUP",
    "ALTGRUP", "FAX1", "FAX2", "EMAIL",
};

} // namespace

class SeccariTesti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sayaclarSunucununDegerleri();
    void sayaclarSifirken();
    // The _data slots feed the test slot of the same name, one row per case, read back with
    // QFETCH.
    void aramaMetni_data();
    void aramaMetni();
    void tumCarilerAramayiTemizler();
    void durumDugmeleri_data();
    void durumDugmeleri();
    void kolonlar();
    void gizliKolonSecicidenAcilir();
    void bilgilerOdakliSatiriIzler();
    void sonucsuzAramaBilgileriGizler();
    void secim_data();
    void secim();
    void hataOncekiniKorur();
    void paraBicimiBolgeAyiraclariyla();
    void pencereYeriVeOdak();
    void acilirMenu();

private:
    // Builds the selection window over bag and bilgi. Pass false to call its methods directly,
    // without showing the window or waiting for it to become active.
    std::unique_ptr<Tseccari> Pencere(bool goster = true);
    // Returns the params of each recorded call to `yontem`, in the order the server received them.
    QJsonArray cagrilar(const QString &yontem);
    QToolButton *Dugme(Tseccari *s, const char *ad);
    QLineEdit *Arama(Tseccari *s) { return s->findChild<QLineEdit *>(QStringLiteral("NEdit1")); }
    DataGrid *Izgara(Tseccari *s) { return s->findChild<DataGrid *>(QStringLiteral("cxGrid1")); }
    ResultTable *Cariler(Tseccari *s) { return s->findChild<ResultTable *>(QStringLiteral("CARILER")); }
    void Tikla(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    // "Tüm Carileri Listeler"
    void TumCariler(Tseccari *s) { Tikla(Dugme(s, "sBitBtn2")); }
    // Enter in the search edit with its text as it is.
    void Ara(Tseccari *s) { QTest::keyClick(Arama(s), Qt::Key_Return); }
    QGroupBox *BilgiKutusu(Tseccari *s) { return s->findChild<QGroupBox *>(QStringLiteral("caribilgileri")); }
    // Reads the label named "deger_" plus the caption. A missing label gives "<yok>", so a
    // comparison fails with a readable value.
    QString Deger(Tseccari *s, const QString &etiket)
    {
        auto *l = s->findChild<QLabel *>(QStringLiteral("deger_") + etiket);
        return l ? l->text() : QStringLiteral("<yok>");
    }
    // With DORVANTO_EKRAN_DIZINI set, writes the window at `boyut` as <ad>.png there.
    void ResimKaydet(Tseccari *s, QSize boyut, const char *ad)
    {
        const QString dizin = qEnvironmentVariable("DORVANTO_EKRAN_DIZINI");
        if (dizin.isEmpty())
            return;
        // Resizes before grabbing; processing events lets the layout settle at the new size before
        // the picture is taken.
        s->resize(boyut);
        QCoreApplication::processEvents();
        // QVERIFY in this void helper records the failure and returns from the helper only.
        QVERIFY(s->grab().save(dizin + QLatin1Char('/') + QLatin1String(ad) + QStringLiteral(".png")));
    }
    // This is the field index in the CARILER table. It is not the grid's column index from
    // DataGrid::columnIndex, which is used where view cells are addressed.
    int Sutun(Tseccari *s, const char *alan) { return Cariler(s)->fieldIndex(QLatin1String(alan)); }

    // Created again in each init, so call records and faults start fresh for every test.
    std::unique_ptr<TestSunucusu> sunucu;
    std::unique_ptr<ServerConnection> bag;
    // The representative's record as fetched in init. The window writes the chosen customer into
    // it, which secim checks.
    TSonucBilgisi bilgi;
    // Counts calls of the exit hook installed in initTestCase; secim expects it to stay 0.
    int cikis = 0;
};

void SeccariTesti::initTestCase()
{
    // Fixes the default locale so number and money texts compare the same on any machine.
    // paraBicimiBolgeAyiraclariyla switches it, and cleanup sets it back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The exit hook only counts, so a path that would end the program is recorded instead of
    // ending the test run.
    SetCikisKancasi([this] { ++cikis; });
}

void SeccariTesti::init()
{
    sunucu = std::make_unique<TestSunucusu>();
    // If the server does not start, the test stops with the server's own reason.
    QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
    bag = std::make_unique<ServerConnection>();
    bag->setHostName(sunucu->host());
    bag->setPort(sunucu->port());
    // A short connect timeout keeps an unreachable server from stalling the test.
    bag->connectTimeoutMs = 2000;
    // The logged-in record of the sales representative, as the login gets it.
    bag->Open();
    {
        TServerMethods1Client c(*bag);
        TSonucBilgisi *b = c.BuyukGetir(QStringLiteral("DEMO-SATICI"));
        QVERIFY(b);
        bilgi = TSonucBilgisi();
        // The values are copied with Kopyala while the client is still in scope, so the test keeps
        // them after the client is gone.
        bilgi.Kopyala(*b);
    }
    bag->Close();
    // Every test below assumes customer type 1 for this user; a changed demo record fails here
    // first.
    QCOMPARE(bilgi.MusteriTipi(), 1);
    // Opened per test and closed in cleanup. The tests read MesajSinama::Kayitlar to count the
    // messages their own actions caused.
    MesajSinama::Ac();
    cikis = 0;
    // reset drops the login calls made above, so call counts such as exactly one SepetSayisi cover
    // only the test's own actions.
    QVERIFY(sunucu->reset());
}

void SeccariTesti::cleanup()
{
    MesajSinama::Kapat();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The connection is released before the server it points at.
    bag.reset();
    sunucu.reset();
}

std::unique_ptr<Tseccari> SeccariTesti::Pencere(bool goster)
{
    auto s = std::make_unique<Tseccari>(*bag, bilgi);
    if (goster) {
        s->show();
        // A shown window must be active so that key clicks and focus comparisons reach it. Failing
        // activation only warns, because the later focus checks will report it.
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get()))
            qWarning("the window did not become active");
    }
    return s;
}

QJsonArray SeccariTesti::cagrilar(const QString &yontem)
{
    QJsonArray sonuc;
    // calls() holds every request since the last reset, in order. Only those of the asked method
    // are kept.
    for (const QJsonValue v : sunucu->calls())
        if (v.toObject().value(QStringLiteral("method")).toString() == yontem)
            sonuc.append(v.toObject().value(QStringLiteral("params")));
    return sonuc;
}

QToolButton *SeccariTesti::Dugme(Tseccari *s, const char *ad)
{
    return s->findChild<QToolButton *>(QLatin1String(ad));
}

// The captions are the server's numbers for this user, asked once each.
void SeccariTesti::sayaclarSunucununDegerleri()
{
    int sepetSayisi = 0;
    TTusSonuclari t;
    // The expected counts come straight from the server before the window exists. The reset below
    // then clears these two calls, so the window's own calls can be counted.
    bag->Open();
    {
        TServerMethods1Client c(*bag);
        sepetSayisi = c.SepetSayisi(bilgi.Kopya());
        TTusSonuclari *r = c.TusSonuclariVer(bilgi.Kopya());
        QVERIFY(r);
        t.Kopyala(*r);
    }
    bag->Close();
    // The demo data must give non-zero counts; otherwise a window showing 0 or nothing could pass
    // by accident.
    QVERIFY(sepetSayisi > 0);
    QVERIFY(t.Alindi() + t.Onaylandi() + t.SevkEdildi() > 0);
    QVERIFY(sunucu->reset());

    auto s = Pencere(false);
    // The captions are empty before the two methods run, so the texts checked afterwards come from
    // them alone.
    for (const char *ad : {"sepettus", "alinditus", "onaylanditus", "goruldutus", "parcalihazirlandi", "hazirlanditus",
                           "sevktus"})
        QVERIFY2(Dugme(s.get(), ad)->text().isEmpty(), ad);
    s->SepetSayisiYaz();
    s->TusSonuclari();
    QCOMPARE(Dugme(s.get(), "sepettus")->text(), QString::number(sepetSayisi));
    QCOMPARE(Dugme(s.get(), "alinditus")->text(), QString::number(t.Alindi()));
    QCOMPARE(Dugme(s.get(), "onaylanditus")->text(), QString::number(t.Onaylandi()));
    QCOMPARE(Dugme(s.get(), "goruldutus")->text(), QString::number(t.Goruldu()));
    QCOMPARE(Dugme(s.get(), "parcalihazirlandi")->text(), QString::number(t.ParcaliHazirlandi()));
    QCOMPARE(Dugme(s.get(), "hazirlanditus")->text(), QString::number(t.Hazirlandi()));
    QCOMPARE(Dugme(s.get(), "sevktus")->text(), QString::number(t.SevkEdildi()));
    // "Tüm Carileri Listeler" carries no counter and stays blank.
    QVERIFY(Dugme(s.get(), "sBitBtn2")->text().isEmpty());
    // Exactly one call each shows that building the window did not also ask.
    QCOMPARE(cagrilar(QStringLiteral("SepetSayisi")).size(), 1);
    QCOMPARE(cagrilar(QStringLiteral("TusSonuclariVer")).size(), 1);
    // the record is sent as it is: the user's own customer number
    QCOMPARE(cagrilar(QStringLiteral("SepetSayisi")).at(0).toArray().at(0).toObject().value("fields").toObject().value("FCARINO").toInt(),
             bilgi.CARINO());
    QVERIFY(MesajSinama::Kayitlar().isEmpty());
}

// No customer to act for: the basket button stays blank, the six others show "0".
void SeccariTesti::sayaclarSifirken()
{
    // The counters are expected blank and "0" even though CARINO is non-zero, so a CARINO alone
    // brings no counts.
    bilgi.SetSaticiNo(0);
    bilgi.SetCARINO(987654);
    auto s = Pencere(false);
    // A stale caption shows that SepetSayisiYaz clears the basket button rather than leaving it
    // untouched.
    Dugme(s.get(), "sepettus")->setText(QStringLiteral("eski"));
    s->SepetSayisiYaz();
    s->TusSonuclari();
    QCOMPARE(Dugme(s.get(), "sepettus")->text(), QString());
    for (const char *ad : {"alinditus", "onaylanditus", "goruldutus", "parcalihazirlandi", "hazirlanditus", "sevktus"})
        QCOMPARE(Dugme(s.get(), ad)->text(), QStringLiteral("0"));
}

void SeccariTesti::aramaMetni_data()
{
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("giden");
    QTest::addColumn<bool>("satirVar");
    QTest::newRow("bos") << "" << "" << true;
    // Whitespace alone is trimmed to an empty search, which still lists customers.
    QTest::newRow("yalniz bosluk") << "   \t  " << "" << true;
    QTest::newRow("kenar bosluklari") << "  ANKARA \t" << "ANKARA" << true;
    // The dotless ı is sent as a plain i, and the search still finds rows.
    QTest::newRow("noktasiz i") << QString::fromUtf8("KAYSERı") << "KAYSERi" << true;
    QTest::newRow("her noktasiz i") << QString::fromUtf8(" ıIı ") << "iIi" << false;
    QTest::newRow("sonucsuz") << "YOKBOYLEBIRCARI" << "YOKBOYLEBIRCARI" << false;
}

// Enter in the search edit sends the prepared text, then selects the edit's text.
void SeccariTesti::aramaMetni()
{
    QFETCH(QString, yazilan);
    QFETCH(QString, giden);
    QFETCH(bool, satirVar);
    auto s = Pencere();
    QLineEdit *e = Arama(s.get());
    e->setText(yazilan);
    // The cursor is at 0 with nothing selected, so the selection checked below comes from the
    // window's handling of Enter.
    e->setCursorPosition(0);
    QTest::keyClick(e, Qt::Key_Return);
    const QJsonArray c = cagrilar(QStringLiteral("CariAra"));
    QCOMPARE(c.size(), 1);
    // Argument 0 of CariAra is the record and argument 1 is the text, as in the client call
    // CariAra(bilgi.Kopya(), text).
    QCOMPARE(c.at(0).toArray().at(1).toString(), giden);
    QCOMPARE(Cariler(s.get())->recordCount() > 0, satirVar);
    // The edit keeps what was typed; only the copy that is sent is trimmed and changed.
    QCOMPARE(e->text(), yazilan);
    // The whole text is selected afterwards, so the next typing replaces it.
    QCOMPARE(e->selectedText(), yazilan);
    QCOMPARE(QApplication::focusWidget(), e);
    QVERIFY(MesajSinama::Kayitlar().isEmpty());
}

void SeccariTesti::tumCarilerAramayiTemizler()
{
    int hepsi = 0;
    bag->Open();
    {
        TServerMethods1Client c(*bag);
        // Fetching the full list straight from the server gives the row count the window must
        // reach after "Tüm Carileri Listeler".
        TableReader *r = c.CariAra(bilgi.Kopya(), QString());
        QVERIFY(r);
        hepsi = r->data.rowCount;
    }
    bag->Close();
    // More than one row is needed so that both the narrowed search and the descending sort have a
    // visible effect.
    QVERIFY(hepsi > 1);
    QVERIFY(sunucu->reset());

    auto s = Pencere();
    QLineEdit *e = Arama(s.get());
    e->setText(QStringLiteral("ANKARA"));
    // Key_Enter (keypad) is used here and Key_Return elsewhere; both start the search.
    QTest::keyClick(e, Qt::Key_Enter);
    const int ankara = Cariler(s.get())->recordCount();
    QVERIFY(ankara > 0 && ankara < hepsi);
    // the user sorted the grid by the code, descending
    Izgara(s.get())->view()->horizontalHeader()->setSortIndicator(Izgara(s.get())->columnIndex(QStringLiteral("CARIKOD")),
                                                                Qt::DescendingOrder);
    TumCariler(s.get());
    QCOMPARE(e->text(), QString());
    const QJsonArray c = cagrilar(QStringLiteral("CariAra"));
    QCOMPARE(c.size(), 2);
    // The second CariAra, after the ANKARA search, is sent with empty text.
    QCOMPARE(c.at(1).toArray().at(1).toString(), QString());
    QCOMPARE(Cariler(s.get())->recordCount(), hepsi);
    // The CARIKOD footer shows the row count, for example "40" for 40 customers.
    QCOMPARE(Izgara(s.get())->footerText(QStringLiteral("CARIKOD")), QString::number(hepsi));
    // the first row shown has the focus and fills "Cari Bilgileri"
    const int ilk = Izgara(s.get())->gridModel()->tableRow(0);
    // Under the descending CARIKOD sort, the first shown row is the last table row. For example,
    // with 40 rows, grid row 0 is table row 39. This relies on the server sending rows in
    // ascending code order.
    QCOMPARE(ilk, hepsi - 1);
    QCOMPARE(Izgara(s.get())->focusedRow(), ilk);
    QVERIFY(BilgiKutusu(s.get())->isVisible());
    QCOMPARE(Deger(s.get(), QStringLiteral("CariKod:")), Cariler(s.get())->asString(ilk, Sutun(s.get(), "CARIKOD")));
    QCOMPARE(QApplication::focusWidget(), e);
}

void SeccariTesti::durumDugmeleri_data()
{
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("kolon");   // the count column of that status, if the table has one
    // Whether the list gives the focus and the selected text back to the search edit.
    QTest::addColumn<bool>("aramayaDoner");
    QTest::newRow("sepet") << "sepettus" << 1 << "SEPET" << true;
    QTest::newRow("alindi") << "alinditus" << 2 << "ALINDI" << false;
    QTest::newRow("onaylandi") << "onaylanditus" << 3 << "ONAYLANDI" << false;
    QTest::newRow("goruldu") << "goruldutus" << 4 << "GORULDU" << false;
    QTest::newRow("parcali") << "parcalihazirlandi" << 5 << "PARCALIHAZIRLANDI" << false;
    QTest::newRow("hazirlandi") << "hazirlanditus" << 6 << "HAZIRLANDI" << false;
    // Shipped has no count column in the table, so only the call and the focus are checked.
    QTest::newRow("sevk") << "sevktus" << 7 << "" << false;
}

// Each button lists the customers of its status, and only those.
void SeccariTesti::durumDugmeleri()
{
    QFETCH(QString, dugme);
    QFETCH(int, n);
    QFETCH(QString, kolon);
    QFETCH(bool, aramayaDoner);
    auto s = Pencere();
    TumCariler(s.get());
    ResultTable *t = Cariler(s.get());
    // Stays -1 when there is no expectation. Otherwise it counts rows with a count above 0; for
    // example, SEPET values 0, 2, 0, 5 give 2.
    int beklenen = -1;
    if (!kolon.isEmpty()) {
        const int k = t->fieldIndex(kolon);
        QVERIFY(k >= 0);
        beklenen = 0;
        for (int r = 0; r < t->recordCount(); ++r)
            beklenen += t->asInteger(r, k) > 0;
    }
    // Clears the CariAra of the full listing, so the "no CariAra" check covers only the button
    // click.
    QVERIFY(sunucu->reset());
    QLineEdit *e = Arama(s.get());
    e->setText(QStringLiteral("ABC"));
    e->deselect();
    // Text, no selection and focus on the grid set up a state that the basket list must change and
    // the others must leave alone.
    Izgara(s.get())->view()->setFocus();
    Tikla(Dugme(s.get(), dugme.toLatin1().constData()));

    const QJsonArray c = cagrilar(QStringLiteral("CariSepetVer"));
    QCOMPARE(c.size(), 1);
    // Argument 1 is the status number, from 1 to 7 in the order of the buttons in the data rows.
    QCOMPARE(c.at(0).toArray().at(1).toInt(), n);
    // Status lists never search, even with text in the edit.
    QVERIFY(cagrilar(QStringLiteral("CariAra")).isEmpty());
    if (beklenen >= 0) {
        QCOMPARE(t->recordCount(), beklenen);
        const int k = t->fieldIndex(kolon);
        for (int r = 0; r < t->recordCount(); ++r)
            QVERIFY2(t->asInteger(r, k) > 0, qPrintable(t->asString(r, Sutun(s.get(), "CARIKOD"))));
    }
    QCOMPARE(BilgiKutusu(s.get())->isVisible(), t->recordCount() > 0);
    // An empty list leaves no focused row (-1); a non-empty one focuses a row.
    QCOMPARE(Izgara(s.get())->focusedRow() >= 0, t->recordCount() > 0);
    // the basket list gives the search edit back, the others leave it as it was
    QCOMPARE(e->text(), QStringLiteral("ABC"));
    QCOMPARE(e->selectedText(), aramayaDoner ? QStringLiteral("ABC") : QString());
    QCOMPARE(QApplication::focusWidget() == e, aramayaDoner);
}

void SeccariTesti::kolonlar()
{
    auto s = Pencere();
    auto *g = s->findChild<DataGrid *>(QStringLiteral("cxGrid1"));
    QVERIFY(g);
    // The Izgara helper must find the same grid object.
    QCOMPARE(g, Izgara(s.get()));
    TumCariler(s.get());
    QTableView *v = g->view();
    QHeaderView *h = v->horizontalHeader();
    QStringList gorunen, gizli;
    // Walks the header in visual order and maps each position to its logical column, so the lists
    // compare in the order the user sees.
    for (int vi = 0; vi < h->count(); ++vi) {
        const int c = h->logicalIndex(vi);
        const QString alan = g->column(c).field;
        // captions are the field names
        QCOMPARE(v->model()->headerData(c, Qt::Horizontal).toString(), alan);
        (v->isColumnHidden(c) ? gizli : gorunen) << alan;
        // Hidden columns must be offered too, so the user can bring them back through the chooser.
        QVERIFY2(g->isColumnOffered(alan), qPrintable(alan));
    }
    QCOMPARE(gorunen, GorunenKolonlar);
    QCOMPARE(gizli, GizliKolonlar);
    QVERIFY(g->footerVisible());
    QCOMPARE(g->footerText(QStringLiteral("CARIKOD")), QString::number(Cariler(s.get())->recordCount()));
    QVERIFY(!g->groupByBoxVisible());
    QVERIFY(g->incrementalSearch());
    // The grid is read-only: no trigger opens an editor.
    QCOMPARE(v->editTriggers(), QAbstractItemView::NoEditTriggers);
    // every column has at least the width of its caption after the fit
    for (const QString &alan : GorunenKolonlar)
        QVERIFY2(g->columnWidth(alan) >= h->fontMetrics().horizontalAdvance(alan), qPrintable(alan));
    // typing in the grid goes to the first customer whose code starts with it
    const int kod = Sutun(s.get(), "CARIKOD");
    const int son = Cariler(s.get())->recordCount() - 1;
    const QString hedef = Cariler(s.get())->asString(son, kod);
    g->focusRow(Izgara(s.get())->gridModel()->tableRow(0));
    v->setFocus();
    QTest::keyClicks(v, hedef);
    QCOMPARE(Cariler(s.get())->asString(g->focusedRow(), kod), hedef);
    QCOMPARE(Deger(s.get(), QStringLiteral("CariKod:")), hedef);
    // pictures of the window on a common desktop and on a small laptop screen
    ResimKaydet(s.get(), QSize(1820, 980), "cari-secimi-genis");
    ResimKaydet(s.get(), QSize(1266, 668), "cari-secimi-dar");
}

void SeccariTesti::gizliKolonSecicidenAcilir()
{
    auto s = Pencere();
    TumCariler(s.get());
    DataGrid *g = Izgara(s.get());
    // TEL1 is among the hidden columns at the start.
    QVERIFY(!g->isColumnVisible(QStringLiteral("TEL1")));
    g->showColumnChooser();
    // The chooser may appear only after events are processed, so the check retries.
    QTRY_VERIFY(g->columnChooser());
    auto *liste = g->columnChooser()->findChild<QListWidget *>(QStringLiteral("kolonListesi"));
    QVERIFY(liste);
    QStringList secenekler;
    for (int i = 0; i < liste->count(); ++i)
        secenekler << liste->item(i)->text();
    // The chooser lists every field: the shown ones first, then the hidden ones, in the orders at
    // the top of the file.
    QCOMPARE(secenekler, GorunenKolonlar + GizliKolonlar);
    const QList<QListWidgetItem *> tel = liste->findItems(QStringLiteral("TEL1"), Qt::MatchExactly);
    QCOMPARE(tel.size(), 1);
    QCOMPARE(tel.first()->checkState(), Qt::Unchecked);
    tel.first()->setCheckState(Qt::Checked);
    // Checking the item shows the column at once, both in the grid's own state and in the view.
    QVERIFY(g->isColumnVisible(QStringLiteral("TEL1")));
    QVERIFY(!g->view()->isColumnHidden(g->columnIndex(QStringLiteral("TEL1"))));
    // a later load keeps the user's choice
    TumCariler(s.get());
    // Reloading the rows must not reset the columns to their first state.
    QVERIFY(g->isColumnVisible(QStringLiteral("TEL1")));
    g->columnChooser()->close();
}

void SeccariTesti::bilgilerOdakliSatiriIzler()
{
    auto s = Pencere();
    TumCariler(s.get());
    ResultTable *t = Cariler(s.get());
    DataGrid *g = Izgara(s.get());
    // More than three rows guarantee that row 2 and the row shown after it exist.
    QVERIFY(t->recordCount() > 3);
    // Checks the focus and every value label against table row r. For example, ADRES1 "A", ADRES2
    // "B", ILCE "X" and IL "Y" give "A\nB\nX/Y". Bakiye is the money-formatted TLBAKIYE, a space,
    // then DURUM.
    auto satiriDenetle = [&](int r) {
        QCOMPARE(g->focusedRow(), r);
        QCOMPARE(Deger(s.get(), QStringLiteral("CariKod:")), t->asString(r, Sutun(s.get(), "CARIKOD")));
        QCOMPARE(Deger(s.get(), QStringLiteral("Cari Adı:")), t->asString(r, Sutun(s.get(), "CARIADI")));
        QCOMPARE(Deger(s.get(), QStringLiteral("Yetkili:")), t->asString(r, Sutun(s.get(), "YETKILI")));
        QCOMPARE(Deger(s.get(), QStringLiteral("Adres:")),
                 t->asString(r, Sutun(s.get(), "ADRES1")) + "\n" + t->asString(r, Sutun(s.get(), "ADRES2")) + "\n"
                     + t->asString(r, Sutun(s.get(), "ILCE")) + "/" + t->asString(r, Sutun(s.get(), "IL")));
        QCOMPARE(Deger(s.get(), QStringLiteral("Bakiye:")),
                 FormatFloat(QLatin1String(ParaBicimi), t->asFloat(r, Sutun(s.get(), "TLBAKIYE"))) + " "
                     + t->asString(r, Sutun(s.get(), "DURUM")));
    };
    // focusRow takes a table row, so row 2 is the same customer whatever the sort.
    g->focusRow(2);
    satiriDenetle(2);
    // the arrow key moves the focus and the group follows
    g->view()->setFocus();
    // This is the row shown below row 2, which is not table row 3 when the grid is sorted.
    const int sonraki = g->gridModel()->tableRow(g->gridModel()->gridRow(2) + 1);
    QTest::keyClick(g->view(), Qt::Key_Down);
    satiriDenetle(sonraki);
    // a mouse click too
    const QModelIndex hucre = g->view()->model()->index(0, g->columnIndex(QStringLiteral("CARIADI")));
    // Clicks the CARIADI cell of the first shown row; the focus and the group must move there.
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, g->view()->visualRect(hucre).center());
    satiriDenetle(g->gridModel()->tableRow(0));
}

// A list without rows hides "Cari Bilgileri", and "Seç" then does nothing.
void SeccariTesti::sonucsuzAramaBilgileriGizler()
{
    auto s = Pencere();
    TumCariler(s.get());
    QVERIFY(BilgiKutusu(s.get())->isVisible());
    Arama(s.get())->setText(QStringLiteral("YOKBOYLEBIRCARI"));
    Ara(s.get());
    QCOMPARE(Cariler(s.get())->recordCount(), 0);
    // An empty list leaves no focused row, which is why "Seç" has nothing to choose.
    QCOMPARE(Izgara(s.get())->focusedRow(), -1);
    QVERIFY(!BilgiKutusu(s.get())->isVisible());
    QCOMPARE(Izgara(s.get())->footerText(QStringLiteral("CARIKOD")), QStringLiteral("0"));
    // The record is kept to prove that the click changes neither its number nor its name.
    const int eskiNo = bilgi.CARINO();
    const QString eskiAdi = bilgi.CariAdi();
    Tikla(s->findChild<QPushButton *>(QStringLiteral("secbtn")));
    QVERIFY(s->isVisible());
    // The dialog stays open and its result remains Rejected, the value it has had since it was
    // opened.
    QCOMPARE(s->result(), int(QDialog::Rejected));
    QCOMPARE(bilgi.CARINO(), eskiNo);
    QCOMPARE(bilgi.CariAdi(), eskiAdi);
}

void SeccariTesti::secim_data()
{
    QTest::addColumn<QString>("yol");
    QTest::newRow("Seç") << "sec";
    QTest::newRow("çift tıklama") << "cift";
    QTest::newRow("Enter") << "enter";
}

// A row whose CARINO is not above 0 cannot be chosen; a proper one writes the record.
void SeccariTesti::secim()
{
    QFETCH(QString, yol);
    auto s = Pencere();
    TumCariler(s.get());
    ResultTable *t = Cariler(s.get());
    DataGrid *g = Izgara(s.get());
    const int no = Sutun(s.get(), "CARINO");
    QVERIFY(t->recordCount() > 3);
    // the server never sends such a row; the table is changed here to have one
    const int sifir = g->gridModel()->tableRow(1);
    t->setValue(sifir, no, 0);
    const int iyi = g->gridModel()->tableRow(3);
    const int carino = t->asInteger(iyi, no);
    // The proper row's CARINO must differ from the user's own, so a write into bilgi is visible.
    QVERIFY(carino > 0 && carino != bilgi.CARINO());
    const QString kod = t->asString(iyi, Sutun(s.get(), "CARIKOD"));
    const QString adi = t->asString(iyi, Sutun(s.get(), "CARIADI"));
    const int eskiNo = bilgi.CARINO();
    const QString eskiAdi = bilgi.CariAdi();

    // Focuses the table row, then attempts the choice in the way the data row names: the "Seç"
    // button, a double click on its CARIADI cell, or Return in the grid.
    auto sec = [&](int tabloSatiri) {
        g->focusRow(tabloSatiri);
        if (yol == QLatin1String("sec")) {
            Tikla(s->findChild<QPushButton *>(QStringLiteral("secbtn")));
        } else if (yol == QLatin1String("cift")) {
            const QModelIndex hucre =
                g->view()->model()->index(g->gridModel()->gridRow(tabloSatiri), g->columnIndex(QStringLiteral("CARIADI")));
            // a user's double click: press and release, then the double-click event
            const QPoint yer = g->view()->visualRect(hucre).center();
            QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, yer);
            // A user's double click arrives as a click followed by the double-click event; the spy
            // below sees the grid report it.
            QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, yer);
        } else {
            g->view()->setFocus();
            QTest::keyClick(g->view(), Qt::Key_Return);
        }
    };
    // Counts double clicks the grid reports, to show that the attempt on the zeroed row actually
    // happened.
    QSignalSpy ciftler(g, &DataGrid::rowDoubleClicked);
    sec(sifir);
    // the attempt reached the window (for the double click: the grid reported it)
    QCOMPARE(ciftler.count(), yol == QLatin1String("cift") ? 1 : 0);
    QCOMPARE(g->focusedRow(), sifir);
    QVERIFY(s->isVisible());
    QCOMPARE(s->result(), int(QDialog::Rejected));
    QCOMPARE(bilgi.CARINO(), eskiNo);
    QCOMPARE(bilgi.CariAdi(), eskiAdi);

    // Choosing the proper row closes the dialog as Accepted and copies CARINO, CARIKOD and CARIADI
    // into bilgi.
    sec(iyi);
    QVERIFY(!s->isVisible());
    QCOMPARE(s->result(), int(QDialog::Accepted));
    QCOMPARE(bilgi.CARINO(), carino);
    QCOMPARE(bilgi.carikod(), kod);
    QCOMPARE(bilgi.CariAdi(), adi);
    // Choosing must not reach the exit hook and must show no message.
    QCOMPARE(cikis, 0);
    QVERIFY(MesajSinama::Kayitlar().isEmpty());
}

// A failed call shows the error and leaves the rows and captions as they were.
void SeccariTesti::hataOncekiniKorur()
{
    auto s = Pencere();
    s->SepetSayisiYaz();
    s->TusSonuclari();
    const QString sepet = Dugme(s.get(), "sepettus")->text();
    const QString alindi = Dugme(s.get(), "alinditus")->text();
    // A filled basket caption is needed so that keeping it after a failure means something.
    QVERIFY(!sepet.isEmpty());
    TumCariler(s.get());
    const int satir = Cariler(s.get())->recordCount();
    QVERIFY(satir > 0);
    const QString kod = Deger(s.get(), QStringLiteral("CariKod:"));

    // The next CariAra answers with an error: one standard message is shown, and the old rows and
    // "Cari Bilgileri" stay.
    QVERIFY(sunucu->fault(QStringLiteral("CariAra"), QStringLiteral("error")));
    Arama(s.get())->setText(QStringLiteral("ANKARA"));
    Ara(s.get());
    QCOMPARE(MesajSinama::Kayitlar().size(), 1);
    QVERIFY(MesajSinama::Kayitlar().first().standart);
    QCOMPARE(Cariler(s.get())->recordCount(), satir);
    QVERIFY(BilgiKutusu(s.get())->isVisible());
    QCOMPARE(Deger(s.get(), QStringLiteral("CariKod:")), kod);

    // A dropped CariSepetVer adds a second message and leaves the rows as they were.
    QVERIFY(sunucu->fault(QStringLiteral("CariSepetVer"), QStringLiteral("drop")));
    Tikla(Dugme(s.get(), "alinditus"));
    QCOMPARE(MesajSinama::Kayitlar().size(), 2);
    QCOMPARE(Cariler(s.get())->recordCount(), satir);

    QVERIFY(sunucu->fault(QStringLiteral("SepetSayisi"), QStringLiteral("error")));
    QVERIFY(sunucu->fault(QStringLiteral("TusSonuclariVer"), QStringLiteral("garbage")));
    s->SepetSayisiYaz();
    s->TusSonuclari();
    // Two failed calls add one message each: 2 + 2 = 4. The counters keep their old captions.
    QCOMPARE(MesajSinama::Kayitlar().size(), 4);
    QCOMPARE(Dugme(s.get(), "sepettus")->text(), sepet);
    QCOMPARE(Dugme(s.get(), "alinditus")->text(), alindi);

    // the connection is usable again afterwards: the next search refreshes the rows
    Ara(s.get());
    QCOMPARE(MesajSinama::Kayitlar().size(), 4);
    QVERIFY(Cariler(s.get())->recordCount() > 0);
    QVERIFY(Cariler(s.get())->recordCount() < satir);
    const int ilk = Izgara(s.get())->gridModel()->tableRow(0);
    QCOMPARE(Izgara(s.get())->focusedRow(), ilk);
    QCOMPARE(Deger(s.get(), QStringLiteral("CariKod:")), Cariler(s.get())->asString(ilk, Sutun(s.get(), "CARIKOD")));
}

// Floating-point columns are shown in the money format with the regional separators.
void SeccariTesti::paraBicimiBolgeAyiraclariyla()
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Turkish separators, "." for thousands and "," for decimals, must reach the grid.
    QLocale::setDefault(tr);
    auto s = Pencere();
    TumCariler(s.get());
    ResultTable *t = Cariler(s.get());
    // Every Float field in the table gets ParaBicimi as its display format, not just TLBAKIYE.
    for (int c = 0; c < t->fieldCount(); ++c)
        if (t->fieldDef(c).type == FieldType::Float)
            QCOMPARE(t->fieldDef(c).displayFormat, QString::fromLatin1(ParaBicimi));
    DataGrid *g = Izgara(s.get());
    const int bakiye = g->columnIndex(QStringLiteral("TLBAKIYE"));
    const int tb = Sutun(s.get(), "TLBAKIYE");
    // Matches texts like "12,00" and "-1.234,50", and rejects "1234,50" or "1,234.50".
    const QRegularExpression para(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
    int binlik = 0;
    for (int gr = 0; gr < g->rowCount(); ++gr) {
        const int r = g->gridModel()->tableRow(gr);
        const QString metin = g->view()->model()->index(gr, bakiye).data(Qt::DisplayRole).toString();
        // The cell text must equal ParaBicimi formatted with the Turkish locale for the same table
        // row.
        QCOMPARE(metin, FormatFloat(QLatin1String(ParaBicimi), t->asFloat(r, tb), tr));
        QVERIFY2(para.match(metin).hasMatch(), qPrintable(metin));
        // Counts values of 1000 or more, whose text must include a thousands separator.
        binlik += std::abs(t->asFloat(r, tb)) >= 1000;
    }
    QVERIFY(binlik > 0);   // the grouping separator was seen at least once
    // the numbers stand right in their cells
    const int hiza = g->view()->model()->index(0, bakiye).data(Qt::TextAlignmentRole).toInt();
    QVERIFY(hiza & Qt::AlignRight);
}

void SeccariTesti::pencereYeriVeOdak()
{
    auto s = Pencere();
    QCOMPARE(s->windowTitle(), QStringLiteral("Cari Seçimi"));
    // 50 pixels off the work area's left and top edges, 100 smaller than it (not below
    // the window's minimum size, which a very small test screen can be)
    const QRect alan = s->screen()->availableGeometry();
    const QSize enAz = s->minimumSizeHint();
    // For example, a work area of 1920×1040 at (0, 0) gives (50, 50, 1820, 940). Each side is
    // raised to the minimum size hint if it is smaller.
    QCOMPARE(s->geometry(), QRect(alan.left() + 50, alan.top() + 50, std::max(alan.width() - 100, enAz.width()),
                                  std::max(alan.height() - 100, enAz.height())));
    QCOMPARE(QApplication::focusWidget(), Arama(s.get()));
    // The search edit has a fixed width of 620.
    QCOMPARE(Arama(s.get())->width(), 620);
    // the status buttons are 155 wide where there is room; on a small screen they share
    // it, never narrower than 100
    const QSize dugme = Dugme(s.get(), "sevktus")->size();
    QCOMPARE(dugme.height(), 60);
    QVERIFY2(dugme.width() >= 100 && dugme.width() <= 155, qPrintable(QString::number(dugme.width())));
    s->resize(1400, s->height());
    // At a width of 1400 there is room, and the buttons settle at 155 after the layout runs.
    QTRY_COMPARE(Dugme(s.get(), "sevktus")->width(), 155);
    // Before any list is loaded there is no row, so "Cari Bilgileri" is hidden.
    QVERIFY(!BilgiKutusu(s.get())->isVisible());
    // typed text is upper case
    QTest::keyClicks(Arama(s.get()), QStringLiteral("ankara"));
    // Lower-case typing is turned into upper case in the edit itself.
    QCOMPARE(Arama(s.get())->text(), QStringLiteral("ANKARA"));
}

// The grid's popup opens on a right click with its four entries.
void SeccariTesti::acilirMenu()
{
    auto s = Pencere();
    TumCariler(s.get());
    auto *menu = s->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
    QVERIFY(menu);
    QStringList ogeler;
    for (QAction *a : menu->actions())
        ogeler << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(ogeler, (QStringList{"Cari Özeti Göster", "-", "Bakiyelerini Göster", "-",
                                  "Cari Alış Satış Tablosu (Satıcılı)", "Cari Toplu Alacak Vadeleri"}));
    for (const char *ad : {"CariOzetiGoster1", "BakiyeleriniGoster1", "CariAlisSatisTablosu1", "CariTopluAlacakVadeleri1"}) {
        auto *a = s->findChild<QAction *>(QLatin1String(ad));
        // Each action must be in the popup and enabled.
        QVERIFY2(a && menu->actions().contains(a) && a->isEnabled(), ad);
    }
    QTableView *v = Izgara(s.get())->view();
    const QPoint yer = v->visualRect(v->model()->index(0, 0)).center();
    // The event carries both the viewport position and the global position, just as a real right
    // click does.
    QContextMenuEvent sag(QContextMenuEvent::Mouse, yer, v->viewport()->mapToGlobal(yer));
    QCoreApplication::sendEvent(v->viewport(), &sag);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();

    // "Bakiyelerini Göster": the open-balance orders of the focused customer, modal
    DataGrid *g = Izgara(s.get());
    ResultTable *t = s->findChild<ResultTable *>(QStringLiteral("CARILER"));
    QVERIFY(t && t->recordCount() > 1);
    // Table row 1 is focused, and its CARINO is the one the balance request must carry.
    g->focusRow(1);
    const int carino = t->asInteger(1, t->fieldIndex(QStringLiteral("CARINO")));
    // Clears earlier calls, so the search below sees only the requests made by the action.
    sunucu->reset();
    bool acildi = false;
    // The handler is set up before the trigger. It marks that the dialog opened and then rejects
    // it, so the test goes on.
    dorvanto::test::ModalIsle<Tbakiyesiparisler>([&](Tbakiyesiparisler *d) {
        acildi = true;
        // The short wait before rejecting leaves time for the dialog's requests, which the loop
        // below looks for.
        QTest::qWait(300);
        d->reject();
    });
    s->findChild<QAction *>(QStringLiteral("BakiyeleriniGoster1"))->trigger();
    QVERIFY(acildi);
    bool istendi = false;
    // Looks for any BakiyelerVer2 call whose first argument is the focused customer's CARINO.
    for (const QJsonValue &c : sunucu->calls())
        if (c[QStringLiteral("method")].toString() == QLatin1String("BakiyelerVer2"))
            istendi = istendi || c[QStringLiteral("params")].toArray().at(0).toInt() == carino;
    QVERIFY2(istendi, "BakiyelerVer2 for the focused customer");
}

QTEST_MAIN(SeccariTesti)
#include "test_seccari.moc"
