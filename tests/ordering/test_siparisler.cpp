// The order screens against the stand-in server: the previous-orders tab and the
// order-detail window (an order sent on the road of an order, the demo dealer's orders
// of every state), the open balances in their tab and modal with delete, new quantity
// and new price, the customer-type layouts, the order movements for all parts and for
// one part from the stock grid, order again, and every load with the server failing,
// dropping the connection and stalling.
#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "catalogue/stoklistesi.h"
#include "common/grid/datagrid.h"
#include "common/yardimci.h"
#include "ordering/bakiyesiparisler.h"
#include "ordering/oncekisiparisler.h"
#include "ordering/sepethesap.h"
#include "ordering/sepetislemleri.h"
#include "ordering/tumsiparisler.h"
#include "server/oturum.h"
#include "server/sayibicimi.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "tests/login/modalbekle.h"
#include "tests/support/testsunucusu.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace dorvanto;
using dorvanto::test::ModalIsle;

namespace {

// Drives the order screens end to end against a test server started anew for each test. Each test
// logs in as a demo machine, opens real windows and clicks grid rows and menu actions. Modal
// dialogs are answered through ModalIsle callbacks, which are registered before the action that
// opens them. What the windows showed is then compared with what the same server returns on a
// separate direct connection. The server's call log, filtered by method name, is used to check the
// parameters the screens sent. init starts the server and message recording, each test calls kur
// before anything else, and the fault tests make one method fail, drop, stall or find no server,
// then check that windows stay responsive, keep their rows and show the expected message.
QString Para(double x) { return FormatFloat(QString::fromLatin1(ParaBicimi), x); }
// The general-total labels are compared in this two-integer-digit, two-decimal pattern, while
// other amounts use the shared ParaBicimi pattern through Para.
QString Para2(double x) { return FormatFloat(QStringLiteral("#,###,##00.00"), x); }

// These readers look the column up by name on every call, so callers never depend on column
// positions, which differ between the tables returned by different server methods.
double Hucre(const ResultTable &t, int r, const char *alan) { return t.asFloat(r, t.fieldIndex(QLatin1String(alan))); }
int Tam(const ResultTable &t, int r, const char *alan) { return t.asInteger(r, t.fieldIndex(QLatin1String(alan))); }
QString Yazi(const ResultTable &t, int r, const char *alan) { return t.asString(r, t.fieldIndex(QLatin1String(alan))); }
// Linear search returning the first row whose named column equals `deger`, or -1 when no row
// matches. Tests use -1 both to assert that a row is absent and to guard later lookups.
int SatirBul(const ResultTable &t, const char *alan, const QVariant &deger)
{
    for (int r = 0; r < t.recordCount(); ++r)
        if (t.value(r, t.fieldIndex(QLatin1String(alan))) == deger)
            return r;
    return -1;
}

// Clicks (or double-clicks) the grid's row that shows table row `satir`.
void SatiraTikla(DataGrid *g, int satir, bool cift = false)
{
    QTableView *v = g->view();
    // Starts at the first visible column, because clicking a hidden column's index would give an
    // empty rectangle and the click would land nowhere.
    int kolon = 0;
    while (kolon < v->model()->columnCount() && v->isColumnHidden(kolon))
        ++kolon;
    // The table row is first mapped to the grid's own row through gridRow, since the row the grid
    // displays need not have the same number as the table row.
    const QModelIndex i = v->model()->index(g->gridModel()->gridRow(satir), kolon);
    // Scrolling first keeps the cell's rectangle inside the viewport, so the click reaches the
    // intended row even in long grids.
    v->scrollTo(i);
    const QPoint p = v->visualRect(i).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    // The double-click follows a single click, as a real user's would, so the row is focused
    // before the double-click action reads it.
    if (cift)
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
}

// Waits (running the event loop) until `kosul` holds; false after `ms`.
template <typename F>
bool Bekle(F kosul, int ms = 15000)
{
    // The deadline is fixed once, so time spent inside `kosul` also counts toward `ms`.
    QDeadlineTimer t(ms);
    while (!kosul()) {
        if (t.hasExpired())
            return false;
        // qWait runs the event loop between checks, so network replies, queued signals and modal
        // handlers can advance; a plain sleep would freeze them and the condition would never
        // change.
        QTest::qWait(10);
    }
    return true;
}

// After `ms`, closes a still visible window of type T and notes it: a window that
// should have closed by itself does not hang the test.
template <typename T>
void ZorlaKapat(bool &kapatildi, int ms = 20000)
{
    // The timer is parented to qApp, so it fires even while a modal window's nested event loop is
    // running. Only windows of type T that are still visible at that moment are rejected and
    // counted in `kapatildi`.
    QTimer::singleShot(ms, qApp, [&kapatildi] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible()) {
                kapatildi = true;
                t->reject();
            }
    });
}

// Reads a label or a plain-text box by object name. A missing child yields "<name yok>", so a
// comparison fails and shows the missing name instead of dereferencing null.
QString Metin(QWidget *w, const char *ad)
{
    if (auto *l = w->findChild<QLabel *>(QLatin1String(ad)))
        return l->text();
    if (auto *m = w->findChild<QPlainTextEdit *>(QLatin1String(ad)))
        return m->toPlainText();
    return QStringLiteral("<%1 yok>").arg(QLatin1String(ad));
}

} // namespace

// The fields are rebuilt by kur for each test, and cleanup releases the session before the server.
class TestSiparisler : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestSunucusu> sunucu;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<ResultTable> sepet;
    // SepetIslemleri is built from the session's connection and info and from `*sepet`, so it must
    // be created after them; kur rebuilds all three together.
    std::unique_ptr<SepetIslemleri> sepetIs;

    void kur(const QString &makine)
    {
        // Logs in by machine name and copies the returned user info into the session. The
        // connection is then closed so the screens open their own.
        oturum = std::make_unique<Oturum>();
        oturum->bagc.setHostName(sunucu->host());
        oturum->bagc.setPort(sunucu->port());
        {
            QVERIFY(BaglantiAc(oturum->bagc, false));
            TServerMethods1Client c(oturum->bagc);
            // The inner block ends the client's life before the connection is closed below.
            oturum->sbilgi.Kopyala(*c.BuyukGetir(makine));
        }
        oturum->bagc.Close();
        sepet = std::make_unique<ResultTable>();
        sepetIs = std::make_unique<SepetIslemleri>(oturum->bagc, oturum->sbilgi, *sepet);
        // The server reset comes after the login calls and before any screen work begins.
        sunucu->reset();
    }

    // A direct call on a connection of the test's own, apart from the screens.
    template <typename F>
    auto Dogrudan(F f)
    {
        // Every call opens a fresh ServerConnection to the same host and port. Direct checks
        // therefore share neither state nor time-out settings with the session's connection,
        // including a shortened readTimeoutMs. Anything that points into the call's result must be
        // copied out inside `f`, as the callers do with Kopyala or `->data`.
        ServerConnection b;
        b.setHostName(sunucu->host());
        b.setPort(sunucu->port());
        b.Open();
        TServerMethods1Client p(b);
        return f(p);
    }
    void Tablo(ResultTable &t, const std::function<TableReader *(TServerMethods1Client &)> &f)
    {
        // The reader's TableData is moved out inside the call, while its connection still exists,
        // and only then loaded into `t`.
        TableData d = Dogrudan([&](TServerMethods1Client &p) { return f(p)->data; });
        t.loadFromPacket(std::move(d));
    }

    QJsonArray Cagrilar(const QString &yontem)
    {
        // Returns each matching call's `params` in the order the server logged them. Tests take
        // `.last()` for the newest call and index its parameters by position.
        QJsonArray s;
        for (const auto &c : sunucu->calls())
            if (c.toObject().value(QStringLiteral("method")).toString() == yontem)
                s.append(c.toObject().value(QStringLiteral("params")));
        return s;
    }

    QList<GosterilenMesaj> Mesajlar(const QString &metin)
    {
        // Matches by substring, so a test can find a message by any distinctive part of its text.
        QList<GosterilenMesaj> l;
        for (const GosterilenMesaj &m : MesajSinama::Kayitlar())
            if (m.metin.contains(metin))
                l << m;
        return l;
    }

    // The previous-orders tab, shown and loaded.
    std::unique_ptr<TOncekiSiparislerSayfasi> OncekiSekme()
    {
        // The spy is created before goster, so even a load that finishes at once is recorded.
        auto s = std::make_unique<TOncekiSiparislerSayfasi>(*oturum, *sepetIs);
        s->resize(1300, 600);
        s->show();
        QSignalSpy bitti(s.get(), &TOncekiSiparislerSayfasi::yuklemeBitti);
        s->goster();
        // Returns null when the load does not finish within 15 s or reports failure; callers
        // QVERIFY the pointer before using it.
        if (!bitti.wait(15000) || !bitti.first().first().toBool())
            return nullptr;
        return s;
    }

    // What the detail window showed, read while it was open.
    struct Ayrinti {
        // `acildi` is set as soon as the window reaches the handler; `yuklendi` is set only if its
        // loading ended within Bekle's default 15 s.
        bool acildi = false, yuklendi = false;
        // A value of -1 shows that the window was never read.
        int satir = -1;
        QStringList kdvler;
        QMap<QString, QString> metin;
        QString kalanToplam;
    };
    // Reads the detail window once it has loaded, then presses "Kapat" (if it is still open).
    void AyrintiOku(Ayrinti &a)
    {
        // Registered before the click or action that opens the detail window; the handler then
        // runs with that window open.
        ModalIsle<Tayrinti_siparis>([&a](Tayrinti_siparis *p) {
            a.acildi = true;
            a.yuklendi = Bekle([p] { return !p->yukleniyor(); });
            auto *g = p->findChild<DataGrid *>(QStringLiteral("cxGrid2"));
            // An inactive table counts as zero lines, so a window that loaded nothing reads as 0
            // rather than failing.
            a.satir = g->table()->active() ? g->table()->recordCount() : 0;
            for (int r = 0; r < a.satir; ++r)
                a.kdvler << Yazi(*g->table(), r, "KDV");
            // The footer text of the KALAN column, exactly as the grid formats its sum.
            a.kalanToplam = g->footerText(QStringLiteral("KALAN"));
            for (const char *ad : {"_sipdurun", "_teslimcinsi", "_kargocinsi", "_kargo", "_veren", "_sizin", "_bizim",
                                   "aratoplaml", "indiriml", "nettutarl", "vergil", "geneltoplaml"})
                a.metin[QLatin1String(ad)] = Metin(p, ad);
            // A failed load can close the window by itself, so "Kapat" is pressed only if it is
            // still showing.
            if (p->isVisible())
                p->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        });
    }

private slots:
    void initTestCase()
    {
        // The expected amounts built with Para and FormatFloat are compared with screen text, so
        // this locale must match the one the screens use.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Installs a connection-wait callback that does nothing with its argument.
        SetBaglantiBekleyicisi([](int) {});
        BaglantiMesajKancasiniKur();
    }
    void init()
    {
        // Recording starts before the server, so every message of the test, including those about
        // connections, is captured.
        MesajSinama::Ac();
        // A fresh server for each test keeps one test's faults and changed data, such as saved
        // orders, deleted balances or new prices, out of the next.
        sunucu = std::make_unique<test::TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
    }
    void cleanup()
    {
        // The session goes before the server, and message recording stops last.
        oturum.reset();
        sunucu.reset();
        MesajSinama::Kapat();
    }

    // The road of an order: the order sent from the basket is the first row of the tab,
    // and its detail shows its lines with the amounts the basket showed and the server
    // stored.
    void gonderilenSiparisListedeVeAyrintida()
    {
        kur(QStringLiteral("DEMO-BAYI"));
        QCOMPARE(sepetIs->SepetYukle(), SepetIslemleri::Yukleme::Yuklendi);
        // The basket's general total as text, computed before sending; the tab's amount for the
        // new order must equal it.
        const QString sepetGenel = SepetToplamMetni(SepetToplamHesapla(*sepet)).genel;
        ResultTable once;
        // The list of orders before sending, used to prove that the new order's IDNO was not there
        // yet.
        Tablo(once, [](TServerMethods1Client &p) { return p.OncekiSiparisler(1001); });
        // The order is sent over a direct connection with a note containing "&", so the tab and
        // the detail must show that character as it is.
        const bool gitti = Dogrudan([&](TServerMethods1Client &p) {
            return p.SiparisKaydet(oturum->BilgiKopyasi(), 1001, 1, 1, QStringLiteral("Acil & dikkatli"),
                                   oturum->sbilgi.Sirano(), 2);
        });
        QVERIFY(gitti);

        auto sekme = OncekiSekme();
        QVERIFY(sekme);
        auto *grid = sekme->findChild<DataGrid *>(QStringLiteral("cxGrid3"));
        const ResultTable &t = *grid->table();
        // Exactly one more row than before: the send added one order and nothing else.
        QCOMPARE(t.recordCount(), once.recordCount() + 1);
        QCOMPARE(SatirBul(once, "IDNO", Tam(t, 0, "IDNO")), -1);   // the new one, first
        QCOMPARE(Yazi(t, 0, "DURUM"), QStringLiteral("Alındı"));
        QCOMPARE(Yazi(t, 0, "VERENINNOTU"), QStringLiteral("Acil & dikkatli"));
        const int idno = Tam(t, 0, "IDNO");
        // the tab's amount is the one the basket's totals promised before "Gönder"
        QCOMPARE(Para(Hucre(t, 0, "TUTAR")), sepetGenel);

        // Resetting here leaves only the detail window's calls for the call-log checks below; the
        // single SiparisAyrintisi2 call counted there depends on it.
        sunucu->reset();
        Ayrinti a;
        // The handler must be in place before the double-click, because the double-click opens the
        // modal window and returns only after it closes.
        AyrintiOku(a);
        SatiraTikla(grid, 0, true);
        QVERIFY(a.acildi && a.yuklendi);
        QCOMPARE(a.satir, 2);
        QCOMPARE(a.metin["_sipdurun"], QStringLiteral("Alındı"));
        QCOMPARE(a.metin["_sizin"], QStringLiteral("Acil & dikkatli"));
        QCOMPARE(a.metin["_kargo"], QStringLiteral("ARAS KARGO"));
        QCOMPARE(a.metin["_teslimcinsi"], QStringLiteral("Gönderilsin"));
        QCOMPARE(a.metin["vergil"], Para(Hucre(t, 0, "VERGI")));
        QCOMPARE(a.metin["nettutarl"], Para(Hucre(t, 0, "NETTUTAR")));
        // The general total is the one amount shown in the Para2 pattern; tax and net use Para.
        QCOMPARE(a.metin["geneltoplaml"], Para2(Hucre(t, 0, "TUTAR")));
        // lines with the customer's number, the footer with 0
        const QJsonArray satirCagrisi = Cagrilar(QStringLiteral("SiparisAyrintisi2"));
        QCOMPARE(satirCagrisi.size(), 1);
        QCOMPARE(satirCagrisi[0].toArray(), (QJsonArray{1001, idno}));
        QCOMPARE(Cagrilar(QStringLiteral("SiparisAytintisiDip"))[0].toArray(), (QJsonArray{0, idno}));
    }

    // The demo dealer's orders of every state: the detail's totals equal what the server
    // stored with the order (lines at different KDV rates), the footer labels print an
    // "&" as it is, and the seller note is added only when it is not blank.
    void durumlarinAyrintisi_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("saticiNotuEklenir");
        // Rows marked true pick an order of that state whose seller note is not blank. Rows marked
        // false take the first order of that state, whatever its note.
        QTest::newRow("kismen teslim") << QStringLiteral("Parçalı Hazırlandı") << true;
        QTest::newRow("iptal") << QStringLiteral("İptal Edildi") << false;
        QTest::newRow("acik") << QStringLiteral("Alındı") << false;
        QTest::newRow("teslim edildi") << QStringLiteral("Sevk Edildi") << true;
    }
    void durumlarinAyrintisi()
    {
        QFETCH(QString, durum);
        QFETCH(bool, saticiNotuEklenir);
        kur(QStringLiteral("DEMO-BAYI"));
        auto sekme = OncekiSekme();
        QVERIFY(sekme);
        auto *grid = sekme->findChild<DataGrid *>(QStringLiteral("cxGrid3"));
        const ResultTable &t = *grid->table();
        // the first order of the state; for shipped ones the first with a seller note
        int r = -1;
        TSiparisDipAyrinti dip;
        // Stops at the first match. `dip` keeps the footer fetched last, which for a match is that
        // order's own.
        for (int i = 0; i < t.recordCount() && r < 0; ++i) {
            if (Yazi(t, i, "DURUM") != durum)
                continue;
            // The footer is copied into a new object inside the direct call, while its connection
            // is still open.
            dip.Kopyala(*Dogrudan([&](TServerMethods1Client &p) {
                auto d = std::make_unique<TSiparisDipAyrinti>();
                d->Kopyala(*p.SiparisAytintisiDip(0, Tam(t, i, "IDNO")));
                return d;
            }));
            if (!saticiNotuEklenir || !Kirp(dip.SaticiNotu()).isEmpty())
                r = i;
        }
        QVERIFY2(r >= 0, "no such order in the demo data");
        ResultTable satirlar;
        Tablo(satirlar, [&](TServerMethods1Client &p) { return p.SiparisAyrintisi2(1001, Tam(t, r, "IDNO")); });
        // The sum of KALAN over the order's lines, computed here from the server's data, must
        // equal the detail window's footer.
        double kalan = 0;
        for (int i = 0; i < satirlar.recordCount(); ++i)
            kalan += Hucre(satirlar, i, "KALAN");

        Ayrinti a;
        AyrintiOku(a);
        // A single click focuses the row and action S1 opens its detail; this is the second way
        // in, besides the double-click.
        SatiraTikla(grid, r);
        sekme->findChild<QAction *>(QStringLiteral("S1"))->trigger();
        QVERIFY(a.acildi && a.yuklendi);
        QCOMPARE(a.satir, satirlar.recordCount());
        QCOMPARE(a.metin["vergil"], Para(Hucre(t, r, "VERGI")));
        QCOMPARE(a.metin["geneltoplaml"], Para2(Hucre(t, r, "TUTAR")));
        QCOMPARE(a.kalanToplam, Para(kalan));
        QCOMPARE(a.metin["_sipdurun"], durum);
        QCOMPARE(a.metin["_veren"], dip.Veren());
        // Built the way AlaninNotuMetni joins the two texts. With our message empty, mid(1) drops
        // the leading newline, so "" + "\n----…" becomes "----…".
        const QString notlu = dip.BizimMesaj() + QStringLiteral("\n----------------------\nSatıcı Notu:\n") + dip.SaticiNotu();
        QCOMPARE(a.metin["_bizim"], saticiNotuEklenir ? (dip.BizimMesaj().isEmpty() ? notlu.mid(1) : notlu) : dip.BizimMesaj());
        // The check that more than one distinct KDV rate appears needs lines at different rates,
        // which this state's order in the demo data has.
        if (durum == QStringLiteral("Parçalı Hazırlandı")) {
            QCOMPARE(a.metin["_veren"], QStringLiteral("MERKEZ SATIŞ & DESTEK"));
            QVERIFY2(QSet<QString>(a.kdvler.begin(), a.kdvler.end()).size() > 1, qPrintable(a.kdvler.join(',')));
        }
    }

    // Which columns and entries each customer type gets in the open balances (in the tab
    // and modal) and in the order movements.
    void musteriTipiDuzenleri_data()
    {
        QTest::addColumn<QString>("makine");
        QTest::addColumn<QString>("kullanim");
        QTest::addColumn<QStringList>("gorunen");   // of ILKFIYAT, ELDEKI, ALINANSIPARIS, VERILENSIPARIS, DURUM
        QTest::addColumn<bool>("fiyatDegistir");
        QTest::addColumn<bool>("kapat");
        const QString y = QStringLiteral("DEMO-YONETICI"), s = QStringLiteral("DEMO-SATICI"), b = QStringLiteral("DEMO-BAYI");
        // On the tab, type 2 sees all five columns. In the modal window, ALINANSIPARIS and
        // VERILENSIPARIS are dropped. Type 1 never sees ILKFIYAT, and type 3 sees none of the
        // five.
        QTest::newRow("tip 2 sekmede") << y << "gomulu" << QStringList{"ILKFIYAT", "ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS", "DURUM"} << true << false;
        QTest::newRow("tip 2 modal") << y << "modal" << QStringList{"ILKFIYAT", "ELDEKI", "DURUM"} << true << true;
        QTest::newRow("tip 1 sekmede") << s << "gomulu" << QStringList{"ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS", "DURUM"} << false << false;
        QTest::newRow("tip 1 modal") << s << "modal" << QStringList{"ELDEKI", "DURUM"} << false << true;
        QTest::newRow("tip 3 sekmede") << b << "gomulu" << QStringList{} << false << false;
        QTest::newRow("tip 3 modal") << b << "modal" << QStringList{} << false << true;
        QTest::newRow("tip 1 hareketler") << s << "hareket" << QStringList{"ELDEKI", "DURUM"} << false << true;
        QTest::newRow("tip 3 hareketler") << b << "hareket" << QStringList{} << false << true;
    }
    void musteriTipiDuzenleri()
    {
        QFETCH(QString, makine);
        QFETCH(QString, kullanim);
        QFETCH(QStringList, gorunen);
        QFETCH(bool, fiyatDegistir);
        QFETCH(bool, kapat);
        kur(makine);
        // Both window kinds are QDialogs, so one pointer holds either, and the checks below run
        // the same way on both.
        std::unique_ptr<QDialog> pencere;
        if (kullanim == QStringLiteral("hareket"))
            pencere = std::make_unique<Ttumsiparisler>(*oturum, 0, nullptr);
        else
            pencere = std::make_unique<Tbakiyesiparisler>(
                *oturum, kullanim == QStringLiteral("modal") ? Tbakiyesiparisler::Kullanim::Modal : Tbakiyesiparisler::Kullanim::Gomulu,
                nullptr);
        pencere->show();
        // The movements window's grid is cxGrid1; the balances window's is cxGrid2.
        auto *g = pencere->findChild<DataGrid *>(kullanim == QStringLiteral("hareket") ? QStringLiteral("cxGrid1") : QStringLiteral("cxGrid2"));
        QVERIFY(g);
        for (const char *k : {"ILKFIYAT", "ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS", "DURUM"}) {
            const bool beklenen = gorunen.contains(QLatin1String(k));
            // Visibility and being offered must agree for each column, so a column hidden for a
            // type cannot be brought back by the user either.
            QVERIFY2(g->isColumnVisible(QLatin1String(k)) == beklenen, k);
            QVERIFY2(g->isColumnOffered(QLatin1String(k)) == beklenen, k);
        }
        // Checked only where the window has an F1 action at all.
        if (auto *f1 = pencere->findChild<QAction *>(QStringLiteral("F1")))
            QCOMPARE(f1->isVisible(), fiyatDegistir);
        // The close button has a different object name in the two windows, but both read "Kapat".
        const QString kapatAdi = kullanim == QStringLiteral("hareket") ? QStringLiteral("Button2") : QStringLiteral("Button1");
        auto *k = pencere->findChild<QPushButton *>(kapatAdi);
        QCOMPARE(k->text(), QStringLiteral("Kapat"));
        QCOMPARE(k->isVisible(), kapat);
        // the modal balances window shows its own status legend; on the tab the main
        // window's stands under it
        auto *lejant = pencere->findChild<QWidget *>(QStringLiteral("durumpanel"));
        QCOMPARE(lejant && lejant->isVisible(), kullanim == QStringLiteral("modal"));
    }

    // The balances tab: new quantity, new price and delete, each followed by a reload that
    // shows the server's values and keeps the focused line; leaving the tab and coming
    // back builds a new window and loads again.
    void bakiyeDegisiklikleri()
    {
        kur(QStringLiteral("DEMO-YONETICI"));   // type 2: the price entry too
        TBakiyelerSekmesi sekme(*oturum);
        sekme.resize(1300, 650);
        sekme.show();
        sekme.goster();
        // The tab builds its window in goster; the wait that follows lets the balances load finish
        // before the grid is read.
        Tbakiyesiparisler *p = sekme.pencere();
        QVERIFY(p);
        QVERIFY(Bekle([p] { return !p->mesgulMu(); }));
        auto *g = p->findChild<DataGrid *>(QStringLiteral("cxGrid2"));
        ResultTable &t = *g->table();
        QVERIFY(t.recordCount() >= 3);
        // The tax label must equal the shared total helpers applied to the loaded table.
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("vergil"))->text(), SiparisToplamMetni(SiparisToplamHesapla(t)).vergi);
        // a line of the partly delivered order with something delivered and more than two open
        ResultTable siparisler;
        Tablo(siparisler, [](TServerMethods1Client &p) { return p.OncekiSiparisler(1001); });
        // The IDNO of the demo data's partly delivered order.
        const int kismi = Tam(siparisler, SatirBul(siparisler, "DURUM", QStringLiteral("Parçalı Hazırlandı")), "IDNO");
        int r = -1;
        // A line with something delivered and more than two open, so setting the quantity to 2
        // gives a visible change. For example, MIKTAR 6 and TESLIMEDILEN 3 leave KALAN min(2, 6 −
        // 3) = 2.
        for (int i = 0; i < t.recordCount() && r < 0; ++i)
            if (Tam(t, i, "IDNO") == kismi && Hucre(t, i, "TESLIMEDILEN") > 0 && Hucre(t, i, "KALAN") > 2)
                r = i;
        QVERIFY(r >= 0);
        const int sirano = Tam(t, r, "SIRANO");
        const double miktar = Hucre(t, r, "MIKTAR"), teslim = Hucre(t, r, "TESLIMEDILEN");
        // Clicking a row fills the footer labels asynchronously, so the spy is created before the
        // click and the test waits for dipYazildi.
        QSignalSpy dip(p, &Tbakiyesiparisler::dipYazildi);
        SatiraTikla(g, r);
        QVERIFY(dip.wait(10000));
        QCOMPARE(Metin(p, "_sipdurun"), QStringLiteral("Parçalı Hazırlandı"));
        QCOMPARE(Metin(p, "_veren"), QStringLiteral("MERKEZ SATIŞ & DESTEK"));
        // the balance window shows no seller note
        QVERIFY(!Metin(p, "_bizim").contains(QStringLiteral("Satıcı Notu:")));

        // ---- new quantity 2
        QSignalSpy yuklendi(p, &Tbakiyesiparisler::yuklendi);
        QMap<QString, QString> diyalog;
        // Reads the dialog's labels, then replaces the value with 2 and presses Return to accept.
        // selectAll makes the typed digit replace the old value instead of being added to it.
        ModalIsle<Tbakiyedegistir>([&diyalog](Tbakiyedegistir *d) {
            for (const char *ad : {"barkod", "alinansiparis", "teslimedilen", "eskibakiye", "elimizde"})
                diyalog[QLatin1String(ad)] = Metin(d, ad);
            diyalog["elimizdeGorunur"] = d->findChild<QLabel *>(QStringLiteral("elimizde"))->isVisible() ? "1" : "0";
            auto *adet = d->findChild<QSpinBox *>(QStringLiteral("adet"));
            diyalog["odak"] = d->focusWidget() == adet ? "1" : "0";
            adet->selectAll();
            QTest::keyClicks(adet, QStringLiteral("2"));
            QTest::keyClick(adet, Qt::Key_Return);
        });
        // The confirmation is modal, so its answer is queued before the action that asks it.
        MesajSinama::SonrakiCevap(mrYes);
        p->findChild<QAction *>(QStringLiteral("B2"))->trigger();
        QVERIFY(yuklendi.wait(10000));
        QCOMPARE(yuklendi.last().first().toBool(), true);
        QCOMPARE(diyalog["alinansiparis"], SadeSayi(miktar));
        QCOMPARE(diyalog["teslimedilen"], SadeSayi(teslim));
        QCOMPARE(diyalog["elimizdeGorunur"], QStringLiteral("1"));
        QCOMPARE(diyalog["odak"], QStringLiteral("1"));
        // The quantity change's question defaults to "Evet"; the delete's question below defaults
        // to "Hayır".
        const GosterilenMesaj soru = Mesajlar(QStringLiteral("Değiştirmek İstiyor")).value(0);
        QCOMPARE(soru.varsayilan, QStringLiteral("Evet"));
        // After the reload the row is found again by SIRANO, since the table was loaded anew and
        // row numbers can change.
        int yeni = SatirBul(t, "SIRANO", sirano);
        QCOMPARE(Hucre(t, yeni, "KALAN"), std::min(2.0, miktar - teslim));
        QCOMPARE(g->focusedRow(), yeni);
        QCOMPARE(MesajSinama::Kayitlar().last().metin, QStringLiteral("Bakiye Değiştirildi !"));
        // Parameter 2 is the line's SIRANO, and parameters 4 and 5 both carry the new quantity 2.
        QJsonArray c = Cagrilar(QStringLiteral("BakiyeDegistir")).last().toArray();
        QCOMPARE(c[2].toInt(), sirano);
        QCOMPARE(c[4].toDouble(), 2.0);
        QCOMPARE(c[5].toDouble(), 2.0);

        // ---- new price 100 with 10 %: the preview, then the server's values
        const double kdv = Hucre(t, yeni, "KDV");
        QStringList onizleme;
        // The net label is read before typing, while it still shows its caption, and again after
        // both entries, together with the KDV-inclusive label.
        ModalIsle<Tfiyatdegistir>([&onizleme](Tfiyatdegistir *d) {
            onizleme << Metin(d, "LBLNET");
            auto *fiyat = d->findChild<QDoubleSpinBox *>(QStringLiteral("_fiyat"));
            auto *iskonto = d->findChild<QDoubleSpinBox *>(QStringLiteral("_iskonto"));
            fiyat->setFocus();
            fiyat->selectAll();
            QTest::keyClicks(fiyat, QStringLiteral("100"));
            iskonto->setFocus();
            iskonto->selectAll();
            QTest::keyClicks(iskonto, QStringLiteral("10"));
            onizleme << Metin(d, "LBLNET") << Metin(d, "LABELKDV");
            d->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        });
        p->findChild<QAction *>(QStringLiteral("F1"))->trigger();
        QVERIFY(yuklendi.wait(10000));
        // 100 less 10 % gives 90.00. With the line's KDV at 18 the inclusive value is 90 × 1.18 =
        // 106.20, formatted like the general total.
        QCOMPARE(onizleme, (QStringList{"Net Fiyat:", "90.00", Para2(90 * (1 + kdv / 100))}));
        yeni = SatirBul(t, "SIRANO", sirano);
        QCOMPARE(Hucre(t, yeni, "BIRIMFIYAT"), 100.0);
        QCOMPARE(Hucre(t, yeni, "INDIRIMORANI1"), 10.0);
        QCOMPARE(Hucre(t, yeni, "NETBIRIMFIYAT"), 90.0);   // the previewed net is the stored one
        QCOMPARE(g->focusedRow(), yeni);
        QCOMPARE(MesajSinama::Kayitlar().last().metin, QStringLiteral("Fiyat Değiştirildi !"));
        c = Cagrilar(QStringLiteral("BakiyeFiyatDegistir")).last().toArray();
        // Parameter 1 is 0. Parameters 4 and 5 both carry the line's original MIKTAR, because the
        // price change does not touch the quantity.
        QCOMPARE(c[1].toInt(), 0);
        QCOMPARE(c[4].toDouble(), miktar);
        QCOMPARE(c[5].toDouble(), miktar);
        QCOMPARE(c[7].toDouble(), 100.0);
        QCOMPARE(c[8].toDouble(), 10.0);

        // ---- delete: MIKTAR and KALAN go with it; the focus stays at that place
        const double kalan = Hucre(t, yeni, "KALAN");
        const int satirSayisi = t.recordCount();
        MesajSinama::SonrakiCevap(mrYes);
        p->findChild<QAction *>(QStringLiteral("B1"))->trigger();
        QVERIFY(yuklendi.wait(10000));
        QCOMPARE(Mesajlar(QStringLiteral("Silmek İstiyor")).value(0).varsayilan, QStringLiteral("Hayır"));
        QCOMPARE(SatirBul(t, "SIRANO", sirano), -1);
        QCOMPARE(t.recordCount(), satirSayisi - 1);
        // The focus stays at the same index, or moves to the new last row if the last row was
        // deleted. For example, with 5 rows and index 4 deleted, the focus goes to 3.
        QCOMPARE(g->focusedRow(), std::min(yeni, t.recordCount() - 1));
        c = Cagrilar(QStringLiteral("BakiyeDuzenle")).last().toArray();
        QCOMPARE(c[2].toInt(), sirano);
        QCOMPARE(c[4].toDouble(), miktar);
        QCOMPARE(c[5].toDouble(), kalan);

        // ---- away and back: a new window, loaded again
        const int yuklemeler = Cagrilar(QStringLiteral("BakiyelerVer2")).size();
        sekme.hide();
        // Hiding the tab releases its window asynchronously, so the test waits for pencere() to
        // become null before showing the tab again.
        QVERIFY(Bekle([&] { return sekme.pencere() == nullptr; }));
        sekme.show();
        sekme.goster();
        QVERIFY(sekme.pencere());
        QVERIFY(Bekle([&] { return !sekme.pencere()->mesgulMu(); }));
        QCOMPARE(Cagrilar(QStringLiteral("BakiyelerVer2")).size(), yuklemeler + 1);
    }

    // Type 0 gets the quantity dialog without "Elimizde"; Enter with the value 1 changes
    // the balance to 1. The modal window from the previous-orders menu shows "Kapat".
    void miktarPenceresiEnterIleBir()
    {
        kur(QStringLiteral("DEMO-BAYI"));
        // The customer type is changed in the session after login, so the screens see type 0
        // regardless of what the server returned.
        oturum->sbilgi.SetMusteriTipi(0);
        auto sekme = OncekiSekme();
        QVERIFY(sekme);
        QMap<QString, QString> g;
        // The outer handler runs inside the balances window opened from the menu. The quantity
        // dialog's handler is nested inside it and registered before B2 opens that dialog.
        ModalIsle<Tbakiyesiparisler>([this, &g](Tbakiyesiparisler *p) {
            Bekle([p] { return !p->mesgulMu(); });
            g["kapat"] = p->findChild<QPushButton *>(QStringLiteral("Button1"))->isVisible() ? "1" : "0";
            auto *grid = p->findChild<DataGrid *>(QStringLiteral("cxGrid2"));
            SatiraTikla(grid, 0);
            g["sirano"] = QString::number(Tam(*grid->table(), 0, "SIRANO"));
            ModalIsle<Tbakiyedegistir>([&g](Tbakiyedegistir *d) {
                g["elimizde"] = d->findChild<QLabel *>(QStringLiteral("elimizde"))->isVisible() ? "1" : "0";
                // Enter is pressed without typing, so the dialog's preset value of 1 is accepted.
                QTest::keyClick(d->findChild<QSpinBox *>(QStringLiteral("adet")), Qt::Key_Enter);
            });
            MesajSinama::SonrakiCevap(mrYes);
            QSignalSpy yuklendi(p, &Tbakiyesiparisler::yuklendi);
            p->findChild<QAction *>(QStringLiteral("B2"))->trigger();
            // This wait's result is not asserted here; the KALAN read next shows whether the
            // reload happened.
            yuklendi.wait(10000);
            const int r = SatirBul(*grid->table(), "SIRANO", g["sirano"].toInt());
            g["kalan"] = QString::number(Hucre(*grid->table(), r, "KALAN"));
            p->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        });
        // trigger returns only after the modal balances window has closed, so `g` is complete when
        // it is checked.
        sekme->findChild<QAction *>(QStringLiteral("SipariBakiyeleriniz1"))->trigger();
        QCOMPARE(g["kapat"], QStringLiteral("1"));
        QCOMPARE(g["elimizde"], QStringLiteral("0"));
        QCOMPARE(g["kalan"], QStringLiteral("1"));
        const QJsonArray c = Cagrilar(QStringLiteral("BakiyeDegistir")).last().toArray();
        QCOMPARE(c[2].toInt(), g["sirano"].toInt());
        QCOMPARE(c[4].toDouble(), 1.0);
        QCOMPARE(c[5].toDouble(), 1.0);
    }

    // "Siparişleri Göster" on the stock grid lists the focused part only; without a
    // focused row nothing opens; "Tüm Siparişler" lists every part with the footer sums.
    void siparisHareketleri()
    {
        kur(QStringLiteral("DEMO-BAYI"));
        ResultTable hepsi;
        Tablo(hepsi, [](TServerMethods1Client &p) { return p.TumSiparislerVer(1001, 0); });
        // a part ordered more than once, among other parts
        QMap<int, int> adet;
        // Counts how many order lines each part has in the full list.
        for (int r = 0; r < hepsi.recordCount(); ++r)
            ++adet[Tam(hepsi, r, "STOKNO")];
        int stokno = 0;
        // Picks the first part with more than one line; if no part has more than one, the smallest
        // stock number is used.
        for (auto i = adet.begin(); i != adet.end() && !stokno; ++i)
            if (i.value() > 1 && SatirBul(hepsi, "STOKNO", i.key()) >= 0)
                stokno = i.key();
        if (!stokno)
            stokno = adet.firstKey();
        // The part's barcode, used below to find it in the stock search.
        const QString barkod = Yazi(hepsi, SatirBul(hepsi, "STOKNO", stokno), "BARKOD");
        // The reset means every TumSiparislerVer call counted later comes from the screens.
        sunucu->reset();

        QWidget ana;
        // The stock page is owned by `ana` through its parent, so it is destroyed with it.
        auto &stok = *new StokListesiSayfasi(*oturum, *sepetIs, &ana);
        auto *l = new QVBoxLayout(&ana);
        l->addWidget(stok.AramaCubugu());
        l->addWidget(&stok);
        ana.resize(1300, 600);
        ana.show();
        // as the main window connects it
        connect(&stok, &StokListesiSayfasi::siparisleriGosterIstendi, &stok,
                [this, &ana](int s) { SiparisHareketleriAc(*oturum, s, &ana); });
        auto *goster = stok.findChild<QAction *>(QStringLiteral("SiparisleriGoster1"));
        goster->trigger();   // no stock row yet
        // With no focused stock row, the action neither opens a window nor calls the server.
        QVERIFY(Cagrilar(QStringLiteral("TumSiparislerVer")).isEmpty());

        auto *araedit = ana.findChild<QLineEdit *>(QStringLiteral("araedit"));
        araedit->setText(barkod);
        QSignalSpy arama(&stok, &StokListesiSayfasi::aramaBitti);
        // Return in the search box starts the search; the test waits for aramaBitti before reading
        // the grid.
        QTest::keyClick(araedit, Qt::Key_Return);
        QVERIFY(arama.wait(15000));
        auto *stokGrid = stok.findChild<DataGrid *>(QStringLiteral("cxGrid1"));
        const int sr = SatirBul(*stokGrid->table(), "STOK_STOKNO", stokno);
        QVERIFY(sr >= 0);
        SatiraTikla(stokGrid, sr);

        struct Okunan {
            bool yuklendi = false;
            QList<int> stoklar;
            QString miktarToplam, kalanToplam, baslik;
        };
        // `oku` registers the handler; it must be called before the action that opens the
        // movements window.
        auto oku = [](Okunan &o) {
            ModalIsle<Ttumsiparisler>([&o](Ttumsiparisler *w) {
                o.yuklendi = Bekle([w] { return !w->yukleniyor(); });
                auto *g = w->findChild<DataGrid *>(QStringLiteral("cxGrid1"));
                for (int r = 0; r < g->table()->recordCount(); ++r)
                    o.stoklar << Tam(*g->table(), r, "STOKNO");
                o.miktarToplam = g->footerText(QStringLiteral("MIKTAR"));
                o.kalanToplam = g->footerText(QStringLiteral("KALAN"));
                o.baslik = w->windowTitle();
                w->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
            });
        };
        Okunan bir;
        oku(bir);
        goster->trigger();
        QVERIFY(bir.yuklendi);
        QCOMPARE(bir.baslik, QStringLiteral("Sipariş Hareketleri"));
        // One line for each order line of that part in the direct list, and nothing else.
        QCOMPARE(bir.stoklar.size(), adet[stokno]);
        for (int s : bir.stoklar)
            QCOMPARE(s, stokno);
        // The part's call sends the customer and the stock number; the all-parts call at the end
        // sends 0 instead.
        QCOMPARE(Cagrilar(QStringLiteral("TumSiparislerVer")).last().toArray(), (QJsonArray{1001, stokno}));

        // every part, from the previous-orders menu
        auto sekme = OncekiSekme();
        QVERIFY(sekme);
        double miktar = 0, kalan = 0;
        for (int r = 0; r < hepsi.recordCount(); ++r) {
            miktar += Hucre(hepsi, r, "MIKTAR");
            kalan += Hucre(hepsi, r, "KALAN");
        }
        Okunan tum;
        oku(tum);
        sekme->findChild<QAction *>(QStringLiteral("T1"))->trigger();
        QVERIFY(tum.yuklendi);
        QCOMPARE(tum.stoklar.size(), hepsi.recordCount());
        // The all-parts list must hold more than one stock number, so a list filtered by mistake
        // to one part would not pass.
        QVERIFY(QSet<int>(tum.stoklar.begin(), tum.stoklar.end()).size() > 1);
        QCOMPARE(tum.miktarToplam, Para(miktar));
        QCOMPARE(tum.kalanToplam, Para(kalan));
        QCOMPARE(Cagrilar(QStringLiteral("TumSiparislerVer")).last().toArray(), (QJsonArray{1001, 0}));
    }

    // Order again: the open order holding a part that is no longer in the stock list. The
    // other lines go into the basket with their quantities at today's prices (the old
    // price of a line was changed beforehand), the vanished part is named at the end.
    void tekrarSiparis()
    {
        kur(QStringLiteral("DEMO-BAYI"));
        QCOMPARE(sepetIs->SepetYukle(), SepetIslemleri::Yukleme::Yuklendi);
        const int sepetOnce = sepet->recordCount();
        auto sekme = OncekiSekme();
        QVERIFY(sekme);
        auto *grid = sekme->findChild<DataGrid *>(QStringLiteral("cxGrid3"));
        const ResultTable &t = *grid->table();
        int r = -1;
        ResultTable satirlar;
        for (int i = 0; i < t.recordCount() && r < 0; ++i) {
            Tablo(satirlar, [&](TServerMethods1Client &p) { return p.SiparisAyrintisi2(1001, Tam(t, i, "IDNO")); });
            // Goes through the orders until one has a line for part 999001; `satirlar` keeps that
            // order's lines when the loop stops.
            if (SatirBul(satirlar, "STOKNO", 999001) >= 0)
                r = i;
        }
        QVERIFY2(r >= 0, "no order with the vanished part");
        QCOMPARE(satirlar.recordCount(), 3);
        // an old price on one of the lines
        const int eski = SatirBul(satirlar, "STOKNO", Tam(satirlar, 0, "STOKNO") == 999001 ? Tam(satirlar, 1, "STOKNO")
                                                                                             : Tam(satirlar, 0, "STOKNO"));
        // Sets that line's price to 1.0 over a direct connection; the call must report 1.
        QCOMPARE(Dogrudan([&](TServerMethods1Client &p) {
                     return p.BakiyeFiyatDegistir(oturum->BilgiKopyasi(), 0, Tam(satirlar, eski, "SIRANO"),
                                                  Tam(satirlar, eski, "STOKHAR_NO"), 1, 1, {}, 1.0, 0);
                 }),
                 1);
        Tablo(satirlar, [&](TServerMethods1Client &p) { return p.SiparisAyrintisi2(1001, Tam(t, r, "IDNO")); });
        // Reloading the order's lines confirms that the server stored the old price of 1.0.
        QCOMPARE(Hucre(satirlar, eski, "BIRIMFIYAT"), 1.0);

        QSignalSpy bitti(sekme.get(), &TOncekiSiparislerSayfasi::tekrarSiparisBitti);
        SatiraTikla(grid, r);
        MesajSinama::SonrakiCevap(mrYes);
        sekme->findChild<QAction *>(QStringLiteral("TekrarSiparis1"))->trigger();
        QVERIFY(bitti.wait(20000));
        // The order-again question is asked exactly once and names all three lines.
        QCOMPARE(Mesajlar(QStringLiteral("3 satırı")).size(), 1);
        const GosterilenMesaj son = MesajSinama::Kayitlar().last();
        QVERIFY2(son.metin.startsWith(QStringLiteral("2 satır sepete eklendi.")), qPrintable(son.metin));
        QVERIFY2(son.metin.contains(QStringLiteral("ESK-FR-999001")), qPrintable(son.metin));
        QCOMPARE(son.tur, int(mtBilgi));
        // the basket was reloaded: the two parts, their quantities, today's prices
        QCOMPARE(sepet->recordCount(), sepetOnce + 2);
        for (int i = 0; i < satirlar.recordCount(); ++i) {
            const int s = Tam(satirlar, i, "STOKNO");
            if (s == 999001)
                continue;
            ResultTable bugun;
            // Today's price is read from a stock search by the line's barcode, done over a direct
            // connection.
            bugun.loadFromPacket(Dogrudan([&](TServerMethods1Client &p) {
                return p.StokAraGetir(Yazi(satirlar, i, "BARKOD"), oturum->BilgiKopyasi())->data;
            }));
            const int b = SatirBul(bugun, "STOK_STOKNO", s);
            int yeni = -1;
            // Looks only at rows added after `sepetOnce`, keeping the last one for the part.
            for (int k = sepetOnce; k < sepet->recordCount(); ++k)
                if (Tam(*sepet, k, "STOKNO") == s)
                    yeni = k;
            QVERIFY(yeni >= 0);
            QCOMPARE(Hucre(*sepet, yeni, "MIKTAR"), Hucre(satirlar, i, "MIKTAR"));
            QCOMPARE(Hucre(*sepet, yeni, "BIRIMFIYAT"), Hucre(bugun, b, "FIYAT"));
        }
        // Neither added line kept the old price of 1.0 set above.
        QVERIFY(Hucre(*sepet, sepet->recordCount() - 2, "BIRIMFIYAT") != 1.0
                && Hucre(*sepet, sepet->recordCount() - 1, "BIRIMFIYAT") != 1.0);

        // from the detail window, answered No: nothing goes in
        const int sepetSonra = sepet->recordCount();
        const int ekleme = Cagrilar(QStringLiteral("SepetEkle2")).size();
        // In the detail window the order-again question is answered No, then the window is closed
        // with Button1.
        ModalIsle<Tayrinti_siparis>([](Tayrinti_siparis *p) {
            Bekle([p] { return !p->yukleniyor(); });
            MesajSinama::SonrakiCevap(mrNo);
            p->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
            p->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        });
        sekme->findChild<QAction *>(QStringLiteral("S1"))->trigger();
        // A second question was shown, but SepetEkle2 was not called again.
        QCOMPARE(Mesajlar(QStringLiteral("3 satırı")).size(), 2);
        QCOMPARE(Cagrilar(QStringLiteral("SepetEkle2")).size(), ekleme);
        // The basket is reloaded from the server, proving that nothing was stored there either.
        QCOMPARE(sepetIs->SepetYukle(), SepetIslemleri::Yukleme::Yuklendi);
        QCOMPARE(sepet->recordCount(), sepetSonra);
    }

    // The tab's load with the server failing: one connection message after the grid is
    // enabled again, the previous rows kept; a stall does not hold the window.
    void oncekiYuklemeHatalari_data()
    {
        QTest::addColumn<QString>("tur");
        // Each row's fault kind is passed to the server for OncekiSiparisler; "yok" stops the
        // server instead.
        QTest::newRow("hata") << "error";
        QTest::newRow("baglanti kopar") << "drop";
        QTest::newRow("bozuk cevap") << "garbage";
        QTest::newRow("cevap gelmez") << "delay";
        QTest::newRow("sunucu yok") << "yok";
    }
    void oncekiYuklemeHatalari()
    {
        QFETCH(QString, tur);
        kur(QStringLiteral("DEMO-BAYI"));
        auto sekme = OncekiSekme();
        QVERIFY(sekme);
        auto *grid = sekme->findChild<DataGrid *>(QStringLiteral("cxGrid3"));
        const int satir = grid->table()->recordCount();
        QVERIFY(satir > 0);
        if (tur == QStringLiteral("yok")) {
            sunucu->stop();
        } else if (tur == QStringLiteral("delay")) {
            // A 700 ms read time-out against a 3000 ms stall makes the client give up long before
            // any answer arrives.
            oturum->bagc.readTimeoutMs = 700;
            QVERIFY(sunucu->fault(QStringLiteral("OncekiSiparisler"), tur, 1, 3000));
        } else {
            QVERIFY(sunucu->fault(QStringLiteral("OncekiSiparisler"), tur));
        }
        // Both spies are created before goster, so neither the busy signal nor the end of the load
        // is missed.
        QSignalSpy bitti(sekme.get(), &TOncekiSiparislerSayfasi::yuklemeBitti);
        QSignalSpy mesgul(sekme.get(), &SekmeEkrani::mesgul);
        QElapsedTimer sure;
        sure.start();
        sekme->goster();
        // goster must return within 200 ms, so the load cannot be waiting on the server in the
        // calling thread.
        QVERIFY2(sure.elapsed() < 200, "the tab waited for the server");
        // The grid is disabled while the load runs and enabled again only when it ends.
        QVERIFY(!grid->isEnabled());
        QVERIFY(bitti.wait(15000));
        QCOMPARE(bitti.first().first().toBool(), false);
        QVERIFY(grid->isEnabled());
        // The failed load leaves the rows from the earlier successful load in place.
        QCOMPARE(grid->table()->recordCount(), satir);
        const QList<GosterilenMesaj> m = Mesajlar(QString::fromUtf8(BaglantiKurulamiyorMesaji));
        // Exactly one connection message for each failure, whatever its kind.
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().tur, int(mtHata));
        QCOMPARE(mesgul.size(), 2);   // busy indicator on, then off
    }

    void oncekiYuklemesiGecikince()
    {
        kur(QStringLiteral("DEMO-BAYI"));
        auto sekme = std::make_unique<TOncekiSiparislerSayfasi>(*oturum, *sepetIs);
        sekme->show();
        // The stall lasts 1500 ms, longer than the time the timer below needs to fire.
        QVERIFY(sunucu->fault(QStringLiteral("OncekiSiparisler"), QStringLiteral("delay"), 1, 1500));
        QSignalSpy bitti(sekme.get(), &TOncekiSiparislerSayfasi::yuklemeBitti);
        QElapsedTimer sure;
        sure.start();
        sekme->goster();
        sekme->goster();   // a second showing meanwhile starts no second load
        QVERIFY(sure.elapsed() < 200);
        // the event loop runs meanwhile: a timer of 300 ms fires long before the answer
        bool zamanlayici = false;
        QTimer::singleShot(300, [&] { zamanlayici = true; });
        // The 300 ms timer firing proves that the event loop keeps running while the answer is
        // pending.
        QTRY_VERIFY_WITH_TIMEOUT(zamanlayici, 1000);
        QVERIFY(sekme->yukleniyor());
        QVERIFY(bitti.wait(15000));
        QCOMPARE(bitti.first().first().toBool(), true);
        // The load ended only after about the stall's 1500 ms, less a small margin.
        QVERIFY(sure.elapsed() >= 1400);
        QVERIFY(sekme->findChild<DataGrid *>(QStringLiteral("cxGrid3"))->table()->recordCount() > 0);
        // The two goster calls produced a single server call.
        QCOMPARE(Cagrilar(QStringLiteral("OncekiSiparisler")).size(), 1);
        // A slow load that succeeds shows no message at all.
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
    }

    // The detail with the server failing: an error of a call closes the window and reaches
    // the default error display; an unreachable server shows the connection message and
    // the window stays, empty.
    void ayrintiHatalari_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("acikKalir");
        QTest::newRow("satirlar hata") << "error" << false;
        QTest::newRow("satirlar kopar") << "drop" << false;
        QTest::newRow("sunucu yok") << "yok" << true;
    }
    void ayrintiHatalari()
    {
        QFETCH(QString, tur);
        QFETCH(bool, acikKalir);
        kur(QStringLiteral("DEMO-BAYI"));
        auto sekme = OncekiSekme();
        QVERIFY(sekme);
        if (tur == QStringLiteral("yok"))
            sunucu->stop();
        else
            QVERIFY(sunucu->fault(QStringLiteral("SiparisAyrintisi2"), tur));
        bool yuklendi = false, acikti = false, zorla = false;
        int satir = -1;
        QString genel;
        // A window expected to stay open is read and then rejected. Otherwise ZorlaKapat only
        // closes the window if it is still open after 20 s.
        if (acikKalir)
            ModalIsle<Tayrinti_siparis>([&](Tayrinti_siparis *p) {
                yuklendi = Bekle([p] { return !p->yukleniyor(); });
                QTest::qWait(50);
                acikti = p->isVisible();
                auto *g = p->findChild<DataGrid *>(QStringLiteral("cxGrid2"));
                satir = g->table()->active() ? g->table()->recordCount() : 0;
                genel = Metin(p, "geneltoplaml");
                p->reject();
            });
        else
            ZorlaKapat<Tayrinti_siparis>(zorla);
        // returns when the window has closed
        sekme->findChild<QAction *>(QStringLiteral("S1"))->trigger();
        // The flag is still false, so the window closed by itself and ZorlaKapat did not have to
        // close it.
        QVERIFY(!zorla);
        if (acikKalir) {
            QVERIFY(yuklendi && acikti);
            QCOMPARE(satir, 0);
            // With no lines loaded, the general total is zero in the Para2 pattern.
            QCOMPARE(genel, QStringLiteral("00.00"));
            QCOMPARE(Mesajlar(QString::fromUtf8(BaglantiKurulamiyorMesaji)).size(), 2);   // lines, footer
        } else {
            const QList<GosterilenMesaj> m = MesajSinama::Kayitlar();
            // Exactly one message, and it went through the default error display.
            QCOMPARE(m.size(), 1);
            QVERIFY(m.first().standart);
        }
    }

    // The balances with the server failing: the table keeps its rows, no success message;
    // a stall keeps the grid disabled but not the window.
    void bakiyeHatalari_data()
    {
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("tur");
        QTest::newRow("degisiklik hata") << "BakiyeDegistir" << "error";
        QTest::newRow("degisiklik kopar") << "BakiyeDegistir" << "drop";
        QTest::newRow("yeniden yukleme hata") << "BakiyelerVer2" << "error";
        QTest::newRow("yeniden yukleme gelmez") << "BakiyelerVer2" << "delay";
    }
    void bakiyeHatalari()
    {
        QFETCH(QString, yontem);
        QFETCH(QString, tur);
        kur(QStringLiteral("DEMO-BAYI"));
        TBakiyelerSekmesi sekme(*oturum);
        sekme.resize(1300, 650);
        sekme.show();
        sekme.goster();
        Tbakiyesiparisler *p = sekme.pencere();
        QVERIFY(Bekle([p] { return !p->mesgulMu(); }));
        auto *g = p->findChild<DataGrid *>(QStringLiteral("cxGrid2"));
        const int satir = g->table()->recordCount();
        // The first row's KALAN, which must be unchanged after the failed change.
        const double kalan = Hucre(*g->table(), 0, "KALAN");
        SatiraTikla(g, 0);
        // a change that waited for the answer would hold the window for the whole time-out
        if (tur == QStringLiteral("delay"))
            oturum->bagc.readTimeoutMs = 3000;
        // Makes the chosen method fail in the chosen way; a stall lasts 6000 ms, twice the 3000 ms
        // read time-out set above.
        QVERIFY(sunucu->fault(yontem, tur, 1, 6000));
        // The quantity dialog is accepted with its value unchanged.
        ModalIsle<Tbakiyedegistir>([](Tbakiyedegistir *d) { d->findChild<QPushButton *>(QStringLiteral("Button1"))->click(); });
        MesajSinama::SonrakiCevap(mrYes);
        QSignalSpy yuklendi(p, &Tbakiyesiparisler::yuklendi);
        QElapsedTimer sure;
        sure.start();
        p->findChild<QAction *>(QStringLiteral("B2"))->trigger();
        // The action must return well within the 3000 ms read time-out, so the change cannot be
        // waiting for the answer in the calling thread.
        QVERIFY2(sure.elapsed() < 1500, "the change held the window");
        QVERIFY(!g->isEnabled());
        QVERIFY(yuklendi.wait(15000));
        QCOMPARE(yuklendi.first().first().toBool(), false);
        QVERIFY(g->isEnabled());
        QCOMPARE(g->table()->recordCount(), satir);
        QCOMPARE(Hucre(*g->table(), 0, "KALAN"), kalan);
        QVERIFY(Mesajlar(QStringLiteral("Bakiye Değiştirildi")).isEmpty());
        // The last message is the default error display, and no success message was recorded.
        QCOMPARE(MesajSinama::Kayitlar().last().standart, true);   // the default error display
    }

    // The movements window with the server failing closes and shows the error.
    void hareketHatasi()
    {
        kur(QStringLiteral("DEMO-BAYI"));
        QVERIFY(sunucu->fault(QStringLiteral("TumSiparislerVer"), QStringLiteral("error")));
        bool zorla = false;
        // If the window is still open after 20 s it is closed, so a window that fails to close
        // does not hang the test.
        ZorlaKapat<Ttumsiparisler>(zorla);
        SiparisHareketleriAc(*oturum, 0, nullptr);   // returns when the window has closed
        QVERIFY(!zorla);
        // Exactly one message is recorded: the error shown by the default display.
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QVERIFY(MesajSinama::Kayitlar().first().standart);
    }
};

// A full GUI application, because these tests show real windows and click on them.
QTEST_MAIN(TestSiparisler)
#include "test_siparisler.moc"
