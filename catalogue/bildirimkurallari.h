// Rules of the notices: what the tag of an announcement or an opening advertisement
// asks for, the captions the badge values write to the tabs, the general number
// format of the balances badge, and the slideshow's position. No widgets here.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>

namespace dorvanto {

struct TableData;

// What a tag asks for. Compared exactly (case-sensitive, untrimmed): "#KAMPANYA#"
// the campaign tab, "#YENİ#" the new-parts tab, any other text that is not blank
// after trimming a stock search for the text as it stands; a blank or empty tag
// asks for nothing.
struct EtiketEylemi {
    enum Tur { Hicbiri, Sekme, Arama } tur = Hicbiri;
    QString sayfa;   // Sekme: the tab page's objectName ("skampanyali", "syeniler")
    QString metin;   // Arama: the search text, untrimmed
};
inline constexpr const char *KampanyaEtiketi = "#KAMPANYA#";
inline constexpr const char *YeniEtiketi = "#YENİ#";
EtiketEylemi EtiketCoz(const QString &etiket);

// The general floating-point format: the shortest form of up to 15 significant
// digits, the locale's decimal separator, no grouping (3 → "3", 1234.5 → "1234,5"
// in Turkish). Not a number or infinite: "0".
QString GenelSayiMetni(double deger, const QLocale &yerel = QLocale());

// One caption written to one tab page (its objectName).
struct SekmeYazisi {
    QString sayfa;
    QString baslik;
    bool operator==(const SekmeYazisi &o) const { return sayfa == o.sayfa && baslik == o.baslik; }
};

// The captions of the badge values BalonGetir answers, row by row in order, five per
// row: basket, new parts, campaign, announcements (integers) and balances (a double
// in the general format). Throws TableError for an answer of fewer than five columns.
QList<SekmeYazisi> BalonBasliklari(const TableData &cevap, const QLocale &yerel = QLocale());

// The announcements tab caption for the opening-advertisement count: "3=Duyurular".
QString DuyurularSayiBasligi(int adet);

// The slideshow's position label: "2 / 5".
QString ReklamKonumu(int sirasi, int adet);

} // namespace dorvanto
