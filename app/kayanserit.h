// Marquee strips along the bottom of the main window. Both scroll one picture from
// right to left without end, moving by time so the speed is the same whatever the
// frame rate:
//
//  - KayanSerit scrolls the picture of a source label (the bottom banner); the picture
//    is read from the label on every paint, so a new picture shows at once;
//  - KayanYazi, the news ticker, scrolls one item of simple HTML (bold, italic, colour,
//    size) rendered once when it is added. Its accessible name is the item's text
//    without markup.
//
// A strip moves only while it is visible (and, for the ticker, started and not empty).
#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QLabel>

namespace dorvanto {

class KayanSerit : public QWidget {
    Q_OBJECT
public:
    explicit KayanSerit(QLabel *kaynak, QWidget *parent = nullptr);

    // Speed: `piksel` pixels every `ms` milliseconds (the step interval is the frame
    // interval; the picture moves by elapsed time).
    void setAdim(int piksel, int ms);
    int konum() const { return m_konum; }
    QLabel *kaynak() const { return m_kaynak; }
    bool hareketli() const { return m_zamanlayici.isActive(); }

protected:
    // A strip with a picture of its own (see Resim()).
    explicit KayanSerit(QWidget *parent);
    // The picture scrolled; the source label's by default.
    virtual QPixmap Resim() const;
    // Free space after the picture before it comes in again.
    virtual int Bosluk() const { return 0; }
    // Whether the strip should move now (visible, with something to show).
    virtual bool HareketEtmeli() const;
    // Starts or stops the timer by HareketEtmeli().
    void HareketiGuncelle();

    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    void Ilerle();

    QPointer<QLabel> m_kaynak;
    QTimer m_zamanlayici;
    QElapsedTimer m_saat;
    qint64 m_oncekiMs = 0;
    double m_hiz = 50;      // pixels per second
    double m_kesir = 0;     // movement below a pixel, carried to the next frame
    int m_konum = 0;
};

class KayanYazi : public KayanSerit {
    Q_OBJECT
public:
    // 40 pixels high, background #FDFDFD, 24-pixel Arial, item spacing 5.
    explicit KayanYazi(QWidget *parent = nullptr);

    void Durdur();                       // stops scrolling
    void Baslat();                       // scrolls again (moves while there is an item)
    void Temizle();                      // removes the item
    void Ekle(const QString &html);      // the item (replaces one that is there)
    bool calisiyor() const { return m_calisiyor; }
    int ogeSayisi() const { return m_html.isEmpty() ? 0 : 1; }
    QString html() const { return m_html; }
    QString metin() const { return m_metin; }   // without markup

    inline static constexpr int Yukseklik = 40;
    inline static constexpr int YaziPikseli = 24;
    inline static constexpr int OgeAraligi = 5;

protected:
    QPixmap Resim() const override { return m_resim; }
    int Bosluk() const override { return OgeAraligi; }
    bool HareketEtmeli() const override;

private:
    void Ciz();

    bool m_calisiyor = false;
    QString m_html;
    QString m_metin;
    QPixmap m_resim;
};

} // namespace dorvanto
