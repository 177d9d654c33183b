/*
 * Reads quick-order input (a code and a quantity per line) from pasted text, text files or the
 * first sheet of an xlsx workbook, matches each code against a stock table, and fills the window's
 * display table. Text bytes pass through HizliMetinCoz, then HizliMetniAyir and HizliSatirAlanlari
 * line by line; xlsx files go through ZipArsivi and XlsxIlkIkiSutunVeri, then HizliHucreleriAyir.
 * Both paths end in alanlardanGirdiler, which drops blank lines and a header. After a search
 * HizliSonucuUygula stores the candidate stock rows and a status, and HizliSeciliSatir decides
 * which row a line stands for, both for the display rows and for the basket calls.
 */
#include "catalogue/hizlisiparis.h"

#include "catalogue/aramakatlama.h"
#include "catalogue/fiyatsunumu.h"
#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cmath>

namespace dorvanto {

// ---- input ------------------------------------------------------------------------

bool HizliMiktarOku(const QString &metin, int &miktar)
{
    // A blank quantity means 1, so a code on its own orders one piece.
    if (metin.trimmed().isEmpty()) {
        miktar = 1;
        return true;
    }
    double m = 0;
    // Zero, negative and anything TamMiktarOku refuses are invalid; an accepted value is truncated
    // to int.
    if (!TamMiktarOku(metin, m) || m <= 0)
        return false;
    miktar = int(m);
    return true;
}

namespace {

// Splits on `ayirici` outside double quotes; a quoted field loses its quotes and ""
// becomes ".
QStringList tirnakliBol(const QString &satir, QChar ayirici)
{
    QStringList alanlar;
    QString alan;
    bool tirnakta = false;
    for (int i = 0; i < satir.size(); ++i) {
        const QChar c = satir.at(i);
        if (tirnakta) {
            if (c == u'"') {
                if (i + 1 < satir.size() && satir.at(i + 1) == u'"') {
                    alan += u'"';
                    ++i;
                } else {
                    tirnakta = false;
                }
            } else {
                alan += c;
            }
        } else if (c == u'"' && alan.trimmed().isEmpty()) {
            alan.clear();
            tirnakta = true;
        } else if (c == ayirici) {
            alanlar << alan.trimmed();
            alan.clear();
        } else {
            alan += c;
        }
    }
    // The last field is always added: a line without the separator gives one field, and a trailing
    // separator gives a trailing empty field.
    alanlar << alan.trimmed();
    return alanlar;
}

// Each quote toggles the state, so a doubled "" inside a quoted field leaves it inside; a
// separator counts only outside quotes.
bool disindaVar(const QString &satir, QChar c)
{
    bool tirnakta = false;
    for (QChar x : satir) {
        if (x == u'"')
            tirnakta = !tirnakta;
        else if (!tirnakta && x == c)
            return true;
    }
    return false;
}

// Empty text is false; only ASCII 0 to 9 count.
bool yalnizRakam(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Any Unicode digit anywhere counts, so a header cell such as Kod2 is not a header.
bool rakamVar(const QString &s)
{
    for (QChar c : s)
        if (c.isDigit())
            return true;
    return false;
}

// A line turned into an input line; false for a line without a code.
bool girdiYap(const QStringList &alanlar, int satirNo, HizliGirdi &g)
{
    g.satirNo = satirNo;
    // Field 0 is the code and field 1 the quantity; any further fields are ignored.
    g.kod = alanlar.value(0).trimmed();
    g.miktarMetni = alanlar.value(1).trimmed();
    if (g.kod.isEmpty())
        return false;
    g.miktarGecerli = HizliMiktarOku(g.miktarMetni, g.miktar);
    // A line with a bad quantity is still kept, with quantity 0, so the window can show it as
    // HataliMiktar.
    if (!g.miktarGecerli)
        g.miktar = 0;
    return true;
}

// Kod;Adet is a header, while Kod;5 or a line with a single field is not; only the first non-blank
// line is tested.
bool baslikMi(const QStringList &alanlar)
{
    const QString a = alanlar.value(0).trimmed(), b = alanlar.value(1).trimmed();
    return !a.isEmpty() && !b.isEmpty() && !rakamVar(a) && !rakamVar(b);
}

QVector<HizliGirdi> alanlardanGirdiler(const QVector<QPair<int, QStringList>> &satirlar)
{
    QVector<HizliGirdi> sonuc;
    sonuc.reserve(satirlar.size());
    bool ilk = true;
    for (const auto &[no, alanlar] : satirlar) {
        bool bos = true;
        // Lines whose fields are all blank are skipped before the header test, so a leading empty
        // row does not hide the header.
        for (const QString &a : alanlar)
            bos = bos && a.trimmed().isEmpty();
        if (bos)
            continue;
        if (ilk) {
            ilk = false;
            if (baslikMi(alanlar))
                continue;
        }
        HizliGirdi g;
        if (girdiYap(alanlar, no, g))
            sonuc << g;
    }
    return sonuc;
}

} // namespace

// Separators are tried in order: a tab anywhere, then ';' outside quotes, then ',' outside quotes,
// then the first run of whitespace.
QStringList HizliSatirAlanlari(const QString &satir)
{
    if (satir.contains(u'\t'))
        return tirnakliBol(satir, u'\t');
    if (disindaVar(satir, u';'))
        return tirnakliBol(satir, u';');
    if (disindaVar(satir, u',')) {
        QStringList alanlar = tirnakliBol(satir, u',');
        bool icBoslukYok = true;
        if (satir.contains(u'"'))
            return alanlar;   // quoted CSV: the quotes hold any spaces
        // An unquoted comma line whose trimmed fields hold a space falls through to the whitespace
        // split: ABC 12,5 gives ABC and 12,5.
        for (const QString &a : alanlar)
            for (QChar c : a)
                icBoslukYok = icBoslukYok && !c.isSpace();
        if (icBoslukYok) {
            // "KOD,12,5" is a decimal quantity written without quotes: kept whole so that
            // it is refused, never read as 12.
            if (alanlar.size() >= 3 && yalnizRakam(alanlar.at(1)) && yalnizRakam(alanlar.at(2)))
                return {alanlar.at(0), alanlar.mid(1).join(u',')};
            return alanlar;
        }
    }
    const QString t = satir.trimmed();
    const int bosluk = [&] {
        for (int i = 0; i < t.size(); ++i)
            if (t.at(i).isSpace())
                return i;
        return -1;
    }();
    // ABC   3 gives ABC and 3; a line without whitespace is a code alone.
    if (bosluk < 0)
        return {t};
    return {t.left(bosluk), t.mid(bosluk + 1).trimmed()};
}

QVector<HizliGirdi> HizliMetniAyir(const QString &metin)
{
    QString m = metin;
    // Every physical line keeps its number, blank ones included, so satirNo is the line's number
    // in the text.
    m.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m.replace(u'\r', u'\n');
    const QStringList satirlar = m.split(u'\n');
    QVector<QPair<int, QStringList>> alanlar;
    alanlar.reserve(satirlar.size());
    for (int i = 0; i < satirlar.size(); ++i) {
        if (satirlar.at(i).trimmed().isEmpty())
            continue;
        alanlar.append({i + 1, HizliSatirAlanlari(satirlar.at(i))});
    }
    return alanlardanGirdiler(alanlar);
}

QVector<HizliGirdi> HizliHucreleriAyir(const QVector<QStringList> &satirlar)
{
    QVector<QPair<int, QStringList>> alanlar;
    alanlar.reserve(satirlar.size());
    for (int i = 0; i < satirlar.size(); ++i)
        alanlar.append({i + 1, satirlar.at(i)});
    return alanlardanGirdiler(alanlar);
}

namespace {

// Windows-1254, 0x80–0xFF (0xFFFD where the code page has no character).
constexpr char16_t Cp1254[128] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,
};

} // namespace

QString HizliMetinCoz(const QByteArray &ham)
{
    QByteArray b = ham;
    // The UTF-8 byte order mark is dropped before decoding.
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString metin = utf8.decode(b);
    // Any UTF-8 error sends the whole buffer to the table decoding, where bytes below 0x80 map to
    // themselves and the rest go through Cp1254.
    if (!utf8.hasError())
        return metin;
    QString sonuc;
    sonuc.reserve(b.size());
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        sonuc.append(u < 0x80 ? QChar(char16_t(u)) : QChar(Cp1254[u - 0x80]));
    }
    return sonuc;
}

namespace {

// Owns a read-only libzip archive opened over a memory buffer; copying is deleted, so the handle
// is discarded once.
class ZipArsivi {
public:
    // Opens the archive held in `veri`, which must outlive the archive.
    explicit ZipArsivi(const QByteArray &veri)
    {
        zip_error_t hata;
        zip_error_init(&hata);
        // The buffer source is created with freep 0, so libzip never frees the QByteArray's data.
        zip_source_t *kaynak = zip_source_buffer_create(veri.constData(), zip_uint64_t(veri.size()), 0, &hata);
        if (kaynak) {
            m_zip = zip_open_from_source(kaynak, ZIP_RDONLY, &hata);
            // On failure the source is still this code's to free; once open, the archive owns it.
            if (!m_zip)
                zip_source_free(kaynak);
        }
        zip_error_fini(&hata);
    }
    ~ZipArsivi()
    {
        // zip_discard closes the read-only archive without writing anything.
        if (m_zip)
            zip_discard(m_zip);
    }
    ZipArsivi(const ZipArsivi &) = delete;
    ZipArsivi &operator=(const ZipArsivi &) = delete;
    bool acik() const { return m_zip != nullptr; }
    // The whole member `ad`; nullopt when it is absent or unreadable.
    std::optional<QByteArray> oku(const QString &ad) const
    {
        const QByteArray adB = ad.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        // A member whose size libzip does not report is treated as unreadable.
        if (zip_stat(m_zip, adB.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        // members of a list of codes stay small; anything above 200 MB is not one
        if (st.size > 200u * 1024u * 1024u)
            return std::nullopt;
        zip_file_t *f = zip_fopen(m_zip, adB.constData(), 0);
        if (!f)
            return std::nullopt;
        QByteArray veri(qsizetype(st.size), Qt::Uninitialized);
        zip_int64_t toplam = 0;
        // zip_fread may return less than asked, so reading loops; an error or end before the full
        // size makes the member unreadable.
        while (toplam < zip_int64_t(st.size)) {
            const zip_int64_t n = zip_fread(f, veri.data() + toplam, zip_uint64_t(st.size) - zip_uint64_t(toplam));
            if (n <= 0)
                break;
            toplam += n;
        }
        zip_fclose(f);
        if (toplam != zip_int64_t(st.size))
            return std::nullopt;
        return veri;
    }

private:
    zip_t *m_zip = nullptr;
};

// "A12" → 0 (column A), "B7" → 1; -1 for no letters. A reference past the sheet's
// last column (XFD) counts as the column after it, however many letters it has.
int hucreSutunu(QStringView ref)
{
    // The running value is capped at SonSutun + 1 at every step, so a long run of letters cannot
    // overflow; AA gives 27 − 1 = 26.
    constexpr int SonSutun = 16384;
    int s = 0, n = 0;
    for (QChar c : ref) {
        if (c >= u'A' && c <= u'Z') {
            s = std::min(s * 26 + (c.unicode() - u'A' + 1), SonSutun + 1);
            ++n;
        } else {
            break;
        }
    }
    // Lowercase letters end the scan like digits, so a1 gives -1.
    return n ? s - 1 : -1;
}

// The text of an <si> or <is> element: its <t> texts joined (rich runs included,
// phonetic runs left out). The reader stands on the start of the element.
QString metinOgesi(QXmlStreamReader &x)
{
    const QString bitis = x.name().toString();
    QString metin;
    // rPh nesting depth: <t> texts inside a phonetic run are left out.
    int rph = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh"))
                ++rph;
            else if (x.name() == QLatin1String("t") && rph == 0)
                metin += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh"))
                --rph;
            else if (x.name() == bitis)
                break;
        }
    }
    return metin;
}

QString sayiMetni(const QString &ham)
{
    bool ok = false;
    const double d = ham.toDouble(&ok);
    // Whole numbers below 1e15 lose their decimal form, so a code stored as a number reads 1.23E+5
    // as 123000 and 4.0 as 4; 12.5 stays as written.
    if (ok && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return ham;
}

QString ilkSayfaYolu(const ZipArsivi &zip)
{
    const QString yedek = QStringLiteral("xl/worksheets/sheet1.xml");
    const auto kitap = zip.oku(QStringLiteral("xl/workbook.xml"));
    const auto iliskiler = zip.oku(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!kitap || !iliskiler)
        return yedek;
    QString rid;
    QXmlStreamReader x(*kitap);
    // The first <sheet> with a prefixed id attribute gives the relationship id.
    while (!x.atEnd() && rid.isEmpty()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet")) {
            for (const QXmlStreamAttribute &a : x.attributes())
                if (a.name() == QLatin1String("id") && a.prefix() != QLatin1String(""))
                    rid = a.value().toString();
        }
    }
    if (rid.isEmpty())
        return yedek;
    QXmlStreamReader r(*iliskiler);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")
            && r.attributes().value(QLatin1String("Id")) == rid) {
            QString hedef = r.attributes().value(QLatin1String("Target")).toString();
            // An absolute target drops its leading slash; any other is taken relative to xl/.
            if (hedef.startsWith(u'/'))
                return hedef.mid(1);
            return QStringLiteral("xl/") + hedef;
        }
    }
    // Any missing part, id or relationship falls back to sheet1.xml.
    return yedek;
}

} // namespace

bool XlsxIlkIkiSutun(const QString &yol, QVector<QStringList> &satirlar, QString &hata)
{
    satirlar.clear();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        hata = QStringLiteral("Dosya açılamadı: ") + f.errorString();
        return false;
    }
    // The whole file is read into memory, which ZipArsivi needs.
    return XlsxIlkIkiSutunVeri(f.readAll(), satirlar, hata);
}

bool XlsxIlkIkiSutunVeri(const QByteArray &veri, QVector<QStringList> &satirlar, QString &hata)
{
    satirlar.clear();
    ZipArsivi zip(veri);
    if (!zip.acik()) {
        hata = QStringLiteral("Dosya bir Excel çalışma kitabı olarak açılamadı.");
        return false;
    }
    QStringList paylasilan;
    // The shared strings part is optional; without it every shared-string cell reads empty.
    if (const auto ss = zip.oku(QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader x(*ss);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
                paylasilan << metinOgesi(x);
    }
    const auto sayfa = zip.oku(ilkSayfaYolu(zip));
    if (!sayfa) {
        hata = QStringLiteral("Çalışma kitabının ilk sayfası okunamadı.");
        return false;
    }
    QXmlStreamReader x(*sayfa);
    QStringList satir;
    bool satirda = false;
    int sonrakiSutun = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("row")) {
            // rows the sheet leaves out are empty rows: row n stays at index n − 1
            bool ok = false;
            const int no = x.attributes().value(QLatin1String("r")).toInt(&ok);
            // Only row numbers within the sheet's row limit pad; a missing or bad r puts the row
            // at the next index.
            if (ok && no > 0 && no <= 1048576)
                while (satirlar.size() < no - 1)
                    satirlar << QStringList{QString(), QString()};
            // Each row starts with two empty cells, so every entry holds exactly two strings,
            // which the trimming below and alanlardanGirdiler rely on.
            satir = QStringList{QString(), QString()};
            satirda = true;
            sonrakiSutun = 0;
        } else if (x.isEndElement() && x.name() == QLatin1String("row")) {
            satirlar << satir;
            satirda = false;
        } else if (satirda && x.isStartElement() && x.name() == QLatin1String("c")) {
            const QXmlStreamAttributes a = x.attributes();
            const QString ref = a.value(QLatin1String("r")).toString();
            // A cell without r is taken as the column after the previous cell.
            const int sutun = ref.isEmpty() ? sonrakiSutun : hucreSutunu(ref);
            sonrakiSutun = sutun + 1;
            const QString tur = a.value(QLatin1String("t")).toString();
            QString deger;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("v")) {
                    const QString v = x.readElementText();
                    if (tur == QLatin1String("s")) {
                        bool ok = false;
                        const int i = v.toInt(&ok);
                        // A bad or out-of-range shared-string index gives empty text.
                        deger = ok && i >= 0 && i < paylasilan.size() ? paylasilan.at(i) : QString();
                    } else if (tur.isEmpty() || tur == QLatin1String("n")) {
                        deger = sayiMetni(v);
                    } else {
                        deger = v;   // str, b, e: as written
                    }
                } else if (x.isStartElement() && x.name() == QLatin1String("is")) {
                    // An inline string cell (<is>) gives the text of its runs.
                    deger = metinOgesi(x);
                } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
                    break;
                }
            }
            // Only columns A and B are kept; later cells are read through and dropped.
            if (sutun == 0 || sutun == 1)
                satir[sutun] = deger;
        }
    }
    // A parse error anywhere in the sheet fails the whole read.
    if (x.hasError()) {
        hata = QStringLiteral("Çalışma kitabının ilk sayfası bozuk.");
        return false;
    }
    // Trailing rows blank in both columns are dropped; inner blank rows stay so that numbering
    // holds, and alanlardanGirdiler skips them.
    while (!satirlar.isEmpty() && satirlar.last().at(0).trimmed().isEmpty() && satirlar.last().at(1).trimmed().isEmpty())
        satirlar.removeLast();
    return true;
}

bool HizliDosyaOku(const QString &yol, QVector<HizliGirdi> &girdiler, QString &hata)
{
    // Only the xlsx extension is read as a workbook; every other file, whatever its suffix, is
    // read as text.
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    if (uzanti == QLatin1String("xlsx")) {
        QVector<QStringList> hucreler;
        if (!XlsxIlkIkiSutun(yol, hucreler, hata))
            return false;
        girdiler = HizliHucreleriAyir(hucreler);
        return true;
    }
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        hata = QStringLiteral("Dosya açılamadı: ") + f.errorString();
        return false;
    }
    girdiler = HizliMetniAyir(HizliMetinCoz(f.readAll()));
    return true;
}

// ---- matching ---------------------------------------------------------------------

QString HizliAramaMetni(const QString &kod) { return AramaMetniKatla(kod.trimmed()); }

const QStringList &HizliKodAlanlari()
{
    // A row matches when any of these columns the stock table has equals the code, so their order
    // does not change the result.
    static const QStringList alanlar = {QStringLiteral("BARKOD"), QStringLiteral("FINISHKOD"),
                                        QStringLiteral("URETICIKODU"), QStringLiteral("OEMNO"),
                                        QStringLiteral("OEM1"), QStringLiteral("OEM2"),
                                        QStringLiteral("OEM3"), QStringLiteral("OEM4")};
    return alanlar;
}

QVector<int> HizliEslesenSatirlar(const TableData &stok, const QString &kod)
{
    QVector<int> sonuc;
    // Both sides go through AramaMetniKatla after trimming and must be equal; a blank code matches
    // nothing.
    const QString aranan = HizliAramaMetni(kod);
    if (aranan.isEmpty())
        return sonuc;
    QVector<int> kolonlar;
    for (const QString &a : HizliKodAlanlari()) {
        const int k = stok.indexOf(a);
        if (k >= 0)
            kolonlar << k;
    }
    const int stokno = stok.indexOf(QStringLiteral("STOK_STOKNO"));
    QSet<qint64> gorulen;
    for (int r = 0; r < stok.rowCount; ++r) {
        bool uyar = false;
        for (int k : kolonlar) {
            if (!stok.isNull(r, k) && HizliAramaMetni(stok.asString(r, k)) == aranan) {
                uyar = true;
                break;
            }
        }
        if (!uyar)
            continue;
        // Rows repeating a STOK_STOKNO already seen are skipped, so a part listed twice is one
        // candidate; without that column nothing is merged.
        if (stokno >= 0) {
            const qint64 no = stok.asInt64(r, stokno);
            if (gorulen.contains(no))
                continue;
            gorulen.insert(no);
        }
        sonuc << r;
    }
    return sonuc;
}

// ---- the lines of the window ------------------------------------------------------

QString HizliDurumMetni(HizliDurum d)
{
    switch (d) {
    case HizliDurum::Bekliyor: return QStringLiteral("Bekliyor");
    case HizliDurum::Bulundu: return QStringLiteral("Bulundu");
    case HizliDurum::BirdenFazla: return QStringLiteral("Birden fazla parça");
    case HizliDurum::Bulunamadi: return QStringLiteral("Bulunamadı");
    case HizliDurum::HataliMiktar: return QStringLiteral("Hatalı miktar");
    case HizliDurum::AramaHatasi: return QStringLiteral("Aranamadı");
    case HizliDurum::Eklendi: return QStringLiteral("Sepete eklendi");
    case HizliDurum::EklenemeDi: return QStringLiteral("Eklenemedi");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

int HizliSeciliSatir(const HizliSatir &s)
{
    // An explicit pick wins; with no table, or several candidates and no pick, the line stands for
    // no row.
    if (!s.stok)
        return -1;
    if (s.secilen >= 0)
        return s.secilen;
    return s.adaylar.size() == 1 ? s.adaylar.first() : -1;
}

void HizliSonucuUygula(HizliSatir &s, std::shared_ptr<ResultTable> stok)
{
    // Each new search result clears the candidates and any earlier pick.
    s.stok = std::move(stok);
    s.adaylar.clear();
    s.secilen = -1;
    if (!s.stok) {
        // A null table means the search failed; a bad quantity outranks that and every match
        // outcome.
        s.durum = s.girdi.miktarGecerli ? HizliDurum::AramaHatasi : HizliDurum::HataliMiktar;
        return;
    }
    s.adaylar = HizliEslesenSatirlar(s.stok->data(), s.girdi.kod);
    if (!s.girdi.miktarGecerli)
        s.durum = HizliDurum::HataliMiktar;
    else if (s.adaylar.isEmpty())
        s.durum = HizliDurum::Bulunamadi;
    else if (s.adaylar.size() == 1)
        s.durum = HizliDurum::Bulundu;
    else
        s.durum = HizliDurum::BirdenFazla;
}

void HizliTabloKur(ResultTable &tablo)
{
    // close drops any earlier field definitions; HizliTabloSatiriYaz finds these columns by name.
    tablo.close();
    tablo.addFieldDef({QStringLiteral("SATIR"), FieldType::Int});
    tablo.addFieldDef({QStringLiteral("KOD"), FieldType::String, 60});
    tablo.addFieldDef({QStringLiteral("MIKTAR"), FieldType::String, 20});
    tablo.addFieldDef({QStringLiteral("ADI"), FieldType::String, 120});
    tablo.addFieldDef({QStringLiteral("MARKA"), FieldType::String, 60});
    tablo.addFieldDef({QStringLiteral("DURUM"), FieldType::Int});
    tablo.addFieldDef({QStringLiteral("NETFIYAT"), FieldType::Float});
    tablo.addFieldDef({QStringLiteral("KDVDAHIL"), FieldType::Float});
    tablo.addFieldDef({QStringLiteral("TUTAR"), FieldType::Float});
    tablo.addFieldDef({QStringLiteral("SONUC"), FieldType::String, 40});
    tablo.addFieldDef({QStringLiteral("NEDEN"), FieldType::String, 200});
}

void HizliTabloSatiriYaz(ResultTable &tablo, int r, const HizliSatir &s, int musteriTipi)
{
    auto kolon = [&](const char *ad) { return tablo.fieldIndex(QLatin1String(ad)); };
    auto yaz = [&](const char *ad, const QVariant &v) {
        const int c = kolon(ad);
        // A cell is written only when its value changes, and a column the table lacks is skipped.
        if (c >= 0 && tablo.value(r, c) != v)
            tablo.setValue(r, c, v);
    };
    yaz("SATIR", s.girdi.satirNo);
    yaz("KOD", s.girdi.kod);
    // A bad quantity is shown as typed so the user sees what was refused.
    yaz("MIKTAR", s.girdi.miktarGecerli ? QString::number(s.girdi.miktar) : s.girdi.miktarMetni);
    yaz("SONUC", HizliDurumMetni(s.durum));
    yaz("NEDEN", s.neden);
    const int sr = HizliSeciliSatir(s);
    if (sr >= 0) {
        const ResultTable &stok = *s.stok;
        yaz("ADI", AlanMetin(stok, sr, QStringLiteral("ADI")));
        yaz("MARKA", AlanMetin(stok, sr, QStringLiteral("MARKA")));
        // DURUM is null when the stock table has no such field.
        yaz("DURUM", stok.hasField(QStringLiteral("DURUM")) ? QVariant(AlanTamsayi(stok, sr, QStringLiteral("DURUM")))
                                                          : QVariant());
        const FiyatSunumu f = FiyatSunumuHesapla(stok, sr, Kaynak::StokListesi, musteriTipi);
        yaz("NETFIYAT", f.netFiyat);
        yaz("KDVDAHIL", f.kdvDahil);
        // TUTAR comes from the quantity and the price including KDV only when the quantity is
        // valid.
        yaz("TUTAR", s.girdi.miktarGecerli ? QVariant(SatirToplami(s.girdi.miktar, f.kdvDahil)) : QVariant());
    } else {
        // Without a row, ADI shows the number of candidates for BirdenFazla, and the stock columns
        // are cleared so values from an earlier state do not stay.
        yaz("ADI", s.durum == HizliDurum::BirdenFazla
                       ? QVariant(QStringLiteral("%1 parça: çift tıklayıp seçin").arg(s.adaylar.size()))
                       : QVariant());
        for (const char *ad : {"MARKA", "DURUM", "NETFIYAT", "KDVDAHIL", "TUTAR"})
            yaz(ad, QVariant());
    }
}

void HizliTabloDoldur(ResultTable &tablo, const QVector<HizliSatir> &satirlar, int musteriTipi)
{
    // The columns are defined only the first time; later fills reuse them.
    if (tablo.fieldCount() == 0)
        HizliTabloKur(tablo);
    TableData d;
    for (int c = 0; c < tablo.fieldCount(); ++c)
        d.addColumn(tablo.fieldDef(c));
    // The three money columns show in ParaBicimi.
    for (const char *ad : {"NETFIYAT", "KDVDAHIL", "TUTAR"})
        d.columns[std::size_t(d.indexOf(QLatin1String(ad)))].def.displayFormat = QLatin1String(ParaBicimi);
    for (int i = 0; i < satirlar.size(); ++i)
        d.appendRow();
    // The rows are built empty and assigned at once with controls disabled, so bound views refresh
    // once; their cells are then written row by row.
    tablo.disableControls();
    tablo.assign(std::move(d));
    for (int i = 0; i < satirlar.size(); ++i)
        HizliTabloSatiriYaz(tablo, i, satirlar.at(i), musteriTipi);
    tablo.enableControls();
}

} // namespace dorvanto
