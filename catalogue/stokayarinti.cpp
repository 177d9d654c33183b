/*
 * Implements the add-to-basket dialog and its two field types. Doldur fills the header and the
 * prices from one table row. The quantity field, the key filter and the amount fields all feed
 * ToplamHesapla, which rewrites the total from the quantity and the tax-inclusive amount. accept
 * judges the typed quantity and freezes a valid one, so Miktar keeps answering it after the dialog
 * closes. The photo starts on window activation, or from a zero-delay timer when none comes; a
 * process-wide hook sees each dialog before StokAyrintiGoster runs it modally.
 */
#include "catalogue/stokayarinti.h"

#include "common/adresler.h"
#include "catalogue/asyncresim.h"
#include "app/mesajgoster.h"
#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dorvanto {

// ---- TutarAlani ------------------------------------------------------------------

TutarAlani::TutarAlani(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setReadOnly(true);
    // Fields start read-only, and Doldur may open the unit price for editing. When an editable
    // field finishes editing, its text is rewritten through setDeger in the money format.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (!isReadOnly())
            setDeger(deger());
    });
}

// The regional reading is tried on the trimmed text first; a text the locale rejects is tried
// again with its group separators removed. A text that still fails, or reads as infinite or NaN,
// gives 0.
double TutarAlani::deger() const
{
    QString t = text().trimmed();
    const QLocale yerel;
    bool ok = false;
    double d = yerel.toDouble(t, &ok);
    if (!ok) {
        t.remove(yerel.groupSeparator());
        d = yerel.toDouble(t, &ok);
    }
    return ok && std::isfinite(d) ? d : 0.0;
}

void TutarAlani::setDeger(double d) { setText(FormatFloat(QLatin1String(ParaBicimi), d)); }

// ---- AdetAlani -------------------------------------------------------------------

QValidator::State AdetAlani::validate(QString &metin, int &konum) const
{
    // A text with separators is never read as a number here (the spin field would take
    // "12,5" for 125): it stays as typed and the confirmation refuses it with a warning.
    bool yalnizRakam = true;
    for (const QChar c : metin) {
        if (c.isDigit() || c == u' ')
            continue;
        // Digits and spaces pass; any character other than ',' or '.' rejects the keystroke
        // outright.
        if (c != u',' && c != u'.')
            return QValidator::Invalid;
        yalnizRakam = false;
    }
    if (!yalnizRakam)
        return QValidator::Intermediate;
    // Only pure-digit text reaches the spin box's own check, e.g. "20000" against this dialog's
    // maximum of 10000.
    const QValidator::State durum = QSpinBox::validate(metin, konum);
    // a number above the maximum stays as typed too (handed over when confirmed)
    return durum == QValidator::Invalid ? QValidator::Intermediate : durum;
}

// ---- Tstokayarinti ---------------------------------------------------------------

namespace {
// A named read-only text for the header panel.
QLineEdit *baslikMetni(QWidget *parent, const char *ad)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    return e;
}
} // namespace

// Builds three stacked parts: a fixed 97-pixel header, the photo taking all the remaining height
// (stretch 1), and a fixed 190-pixel lower panel with the form and the two buttons.
Tstokayarinti::Tstokayarinti(QWidget *AOwner, int stoknosu) : QDialog(AOwner), _stokno(stoknosu)
{
    setObjectName(QStringLiteral("stokayarinti"));
    setWindowTitle(QStringLiteral("Sepete Ekle"));
    setModal(true);
    resize(720, 600);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(6, 6, 6, 6);

    // Header panel: five captioned read-only texts.
    auto *ust = new QWidget(this);
    ust->setObjectName(QStringLiteral("Panel1"));
    ust->setFixedHeight(97);
    auto *ustIzgara = new QGridLayout(ust);
    ustIzgara->setContentsMargins(4, 2, 4, 2);
    ustIzgara->setVerticalSpacing(2);
    barkod = baslikMetni(ust, "barkod");
    adi = baslikMetni(ust, "adi");
    finishkod = baslikMetni(ust, "finishkod");
    marka = baslikMetni(ust, "marka");
    model = baslikMetni(ust, "model");
    ustIzgara->addWidget(new QLabel(QStringLiteral("Barkod:"), ust), 0, 0);
    ustIzgara->addWidget(barkod, 0, 1);
    ustIzgara->addWidget(new QLabel(QStringLiteral("Finish Kod:"), ust), 0, 2);
    ustIzgara->addWidget(finishkod, 0, 3);
    ustIzgara->addWidget(new QLabel(QStringLiteral("Açıklama:"), ust), 1, 0);
    ustIzgara->addWidget(adi, 1, 1, 1, 3);
    ustIzgara->addWidget(new QLabel(QStringLiteral("Marka:"), ust), 2, 0);
    ustIzgara->addWidget(marka, 2, 1);
    ustIzgara->addWidget(new QLabel(QStringLiteral("Model:"), ust), 2, 2);
    ustIzgara->addWidget(model, 2, 3);
    // the fields are read by the names of their captions
    barkod->setAccessibleName(QStringLiteral("Barkod"));
    finishkod->setAccessibleName(QStringLiteral("Finish Kod"));
    adi->setAccessibleName(QStringLiteral("Açıklama"));
    marka->setAccessibleName(QStringLiteral("Marka"));
    model->setAccessibleName(QStringLiteral("Model"));
    kok->addWidget(ust);

    // The photo fills the space between the panels.
    AsyncResim1 = new TAsyncResim(this);
    AsyncResim1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    kok->addWidget(AsyncResim1, 1);

    // Lower panel, 20-pixel type.
    auto *alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("Panel2"));
    alt->setFixedHeight(190);
    QFont yazi = alt->font();
    yazi.setPixelSize(20);
    alt->setFont(yazi);
    auto *altSatir = new QHBoxLayout(alt);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(4);

    adet = new AdetAlani(alt);
    adet->setObjectName(QStringLiteral("adet"));
    // The range is 1 to 10000 and the start value is 1. AdetAlani still lets larger or decimal
    // text stand until accept judges it.
    adet->setRange(1, 10000);
    adet->setValue(1);
    adet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(new QLabel(QStringLiteral("Adet:"), alt), adet);

    Label2 = new QLabel(QStringLiteral("Fiyat:"), alt);
    Label2->setObjectName(QStringLiteral("Label2"));
    birimfiyat = new TutarAlani(alt);
    birimfiyat->setObjectName(QStringLiteral("birimfiyat"));
    form->addRow(Label2, birimfiyat);

    indirimoran = new QLabel(QStringLiteral("İndirim:"), alt);
    indirimoran->setObjectName(QStringLiteral("indirimoran"));
    indtutar = new TutarAlani(alt);
    indtutar->setObjectName(QStringLiteral("indtutar"));
    form->addRow(indirimoran, indtutar);

    Label3 = new QLabel(QStringLiteral("KDV Dahil:"), alt);
    Label3->setObjectName(QStringLiteral("Label3"));
    kdvdahiltutar = new TutarAlani(alt);
    kdvdahiltutar->setObjectName(QStringLiteral("kdvdahiltutar"));
    form->addRow(Label3, kdvdahiltutar);

    Label4 = new QLabel(QStringLiteral("Tutar:"), alt);
    Label4->setObjectName(QStringLiteral("Label4"));
    geneltutar = new TutarAlani(alt);
    geneltutar->setObjectName(QStringLiteral("geneltutar"));
    form->addRow(Label4, geneltutar);
    altSatir->addLayout(form, 1);
    adet->setAccessibleName(QStringLiteral("Adet"));
    if (QLineEdit *e = adet->findChild<QLineEdit *>())
        e->setAccessibleName(QStringLiteral("Adet"));
    birimfiyat->setAccessibleName(QStringLiteral("Fiyat"));
    indtutar->setAccessibleName(QStringLiteral("İndirim"));
    kdvdahiltutar->setAccessibleName(QStringLiteral("KDV Dahil"));
    geneltutar->setAccessibleName(QStringLiteral("Tutar"));

    auto *dugmeler = new QVBoxLayout;
    ParcaliTus1 = new QPushButton(QStringLiteral("Sipariş ekle"), alt);
    ParcaliTus1->setObjectName(QStringLiteral("ParcaliTus1"));
    ParcaliTus2 = new QPushButton(QStringLiteral("Vazgeç"), alt);
    ParcaliTus2->setObjectName(QStringLiteral("ParcaliTus2"));
    // Neither button is a default button, so Enter never presses one; eventFilter decides what
    // Enter does.
    for (QPushButton *b : {ParcaliTus1, ParcaliTus2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumSize(170, 60);
    }
    dugmeler->addStretch();
    dugmeler->addWidget(ParcaliTus1);
    dugmeler->addWidget(ParcaliTus2);
    dugmeler->addStretch();
    altSatir->addLayout(dugmeler);
    kok->addWidget(alt);

    // A click on "Sipariş ekle" leaves the focus in the quantity field, so the button
    // judges the typed text exactly as Enter does (no silent correction on leaving).
    ParcaliTus1->setFocusPolicy(Qt::TabFocus);
    // The click goes to the overridden accept, so it runs the same quantity check as Enter.
    connect(ParcaliTus1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ParcaliTus2, &QPushButton::clicked, this, &QDialog::reject);
    connect(adet, &QSpinBox::valueChanged, this, [this] { ToplamHesapla(); });
    // The total also follows every edit of the raw text, including text the spin box has not yet
    // turned into a value.
    connect(adet->findChild<QLineEdit *>(), &QLineEdit::textEdited, this, [this] { ToplamHesapla(); });
    // Leaving the field may correct its text back into the range without a value change.
    connect(adet, &QAbstractSpinBox::editingFinished, this, [this] { ToplamHesapla(); });

    // Enter is caught on the spin box and on its inner line edit, and key releases on the four
    // amount fields; eventFilter handles both.
    adet->installEventFilter(this);
    if (QLineEdit *e = adet->findChild<QLineEdit *>())
        e->installEventFilter(this);
    for (TutarAlani *t : {birimfiyat, indtutar, kdvdahiltutar, geneltutar})
        t->installEventFilter(this);
    setTabOrder(adet, birimfiyat);
    adet->setFocus();
}

// Cuts only the connections from the quantity field and its line edit to this dialog.
Tstokayarinti::~Tstokayarinti()
{
    // The quantity field reports its lost focus while the dialog's children go: no
    // report may reach the dialog once its own part is gone.
    adet->disconnect(this);
    if (QLineEdit *e = adet->findChild<QLineEdit *>())
        e->disconnect(this);
}

void Tstokayarinti::Doldur(const ResultTable &tablo, int satir, Kaynak kaynak, int musteriTipi)
{
    const bool sepetSatiri = kaynak == Kaynak::SepetSatiri;
    barkod->setText(AlanMetin(tablo, satir, QStringLiteral("BARKOD")));
    adi->setText(AlanMetin(tablo, satir, sepetSatiri ? QStringLiteral("STOKADI") : QStringLiteral("ADI")));
    marka->setText(AlanMetin(tablo, satir, QStringLiteral("MARKA")));
    finishkod->setText(AlanMetin(tablo, satir, QStringLiteral("FINISHKOD")));
    model->setText(AlanMetin(tablo, satir, QStringLiteral("MODEL")));

    const FiyatSunumu f = FiyatSunumuHesapla(tablo, satir, kaynak, musteriTipi);
    birimfiyat->setReadOnly(!f.birimFiyatDuzenlenir);
    birimfiyat->setDeger(f.birimFiyat);
    indtutar->setDeger(f.netFiyat);
    kdvdahiltutar->setDeger(f.kdvDahil);
    kdvlifiyat = f.toplamTabani;
    indirimoran->setText(f.indirimEtiketi);
    Label2->setText(f.fiyatEtiketi);
    if (sepetSatiri) {
        const double m = AlanReel(tablo, satir, QStringLiteral("MIKTAR"));
        adet->setValue(int(std::lround(m)));
    }
}

bool Tstokayarinti::Miktar(double &miktar) const
{
    // After accept the frozen value is answered, and later edits of the field no longer change it;
    // before that TamMiktarOku judges the raw text.
    if (m_onaylandi) {
        miktar = m_onaylananMiktar;
        return true;
    }
    return TamMiktarOku(adet->text(), miktar);
}

void Tstokayarinti::ToplamHesapla()
{
    double m = 0;
    if (!Miktar(m))
        return;  // nothing readable yet: the total waits for a quantity
    // Reads the tax-inclusive field's current value, not kdvlifiyat.
    geneltutar->setDeger(SatirToplami(m, kdvdahiltutar->deger()));
}

void Tstokayarinti::accept()
{
    // The trimmed text is judged, not the spin box value. Empty text, or a whole number of 0 or
    // below, gives the "enter a quantity" warning; any other unreadable text gives the "whole
    // number" warning. Example: "0" gets the first, "1.5" the second.
    const QString metin = adet->text().trimmed();
    double m = 0;
    const bool tam = TamMiktarOku(metin, m);
    if (!tam || m <= 0) {
        const bool bos = metin.isEmpty() || (tam && m <= 0);
        MesajGoster(QString::fromUtf8(bos ? AdetGirinizMesaji : AdetTamSayiMesaji), mtUyari, YalnizTamam, vdTamam,
                    this);
        AdetGeriAl();
        return;
    }
    // Frozen before QDialog::accept, so Miktar answers this value from now on.
    m_onaylananMiktar = m;
    m_onaylandi = true;
    QDialog::accept();
}

void Tstokayarinti::AdetGeriAl()
{
    adet->setValue(adet->value());  // rewrites the text from the last valid value
    // The total is recomputed from the restored value, and the text is selected so the next
    // keystroke replaces it.
    ToplamHesapla();
    adet->selectAll();
    adet->setFocus();
}

void Tstokayarinti::FormShow()
{
    // Runs on the first show only. It passes the quantity, or 1 when the text cannot be read,
    // together with kdvlifiyat to SatirToplami.
    double m = 1;
    if (!Miktar(m))
        m = 1;
    geneltutar->setDeger(SatirToplami(m, kdvlifiyat));
}

void Tstokayarinti::FormActivate()
{
    // The photo address is the image base address followed by the stock number. This runs again on
    // every later activation, so the address is set again each time.
    AsyncResim1->SetUrl(ResimTabanAdresi() + QString::number(_stokno));
    adet->selectAll();
}

void Tstokayarinti::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
        // Platforms without window activation (offscreen) still start the photo.
        QTimer::singleShot(0, this, [this] {
            // The timer starts the photo only when no activation has set an address by then.
            if (AsyncResim1->Url().isEmpty())
                FormActivate();
        });
    }
    // Focus returns to the quantity field on every show.
    adet->setFocus();
}

bool Tstokayarinti::event(QEvent *e)
{
    // Activations before the first show are ignored, so the photo waits until FormShow has run.
    if (e->type() == QEvent::WindowActivate && m_gosterildi)
        FormActivate();
    return QDialog::event(e);
}

void Tstokayarinti::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {  // Escape does nothing here
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Enter in the quantity field runs accept and is consumed. Enter in the unit price is swallowed.
// Every key release in an amount field recomputes the total, and all other events pass on.
bool Tstokayarinti::eventFilter(QObject *o, QEvent *e)
{
    const bool adetAlani = o == adet || o == adet->findChild<QLineEdit *>();
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && adetAlani) {
            accept();
            return true;
        }
        if (enter && o == birimfiyat)
            return true;  // consumed; the typed price stays as it is
    } else if (e->type() == QEvent::KeyRelease) {
        if (o == birimfiyat || o == indtutar || o == kdvdahiltutar || o == geneltutar)
            ToplamHesapla();
    }
    return QDialog::eventFilter(o, e);
}

// ---- openers -----------------------------------------------------------------------

namespace {
std::function<void(Tstokayarinti *)> &kanca()
{
    // A function-local static: one hook for the whole process, empty until SetStokAyrintiKancasi
    // sets it.
    static std::function<void(Tstokayarinti *)> k;
    return k;
}
} // namespace

void SetStokAyrintiKancasi(std::function<void(Tstokayarinti *)> k) { kanca() = std::move(k); }

int StokAyrintiGoster(Tstokayarinti &d)
{
    // The hook sees the dialog before exec starts its modal loop, and the function answers exec's
    // result.
    if (kanca())
        kanca()(&d);
    return d.exec();
}

} // namespace dorvanto
