// The mail window against the stand-in server: layout and focus, the two validation
// warnings, what reaches the distributor (identity data by the computer ID, the
// subject as typed, the memo's comma text), repeated sends, the guards of a running
// send, and a server that fails, drops, stalls or cannot be reached.
#include "requests/mailform.h"

#include "tests/requests/istekortak.h"
#include "tests/support/testsunucusu.h"

#include "app/mesajgoster.h"
#include "server/baglanti.h"
#include "server/servermethods.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace dorvanto;
using dorvanto::test::Cagrilar;
using dorvanto::test::MesajMetinleri;
using dorvanto::test::OturumAc;
using dorvanto::test::TestSunucusu;

namespace {
// The tests expect this computer ID after a 0 in the parameters of MobilCariBilgisiGetir, and as
// the first text of each MailGonserCariNormal call.
const QString Id = QStringLiteral("DEMO-BAYI");
}

// A single server and one logged-in connection serve the whole run, and every window is built on
// them. init() gives each slot a fresh server state and an empty message record.
class MailFormTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSunucusu> sunucu;
    // init() sets readTimeoutMs back to 60000 before each slot. The failure tests lower it to 1000
    // so that a stalled answer runs past the read time-out.
    ServerConnection bagc;
    // OturumAc fills this record at login, and every window created by Ac receives it.
    TSonucBilgisi sbilgi;

    // The window is owned through unique_ptr so that a test can destroy it mid-send with reset().
    // The raw pointers are its children, found by object name, and they die with it.
    struct Pencere {
        std::unique_ptr<Tmailform> f;
        QLineEdit *baslik;
        QPlainTextEdit *konu;
        QPushButton *gonder, *kapat;
    };
    // The optional owner is used only by gorunumVeOdak, which checks centring on a main window.
    // The result of the activation wait is dropped, so a window that failed to activate shows up
    // later as a failed focus comparison.
    Pencere Ac(QWidget *sahip = nullptr)
    {
        Pencere p;
        p.f = std::make_unique<Tmailform>(bagc, sbilgi, sahip);
        p.baslik = p.f->findChild<QLineEdit *>(QStringLiteral("baslik"));
        p.konu = p.f->findChild<QPlainTextEdit *>(QStringLiteral("konu"));
        p.gonder = p.f->findChild<QPushButton *>(QStringLiteral("Button1"));
        p.kapat = p.f->findChild<QPushButton *>(QStringLiteral("Button2"));
        p.f->show();
        p.f->activateWindow();
        (void)QTest::qWaitForWindowActive(p.f.get());
        return p;
    }
    // Types the lines into the memo with the keyboard, a Return between them.
    static void MemoyaYaz(QPlainTextEdit *konu, const QStringList &satirlar)
    {
        for (int i = 0; i < satirlar.size(); ++i) {
            // Return is pressed only between lines, so n lines give n−1 line breaks and no
            // trailing one. An empty list types nothing and leaves the memo empty.
            if (i > 0)
                QTest::keyClick(konu, Qt::Key_Return);
            dorvanto::test::Yaz(konu, satirlar[i]);
        }
    }
    // Pastes `metin` at the memo's cursor (characters no keyboard types).
    static void MemoyaYapistir(QPlainTextEdit *konu, const QString &metin)
    {
        // The text goes through the system clipboard, which overwrites whatever the clipboard
        // held. The paste lands at the memo's current cursor, so it is placed after the text typed
        // before it.
        QApplication::clipboard()->setText(metin);
        konu->setFocus();
        QTest::keySequence(konu, QKeySequence::Paste);
    }
    // A send counts as finished only when "Gönder" is enabled again and at least mesajSayisi
    // messages are recorded. Waiting on both covers the whole send rather than the first of the
    // two signs.
    static bool Bitti(const Pencere &p, int mesajSayisi)
    {
        return p.gonder->isEnabled() && MesajSinama::Kayitlar().size() >= mesajSayisi;
    }

private slots:
    // The server is started and the login made only once. A failed start reports the server's own
    // error text.
    void initTestCase()
    {
        sunucu = std::make_unique<TestSunucusu>();
        QVERIFY2(sunucu->basladi(), qPrintable(sunucu->hata()));
        QVERIFY(OturumAc(*sunucu, bagc, sbilgi, Id));
        BaglantiMesajKancasiniKur();
    }
    // Each slot starts with recording open and the server reset. The reset clears both the call
    // log and any faults, as the exact call counts below rely on. The read time-out returns to
    // 60000 and SetBaglantiBeklemesiMs to 500; the unreachable-server test lowers the latter to 0.
    void init()
    {
        MesajSinama::Ac();
        QVERIFY(sunucu->reset());
        bagc.readTimeoutMs = 60000;
        SetBaglantiBeklemesiMs(500);
    }
    // Closing the record here means no message from one slot leaks into the next slot's Kayitlar.
    void cleanup() { MesajSinama::Kapat(); }

    void gorunumVeOdak()
    {
        // a main window inside the screen (the offscreen screen is smaller than the
        // usual 1366 × 768), so that the centring is not clamped to the screen
        QWidget ana;
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        // The inset keeps the main window inside the available area. For example, an area of 1024
        // × 768 at the origin becomes a 964 × 728 rectangle at (20,20), which is large enough to
        // hold the 671 × 451 dialog centred.
        ana.setGeometry(ekran.adjusted(20, 20, -40, -20));
        ana.show();
        Pencere p = Ac(&ana);
        QCOMPARE(p.f->windowTitle(), QStringLiteral("Mail Gönder"));
        QCOMPARE(p.f->size(), QSize(671, 451));
        // centred on the main window
        const QPoint fark = p.f->geometry().center() - ana.geometry().center();
        // Up to 2 pixels of combined x and y difference are allowed for rounding between the two
        // centre points.
        QVERIFY2(fark.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(fark.x()).arg(fark.y())));
        QCOMPARE(QApplication::focusWidget(), p.baslik);
        QCOMPARE(p.baslik->width(), 560);
        QCOMPARE(p.konu->size(), QSize(560, 324));
        // Both scroll bars are expected always on, not shown only as needed.
        QCOMPARE(p.konu->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(p.konu->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // "Konu:" beside the edit, "Mail:" beside the memo, "Gönder" left of "Kapat" below
        QLabel *l1 = p.f->findChild<QLabel *>(QStringLiteral("Label1"));
        QLabel *l2 = p.f->findChild<QLabel *>(QStringLiteral("Label2"));
        QCOMPARE(l1->text(), QStringLiteral("Konu:"));
        QCOMPARE(l2->text(), QStringLiteral("Mail:"));
        QCOMPARE(l1->buddy(), p.baslik);
        QCOMPARE(l2->buddy(), p.konu);
        QVERIFY(p.baslik->geometry().bottom() < p.konu->geometry().top());
        QCOMPARE(p.gonder->text(), QStringLiteral("Gönder"));
        QCOMPARE(p.kapat->text(), QStringLiteral("Kapat"));
        // The button rectangles are mapped into the window's coordinates so that they compare with
        // the memo and the window size, whatever widget the buttons sit in.
        const QRect g = QRect(p.gonder->mapTo(p.f.get(), QPoint()), p.gonder->size());
        const QRect k = QRect(p.kapat->mapTo(p.f.get(), QPoint()), p.kapat->size());
        QVERIFY(g.right() < k.left());
        // The memo's bottom edge is mapped in the same way, so the buttons must lie wholly below
        // the memo.
        QVERIFY(g.top() > p.konu->mapTo(p.f.get(), QPoint(0, p.konu->height())).y());
        QVERIFY(k.right() <= p.f->width() && g.bottom() <= p.f->height());
        // Tab goes subject, memo, "Gönder", "Kapat"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.konu);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.gonder);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.kapat);
        // "Kapat" closes the idle window
        QTest::mouseClick(p.kapat, Qt::LeftButton);
        QVERIFY(!p.f->isVisible());
        QCOMPARE(p.f->result(), int(QDialog::Rejected));
    }

    // These rows fix the validation order. The subject is checked before the memo, and text made
    // only of blanks counts as empty in both. A memo of nothing but empty or blank lines also
    // counts as empty.
    void dogrulama_data()
    {
        QTest::addColumn<QString>("konuBasligi");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        QTest::newRow("başlık boş") << QString() << QStringList{"metin"} << "Lütfen Başlık Giriniz !" << "baslik";
        QTest::newRow("başlık yalnız boşluk") << "    " << QStringList{"metin"} << "Lütfen Başlık Giriniz !" << "baslik";
        // When both fields are empty, only the subject warning appears; the memo is not checked on
        // the same press.
        QTest::newRow("ikisi de boş: önce başlık") << " " << QStringList{} << "Lütfen Başlık Giriniz !" << "baslik";
        QTest::newRow("metin boş") << "Konu" << QStringList{} << "Lütfen Konu Giriniz !" << "konu";
        QTest::newRow("metin yalnız boş satırlar") << "Konu" << QStringList{"", "", "", ""} << "Lütfen Konu Giriniz !"
                                                   << "konu";
        QTest::newRow("metin yalnız boşluklar") << "Konu" << QStringList{"   ", "", "  "} << "Lütfen Konu Giriniz !"
                                                << "konu";
    }
    // Each failing press must give exactly one warning of type mtUyari with a single button, focus
    // and select the offending control, and reach the server not at all. This shows that
    // validation runs before the identity data is fetched.
    void dogrulama()
    {
        QFETCH(QString, konuBasligi);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        Pencere p = Ac();
        dorvanto::test::Yaz(p.baslik, konuBasligi);
        MemoyaYaz(p.konu, satirlar);
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        // The short wait lets the warning and the focus change finish before they are read.
        QTest::qWait(200);
        const auto k = MesajSinama::Kayitlar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].metin, mesaj);
        QCOMPARE(k[0].tur, int(mtUyari));
        QCOMPARE(k[0].dugmeler.size(), 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), odak);
        // the offending control's text is selected
        if (odak == QLatin1String("baslik"))
            QCOMPARE(p.baslik->selectedText(), p.baslik->text());
        else
            QCOMPARE(p.konu->textCursor().selectedText().size(), p.konu->toPlainText().size());
        QVERIFY(p.gonder->isEnabled());
        QVERIFY(Cagrilar(*sunucu, "MobilCariBilgisiGetir").isEmpty());
        QVERIFY(Cagrilar(*sunucu, "MailGonserCariNormal").isEmpty());
    }

    // Everything the dealer wrote and the identity data arrive whole, and the outbox
    // holds the same.
    void mailSunucuyaUlasir()
    {
        const int oncekiGiden = dorvanto::test::Giden(*sunucu).size();
        Pencere p = Ac();
        // The leading and trailing blanks, quotes, comma and Turkish letters must all arrive
        // untouched, as the checks at the window text, the call parameters and the outbox show.
        const QString konuBasligi = QStringLiteral("  Sipariş hakkında: ÇĞİÖŞÜ çğıöşü, \"acil\"  ");
        dorvanto::test::Yaz(p.baslik, konuBasligi);
        MemoyaYaz(p.konu, {"Merhaba", "iki kelime", "a,b", "dedi \"evet\"", "", "Çığ"});
        QTest::keyClick(p.konu, Qt::Key_Return);
        MemoyaYapistir(p.konu, QStringLiteral("sekme\tve") + QChar(1) + QStringLiteral("kod"));
        // Two Returns in a row leave an empty line between the pasted line and "Son".
        QTest::keyClick(p.konu, Qt::Key_Return);
        QTest::keyClick(p.konu, Qt::Key_Return);
        dorvanto::test::Yaz(p.konu, QStringLiteral("Son"));
        // the comma text the rule gives for these lines
        const QString virgullu = QStringLiteral("Merhaba,\"iki kelime\",\"a,b\",\"dedi \"\"evet\"\"\",,Çığ,\"sekme\tve")
                                 + QChar(1) + QStringLiteral("kod\",,Son");

        QTest::mouseClick(p.gonder, Qt::LeftButton);
        // The button is already disabled when the click returns, which shows the send goes on
        // after the click has been handled.
        QVERIFY(!p.gonder->isEnabled());
        qint64 bosluk = 0;
        QVERIFY(dorvanto::test::TepkiliBekle([&] { return Bitti(p, 1); }, 20000, bosluk));
        QCOMPARE(MesajMetinleri(), QStringList{"Mail Gönderildi !"});
        QCOMPARE(MesajSinama::Kayitlar()[0].tur, int(mtBilgi));
        // the window stays open with its text
        QVERIFY(p.f->isVisible());
        QCOMPARE(p.baslik->text(), konuBasligi);

        // the identity data was fetched by the computer ID, then the mail sent
        const QJsonArray log = sunucu->calls();
        // Exactly two calls are expected, the identity fetch and then the mail, with nothing
        // before, between or after them.
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].toObject().value("method").toString(), QStringLiteral("MobilCariBilgisiGetir"));
        QCOMPARE(log[0].toObject().value("params").toArray(), (QJsonArray{0, Id}));
        QCOMPARE(log[1].toObject().value("method").toString(), QStringLiteral("MailGonserCariNormal"));
        const QJsonObject cari = dorvanto::test::CariBilgisi(*sunucu, Id);
        QVERIFY(!cari.value("FCARIADI").toString().isEmpty());
        QVERIFY(!cari.value("FADRES1").toString().isEmpty());
        // The seventeen expected texts are the ID, the subject as typed, thirteen fields of the
        // server's record for this ID, an empty text in the kargoambar position, and the memo's
        // comma text.
        const QJsonArray beklenen{
            Id, konuBasligi, cari["FCARIADI"], cari["FADRES1"], cari["FADRES2"], cari["FILCE"], cari["FSEHIR"],
            cari["FTEL1"], cari["FFAX1"], cari["FVERGIDAIRESI"], cari["FVERGINO"], cari["FYETKILI"],
            cari["FKULLANICIADI"], cari["FSIFRE"], cari["FMAIL"], QString(), virgullu};
        QCOMPARE(log[1].toObject().value("params").toArray(), beklenen);

        // the outbox, read back: the same seventeen texts under their names
        const auto giden = dorvanto::test::Giden(*sunucu);
        QCOMPARE(giden.size(), oncekiGiden + 1);
        const auto &m = giden.last();
        QCOMPARE(m.tur, QStringLiteral("mail"));
        QCOMPARE(m.bilgisayarid, Id);
        QCOMPARE(m.baslik, konuBasligi);
        // The names run in the same order as beklenen, so the name at index i pairs with
        // beklenen[i].
        const char *adlar[] = {"idsi", "baslik", "firmaadi", "adres1", "adres2", "ilce", "sehir", "telefon", "fax",
                               "vd", "vn", "yetkili", "kullaniciadi", "sifre", "mail", "kargoambar", "konu"};
        QCOMPARE(m.icerik.size(), 17);
        for (int i = 0; i < 17; ++i)
            QCOMPARE(m.icerik.value(QLatin1String(adlar[i])), beklenen[i]);
    }

    // Each press fetches the identity data again, so two sends give two MobilCariBilgisiGetir
    // calls as well as two mails.
    void ikiGonderimIkiMail()
    {
        Pencere p = Ac();
        dorvanto::test::Yaz(p.baslik, QStringLiteral("Fatura"));
        MemoyaYaz(p.konu, {"A", "B"});
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return Bitti(p, 1); }, 20000));
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return Bitti(p, 2); }, 20000));
        QCOMPARE(MesajMetinleri(), (QStringList{"Mail Gönderildi !", "Mail Gönderildi !"}));
        const auto mailler = Cagrilar(*sunucu, "MailGonserCariNormal");
        QCOMPARE(mailler.size(), 2);
        for (const QJsonArray &m : mailler) {
            QCOMPARE(m[1].toString(), QStringLiteral("Fatura"));
            // Index 16 is the memo's comma text; the lines "A" and "B" give "A,B".
            QCOMPARE(m[16].toString(), QStringLiteral("A,B"));
        }
        QCOMPARE(Cagrilar(*sunucu, "MobilCariBilgisiGetir").size(), 2);
    }

    // While a send runs "Gönder" is disabled and "Kapat" and Escape do nothing; after the
    // completion message "Kapat" closes the window.
    void gonderimSirasindaKapatCalismaz()
    {
        // The delay on the identity fetch keeps the send running long enough for the clicks and
        // the Escape below to land during it.
        QVERIFY(sunucu->fault("MobilCariBilgisiGetir", "delay", 1, 1500));
        Pencere p = Ac();
        dorvanto::test::Yaz(p.baslik, QStringLiteral("Konu"));
        MemoyaYaz(p.konu, {"metin"});
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        QVERIFY(!p.gonder->isEnabled());
        QTest::mouseClick(p.gonder, Qt::LeftButton);   // a disabled button sends nothing more
        QTest::mouseClick(p.kapat, Qt::LeftButton);
        // Escape would otherwise reject the dialog, but while a send is running it must not close
        // the window.
        QTest::keyClick(p.f.get(), Qt::Key_Escape);
        QTest::qWait(100);
        QVERIFY(p.f->isVisible());
        qint64 bosluk = 0;
        QVERIFY(dorvanto::test::TepkiliBekle([&] { return Bitti(p, 1); }, 20000, bosluk));
        QVERIFY2(bosluk < 500, qPrintable(QString::number(bosluk)));
        QCOMPARE(MesajMetinleri(), QStringList{"Mail Gönderildi !"});
        // Only one mail arrives, so neither the second "Gönder" click nor the close attempts
        // started or stopped a send.
        QCOMPARE(Cagrilar(*sunucu, "MailGonserCariNormal").size(), 1);
        QVERIFY(p.f->isVisible());
        // Once the send is over, "Kapat" closes the window again.
        QTest::mouseClick(p.kapat, Qt::LeftButton);
        QVERIFY(!p.f->isVisible());
    }

    // The server fails, drops the connection, answers garbage or stalls beyond the
    // read time-out, in either call: the failure message, "Gönder" usable again, the
    // GUI thread free all along.
    void sunucuHatasi_data()
    {
        // Two methods times four fault kinds give eight rows.
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("ariza");
        for (const char *y : {"MobilCariBilgisiGetir", "MailGonserCariNormal"})
            for (const char *a : {"error", "drop", "garbage", "delay"})
                QTest::addRow("%s %s", y, a) << QString::fromLatin1(y) << QString::fromLatin1(a);
    }
    void sunucuHatasi()
    {
        QFETCH(QString, yontem);
        QFETCH(QString, ariza);
        // The shorter read time-out lets a stalled answer run past it, so the "delay" row takes
        // the time-out path.
        bagc.readTimeoutMs = 1000;
        QVERIFY(sunucu->fault(yontem, ariza, 1, 3000));
        Pencere p = Ac();
        dorvanto::test::Yaz(p.baslik, QStringLiteral("Konu"));
        MemoyaYaz(p.konu, {"metin"});
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        qint64 bosluk = 0;
        QVERIFY(dorvanto::test::TepkiliBekle([&] { return Bitti(p, 1); }, 20000, bosluk));
        QVERIFY2(bosluk < 500, qPrintable(QString::number(bosluk)));
        const auto k = MesajSinama::Kayitlar();
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].metin, QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"));
        QCOMPARE(k[0].tur, int(mtHata));
        QVERIFY(p.f->isVisible());
        QCOMPARE(p.konu->toPlainText(), QStringLiteral("metin"));
        // When the identity fetch fails, the mail itself is never sent.
        if (yontem == QLatin1String("MobilCariBilgisiGetir"))
            QVERIFY(Cagrilar(*sunucu, "MailGonserCariNormal").isEmpty());
        // the next send goes through on the same window
        MesajSinama::Temizle();
        QTest::qWait(ariza == QLatin1String("delay") ? 2500 : 0);   // the stalled answer is over
        // The reset clears the fault and the call log, so the count of one checked below belongs
        // only to the retry.
        QVERIFY(sunucu->reset());
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return Bitti(p, 1); }, 20000));
        QCOMPARE(MesajMetinleri(), QStringList{"Mail Gönderildi !"});
        QCOMPARE(Cagrilar(*sunucu, "MailGonserCariNormal").size(), 1);
    }

    // No server at the address: the connection check's message, then the failure.
    void baglantiKurulamaz()
    {
        SetBaglantiBeklemesiMs(0);
        // A temporary server supplies a real host and port. It is stopped once the window exists,
        // so nothing is listening at that address when "Gönder" is pressed.
        TestSunucusu gecici;
        QVERIFY2(gecici.basladi(), qPrintable(gecici.hata()));
        ServerConnection b;
        b.setHostName(gecici.host());
        b.setPort(gecici.port());
        // This window is built on its own connection b rather than the shared one, so only its
        // send meets the dead address.
        Tmailform f(b, sbilgi);
        f.show();
        gecici.stop();
        dorvanto::test::Yaz(f.findChild<QLineEdit *>("baslik"), QStringLiteral("Konu"));
        dorvanto::test::Yaz(f.findChild<QPlainTextEdit *>("konu"), QStringLiteral("metin"));
        auto *gonder = f.findChild<QPushButton *>("Button1");
        QTest::mouseClick(gonder, Qt::LeftButton);
        // Two messages are expected: the connection check's message and then the mail failure,
        // both of type mtHata.
        QVERIFY(QTest::qWaitFor([&] { return gonder->isEnabled() && MesajSinama::Kayitlar().size() >= 2; }, 20000));
        QCOMPARE(MesajMetinleri(), (QStringList{"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!",
                                          "Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"}));
        QCOMPARE(MesajSinama::Kayitlar()[0].tur, int(mtHata));
        QCOMPARE(MesajSinama::Kayitlar()[1].tur, int(mtHata));
    }

    // The window is closed (title bar) and destroyed while its send waits for the
    // server: nothing crashes, nothing hangs, no message of the dead window appears,
    // and the send that was on its way still arrives.
    void pencereGonderimSirasindaKapanir()
    {
        // The delay on the mail call keeps the send waiting while the window is closed and
        // destroyed.
        QVERIFY(sunucu->fault("MailGonserCariNormal", "delay", 1, 1200));
        Pencere p = Ac();
        dorvanto::test::Yaz(p.baslik, QStringLiteral("Son mail"));
        MemoyaYaz(p.konu, {"metin"});
        QTest::mouseClick(p.gonder, Qt::LeftButton);
        // The test waits until the identity fetch has been recorded, so the send is already under
        // way when the window closes.
        QVERIFY(QTest::qWaitFor([&] { return !Cagrilar(*sunucu, "MobilCariBilgisiGetir").isEmpty(); }, 5000));
        // Unlike "Kapat" and Escape, closing from the title bar is accepted during a send.
        QVERIFY(p.f->close());
        QVERIFY(!p.f->isVisible());
        // The QPointer confirms that reset() really destroyed the window object.
        QPointer<Tmailform> izle(p.f.get());
        p.f.reset();
        QVERIFY(izle.isNull());
        qint64 bosluk = 0;
        // The condition is never true, so the wait runs the full 2500 ms. Any late answer arrives
        // inside that window, while bosluk records how responsive the GUI thread stayed.
        dorvanto::test::TepkiliBekle([] { return false; }, 2500, bosluk);
        QVERIFY2(bosluk < 500, qPrintable(QString::number(bosluk)));
        QVERIFY(MesajSinama::Kayitlar().isEmpty());
        const auto mailler = Cagrilar(*sunucu, "MailGonserCariNormal");
        QCOMPARE(mailler.size(), 1);
        // The mail still arrives with the subject typed into the destroyed window.
        QCOMPARE(mailler[0][1].toString(), QStringLiteral("Son mail"));
    }
};

// A full application object is created, because these tests show and click real widgets.
QTEST_MAIN(MailFormTesti)
#include "test_mailform.moc"
