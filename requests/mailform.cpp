/*
 * Lays out the mail dialog, checks the subject and the text, and sends them in the background on
 * the window's cloned connection through MailGonder. The disabled state of "Gönder" is the only
 * record of a running send: Button1Click turns it off, GonderimBitti turns it back on, and Escape
 * and "Kapat" read it through Gonderiliyor.
 */
#include "requests/mailform.h"

#include "requests/istekgonderimi.h"
#include "requests/istekpenceresi.h"

#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "common/yardimci.h"
#include "server/baglanti.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace dorvanto {

Tmailform::Tmailform(ServerConnection &bagc, const TSonucBilgisi &sbilgi, QWidget *sahip)
    : QDialog(sahip), con(bagc.Clone())
{
    // Only the computer ID is read from it, at send time.
    Bilgim.Kopyala(sbilgi);
    setObjectName(QStringLiteral("mailform"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    resize(671, 451);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    auto *govde = new QWidget(this);
    govde->setObjectName(QStringLiteral("Panel1"));
    auto *izgara = new QGridLayout(govde);
    izgara->setContentsMargins(16, 16, 16, 8);
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(10);
    auto *Label1 = new QLabel(QStringLiteral("Konu:"), govde);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    baslik = new QLineEdit(govde);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAccessibleName(QStringLiteral("Konu"));
    // Fixed sizes keep both edits 560 pixels wide, left-aligned in their column.
    baslik->setFixedWidth(560);
    Label1->setBuddy(baslik);
    auto *Label2 = new QLabel(QStringLiteral("Mail:"), govde);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    konu = new QPlainTextEdit(govde);
    konu->setObjectName(QStringLiteral("konu"));
    konu->setAccessibleName(QStringLiteral("Mail"));
    konu->setFixedSize(560, 324);
    // Long lines scroll sideways instead of wrapping.
    konu->setLineWrapMode(QPlainTextEdit::NoWrap);
    konu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the buttons; a tab character is no part of a mail typed here.
    konu->setTabChangesFocus(true);
    Label2->setBuddy(konu);
    izgara->addWidget(Label1, 0, 0);
    izgara->addWidget(baslik, 0, 1, Qt::AlignLeft);
    izgara->addWidget(Label2, 1, 0, Qt::AlignRight | Qt::AlignTop);
    izgara->addWidget(konu, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    izgara->setColumnStretch(1, 1);
    izgara->setRowStretch(2, 1);
    kok->addWidget(govde, 1);

    const GonderKapatCubugu alt = GonderKapatCubuguKur(this);
    Button1 = alt.gonder;
    Button2 = alt.kapat;
    kok->addWidget(alt.cubuk);

    setTabOrder(baslik, konu);
    setTabOrder(konu, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, &Tmailform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tmailform::Button2Click);
    baslik->setFocus();
}

Tmailform::~Tmailform() = default;

// Anything that disables Button1 counts as a send.
bool Tmailform::Gonderiliyor() const { return !Button1->isEnabled(); }

void Tmailform::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Repeated after the base show so the subject edit has focus each time the window appears.
    baslik->setFocus();
}

void Tmailform::keyPressEvent(QKeyEvent *e)
{
    // Escape is the keyboard's "Kapat": ignored while a send runs.
    if (e->key() == Qt::Key_Escape && Gonderiliyor()) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

QString Tmailform::MemoMetni() const
{
    // toPlainText() would turn non-breaking spaces into blanks; the raw text keeps
    // every character and marks line ends with the paragraph and line separators.
    QString metin = konu->document()->toRawText();
    // Example: "a", a paragraph separator, "b" becomes "a\nb".
    metin.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    metin.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return metin;
}

void Tmailform::Button1Click()
{
    if (Gonderiliyor())
        return;
    // The subject is checked first; it is still sent as typed.
    if (Kirp(baslik->text()).isEmpty()) {
        baslik->selectAll();
        baslik->setFocus();
        MesajGoster(QString::fromUtf8(BaslikGirinizMesaji), mtUyari, YalnizTamam, vdTamam, this);
        return;
    }
    const QString metin = MemoMetni();
    // Checked on the text as it will be sent, line breaks included.
    if (Kirp(metin).isEmpty()) {
        konu->selectAll();
        konu->setFocus();
        MesajGoster(QString::fromUtf8(KonuGirinizMesaji), mtUyari, YalnizTamam, vdTamam, this);
        return;
    }
    const QString konuBasligi = baslik->text();
    // Example: the text "Merhaba\n12, 3 adet\n" gives the lines ["Merhaba","12, 3 adet"] and the
    // comma text Merhaba,"12, 3 adet".
    const QString virgullu = VirgulluMetin(MemoSatirlari(metin));
    // The ID and the texts are read now, so the worker touches no widget.
    const QString idsi = Bilgim.BILGISAYARID();
    // Marks the send as running before the worker starts.
    Button1->setEnabled(false);
    auto baglanti = con;
    // Shared by the worker and the continuation; any exception counts as failure, so the user sees
    // the generic error message without the error's text.
    auto basarili = std::make_shared<bool>(false);
    Async([baglanti, idsi, konuBasligi, virgullu, basarili] {
        try {
            *basarili = MailGonder(*baglanti, idsi, konuBasligi, virgullu);
        } catch (...) {
            *basarili = false;
        }
    }).Await([this, basarili] { GonderimBitti(*basarili); }, this);
}

void Tmailform::GonderimBitti(bool basarili)
{
    QPointer<Tmailform> pencere(this);
    // False covers both a refused connection and a thrown error.
    if (basarili)
        MesajGoster(QString::fromUtf8(MailGonderildiMesaji), mtBilgi, YalnizTamam, vdTamam, this);
    else
        MesajGoster(QString::fromUtf8(MailHataMesaji), mtHata, YalnizTamam, vdTamam, this);
    // The message's own loop may have seen the window destroyed.
    if (pencere)
        Button1->setEnabled(true);
}

void Tmailform::Button2Click()
{
    if (Gonderiliyor())
        return;
    reject();
}

} // namespace dorvanto
