// The general menu of the main window opens the mail and the password-change request
// windows over the session's connection and record: after a real login of this
// computer, "Mail Gönder" and "Şifre Değiştirme İsteği" are enabled, each opens its
// window modally on the main window, and what it sends carries this computer's ID.
// With DORVANTO_EKRAN_DIZINI set it writes pictures of both windows centred on the
// 1366 × 768 main window there (mail-gonder.png, sifre-degistirme-istegi.png).
#include "requests/kullanicikayit.h"
#include "requests/mailform.h"

#include "tests/app/anaformgiris.h"
#include "tests/requests/istekortak.h"
#include "tests/support/testsunucusu.h"

#include "app/anaform.h"
#include "app/gorunum.h"
#include "app/mesajgoster.h"
#include "login/ayardosyasi.h"
#include "login/makinekimligi.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

using namespace dorvanto;
using dorvanto::test::Cagrilar;
using dorvanto::test::ModalIsle;
using dorvanto::test::TestSunucusu;

namespace {
// The main window's picture with the dialog drawn where it stands on it, written as
// <ad>.png into DORVANTO_EKRAN_DIZINI (when set).
bool UstUsteKaydet(QWidget *ana, QWidget *pencere, const char *ad)
{
    // Returns true when no folder is set, so the caller's QVERIFY passes and the test runs the
    // same with or without pictures.
    const QString dizin = qEnvironmentVariable("DORVANTO_EKRAN_DIZINI");
    if (dizin.isEmpty())
        return true;
    // The result of mkpath is not checked; a folder that cannot be made shows up later as save
    // returning false.
    QDir().mkpath(dizin);
    QPixmap resim = ana->grab();
    {
        QPainter p(&resim);
        // The whole main window is darkened with black at alpha 70 of 255 before the dialog is
        // drawn over it, so only the dialog keeps its full colours.
        p.fillRect(resim.rect(), QColor(0, 0, 0, 70));   // the main window behind a modal window
        // the offscreen platform draws no frames: a plain title bar shows the caption
        const QPoint yer = pencere->geometry().topLeft() - ana->geometry().topLeft();
        // The bar sits in the 28 pixels just above the dialog's offset from the main window: a
        // dialog at (400, 300) over a main window at (0, 0) gives a bar of (400, 272, width, 28).
        const QRect cubuk(yer.x(), yer.y() - 28, pencere->width(), 28);
        p.fillRect(cubuk, QColor(0x2b, 0x2b, 0x2b));
        p.setPen(Qt::white);
        p.drawText(cubuk.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, pencere->windowTitle());
        // The dialog's own picture is drawn after the dark fill and the bar, so it covers them at
        // its offset.
        p.drawPixmap(yer, pencere->grab());
        p.setPen(QColor(0x2b, 0x2b, 0x2b));
        // Shrinking by one pixel keeps the outline of a one-pixel pen inside the box of the bar
        // plus the dialog, width by height + 28.
        p.drawRect(QRect(cubuk.topLeft(), QSize(pencere->width(), pencere->height() + 28)).adjusted(0, 0, -1, -1));
    }
    // A failed save returns false, which makes the caller's QVERIFY fail.
    return resim.save(dizin + QLatin1Char('/') + QLatin1String(ad) + QStringLiteral(".png"));
}
} // namespace

// One main window, opened after a real login, serves both tests; only the server's state is reset
// between them.
class IstekMenusuTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    dorvanto::test::Kayitci kayit;
    std::unique_ptr<TForm1> ana;
    QString id;

private slots:
    // The message seam is opened and the settings file removed before the main window is opened.
    void initTestCase()
    {
        QString hata;
        sunucu = dorvanto::test::AnaFormOrtami(hata);
        QVERIFY2(sunucu, qPrintable(hata));
        kayit.Kur();
        MesajSinama::Ac();
        QFile::remove(AyarDosyasiYolu());
        // this computer, registered as a dealer user of customer 1001
        id = BilgisayarIdAl();
        QVERIFY(!id.isEmpty());
        // The computer gets user MENU and customer 1001; later tests compare against these values.
        QVERIFY(sunucu->registerMachine(id, QStringLiteral("MENU"), QStringLiteral("1234"), 3, 1001));
        ana = dorvanto::test::AnaFormuAc(id, QStringLiteral("MENU"), false, QSize(1366, 768));
        QVERIFY(ana);
        ana->move(0, 0);
        // The messages of the start-up are cleared so that each test counts only the messages its
        // own window shows.
        QTest::qWait(1500);   // the start-up task: header, banners, badges
        MesajSinama::Temizle();
    }
    // Each test starts from a reset server, so Cagrilar returns only the calls made during that
    // test.
    void init() { QVERIFY(sunucu->reset()); }
    void cleanupTestCase()
    {
        kayit.Kur();   // the close confirmation ends nothing
        ana.reset();
        // The seam is closed only after the main window is destroyed, so messages shown while it
        // closes are still recorded.
        MesajSinama::Kapat();
    }

    // The handler is set up before M1->trigger(), which opens the window modally; the checks after
    // trigger run once the window has closed, and goruldu shows the handler really ran.
    void mailGonder()
    {
        auto *M1 = ana->findChild<QAction *>(QStringLiteral("M1"));
        QVERIFY(M1);
        QCOMPARE(M1->text(), QStringLiteral("Mail Gönder"));
        QVERIFY(M1->isEnabled());
        bool goruldu = false;
        ModalIsle<Tmailform>([&](Tmailform *f) {
            goruldu = true;
            QCOMPARE(f->parentWidget(), ana.get());
            QVERIFY(f->isModal());
            auto *baslik = f->findChild<QLineEdit *>(QStringLiteral("baslik"));
            auto *konu = f->findChild<QPlainTextEdit *>(QStringLiteral("konu"));
            auto *gonder = f->findChild<QPushButton *>(QStringLiteral("Button1"));
            dorvanto::test::Yaz(baslik, QStringLiteral("Sipariş 4512 hakkında"));
            konu->setFocus();
            // Each entry is typed and followed by Return, so an empty entry leaves a blank line in
            // the message.
            for (const QString &s : {QStringLiteral("Merhaba,"), QString(),
                                     QStringLiteral("Geçen hafta verdiğimiz siparişteki fren balatası (BRK-2041)"),
                                     QStringLiteral("henüz ulaşmadı. Kargo takip numarasını iletebilir misiniz?"),
                                     QString(), QStringLiteral("İyi çalışmalar,"), QStringLiteral("Ayşe Öztürk")}) {
                dorvanto::test::Yaz(konu, s);
                QTest::keyClick(konu, Qt::Key_Return);
            }
            // Focus goes back to the title field before the picture is taken.
            baslik->setFocus();
            QVERIFY(UstUsteKaydet(ana.get(), f, "mail-gonder"));
            QTest::mouseClick(gonder, Qt::LeftButton);
            // Sending finishes later: the test waits until the button is enabled again and a
            // message has been recorded.
            QVERIFY(QTest::qWaitFor([&] { return gonder->isEnabled() && !MesajSinama::Kayitlar().isEmpty(); }, 20000));
            // Button2 closes the window, which ends the modal loop so that trigger returns.
            f->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        });
        M1->trigger();
        QVERIFY(goruldu);
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QCOMPARE(MesajSinama::Kayitlar()[0].metin, QStringLiteral("Mail Gönderildi !"));
        MesajSinama::Temizle();
        // This count is checked before CariBilgisi below, which asks the server directly for the
        // same record.
        QCOMPARE(Cagrilar(*sunucu, "MobilCariBilgisiGetir"), (QList<QJsonArray>{QJsonArray{0, id}}));
        const auto mailler = Cagrilar(*sunucu, "MailGonserCariNormal");
        QCOMPARE(mailler.size(), 1);
        // Parameter 0 is the computer ID, 1 the title, 2 the customer's name and 12 the user.
        QCOMPARE(mailler[0][0].toString(), id);
        QCOMPARE(mailler[0][1].toString(), QStringLiteral("Sipariş 4512 hakkında"));
        // the user of this computer, of customer 1001
        QCOMPARE(mailler[0][12].toString(), QStringLiteral("MENU"));
        QCOMPARE(mailler[0][2].toString(), dorvanto::test::CariBilgisi(*sunucu, id).value("FCARIADI").toString());
    }

    void sifreDegistirmeIstegi()
    {
        auto *N4 = ana->findChild<QAction *>(QStringLiteral("N4"));
        QVERIFY(N4);
        QCOMPARE(N4->text(), QStringLiteral("Şifre Değiştirme İsteği"));
        QVERIFY(N4->isEnabled());
        bool goruldu = false;
        ModalIsle<Tkullanicikayit>([&](Tkullanicikayit *f) {
            goruldu = true;
            QCOMPARE(f->parentWidget(), ana.get());
            // The window fills its fields while Mesgul() is true; the label and user name are read
            // only after that ends.
            QVERIFY(QTest::qWaitFor([&] { return !f->Mesgul(); }, 20000));
            QCOMPARE(f->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Bilgisayar ID: ") + id);
            QCOMPARE(f->findChild<QLineEdit *>(QStringLiteral("kullaniciadi"))->text(), QStringLiteral("MENU"));
            dorvanto::test::Yaz(f->findChild<QLineEdit *>(QStringLiteral("yetkili")), QStringLiteral("Ayşe Öztürk"));
            dorvanto::test::Yaz(f->findChild<QLineEdit *>(QStringLiteral("sifre")), QStringLiteral("Güçlü.Şifre42"));
            dorvanto::test::Yaz(f->findChild<QLineEdit *>(QStringLiteral("mail")), QStringLiteral("ayse@ornek-oto.example"));
            dorvanto::test::Yaz(f->findChild<QLineEdit *>(QStringLiteral("kargoambar")), QStringLiteral("Yurtiçi Kargo Ostim"));
            QVERIFY(UstUsteKaydet(ana.get(), f, "sifre-degistirme-istegi"));
            auto *gonder = f->findChild<QPushButton *>(QStringLiteral("Button1"));
            QTest::mouseClick(gonder, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return gonder->isEnabled() && !MesajSinama::Kayitlar().isEmpty(); }, 20000));
            f->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        });
        N4->trigger();
        QVERIFY(goruldu);
        QCOMPARE(MesajSinama::Kayitlar().size(), 1);
        QCOMPARE(MesajSinama::Kayitlar()[0].metin, QStringLiteral("İsteğiniz Gönderildi!"));
        MesajSinama::Temizle();
        // The password request goes out through MailGonserCari, and the mail through
        // MailGonserCariNormal.
        const auto istekler = Cagrilar(*sunucu, "MailGonserCari");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0][0].toString(), id);
        QCOMPARE(istekler[0][1].toString(), QStringLiteral("Şifre Değiştirme İsteği"));
        // The new password travels as parameter 13 of the request.
        QCOMPARE(istekler[0][13].toString(), QStringLiteral("Güçlü.Şifre42"));
    }
};

// main is written by hand so the screen settings are in the environment before QApplication reads
// them.
int main(int argc, char **argv)
{
    // A 1366 × 768 screen for the offscreen platform, so the main window fits on it.
    QTemporaryFile ekranAyari(QDir::tempPath() + QStringLiteral("/ekran-XXXXXX.json"));
    // Only on the offscreen platform; if the temporary file cannot be opened, the platform's
    // default screen is used.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && ekranAyari.open()) {
        // One screen of 1366 × 768 at 96 dpi with no window frame margins.
        ekranAyari.write(R"({"windowFrameMargins": false, "screens": [{"name": "E1", "x": 0, "y": 0,
                            "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        ekranAyari.close();
        // The settings file lives until main returns, so it still exists on disk when QApplication
        // reads the platform setting.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + ekranAyari.fileName().toUtf8());
    }
    QApplication app(argc, argv);
    IstekMenusuTesti t;
    // Sets the source folder that QFINDTESTDATA uses, a step QTEST_MAIN would otherwise take.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "test_istek_menusu.moc"
