// The quick order end to end against the stand-in server: N lines (500 by default, each
// a different part, codes in lower case as a dealer types them) pasted into the window
// "Hızlı Sipariş" with Ctrl+V, looked up, then added with "Sepete Ekle" into an empty
// basket. Prints the time of the lookups, of the add (calls and the basket reload) and
// the total, and the server calls by method from the server's call log.
//
//   bench_hizlisiparis [--lines 500]
#include "app/mesajgoster.h"
#include "catalogue/hizlisiparispenceresi.h"
#include "catalogue/stoklistesi.h"
#include "common/grid/datagrid.h"
#include "ordering/sepetislemleri.h"
#include "server/oturum.h"
#include "server/sonuctablosu.h"
#include "tests/support/testsunucusu.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace dorvanto;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int satirSayisi = 500;
    const QStringList a = app.arguments();
    if (const int i = int(a.indexOf(QStringLiteral("--lines"))); i >= 0 && i + 1 < a.size())
        satirSayisi = a.at(i + 1).toInt();
    SetBaglantiBekleyicisi([](int) {});
    MesajSinama::Ac();

    test::TestSunucusu sunucu;
    if (!sunucu.basladi()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(sunucu.hata()));
        return 1;
    }
    Oturum oturum;
    oturum.bagc.setHostName(sunucu.host());
    oturum.bagc.setPort(sunucu.port());
    oturum.sbilgi.SetCARINO(1001);
    oturum.sbilgi.SetSirano(1);
    oturum.sbilgi.SetMusteriTipi(3);
    ResultTable sepet;
    SepetIslemleri islem(oturum.bagc, oturum.sbilgi, sepet);
    islem.HepsiniSilSunucuda();

    TableData hepsi;
    if (!StokListesiGetir(oturum.bagc, QString(), oturum.BilgiKopyasi(), hepsi) || hepsi.rowCount < satirSayisi) {
        std::fprintf(stderr, "not enough parts\n");
        return 1;
    }
    const int b = hepsi.indexOf(QStringLiteral("BARKOD"));
    QString liste;
    for (int r = 0; r < satirSayisi; ++r)
        liste += hepsi.asString(r, b).toLower() + u'\t' + QString::number(r % 9 + 1) + u'\n';
    sunucu.reset();

    Thizlisiparis pencere(oturum, islem);
    pencere.resize(1366, 768);
    pencere.show();
    if (!QTest::qWaitForWindowExposed(&pencere))
        return 1;
    QTableView *v = pencere.findChild<DataGrid *>(QStringLiteral("cxGrid1"))->view();

    QSignalSpy aramaBitti(&pencere, &Thizlisiparis::aramaBitti);
    QSignalSpy gonderimBitti(&pencere, &Thizlisiparis::gonderimBitti);
    QElapsedTimer t;
    t.start();
    QGuiApplication::clipboard()->setText(liste);
    v->setFocus();
    QTest::keySequence(v, QKeySequence::Paste);
    if (!aramaBitti.wait(600000))
        return 2;
    const qint64 arama = t.elapsed();
    QTest::mouseClick(pencere.findChild<QPushButton *>(QStringLiteral("sepeteEkle")), Qt::LeftButton);
    if (!gonderimBitti.wait(600000))
        return 3;
    const qint64 toplam = t.elapsed();

    int eklenen = 0;
    for (const HizliSatir &s : pencere.satirlar())
        eklenen += s.durum == HizliDurum::Eklendi;
    QMap<QString, int> cagri;
    for (const QJsonValue c : sunucu.calls())
        ++cagri[c.toObject().value(QStringLiteral("method")).toString()];
    std::printf("lines %d, added %d, basket lines %d\n", satirSayisi, eklenen, sepet.recordCount());
    std::printf("lookups (paste to last answer, %d at a time): %lld ms\n", Thizlisiparis::EsZamanliArama,
                static_cast<long long>(arama));
    std::printf("add (Sepete Ekle to basket reloaded):        %lld ms\n", static_cast<long long>(toplam - arama));
    std::printf("total:                                        %lld ms\n", static_cast<long long>(toplam));
    int hepsiCagri = 0;
    for (auto it = cagri.cbegin(); it != cagri.cend(); ++it) {
        std::printf("  %-16s %d\n", qPrintable(it.key()), it.value());
        hepsiCagri += it.value();
    }
    std::printf("  %-16s %d\n", "calls", hepsiCagri);
    return 0;
}
