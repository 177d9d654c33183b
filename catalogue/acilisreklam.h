// Tacilisreklam: the slideshow of the opening advertisements (606 × 480, modal, centred
// on its owner). It fetches each advertisement when it is displayed, in the
// background on its own clone of the main connection, one load at a time: while a
// load runs the previous and next buttons are disabled and the arrow keys do nothing.
//
// Keys are seen by the window before its controls: Left and Right go back and
// forward, any other key closes it cancelled. A click on the picture closes it
// confirmed when the advertisement on screen has a tag (arama()), cancelled otherwise.
#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolButton;

namespace dorvanto {

class MesgulGostergesi;
class ServerConnection;
class TSonucBilgisi;

class Tacilisreklam : public QDialog {
    Q_OBJECT
public:
    inline static constexpr int Genislik = 606;
    inline static constexpr int Yukseklik = 480;
    inline static constexpr int ResimGenisligi = 600;
    inline static constexpr int ResimYuksekligi = 400;

    // Ac: its own clone of `bagc` and copy of `sbilgi`; shows advertisement 1.
    Tacilisreklam(QWidget *sahip, const ServerConnection &bagc, const TSonucBilgisi &sbilgi);
    ~Tacilisreklam() override;

    // Loads advertisement `i` (1-based) in the background.
    void REsimGoster(int i);

    int sirasi() const { return m_sirasi; }
    int adet() const { return m_adet; }
    // The tag of the advertisement on screen (empty when its fetch failed).
    QString arama() const { return m_arama; }
    bool yukleniyor() const { return m_yukleniyor; }

signals:
    // A load's GUI step has run (true: the advertisement arrived).
    void yuklemeBitti(bool basarili);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void Kur();
    // true when the key was handled (consumed)
    bool TusBasildi(QKeyEvent *e);
    void Onceki();
    void Sonraki();
    void KonumYaz();
    void ResmiCiz();

    std::shared_ptr<ServerConnection> con;
    std::unique_ptr<TSonucBilgisi> Bilgim;
    int m_sirasi = 1;
    int m_adet = 0;
    QString m_arama;
    QImage m_resim;
    bool m_yukleniyor = false;

    QLabel *baslik = nullptr;
    QScrollArea *m_resimAlani = nullptr;
    QLabel *resim = nullptr;
    QSlider *zoom = nullptr;
    QToolButton *geritus = nullptr;
    QToolButton *ileritus = nullptr;
    MesgulGostergesi *gifreklam = nullptr;
    QLabel *konum = nullptr;
    QPushButton *Kapat = nullptr;
};

} // namespace dorvanto
