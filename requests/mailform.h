// Tmailform, "Mail Gönder": a free message of the user to the distributor. The
// subject and the text go with the customer's identity data, fetched by the computer
// ID just before sending, through MailGonserCariNormal; the server delivers the mail.
#pragma once

#include "server/transfernesneleri.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dorvanto {

class ServerConnection;

class Tmailform : public QDialog {
    Q_OBJECT
public:
    // Ac: clones `bagc` into the window's own connection and copies `sbilgi`.
    Tmailform(ServerConnection &bagc, const TSonucBilgisi &sbilgi, QWidget *sahip = nullptr);
    ~Tmailform() override;

    // A send is running ("Gönder" disabled, "Kapat" ignored).
    bool Gonderiliyor() const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Button1Click();   // "Gönder"
    void Button2Click();   // "Kapat"
    void GonderimBitti(bool basarili);
    // The memo's text with its line breaks as "\n" and every other character kept.
    QString MemoMetni() const;

    // Shared with a running send, whose worker may outlive a window closed meanwhile.
    std::shared_ptr<ServerConnection> con;
    TSonucBilgisi Bilgim;
    QLineEdit *baslik;
    QPlainTextEdit *konu;
    QPushButton *Button1, *Button2;
};

inline constexpr const char *BaslikGirinizMesaji = "Lütfen Başlık Giriniz !";
inline constexpr const char *KonuGirinizMesaji = "Lütfen Konu Giriniz !";
inline constexpr const char *MailGonderildiMesaji = "Mail Gönderildi !";
inline constexpr const char *MailHataMesaji = "Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !";

} // namespace dorvanto
