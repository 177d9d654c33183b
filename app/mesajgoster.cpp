/*
 * Shows the program's message dialogs through GuiIpligindeCalistir. It maps default-button indices
 * to Qt standard buttons and those to modal result codes, and relabels the buttons in Turkish. One
 * mutex guards the title, the seam flag, the answer queue, the recorded messages and the played
 * sounds, while the font size is an atomic. While the seam is on, MesajGoster and StandartMesaj
 * build what they would show, record it through Kaydet and return a queued or default answer
 * instead of running a dialog.
 */
#include "app/mesajgoster.h"

#include "app/beklesin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <deque>

namespace dorvanto {

namespace {

std::atomic<int> fontPuntosu{15};
QString uygulamaBasligi = QStringLiteral("Dorvanto Otomotiv B2B");   // guarded by `kilit`

QMutex kilit;
bool sinamaAcik = false;
std::deque<int> cevaplar;
QList<GosterilenMesaj> kayitlar;
QStringList sesler;

// Unlisted indices, such as 7 or 10 is listed but 8 is not, give NoButton. button(NoButton) is
// then null, so no default button gets set.
QMessageBox::StandardButton IndeksDugmesi(int indeks)
{
    switch (indeks) {
    case vdEvet: return QMessageBox::Yes;
    case vdHayir: return QMessageBox::No;
    case vdTamam: return QMessageBox::Ok;
    case vdVazgec: return QMessageBox::Cancel;
    case vdIptal: return QMessageBox::Abort;
    case vdTekrar: return QMessageBox::Retry;
    case vdAtla: return QMessageBox::Ignore;
    case vdYardim: return QMessageBox::Help;
    default: return QMessageBox::NoButton;
    }
}

// Any other button, NoButton included, becomes mrCancel. For example, vdTamam gives Ok, which
// gives mrOk.
int ModalSonucu(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Help: return mrHelp;
    default: return mrCancel;
    }
}

QWidget *SahipBul(QWidget *sahip)
{
    if (sahip)
        return sahip;
    // The active window may be null too, in which case the dialog has no parent.
    return QApplication::activeWindow();
}

// The dialog: centred on its owner, the default button focused when it opens.
class MesajKutusu : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    QWidget *sahip = nullptr;

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        // Centring and focusing happen on every show, after the base class has handled the event.
        Ortala();
        if (QPushButton *b = defaultButton())
            b->setFocus(Qt::OtherFocusReason);
    }

private:
    void Ortala()
    {
        QRect alan;
        // The dialog centres on the owner's frame when the owner is visible, otherwise on the
        // screen's available area. With neither, the position Qt chose is kept.
        if (sahip && sahip->isVisible())
            alan = sahip->frameGeometry();
        else if (QScreen *s = screen())
            alan = s->availableGeometry();
        if (alan.isValid()) {
            QRect r = frameGeometry();
            r.moveCenter(alan.center());
            move(r.topLeft());
        }
    }
};

QString Baslik(int tur)
{
    switch (tur) {
    case mtUyari: return QStringLiteral("Uyarı");
    case mtHata: return QStringLiteral("Hata");
    case mtBilgi: return QStringLiteral("Bilgi");
    case mtSoru: return QStringLiteral("Soru");
    default: return QString();
    }
}

QMessageBox::Icon Simge(int tur)
{
    switch (tur) {
    case mtUyari: return QMessageBox::Warning;
    case mtHata: return QMessageBox::Critical;
    case mtBilgi: return QMessageBox::Information;
    case mtSoru: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

void Relabel(QMessageBox &k)
{
    static const std::pair<QMessageBox::StandardButton, const char *> etiketler[] = {
        {QMessageBox::Yes, "Evet"},     {QMessageBox::No, "Hayır"},    {QMessageBox::Cancel, "Vazgeç"},
        {QMessageBox::Ok, "Tamam"},     {QMessageBox::Abort, "İptal"}, {QMessageBox::Retry, "Tekrar"},
        {QMessageBox::Ignore, "Atla"},  {QMessageBox::Help, "Yardım"},
    };
    // button() is null for standard buttons the box lacks, so only the buttons present are
    // relabelled.
    for (const auto &[dugme, etiket] : etiketler)
        if (QAbstractButton *b = k.button(dugme))
            b->setText(QString::fromUtf8(etiket));
}

// Button texts in the order the dialog lays them out (its tab order), the default first.
QStringList DugmeMetinleri(const QMessageBox &k)
{
    // The default button is listed first and then skipped in the loop, so it never appears twice.
    QStringList l;
    if (QPushButton *d = k.defaultButton())
        l << d->text();
    for (QAbstractButton *b : k.buttons())
        if (b != k.defaultButton())
            l << b->text();
    return l;
}

int Kaydet(GosterilenMesaj m, int varsayilanSonuc)
{
    QMutexLocker l(&kilit);
    // Answers are taken first in, first out under the same lock that appends the record, so the
    // records and the answers stay in step. For example, with the queue holding mrNo, the first
    // call gets mrNo and the second gets the default.
    if (!cevaplar.empty()) {
        m.sonuc = cevaplar.front();
        cevaplar.pop_front();
    } else {
        m.sonuc = varsayilanSonuc;
    }
    kayitlar << m;
    return m.sonuc;
}

bool SinamaAcikMi()
{
    QMutexLocker l(&kilit);
    return sinamaAcik;
}

} // namespace

void SetUygulamaBasligi(const QString &baslik)
{
    QMutexLocker l(&kilit);
    uygulamaBasligi = baslik;
}
QString UygulamaBasligi()
{
    QMutexLocker l(&kilit);
    return uygulamaBasligi;
}

void SetMesajFontPuntosu(int punto) { fontPuntosu = punto; }
int MesajFontPuntosu() { return fontPuntosu; }

QString SesAdi(int tur)
{
    switch (tur) {
    case mtUyari: return QStringLiteral("exclamation");
    case mtHata: return QStringLiteral("hand");
    case mtBilgi: return QStringLiteral("asterisk");
    case mtSoru: return QStringLiteral("question");
    default: return QStringLiteral("beep");
    }
}

void SistemSesiCal(const QString &ses)
{
    {
        // The sound is recorded even while the seam is off. The lock is released before any
        // process or beep is started.
        QMutexLocker l(&kilit);
        sesler << ses;
        if (sinamaAcik)
            return;
    }
    // The desktop's event sound where a player is installed, else the bell.
    static const QString oynatici = QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"));
    static const QHash<QString, QString> olaylar = {
        {QStringLiteral("exclamation"), QStringLiteral("dialog-warning")},
        {QStringLiteral("hand"), QStringLiteral("dialog-error")},
        {QStringLiteral("asterisk"), QStringLiteral("dialog-information")},
        {QStringLiteral("question"), QStringLiteral("dialog-question")},
    };
    // Names missing from the table, such as "beep", and a missing player both fall back to the
    // application beep on the GUI thread.
    if (!oynatici.isEmpty() && olaylar.contains(ses)) {
        QProcess::startDetached(oynatici, {QStringLiteral("-i"), olaylar.value(ses)});
        return;
    }
    GuiIpligindeCalistir([] { QApplication::beep(); });
}

std::unique_ptr<QMessageBox> MesajKutusuOlustur(const QString &metin, int tur,
                                                QMessageBox::StandardButtons dugmeler, int varsayilan,
                                                QWidget *sahip)
{
    QWidget *owner = SahipBul(sahip);
    auto k = std::make_unique<MesajKutusu>(Simge(tur), Baslik(tur), metin, dugmeler, owner);
    // The owner is kept apart from the parent so that Ortala can centre on it.
    k->sahip = owner;
    QFont f = k->font();
    f.setPointSize(MesajFontPuntosu());
    k->setFont(f);
    Relabel(*k);
    const QMessageBox::StandardButton d = IndeksDugmesi(varsayilan);
    // setDefaultButton needs a QPushButton. When the index's button is not in dugmeler, for
    // example vdEvet with YalnizTamam, no default is set explicitly.
    if (auto *b = qobject_cast<QPushButton *>(k->button(d)))
        k->setDefaultButton(b);
    return k;
}

int MesajGoster(const QString &metin, int tur, QMessageBox::StandardButtons dugmeler, int varsayilan,
                QWidget *sahip)
{
    int sonuc = mrCancel;
    GuiIpligindeCalistir([&] {
        auto k = MesajKutusuOlustur(metin, tur, dugmeler, varsayilan, sahip);
        // The sound is played or recorded before the seam check, so both paths add it to Sesler.
        SistemSesiCal(SesAdi(tur));
        if (SinamaAcikMi()) {
            GosterilenMesaj m;
            m.metin = metin;
            m.baslik = k->windowTitle();
            m.tur = tur;
            m.dugmeler = DugmeMetinleri(*k);
            m.varsayilan = k->defaultButton() ? k->defaultButton()->text() : QString();
            m.punto = k->font().pointSize();
            m.ses = SesAdi(tur);
            // The default answer is the result of the default index: vdHayir gives mrNo, and an
            // unknown index gives mrCancel.
            sonuc = Kaydet(m, ModalSonucu(IndeksDugmesi(varsayilan)));
            return;
        }
        k->exec();
        sonuc = ModalSonucu(k->standardButton(k->clickedButton()));
        // With no clicked button, the result is mrNo when No is among the buttons, else mrCancel.
        // For example, closing an EvetHayir box gives mrNo.
        if (!k->clickedButton())
            sonuc = dugmeler.testFlag(QMessageBox::No) ? mrNo : mrCancel;
    });
    return sonuc;
}

void StandartMesaj(const QString &metin, QMessageBox::Icon simge, QWidget *sahip)
{
    GuiIpligindeCalistir([&] {
        QWidget *owner = SahipBul(sahip);
        const QString baslik = UygulamaBasligi();
        if (SinamaAcikMi()) {
            GosterilenMesaj m;
            m.metin = metin;
            m.baslik = baslik;
            m.standart = true;
            // The recorded button text is "OK", and tur stays -1. Kaydet still consumes a queued
            // answer if one is waiting, and it replaces the sonuc set here.
            m.dugmeler = QStringList{QStringLiteral("OK")};
            m.varsayilan = QStringLiteral("OK");
            m.sonuc = mrOk;
            Kaydet(m, mrOk);
            return;
        }
        // This box keeps Qt's own button text and font, is not recentred, and plays no sound.
        QMessageBox k(simge, baslik, metin, QMessageBox::Ok, owner);
        k.exec();
    });
}

void VarsayilanHataGoster(const QString &metin) { StandartMesaj(metin, QMessageBox::Critical); }

namespace MesajSinama {
void Ac()
{
    QMutexLocker l(&kilit);
    // Turning the seam on clears the queue, the records and the sounds, so each test starts empty.
    sinamaAcik = true;
    cevaplar.clear();
    kayitlar.clear();
    sesler.clear();
}
void Kapat()
{
    QMutexLocker l(&kilit);
    sinamaAcik = false;
    // Only the queue is cleared, so the records and sounds stay readable after the seam is closed.
    cevaplar.clear();
}
bool Acik() { return SinamaAcikMi(); }
void SonrakiCevap(int sonuc)
{
    QMutexLocker l(&kilit);
    cevaplar.push_back(sonuc);
}
QList<GosterilenMesaj> Kayitlar()
{
    QMutexLocker l(&kilit);
    return kayitlar;
}
QStringList Sesler()
{
    QMutexLocker l(&kilit);
    return sesler;
}
void Temizle()
{
    // The flag is left as it is: only the stored data is emptied.
    QMutexLocker l(&kilit);
    cevaplar.clear();
    kayitlar.clear();
    sesler.clear();
}
} // namespace MesajSinama

} // namespace dorvanto

#include "app/bekleyerek.h"
#include "server/baglanti.h"

namespace dorvanto {
void BaglantiMesajKancasiniKur()
{
    // Every connection message becomes an error dialog with a single OK button, which is also the
    // default.
    SetBaglantiMesajKancasi([](const QString &mesaj) { MesajGoster(mesaj, mtHata, YalnizTamam, vdTamam); });
    BekleyerekCagriKancasiniKur();
}
} // namespace dorvanto
