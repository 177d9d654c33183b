// Writes pictures of the account statement tab, its balance chart, the invoice and
// collection windows and the reports window (1366×768, the main window's font) into the
// folder given as argument, against a stand-in server.
//
//   account_ekran_goruntuleri docs/screenshots
#include "account/bakiyegrafigi.h"
#include "account/cariekstre.h"
#include "account/ekstrehesap.h"
#include "account/evrakayrinti.h"
#include "account/raporform.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "common/grid/datagrid.h"
#include "server/oturum.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"
#include "tests/support/testsunucusu.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace dorvanto;

namespace {
// Tahoma 10 point bold, set on each top-level widget before its picture is taken.
QFont AnaYazi()
{
    QFont yazi(QStringLiteral("Tahoma"));
    yazi.setPointSize(10);
    yazi.setBold(true);
    return yazi;
}

// Lets pending layout and paint events run, grabs the widget as drawn and saves it under klasor,
// with the image type taken from the name's .png ending. It prints one line per file and returns
// whether the save succeeded.
bool Kaydet(QWidget *w, const QString &klasor, const QString &ad)
{
    QApplication::processEvents();
    const bool tamam = w->grab().save(QDir(klasor).filePath(ad));
    std::printf("%s %s\n", tamam ? "yazıldı" : "YAZILAMADI", qPrintable(ad));
    return tamam;
}
} // namespace

// Exit codes: 1 when the test server did not start, 2 when a statement load did not finish within
// 20 s, 3 or 4 when a document window could not load, 5 when any picture could not be saved.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Turkish locale, so dates and amounts are shown with Turkish separators in the pictures.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    GorunumUygula(app);
    // Pictures go to the folder named by the first argument, or to the current folder when none is
    // given.
    const QString klasor = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    MesajSinama::Ac();
    test::TestSunucusu sunucu;
    if (!sunucu.basladi())
        return 1;
    Oturum oturum;
    oturum.bagc.setHostName(sunucu.host());
    oturum.bagc.setPort(sunucu.port());
    // Customer 1047's statement is the one pictured; the session switches to 1001 only for the
    // overdue chart and back afterwards.
    oturum.sbilgi.SetCARINO(1047);
    const QSize boyut(1366, 768);

    // the statement tab
    QWidget ana;
    ana.setFont(AnaYazi());
    auto *l = new QVBoxLayout(&ana);
    l->setContentsMargins(0, 0, 0, 0);
    auto *sayfa = new TCariEkstreSayfasi(oturum, &ana);
    l->addWidget(sayfa);
    ana.resize(boyut);
    ana.show();
    // The spy exists before goster, so the finishing signal of the load it starts is recorded.
    QSignalSpy bitti(sayfa, &TCariEkstreSayfasi::yuklemeBitti);
    sayfa->goster();
    if (!bitti.wait(20000))
        return 2;
    // The grid is found by object name; focusing row 6 gives the picture a selected row.
    auto *grid = sayfa->findChild<DataGrid *>(QStringLiteral("cxGrid4"));
    grid->focusRow(6);
    bool tamam = Kaydet(&ana, klasor, QStringLiteral("cari-ekstre-1366x768.png"));

    // the balance chart, with the overdue warning's amount
    QString uyari;
    {
        // Each direct server call is wrapped in Open and Close on the session's connection.
        oturum.bagc.Open();
        uyari = TServerMethods1Client(oturum.bagc).CariVadeGunGecmismiBul(1047);
        oturum.bagc.Close();
    }
    {
        // The chart takes its points from the statement grid's table and the amount UyariTutari
        // gets from the warning text.
        TBakiyeGrafigi g(BakiyeGrafigiNoktalari(*grid->table()), UyariTutari(uyari), &ana);
        g.resize(boyut);
        g.show();
        tamam &= Kaydet(&g, klasor, QStringLiteral("bakiye-grafigi-1366x768.png"));
    }

    // the chart of a customer with an overdue warning (its statement reloaded)
    {
        oturum.sbilgi.SetCARINO(1001);
        oturum.bagc.Open();
        const QString uyari1001 = TServerMethods1Client(oturum.bagc).CariVadeGunGecmismiBul(1001);
        oturum.bagc.Close();
        std::printf("uyarı: %s\n", qPrintable(uyari1001));
        // A second page without a parent, loaded for customer 1001; it is deleted by hand once its
        // grid has given the chart its points.
        auto *ikinci = new TCariEkstreSayfasi(oturum);
        QSignalSpy bitti2(ikinci, &TCariEkstreSayfasi::yuklemeBitti);
        ikinci->goster();
        if (!bitti2.wait(20000))
            return 2;
        TBakiyeGrafigi g(BakiyeGrafigiNoktalari(*ikinci->findChild<DataGrid *>(QStringLiteral("cxGrid4"))->table()),
                         UyariTutari(uyari1001), &ana);
        g.resize(boyut);
        g.show();
        tamam &= Kaydet(&g, klasor, QStringLiteral("bakiye-grafigi-vadesi-gecmis-1366x768.png"));
        delete ikinci;
        // Restores 1047, so the document windows below load rows of the first statement.
        oturum.sbilgi.SetCARINO(1047);
    }

    // an invoice and a card collection of the statement
    ResultTable *t = grid->table();
    // fatura becomes the IDNO of the first wholesale invoice row, and kart that of the first
    // collection row for which the server gives a sequence number above 0. After kart is found no
    // further calls are made, so sirano keeps that row's number.
    int fatura = -1, kart = -1, sirano = 0;
    for (int r = 0; r < t->recordCount(); ++r) {
        const QString tur = t->asString(r, t->fieldIndex("TURADI"));
        const int idno = t->asInteger(r, t->fieldIndex("IDNO"));
        if (fatura < 0 && tur == QStringLiteral("Toptan Satış Faturası"))
            fatura = idno;
        if (kart < 0 && tur == QStringLiteral("Tahsilat")) {
            oturum.bagc.Open();
            sirano = TServerMethods1Client(oturum.bagc).SanalposSiranoVer(idno);
            oturum.bagc.Close();
            if (sirano > 0)
                kart = idno;
        }
    }
    {
        // EnIyile runs before setGeometry, which then places the window 40 px right and 75 px down
        // from the top-left in a 1286×618 box (1366−80 by 768−150).
        Tayrinti_fatura w(oturum.bagc, &ana);
        w.setFont(AnaYazi());
        if (!w.Yukle(1047, fatura))
            return 3;
        w.EnIyile();
        w.setGeometry(40, 75, boyut.width() - 80, boyut.height() - 150);
        w.show();
        tamam &= Kaydet(&w, klasor, QStringLiteral("evrak-ayrintisi-fatura-1366x768.png"));
    }
    {
        // Unlike the invoice window, this one keeps the size EnIyile gives it, which is why its
        // file name carries no resolution.
        Tayrinti_tahsilat w(oturum.bagc, &ana);
        w.setFont(AnaYazi());
        if (!w.Yukle(kart))
            return 4;
        w.EnIyile();
        w.show();
        tamam &= Kaydet(&w, klasor, QStringLiteral("evrak-ayrintisi-tahsilat.png"));
    }

    // the reports window of the sales representative
    {
        // The representative's record is fetched by the name DEMO-SATICI and copied into satici;
        // the reports window gets a clone of the session's connection.
        TSonucBilgisi satici;
        oturum.bagc.Open();
        satici.Kopyala(*TServerMethods1Client(oturum.bagc).BuyukGetir(QStringLiteral("DEMO-SATICI")));
        oturum.bagc.Close();
        Traporform r(oturum.bagc.Clone(), satici, &ana);
        r.setFont(AnaYazi());
        // Clears any maximised or minimised state, so the resize below sets the captured size.
        r.setWindowState(Qt::WindowNoState);
        r.resize(boyut);
        r.show();
        // The two date edits bound the period; clicking gosterbtn then fills the order grid, whose
        // first group is expanded for the picture.
        r.findChild<QDateEdit *>(QStringLiteral("tarih1"))->setDate(QDate(2026, 6, 1));
        r.findChild<QDateEdit *>(QStringLiteral("tarih2"))->setDate(QDate(2026, 12, 1));
        r.findChild<QPushButton *>(QStringLiteral("gosterbtn"))->click();
        auto *g = r.findChild<DataGrid *>(QStringLiteral("cxGridsiparis"));
        g->gridModel()->setGroupExpanded(0, true);
        tamam &= Kaydet(&r, klasor, QStringLiteral("raporlar-1366x768.png"));
    }
    // tamam was and-ed with every save, so one failed picture gives 5 while the others are still
    // written.
    return tamam ? 0 : 5;
}
