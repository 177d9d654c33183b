// Helpers of the basket tests: the basket tab's controls found by their names, a
// user's clicks on the cells of a grid and on an option, typing into a control, a
// choice in a combo box by keys, the answers to the modal windows the code under test
// runs, and a connection of the test's own to the stand-in server.
#pragma once

#include "common/grid/datagrid.h"
#include "ordering/radiogrubu.h"
#include "server/baglanti.h"
#include "tests/support/testsunucusu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace dorvanto::test {

// The controls of the basket tab, found under `kok` (the tab screen or the main
// window) by their designer names.
struct SepetKontrolleri {
    explicit SepetKontrolleri(QObject *kok)
    {
        if (!kok) {
            m_eksik << QStringLiteral("sepetsayfasi");
            return;
        }
        auto bul = [this, kok](auto &hedef, const char *ad) {
            hedef = kok->findChild<std::remove_reference_t<decltype(*hedef)> *>(QLatin1String(ad));
            if (!hedef)
                m_eksik << QLatin1String(ad);
        };
        bul(cxGrid2, "cxGrid2");
        bul(gorunum, "cxGridDBTableView1");
        bul(Deitir1, "Deitir1");
        bul(SatrSil1, "SatrSil1");
        bul(HepsiniSil1, "HepsiniSil1");
        bul(Button1, "Button1");
        bul(Button2, "Button2");
        bul(Button4, "Button4");
        bul(Button5, "Button5");
        bul(lbluyarbakiye, "lbluyarbakiye");
        bul(uyarikargo, "uyarikargo");
        bul(aratoplaml, "aratoplaml");
        bul(geneltoplaml, "geneltoplaml");
        bul(teslimbox, "teslimbox");
        bul(boxkargo, "boxkargo");
        bul(kargocombo, "kargocombo");
        bul(aciklamagir, "aciklamagir");
    }

    // The names of the controls that were not found (empty: all of them were).
    QString eksikler() const { return m_eksik.join(QStringLiteral(", ")); }

    // Option `i` of the delivery status or cargo type group ("teslimbox_0", ...).
    static QRadioButton *Secenek(RadioGrubu *grup, int i)
    {
        return grup->findChild<QRadioButton *>(grup->objectName() + QLatin1Char('_') + QString::number(i));
    }

    DataGrid *cxGrid2 = nullptr;
    QTableView *gorunum = nullptr;
    QAction *Deitir1 = nullptr, *SatrSil1 = nullptr, *HepsiniSil1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button4 = nullptr, *Button5 = nullptr;
    QLabel *lbluyarbakiye = nullptr, *uyarikargo = nullptr, *aratoplaml = nullptr, *geneltoplaml = nullptr;
    RadioGrubu *teslimbox = nullptr, *boxkargo = nullptr;
    QComboBox *kargocombo = nullptr;
    QPlainTextEdit *aciklamagir = nullptr;

private:
    QStringList m_eksik;
};

// The text of the label `ad` under `kok`; a text that says so when there is none.
inline QString EtiketMetni(QObject *kok, const char *ad)
{
    const QLabel *l = kok->findChild<QLabel *>(QLatin1String(ad));
    return l ? l->text() : QStringLiteral("<no label %1>").arg(QLatin1String(ad));
}

// A click on the radio button of option `i` of `grup`, on its indicator.
inline void SecenegeTikla(RadioGrubu *grup, int i)
{
    QRadioButton *d = SepetKontrolleri::Secenek(grup, i);
    QVERIFY2(d, qPrintable(QStringLiteral("%1: no option %2").arg(grup->objectName()).arg(i)));
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(qMin(8, d->width() / 2), d->height() / 2));
}

// A user's click (and with `cift` a double click) on the cell of table row
// `tabloSatiri`, column `kolon` of `grid`, through its view.
inline void HucreyeTikla(DataGrid *grid, int tabloSatiri, const QString &kolon, bool cift = false)
{
    QTableView *v = grid->view();
    const QModelIndex i = v->model()->index(grid->gridModel()->gridRow(tabloSatiri), grid->columnIndex(kolon));
    v->scrollTo(i);
    const QPoint yer = v->visualRect(i).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, yer);
    if (cift)
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, yer);
}

// Types `metin` into `w` key by key; a line break is the Return key.
inline void Yaz(QWidget *w, const QString &metin)
{
    for (const QChar c : metin) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Chooses entry `i` of `kutu` with the keys: Home, then Down `i` times.
inline void KombodaSec(QComboBox *kutu, int i)
{
    QTest::keyClick(kutu, Qt::Key_Home);
    for (int n = 0; n < i; ++n)
        QTest::keyClick(kutu, Qt::Key_Down);
}

// While it lives, answers every modal window of type T that the code under test shows:
// `islem` gets each window once, as soon as it is visible, and must close it.
template <typename T>
class PencereCevabi {
public:
    explicit PencereCevabi(std::function<void(T *)> islem) : m_islem(std::move(islem))
    {
        m_zaman.setInterval(20);
        QObject::connect(&m_zaman, &QTimer::timeout, &m_zaman, [this] { Bak(); });
        m_zaman.start();
    }
    PencereCevabi(const PencereCevabi &) = delete;
    PencereCevabi &operator=(const PencereCevabi &) = delete;

    // How many windows were answered.
    int sayi() const { return m_sayi; }

private:
    void Bak()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *t = qobject_cast<T *>(w);
            if (!t || !t->isVisible() || t->property("dorvanto_test_cevaplandi").toBool())
                continue;
            t->setProperty("dorvanto_test_cevaplandi", true);
            ++m_sayi;
            m_islem(t);
        }
    }

    std::function<void(T *)> m_islem;
    QTimer m_zaman;
    int m_sayi = 0;
};

// A click on the button `ad` of a window. A window without it fails the test and is
// closed, so that its modal loop ends.
inline void DugmeyeBas(QWidget *pencere, const char *ad)
{
    if (QPushButton *d = pencere->findChild<QPushButton *>(QLatin1String(ad))) {
        QTest::mouseClick(d, Qt::LeftButton);
        return;
    }
    QTest::qFail(qPrintable(QStringLiteral("no button %1 in %2").arg(QLatin1String(ad), pencere->objectName())),
                 __FILE__, __LINE__);
    pencere->close();
}

// A connection of the test's own to `sunucu`, opened: what the server holds is read
// through it, beside the connections of the code under test.
inline std::unique_ptr<ServerConnection> AcikBaglanti(const TestSunucusu &sunucu)
{
    auto b = std::make_unique<ServerConnection>();
    b->setHostName(sunucu.host());
    b->setPort(sunucu.port());
    b->Open();
    return b;
}

} // namespace dorvanto::test
