// What assistive technology reads of the program: every control that has no visible
// text (interactive controls and pictures) carries a name, in the logged-in main
// window and in the windows it opens; a tab is read as its title with its count
// ("Sepet (5)"), never as the raw caption "5=Sepet"; the ticker is read as its text
// without markup.
#include "app/anaform.h"
#include "tests/app/anaformgiris.h"

#include "account/seccari.h"
#include "app/gorunum.h"
#include "app/kayanserit.h"
#include "app/mesajgoster.h"
#include "app/rozetlisekmeler.h"
#include "app/sekmebasligi.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "common/grid/datagrid.h"
#include "login/ayardosyasi.h"
#include "requests/kullanicikayit.h"
#include "requests/mailform.h"
#include "tests/support/testsunucusu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace dorvanto;
using dorvanto::test::ModalIsle;
using dorvanto::test::TestSunucusu;

namespace {

bool Etkilesimli(const QWidget *w)
{
    if (qobject_cast<const QScrollBar *>(w) || qobject_cast<const QHeaderView *>(w))
        return false;   // parts of a list, read through the list
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTabBar *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

bool Resim(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->pixmap().isNull() || l->movie();
    return qobject_cast<const MesgulGostergesi *>(w) || qobject_cast<const KayanSerit *>(w);
}

// The controls of `pencere` (shown, interactive or pictures) that assistive technology
// would read without a name.
QStringList Adsizlar(QWidget *pencere)
{
    QStringList l;
    QList<QWidget *> hepsi = pencere->findChildren<QWidget *>();
    hepsi.prepend(pencere);
    for (QWidget *w : hepsi) {
        if (!w->isVisibleTo(pencere) || !(Etkilesimli(w) || Resim(w)))
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            l << QStringLiteral("%1 %2 (%3)").arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                                                   w->parentWidget() ? w->parentWidget()->objectName() : QString());
    }
    return l;
}

} // namespace

class ErisilebilirlikTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;

private slots:
    void initTestCase()
    {
        QString hata;
        sunucu = dorvanto::test::AnaFormOrtami(hata);
        QVERIFY2(sunucu, qPrintable(hata));
    }
    void init()
    {
        MesajSinama::Ac();
        QFile::remove(AyarDosyasiYolu());
    }

    void hicbirKontrolAdsizDegil()
    {
        auto f = dorvanto::test::AnaFormuAc(QStringLiteral("DEMO-SATICI"), QStringLiteral("SATICI"), true, QSize(1366, 768));
        QVERIFY(f);
        QSignalSpy bitti(f.get(), &TForm1::baslangicBitti);
        QVERIFY(bitti.wait(30000) || !bitti.isEmpty());
        QStringList adsiz;
        // every tab shown once, with its rows
        auto *sekmeler = f->findChild<RozetliSekmeler *>(QStringLiteral("sPageControl1"));
        for (int i = 0; i < sekmeler->count() - 1; ++i) {   // not "Sanal Pos": it opens the browser
            QTest::mouseClick(sekmeler->tabBar(), Qt::LeftButton, {}, sekmeler->tabBar()->tabRect(i).center());
            QTest::qWait(100);
            adsiz << Adsizlar(f.get());
        }
        // the busy indicators, while they show
        for (QWidget *g : f->findChildren<MesgulGostergesi *>())
            g->show();
        adsiz << Adsizlar(f.get());

        // the windows it opens: mail, password-change request, customer selection, and
        // the add-to-basket dialog of a stock row
        int yoklanan = 0;
        const auto pencereyiYokla = [&adsiz, &yoklanan](QDialog *d) {
            ++yoklanan;
            QTest::qWait(50);
            adsiz << Adsizlar(d);
            d->reject();
        };
        ModalIsle<Tmailform>(pencereyiYokla);
        f->findChild<QAction *>(QStringLiteral("M1"))->trigger();
        ModalIsle<Tkullanicikayit>(pencereyiYokla);
        f->findChild<QAction *>(QStringLiteral("N4"))->trigger();
        ModalIsle<Tseccari>([&](Tseccari *s) {
            QTest::mouseClick(s->findChild<QWidget *>(QStringLiteral("sBitBtn2")), Qt::LeftButton);
            pencereyiYokla(s);
        });
        QTest::mouseClick(f->findChild<QWidget *>(QStringLiteral("musteritus")), Qt::LeftButton);

        sekmeler->setCurrentIndex(0);
        auto *stok = f->findChild<StokListesiSayfasi *>();
        QSignalSpy arandi(stok, &StokListesiSayfasi::aramaBitti);
        auto *araedit = f->findChild<QLineEdit *>(QStringLiteral("araedit"));
        QTest::keyClicks(araedit, QStringLiteral("FRD"));
        QTest::keyClick(araedit, Qt::Key_Return);
        QVERIFY(arandi.wait(10000));
        auto *grid = f->findChild<DataGrid *>(QStringLiteral("cxGrid1"));
        QVERIFY(grid->table()->recordCount() > 0);
        ModalIsle<Tstokayarinti>(pencereyiYokla);
        QTableView *v = grid->view();
        const QPoint hucre = v->visualRect(v->model()->index(0, grid->columnIndex(QStringLiteral("ADI")))).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, hucre);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, hucre);
        QTRY_COMPARE(yoklanan, 4);

        adsiz.removeDuplicates();
        QVERIFY2(adsiz.isEmpty(), qPrintable(adsiz.join(QLatin1Char('\n'))));
    }

    // The tabs are read as their titles with their counts; the ticker as its text.
    void sekmeVeKayanYaziAdlari()
    {
        auto f = dorvanto::test::AnaFormuAc(QStringLiteral("DEMO-BAYI"), QStringLiteral("BAYI"), false, QSize(1366, 768));
        QVERIFY(f);
        QSignalSpy bitti(f.get(), &TForm1::baslangicBitti);
        QVERIFY(bitti.wait(30000) || !bitti.isEmpty());
        auto *sekmeler = f->findChild<RozetliSekmeler *>(QStringLiteral("sPageControl1"));
        QAccessibleInterface *cubuk = QAccessible::queryAccessibleInterface(sekmeler->tabBar());
        QVERIFY(cubuk);
        const int sepet = sekmeler->indexOf(f->findChild<QWidget *>(QStringLiteral("ssepet")));
        // the basket's caption after a load, e.g. "5=Sepet"
        QTRY_VERIFY(sekmeler->tabText(sepet).contains(QLatin1Char('=')));
        bool rozetli = false;
        for (int i = 0; i < sekmeler->count(); ++i) {
            const TSonuc s = SekmeBasligiCoz(sekmeler->tabText(i));
            const QString beklenen = s.rozet.isEmpty() ? s.baslik : s.baslik + QLatin1Char(' ') + s.rozet;
            QCOMPARE(cubuk->child(i)->text(QAccessible::Name), beklenen);
            QVERIFY(!cubuk->child(i)->text(QAccessible::Name).contains(QLatin1Char('=')));
            rozetli = rozetli || !s.rozet.isEmpty();
        }
        QVERIFY(rozetli);   // at least one tab carries a count here
        // a new caption is read at once
        QTest::mouseClick(sekmeler->tabBar(), Qt::LeftButton, {}, sekmeler->tabBar()->tabRect(sepet).center());
        QTRY_COMPARE(sekmeler->currentIndex(), sepet);
        auto *sepetSayfasi = sekmeler->widget(sepet);
        QTRY_VERIFY(SekmeBasligiCoz(sekmeler->tabText(sepet)).sayi > 0);
        QCOMPARE(cubuk->child(sepet)->text(QAccessible::Name),
                 QStringLiteral("Sepet (%1)").arg(SekmeBasligiCoz(sekmeler->tabText(sepet)).sayi));
        Q_UNUSED(sepetSayfasi);

        auto *kayan = f->findChild<KayanYazi *>(QStringLiteral("kayanyazi"));
        QTRY_VERIFY(!kayan->metin().isEmpty());
        QAccessibleInterface *k = QAccessible::queryAccessibleInterface(kayan);
        const QString okunan = k->text(QAccessible::Name) + k->text(QAccessible::Description);
        QVERIFY(okunan.contains(kayan->metin()));
        QVERIFY(!okunan.contains(QLatin1Char('<')));
    }
};

QTEST_MAIN(ErisilebilirlikTesti)
#include "test_erisilebilirlik.moc"
