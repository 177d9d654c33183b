// Helpers of the main-window tests: the environment that points the client at a
// running stand-in server, the login through the real login window (and the customer
// selection for sales representatives), and screenshots when DORVANTO_EKRAN_DIZINI
// names a folder.
#pragma once

#include "tests/login/modalbekle.h"

#include "app/anaform.h"
#include "app/gorunum.h"
#include "login/girisform.h"
#include "account/seccari.h"
#include "catalogue/acilisreklam.h"
#include "tests/support/testsunucusu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace dorvanto::test {

inline void SunucuOrtami(const TestSunucusu &sunucu)
{
    qputenv("DORVANTO_ECHO_URL", (sunucu.adres() + QStringLiteral("/ip")).toUtf8());
    qputenv("DORVANTO_PUBLIC_HOST", "127.0.0.1");
    qputenv("DORVANTO_SERVER_PORT", QByteArray::number(sunucu.port()));
    qputenv("DORVANTO_WEB_BASE", (sunucu.adres() + QStringLiteral("/")).toUtf8());
}

// What a main-window test prepares once: test-mode folders, the program's regional
// settings and look, and a stand-in server the client is pointed at. Null, with the
// reason in `hata`, when the server does not start.
inline std::unique_ptr<TestSunucusu> AnaFormOrtami(QString &hata)
{
    QStandardPaths::setTestModeEnabled(true);
    BolgeAyarlariniUygula();
    GorunumUygula(*qApp);
    auto sunucu = std::make_unique<TestSunucusu>();
    if (!sunucu->basladi()) {
        hata = sunucu->hata();
        return nullptr;
    }
    SunucuOrtami(*sunucu);
    return sunucu;
}

// Writes the window's picture as <ad>.png into DORVANTO_EKRAN_DIZINI (when set).
inline bool EkranKaydet(QWidget *w, const char *ad)
{
    const QString dizin = qEnvironmentVariable("DORVANTO_EKRAN_DIZINI");
    if (dizin.isEmpty())
        return true;
    QDir().mkpath(dizin);
    return w->grab().save(dizin + QLatin1Char('/') + QLatin1String(ad) + QStringLiteral(".png"));
}

// Creates the main window and logs in as machine `id`, user `ad`, password 1234; with
// `cariSec` the customer selection is answered with its first customer. With
// `reklamiKapat` the opening-advertisement slideshow that ends the start-up is closed
// with "Kapat" as a dealer would (tests of the slideshow answer it themselves). Null
// when the program ended during the login.
inline std::unique_ptr<TForm1> AnaFormuAc(const QString &id, const QString &ad, bool cariSec, QSize boyut = {1350, 652},
                                          bool reklamiKapat = true)
{
    ModalIsle<Tgirisform>([=](Tgirisform *g) {
        g->idsi = id;
        g->findChild<QLineEdit *>(QStringLiteral("adi"))->setText(ad);
        g->findChild<QLineEdit *>(QStringLiteral("sifre"))->setText(QStringLiteral("1234"));
        EkranKaydet(g, "giris");
        g->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    if (cariSec)
        ModalIsle<Tseccari>([](Tseccari *s) {
            QTest::mouseClick(s->findChild<QWidget *>(QStringLiteral("sBitBtn2")), Qt::LeftButton);
            QTest::qWait(50);
            EkranKaydet(s, "cari-secimi");
            s->findChild<QPushButton *>(QStringLiteral("secbtn"))->click();
        });
    auto f = std::make_unique<TForm1>();
    if (reklamiKapat) {
        // until the start-up has ended: the slideshow, if one opens, is closed
        auto *zaman = new QTimer(f.get());
        zaman->setInterval(20);
        QObject::connect(zaman, &QTimer::timeout, zaman, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *r = qobject_cast<Tacilisreklam *>(w); r && r->isVisible())
                    if (auto *kapat = r->findChild<QAbstractButton *>(QStringLiteral("Kapat")))
                        kapat->click();
        });
        QObject::connect(f.get(), &TForm1::baslangicBitti, zaman, &QObject::deleteLater);
        zaman->start();
    }
    if (!f->FormCreate())
        return nullptr;
    f->resize(boyut);
    f->show();
    return f;
}

} // namespace dorvanto::test
